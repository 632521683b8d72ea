/*
 * Cross-checks the alternatives analysis by brute force on inputs of at most kNames attributes:
 * dependencies become bitmask rules, closures come from applying the rules until nothing changes,
 * and each subset X with each attribute A is tried in turn. Each check returns an empty string
 * when it passes and a message for the first failure it finds, and check_alternatives stops at the
 * first message. It runs the checks in this order: two-row refutations, chase rows for "->>"
 * input, lost-dependency instances, the Armstrong relation, the readable closure, the listed
 * covers, BCNF decompositions, equivalence witnesses and, for "->>" input, the lost instances the
 * page shows.
 */
#include "alternatives_check.h"

#include <algorithm>
#include <cstdint>
#include <optional>
#include <set>
#include <utility>
#include <vector>

#include "analysis/alternatives_sheet.h"
#include "analysis/armstrong_relation.h"
#include "analysis/counterexample_rows.h"
#include "analysis/cover.h"
#include "analysis/equivalence.h"
#include "analysis/fourth_normal_form.h"
#include "analysis/multivalued.h"
#include "analysis/sheet.h"
#include "reader.h"
#include "reference_lossless.h"
#include "resolved_decomposition.h"

namespace {

// Width bound for the brute force: 6 names give 64 subsets X, each tried with 6 attributes and
// closed again and again.
constexpr std::size_t kNames = 6;
// Beyond this many candidates the enumeration of their subsets is slow.
constexpr std::size_t kEnumeratedCandidates = 14;

using mask = std::uint32_t;
using rows_t = std::vector<tableau_row>;

// A dependency as bit masks of column positions; multivalued marks X ->> Y, which closure_of skips
// and holds tests by swapping rows.
struct rule {
  mask left = 0;
  mask right = 0;
  bool multivalued = false;
};

// Column c becomes bit c, so every column must be below the 32 bits of a mask.
mask bits(const attribute_set& s) {
  mask m = 0;
  for (const std::size_t c : s.members()) m |= mask{1} << c;
  return m;
}

// Inverse of bits over the first width columns.
attribute_set set_of_bits(mask m, std::size_t width) {
  attribute_set s(width);
  for (std::size_t c = 0; c < width; ++c) {
    if (m >> c & 1u) s.insert(c);
  }
  return s;
}

// X+ under the functional rules, applied until nothing changes.
mask closure_of(mask x, const std::vector<rule>& rules) {
  // before starts as ~x, which never equals x, so the loop runs at least once. Example with A->B
  // and B->C from x = {A}: the first pass reaches A,B,C, the second changes nothing, and the loop
  // stops.
  mask before = ~x;
  while (before != x) {
    before = x;
    for (const rule& r : rules) {
      if (!r.multivalued && (r.left & ~x) == 0) x |= r.right;
    }
  }
  return x;
}

// True when the rows are equal on every column in m; an empty m always agrees.
bool agree(const tableau_row& a, const tableau_row& b, mask m) {
  for (std::size_t c = 0; c < a.size(); ++c) {
    if ((m >> c & 1u) && a[c] != b[c]) return false;
  }
  return true;
}

// Functional rule: every pair of rows equal on the left side must be equal on the right side.
// Multivalued rule: for each such pair, the row taking its left and right columns from t and the
// rest from u must already be present. Every ordered pair is tried, t with itself included; the
// set gives the presence lookup.
bool holds(const rows_t& rows, const rule& r) {
  const std::set<tableau_row> present(rows.begin(), rows.end());
  for (const tableau_row& t : rows) {
    for (const tableau_row& u : rows) {
      if (!agree(t, u, r.left)) continue;
      if (!r.multivalued) {
        if (!agree(t, u, r.right)) return false;
        continue;
      }
      tableau_row mixed = u;
      for (std::size_t c = 0; c < mixed.size(); ++c) {
        if ((r.left | r.right) >> c & 1u) mixed[c] = t[c];
      }
      if (present.count(mixed) == 0) return false;
    }
  }
  return true;
}

// True for an empty list of rules.
bool holds_all(const rows_t& rows, const std::vector<rule>& rules) {
  return std::all_of(rules.begin(), rules.end(),
                     [&](const rule& r) { return holds(rows, r); });
}

// Both overloads give functional rules only; multivalued stays false.
std::vector<rule> rules_of(const dependency_set& s) {
  std::vector<rule> out;
  for (const fd& f : s.all()) out.push_back({bits(f.left), bits(f.right)});
  return out;
}

std::vector<rule> rules_of(const std::vector<fd>& fds) {
  std::vector<rule> out;
  for (const fd& f : fds) out.push_back({bits(f.left), bits(f.right)});
  return out;
}

// Every X -> A with A in X+ - X and in no (X - B)+, as (X, A) pairs.
std::set<std::pair<mask, std::size_t>> readable_pairs(
    const std::vector<rule>& rules, std::size_t width) {
  std::set<std::pair<mask, std::size_t>> out;
  for (mask x = 0; x < (mask{1} << width); ++x) {
    for (std::size_t a = 0; a < width; ++a) {
      if ((x >> a & 1u) || !(closure_of(x, rules) >> a & 1u)) continue;
      bool reduced = true;
      for (mask b = x; b != 0; b &= b - 1) {
        if (closure_of(x & ~(b & (~b + 1)), rules) >> a & 1u) reduced = false;
      }
      if (reduced) out.insert({x, a});
    }
  }
  return out;
}

// Two rule lists are equivalent when every subset of the columns has the same closure under both.
bool equivalent(const std::vector<rule>& a, const std::vector<rule>& b,
                std::size_t width) {
  for (mask x = 0; x < (mask{1} << width); ++x) {
    if (closure_of(x, a) != closure_of(x, b)) return false;
  }
  return true;
}

// A rule is redundant when its right side lies in the closure of its left side under the other
// rules; an empty list counts as irredundant.
bool irredundant(const std::vector<rule>& rules) {
  for (std::size_t i = 0; i < rules.size(); ++i) {
    std::vector<rule> rest = rules;
    rest.erase(rest.begin() + static_cast<std::ptrdiff_t>(i));
    if ((closure_of(rules[i].left, rest) & rules[i].right) == rules[i].right) {
      return false;
    }
  }
  return true;
}

// For every X and single A, refute_functional must agree with the closure on whether X -> A
// follows. When it does not follow, the refutation must have exactly two rows that satisfy every
// given rule and break X -> A.
std::string check_two_rows(const dependency_set& given,
                           const std::vector<rule>& rules, std::size_t width) {
  work_budget budget(kUnlimitedWork);
  for (mask x = 0; x < (mask{1} << width); ++x) {
    for (std::size_t a = 0; a < width; ++a) {
      const refutation r = refute_functional(
          given, set_of_bits(x, width), attribute_set::only(a, width), budget);
      const bool follows = closure_of(x, rules) >> a & 1u;
      if (r.follows != follows)
        return "two rows: wrong on whether X -> A follows";
      if (follows) continue;
      if (r.rows.size() != 2 || !holds_all(r.rows, rules) ||
          holds(r.rows, {x, mask{1} << a})) {
        return "two rows: they break a given dependency or keep X -> A";
      }
    }
  }
  return {};
}

std::string check_chase_rows(const decomposition& input) {
  const resolved_decomposition page = resolve(read_multivalued_arrows(input));
  const mixed_dependencies given = given_mixed(page);
  // Only inputs that hold "->>" dependencies once the arrows are read have chase rows to check.
  if (given.mvds.empty()) return {};
  const std::size_t width = page.width();
  std::vector<rule> rules = rules_of(given.fds);
  for (const mvd& m : given.mvds) {
    rules.push_back({bits(m.left), bits(m.right), true});
  }
  for (mask x = 0; x < (mask{1} << width); ++x) {
    for (std::size_t a = 0; a < width; ++a) {
      for (const bool multivalued : {false, true}) {
        const attribute_set left = set_of_bits(x, width);
        const attribute_set right = attribute_set::only(a, width);
        work_budget budget(kUnlimitedWork);
        const std::optional<refutation> r =
            refute_by_chase(given, width, left, right, multivalued, budget);
        if (!r) continue;  // past the rows it may build
        // When the basis gives no answer, the chase answer is not compared; its rows are still
        // checked.
        const std::optional<bool> basis =
            implies_by_basis(given, width, left, right, multivalued, budget);
        if (basis && *basis != r->follows) {
          return "chase rows: they disagree with the dependency basis";
        }
        if (r->follows) continue;
        if (!holds_all(r->rows, rules) ||
            holds(r->rows, {x, mask{1} << a, multivalued})) {
          return "chase rows: they break a given dependency or keep the one "
                 "asked about";
        }
      }
    }
  }
  return {};
}

// `lost_from` the dependencies whose lost names need an instance, `rules`
// the dependencies every projection is taken under. An instance depends on
// the left side and the lost name alone.
std::string check_lost(const alternatives_sheet& alt,
                       const resolved_decomposition& d,
                       const dependency_set& lost_from,
                       const std::vector<rule>& rules) {
  // The union of every schema's projection, by brute force.
  std::vector<rule> projected;
  // Subsets y of each schema are enumerated by y = (y - 1) & schema from the whole schema down to
  // the empty set; the break after 0 is needed because the next step would wrap back to the
  // schema. Schema {A,C} gives AC, A, C and the empty set, each projected as y -> y+ within the
  // schema.
  for (const attribute_set& s : d.schemas) {
    const mask schema = bits(s);
    for (mask y = schema;; y = (y - 1) & schema) {
      projected.push_back({y, closure_of(y, rules) & schema});
      if (y == 0) break;
    }
  }
  // Lost pairs are (left side, name) for each name on a right side, outside the left side, that
  // the union of the projections does not reach from the left side.
  std::set<std::pair<mask, std::size_t>> lost;
  for (const fd& f : lost_from.all()) {
    for (const std::size_t a : (f.right - f.left).members()) {
      if (!(closure_of(bits(f.left), projected) >> a & 1u)) {
        lost.insert({bits(f.left), a});
      }
    }
  }
  std::set<std::pair<mask, std::size_t>> found;
  // Each example's rows must satisfy every dependency projected onto every schema, so that the
  // instance stays legal in each component.
  for (const lost_example& e : alt.lost) {
    found.insert({bits(e.left), e.right});
    const rule target{bits(e.left), mask{1} << e.right};
    for (const attribute_set& s : d.schemas) {
      const mask schema = bits(s);
      for (mask y = schema;; y = (y - 1) & schema) {
        if (!holds(e.instance.rows, {y, closure_of(y, rules) & schema})) {
          return "lost instance: a projection breaks its dependencies";
        }
        if (y == 0) break;
      }
    }
    // Without a join only the projection checks apply.
    if (!e.instance.join) continue;
    const rows_t& join = *e.instance.join;
    // The join must break the lost dependency, hold every row of the instance, and make each of
    // its rows from instance rows, agreeing with one of them on each schema's columns.
    if (holds(join, target)) return "lost instance: the join keeps it";
    for (const tableau_row& row : e.instance.rows) {
      if (std::find(join.begin(), join.end(), row) == join.end()) {
        return "lost instance: the join lacks a row";
      }
    }
    for (const tableau_row& row : join) {
      for (const attribute_set& s : d.schemas) {
        const bool from_a_row = std::any_of(
            e.instance.rows.begin(), e.instance.rows.end(),
            [&](const tableau_row& t) { return agree(t, row, bits(s)); });
        if (!from_a_row) return "lost instance: a join row is made up";
      }
    }
  }
  // Only a list marked complete must have exactly one example for each lost pair, no more and no
  // fewer.
  if (alt.lost_complete && found != lost) {
    return "lost instances: not one for each lost dependency";
  }
  return {};
}

// As the page reads an input with "->>": the instances are taken under the
// functional dependencies both kinds imply, for the given functional ones
// and the lost members of the cover preservation adds.
std::string check_page_lost(const decomposition& input) {
  // Inputs without implied dependencies under "->>" are skipped; lost_implied adds the cover
  // members that preservation reports as lost.
  const sheet s = analyse_sheet(read_multivalued_arrows(input));
  if (!s.implied) return {};
  dependency_set lost_from = given_fds(s.input);
  for (const fd& f : s.preservation.lost_implied) lost_from.add(f);
  return check_lost(alternatives_of_sheet(s, kUnlimitedWork), s.input,
                    lost_from, rules_of(*s.implied));
}

// Every listed cover must be equivalent to the rules, irredundant, left-reduced, and unique as a
// sorted list of (left, right) pairs, and the shown cover must be among them. With a complete list
// of at most kEnumeratedCandidates readable pairs, each subset of those pairs made into
// single-name rules is counted when it is irredundant and equivalent, and that count must equal
// the number listed.
std::string check_covers(const cover_alternatives& covers,
                         const std::vector<fd>& shown,
                         const std::vector<rule>& rules, std::size_t width) {
  std::set<std::vector<std::pair<mask, mask>>> seen;
  for (const std::vector<fd>& cover : covers.covers) {
    const std::vector<rule> c = rules_of(cover);
    if (!equivalent(c, rules, width)) return "covers: one is not equivalent";
    if (!irredundant(c)) return "covers: one is redundant";
    std::vector<std::pair<mask, mask>> key;
    for (const rule& r : c) {
      for (mask b = r.left; b != 0; b &= b - 1) {
        if ((closure_of(r.left & ~(b & (~b + 1)), rules) & r.right) ==
            r.right) {
          return "covers: one is not left-reduced";
        }
      }
      key.push_back({r.left, r.right});
    }
    std::sort(key.begin(), key.end());
    if (!seen.insert(key).second) return "covers: one is listed twice";
  }
  std::vector<std::pair<mask, mask>> first;
  for (const rule& r : rules_of(shown)) first.push_back({r.left, r.right});
  std::sort(first.begin(), first.end());
  if (covers.covers.empty() || seen.count(first) == 0) {
    return "covers: the shown one is missing";
  }
  // A list may stop short only once it has reached kMaxCovers.
  if (!covers.complete && covers.covers.size() < kMaxCovers) {
    return "covers: incomplete without reason";
  }
  const auto pairs = readable_pairs(rules, width);
  // Fourteen candidates already mean 16384 subsets, each one needing a full equivalence test.
  if (!covers.complete || pairs.size() > kEnumeratedCandidates) return {};
  const std::vector<std::pair<mask, std::size_t>> candidates(pairs.begin(),
                                                             pairs.end());
  std::size_t count = 0;
  for (mask s = 0; s < (mask{1} << candidates.size()); ++s) {
    std::vector<rule> c;
    for (std::size_t i = 0; i < candidates.size(); ++i) {
      if (s >> i & 1u) {
        c.push_back({candidates[i].first, mask{1} << candidates[i].second});
      }
    }
    if (irredundant(c) && equivalent(c, rules, width)) ++count;
  }
  if (count != covers.covers.size()) {
    return "covers: the enumeration finds another number of them";
  }
  return {};
}

// Every schema of each decomposition must be in BCNF under the projected rules: for each subset y
// its closure within the schema is y itself or the whole schema. The schemas must cover every
// name, and reference_lossless, which works on names, must find the decomposition lossless.
std::string check_bcnf(const bcnf_alternatives& bcnf,
                       const resolved_decomposition& d,
                       const std::vector<rule>& rules) {
  const std::size_t width = d.width();
  // Mask with one bit for each column.
  const mask all = (mask{1} << width) - 1;
  std::vector<reference_dependency> named;
  for (const rule& r : rules) {
    reference_dependency n;
    for (std::size_t c = 0; c < width; ++c) {
      if (r.left >> c & 1u) n.first.push_back(d.attributes.names[c]);
      if (r.right >> c & 1u) n.second.push_back(d.attributes.names[c]);
    }
    named.push_back(std::move(n));
  }
  for (const std::vector<attribute_set>& schemas : bcnf.decompositions) {
    mask covered = 0;
    std::vector<name_set> names;
    for (const attribute_set& s : schemas) {
      const mask schema = bits(s);
      covered |= schema;
      names.emplace_back();
      for (const std::size_t c : s.members()) {
        names.back().push_back(d.attributes.names[c]);
      }
      for (mask y = schema;; y = (y - 1) & schema) {
        const mask reach = closure_of(y, rules) & schema;
        if (reach != y && reach != schema) return "bcnf: a schema breaks BCNF";
        if (y == 0) break;
      }
    }
    if (covered != all) return "bcnf: a decomposition misses a name";
    if (!reference_lossless(names, named)) return "bcnf: one is lossy";
  }
  return {};
}

// The shown cover must be equivalent to the given set. Then each member is left out in turn: the
// reduced set must stay equivalent exactly when the others imply that member, and each witness
// must be a given member, must not follow from the reduced set, and must come with rows that
// satisfy the reduced set and break the witness.
std::string check_equivalence(const dependency_set& given,
                              const std::vector<fd>& shown,
                              const std::vector<rule>& rules,
                              std::size_t width) {
  work_budget budget(kUnlimitedWork);
  dependency_set cover(width);
  for (const fd& f : shown) cover.add(f);
  const std::optional<equivalence> same =
      compare_dependency_sets(given, cover, budget);
  if (!same || !same->equivalent()) return "equivalence: not with its cover";
  // Each member that the others do not imply left out of a typed set.
  for (std::size_t i = 0; i < given.size(); ++i) {
    dependency_set typed(width);
    std::vector<rule> typed_rules;
    for (std::size_t j = 0; j < given.size(); ++j) {
      if (j == i) continue;
      typed.add(given[j]);
      typed_rules.push_back(rules[j]);
    }
    const bool implied = (closure_of(rules[i].left, typed_rules) &
                          rules[i].right) == rules[i].right;
    const std::optional<equivalence> e =
        compare_dependency_sets(given, typed, budget);
    if (!e || e->equivalent() != implied) {
      return "equivalence: wrong without a member";
    }
    for (const equivalence_witness& w : e->witnesses) {
      const rule r{bits(w.dependency.left), bits(w.dependency.right)};
      const std::vector<rule>& other = w.from_given ? typed_rules : rules;
      if (!w.from_given || (closure_of(r.left, other) & r.right) == r.right ||
          !holds_all(w.rows, other) || holds(w.rows, r)) {
        return "equivalence: a witness that is none";
      }
    }
  }
  return {};
}

}  // namespace

std::string check_alternatives(const decomposition& input) {
  const resolved_decomposition d = resolve(input);
  const std::size_t width = d.width();
  // Wider inputs are not checked, and an empty string is returned for them.
  if (width > kNames) return {};
  const dependency_set given = given_fds(d);
  const std::vector<rule> rules = rules_of(given);
  std::string error = check_two_rows(given, rules, width);
  if (error.empty()) error = check_chase_rows(input);
  if (!error.empty()) return error;

  work_budget budget(kUnlimitedWork);
  const std::optional<stepped_cover> cover =
      minimal_cover_with_steps(given, budget);
  if (!cover) return "no minimal cover";
  const std::vector<fd>& shown = cover->minimal.all();
  const alternatives_sheet alt =
      analyse_alternatives(given, given, shown, {}, d.schemas, kUnlimitedWork);
  error = check_lost(alt, d, given, rules);
  if (!error.empty()) return error;

  if (!alt.armstrong) return "armstrong: none for a small universe";
  // Every X -> A, including trivial ones with A in X, must hold in the Armstrong rows exactly when
  // A is in X+.
  for (mask x = 0; x < (mask{1} << width); ++x) {
    for (std::size_t a = 0; a < width; ++a) {
      if (holds(*alt.armstrong, {x, mask{1} << a}) !=
          static_cast<bool>(closure_of(x, rules) >> a & 1u)) {
        return "armstrong: X -> A holds in it exactly when A is not in X+";
      }
    }
  }

  if (!alt.readable || !alt.readable->complete()) {
    return "readable closure: incomplete for a small universe";
  }
  std::set<std::pair<mask, std::size_t>> listed;
  // Each listed dependency gives its left side and its first right-side name. The set must equal
  // the readable pairs, and the size test catches a pair that is listed twice.
  for (const fd& f : alt.readable->dependencies) {
    listed.insert({bits(f.left), f.right.members().front()});
  }
  if (listed != readable_pairs(rules, width) ||
      listed.size() != alt.readable->dependencies.size()) {
    return "readable closure: not every left-reduced dependency";
  }

  error = check_covers(alt.covers, shown, rules, width);
  if (error.empty()) error = check_bcnf(alt.bcnf, d, rules);
  if (error.empty()) error = check_equivalence(given, shown, rules, width);
  // The page reads "->>" arrows only when the input has them, so only then is its view of the lost
  // instances checked.
  if (error.empty() && has_multivalued_arrows(input)) {
    error = check_page_lost(input);
  }
  return error;
}
