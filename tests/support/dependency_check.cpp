/*
 * Cross-checks the library's dependency analysis of an input against brute force over bit masks.
 * check_dependency_analysis analyses the sheet and turns the given functional dependencies into
 * masks. It then checks, in order, the universe's keys and normal forms, the closure basis and
 * minimal cover, the design (stepped cover, 3NF synthesis, BCNF decomposition and the judge), each
 * schema's keys, forms and cover, and finally preservation. Each step runs only while no earlier
 * step has failed, and the first failure message is returned. Inputs wider than ten names are
 * skipped, because every check enumerates all subsets of the universe.
 */
#include "dependency_check.h"

#include <algorithm>
#include <cstdint>
#include <sstream>
#include <string>
#include <vector>

#include "analysis/bcnf_decomposition.h"
#include "analysis/cover.h"
#include "analysis/judge.h"
#include "analysis/sheet.h"
#include "analysis/synthesis.h"
#include "input_source.h"
#include "reader.h"
#include "reference_lossless.h"
#include "run_observer.h"

namespace {

// Brute force visits all 2^width subsets, usually computing a closure for each one. Above ten
// names the whole check returns without testing anything.
constexpr std::size_t kBruteForceNames = 10;

// Brute force works on plain bit masks over the universe, with a closure
// written apart from the library's: apply every dependency until nothing
// changes.
using mask = std::uint32_t;

// A dependency as two masks; the right side may hold several names.
struct plain_fd {
  mask left = 0;
  mask right = 0;
};

mask to_mask(const attribute_set& s) {
  mask m = 0;
  for (const std::size_t c : s.members()) m |= mask{1} << c;
  return m;
}

// Makes repeated passes over all dependencies until a pass adds nothing. A dependency fires only
// when its left side is inside x and its right side adds something new. With [B->C, A->B] and
// x={A}, pass one adds B, pass two adds C, and pass three adds nothing, which ends the loop.
mask plain_closure(mask x, const std::vector<plain_fd>& fds) {
  for (bool grew = true; grew;) {
    grew = false;
    for (const plain_fd& f : fds) {
      if ((f.left & ~x) == 0 && (f.right & ~x) != 0) {
        x |= f.right;
        grew = true;
      }
    }
  }
  return x;
}

// a lies within b when a has no bit outside b.
bool subset(mask a, mask b) { return (a & ~b) == 0; }

// The minimal superkeys of `relation` under `fds`, by trying every subset.
std::vector<mask> brute_keys(mask relation, const std::vector<plain_fd>& fds) {
  std::vector<mask> superkeys;
  // The step (x-1)&relation walks every subset of relation downward, from relation itself to 0;
  // 0b101 gives 101, 100, 001, 000. The break after testing 0 is required, because (0-1)&relation
  // wraps back to relation and the walk would never end.
  for (mask x = relation;; x = (x - 1) & relation) {
    if (subset(relation, plain_closure(x, fds))) superkeys.push_back(x);
    if (x == 0) break;
  }
  // Keys are the superkeys that contain no other superkey.
  std::vector<mask> keys;
  for (const mask k : superkeys) {
    bool minimal = true;
    for (const mask other : superkeys) {
      if (other != k && subset(other, k)) minimal = false;
    }
    if (minimal) keys.push_back(k);
  }
  return keys;
}

std::vector<mask> sorted(std::vector<mask> v) {
  std::sort(v.begin(), v.end());
  return v;
}

// Checks one relation's analysis. Every listed key must be a minimal superkey, and the list must
// equal brute force. Each failing form's witness must really break that form, and each holds flag
// must agree with every subset's closure. When keys are absent (past the budget), the key checks
// are skipped and primes stays empty.
std::string check_relation(const relation_analysis& r,
                           const std::vector<plain_fd>& fds,
                           const std::string& what) {
  const mask relation = to_mask(r.names);
  // Within the relation, X+ is what the projection derives from X.
  auto within = [&](mask x) { return plain_closure(x, fds) & relation; };
  std::vector<mask> keys;
  if (r.keys) {
    for (const attribute_set& k : *r.keys) keys.push_back(to_mask(k));
    for (const mask k : keys) {
      if (!subset(k, relation) || within(k) != relation) {
        return what + ": a key is no superkey";
      }
      // b&(~b+1) isolates the lowest set bit and b&=b-1 clears it, so k is tried with each single
      // name removed. For k=0b110, the sets 0b100 and 0b010 are tested. If either still reaches
      // the whole relation, k is not minimal.
      for (mask b = k; b != 0; b &= b - 1) {
        if (within(k & ~(b & (~b + 1))) == relation) {
          return what + ": a key is not minimal";
        }
      }
    }
    if (sorted(keys) != sorted(brute_keys(relation, fds))) {
      return what + ": the keys differ from every minimal superkey";
    }
  }
  mask primes = 0;
  for (const mask k : keys) primes |= k;
  // A witness X->A breaks BCNF when X lies in the relation, is no superkey, derives A within the
  // relation, and A is not in X. For 3NF, A must also belong to no key.
  auto violates = [&](const normal_form& f, bool third) {
    const mask x = to_mask(f.witness_left);
    const mask a = mask{1} << f.witness_right;
    return subset(x, relation) && within(x) != relation &&
           subset(a, relation) && (within(x) & a) && !(x & a) &&
           (!third || !(primes & a));
  };
  if (r.bcnf && !r.bcnf->holds && !violates(*r.bcnf, false)) {
    return what + ": the BCNF witness does not violate BCNF";
  }
  if (r.third && !r.third->holds && !violates(*r.third, true)) {
    return what + ": the 3NF witness does not violate 3NF";
  }
  // BCNF implies 3NF, so this pair of flags is inconsistent.
  if (r.bcnf && r.third && r.bcnf->holds && !r.third->holds) {
    return what + ": in BCNF but not in 3NF";
  }
  if (r.second && r.keys) {
    // 2NF: no proper subset of a key determines a name in no key.
    bool broken = false;
    for (const mask k : keys) {
      // Starting from (k-1)&k skips k itself, so only proper subsets of the key are walked, the
      // empty set included.
      for (mask y = (k - 1) & k;; y = (y - 1) & k) {
        broken = broken || (within(y) & ~y & ~primes) != 0;
        if (y == 0) break;
      }
    }
    // The library's flag must be exactly the opposite of what brute force found.
    if (r.second->holds == broken) return what + ": 2NF is wrong";
    if (!r.second->holds) {
      const mask y = to_mask(r.second->witness_left);
      const mask a = mask{1} << r.second->witness_right;
      const bool in_a_key = std::any_of(keys.begin(), keys.end(), [&](mask k) {
        return subset(y, k) && y != k;
      });
      // The witness's left side must be a proper subset of some key, must derive A, and A must be
      // non-prime and outside the left side.
      if (!in_a_key || !(within(y) & a) || (primes & a) || (y & a)) {
        return what + ": the 2NF witness does not break 2NF";
      }
    }
    if (r.third && r.third->holds && !r.second->holds) {
      return what + ": in 3NF but not in 2NF";
    }
  }
  // Any X whose closure adds names but falls short of the whole relation refutes BCNF. It refutes
  // 3NF only when a derived name is non-prime, and that test is only made when keys are known.
  for (mask x = relation;; x = (x - 1) & relation) {
    const mask derived = within(x) & ~x;
    if (derived != 0 && within(x) != relation) {
      if (r.bcnf && r.bcnf->holds) return what + ": BCNF holds wrongly";
      if (r.third && r.third->holds && r.keys && (derived & ~primes) != 0) {
        return what + ": 3NF holds wrongly";
      }
    }
    if (x == 0) break;
  }
  return {};
}

// The relation's cover must give each subset of the relation exactly its projected closure, and no
// member may be droppable. Without a computed cover there is nothing to check.
std::string check_cover(const relation_analysis& r,
                        const std::vector<plain_fd>& fds) {
  if (!r.cover) return {};
  const mask relation = to_mask(r.names);
  std::vector<plain_fd> cover;
  for (const projected_dependency& p : *r.cover) {
    cover.push_back({to_mask(p.left), to_mask(p.right)});
  }
  for (mask x = relation;; x = (x - 1) & relation) {
    // The cover's closure is not masked to the relation, so a cover that derives names outside the
    // relation also fails here.
    if ((plain_closure(x, fds) & relation) != plain_closure(x, cover)) {
      return "a minimal cover differs from the projection";
    }
    if (x == 0) break;
  }
  // If the other members still derive member i's right side from its left side, member i was
  // redundant.
  for (std::size_t i = 0; i < cover.size(); ++i) {
    std::vector<plain_fd> others = cover;
    others.erase(others.begin() + static_cast<std::ptrdiff_t>(i));
    if (subset(cover[i].right, plain_closure(cover[i].left, others))) {
      return "a minimal cover keeps a redundant dependency";
    }
  }
  return {};
}

// Every set the library takes closures under must be equivalent to the
// given one; a minimal cover must also be left-reduced and irredundant.
std::string check_whole_cover(const dependency_set& given,
                              const std::vector<plain_fd>& fds) {
  // The shift needs a width below 32; the ten-name limit checked beforehand ensures this.
  const mask all = (mask{1} << given.width()) - 1;
  auto plain = [](const dependency_set& s) {
    std::vector<plain_fd> out;
    for (const fd& f : s.all())
      out.push_back({to_mask(f.left), to_mask(f.right)});
    return out;
  };
  // Two sets are equivalent when every subset of the universe has the same closure under both.
  auto equivalent = [&](const std::vector<plain_fd>& other) {
    for (mask x = all;; x = (x - 1) & all) {
      if (plain_closure(x, fds) != plain_closure(x, other)) return false;
      if (x == 0) break;
    }
    return true;
  };
  work_budget budget(kUnlimitedWork);
  if (!equivalent(plain(closure_basis(given, budget)))) {
    return "the closure basis is not equivalent to the dependencies";
  }
  const std::optional<dependency_set> cover = minimal_cover(given, budget);
  if (!cover) return "no minimal cover within an unlimited budget";
  const std::vector<plain_fd> c = plain(*cover);
  if (!equivalent(c)) return "the minimal cover is not equivalent";
  for (std::size_t i = 0; i < c.size(); ++i) {
    // Only neighbouring members are compared, so a repeat is caught where members with equal left
    // sides sit next to each other.
    if (i > 0 && c[i].left == c[i - 1].left) {
      return "the minimal cover repeats a left side";
    }
    // Drops each left name in turn. If the smaller left side still derives the whole right side
    // under the given set, that name was extraneous.
    for (mask b = c[i].left; b != 0; b &= b - 1) {
      const mask smaller = c[i].left & ~(b & (~b + 1));
      if (subset(c[i].right, plain_closure(smaller, fds))) {
        return "the minimal cover keeps an extraneous left-side name";
      }
    }
    // Removes one right name from this member only. With {A->BC, B->C}, removing C from A->BC
    // still lets A derive B and then C, so that member fails.
    for (mask a = c[i].right; a != 0; a &= a - 1) {
      std::vector<plain_fd> others = c;
      others[i].right &= ~(a & (~a + 1));
      if (subset(a & (~a + 1), plain_closure(c[i].left, others))) {
        return "the minimal cover keeps a redundant dependency";
      }
    }
  }
  return {};
}

// A relation is in BCNF when no subset X derives, within the relation, a name outside X without
// reaching the whole relation.
bool brute_bcnf(mask relation, const std::vector<plain_fd>& fds) {
  auto within = [&](mask x) { return plain_closure(x, fds) & relation; };
  for (mask x = relation;; x = (x - 1) & relation) {
    if ((within(x) & ~x) != 0 && within(x) != relation) return false;
    if (x == 0) break;
  }
  return true;
}

// The same test as BCNF, except that only derived names lying in no key count against the
// relation.
bool brute_third(mask relation, const std::vector<plain_fd>& fds) {
  auto within = [&](mask x) { return plain_closure(x, fds) & relation; };
  mask primes = 0;
  for (const mask k : brute_keys(relation, fds)) primes |= k;
  for (mask x = relation;; x = (x - 1) & relation) {
    if ((within(x) & ~x & ~primes) != 0 && within(x) != relation) return false;
    if (x == 0) break;
  }
  return true;
}

// X -> A is preserved when the union of the schemas' projections implies it.
bool brute_preserved(mask left, mask right, const std::vector<mask>& schemas,
                     const std::vector<plain_fd>& fds) {
  // Each schema R contributes X -> closure(X)&R for every subset X of R, the empty one included.
  // Closing the left side under the union of these shows what the schemas keep.
  std::vector<plain_fd> projected;
  for (const mask r : schemas) {
    for (mask x = r;; x = (x - 1) & r) {
      projected.push_back({x, plain_closure(x, fds) & r});
      if (x == 0) break;
    }
  }
  return subset(right, plain_closure(left, projected));
}

bool reference_lossless_of(const std::vector<mask>& schemas,
                           const std::vector<plain_fd>& fds) {
  // Renames each bit as its decimal index, so bit 3 becomes "3", letting the separately written
  // lossless chase work on names.
  auto names = [](mask m) {
    name_set out;
    for (int b = 0; b < 32; ++b) {
      if (m >> b & 1u) out.push_back(std::to_string(b));
    }
    return out;
  };
  std::vector<name_set> s;
  for (const mask m : schemas) s.push_back(names(m));
  std::vector<reference_dependency> d;
  for (const plain_fd& f : fds) d.push_back({names(f.left), names(f.right)});
  return reference_lossless(s, d);
}

std::vector<mask> masks(const std::vector<attribute_set>& sets) {
  std::vector<mask> out;
  for (const attribute_set& s : sets) out.push_back(to_mask(s));
  return out;
}

// The design half: the stepped cover is a minimal cover, the synthesis is
// 3NF, lossless and preserving, the BCNF decomposition is BCNF and lossless
// and loses exactly what it says, and the judge accepts all three.
std::string check_design(const resolved_decomposition& input,
                         const dependency_set& given,
                         const std::vector<plain_fd>& fds) {
  const std::size_t width = input.width();
  // An empty universe has nothing to design, and the mask shift below assumes a positive width.
  if (width == 0) return {};
  const mask all = (mask{1} << width) - 1;
  work_budget budget(kUnlimitedWork);
  const std::optional<stepped_cover> cover =
      minimal_cover_with_steps(given, budget);
  if (!cover) return "no stepped cover within an unlimited budget";
  std::vector<plain_fd> minimal;
  for (const fd& f : cover->minimal.all()) {
    // The brute-force list takes each member as written; a member with several right names fails
    // the check here.
    if (f.right.size() != 1)
      return "a stepped cover's member has no single right side";
    minimal.push_back({to_mask(f.left), to_mask(f.right)});
  }
  // The stepped cover must give every subset of the universe the same closure as the given
  // dependencies.
  for (mask x = all;; x = (x - 1) & all) {
    if (plain_closure(x, fds) != plain_closure(x, minimal)) {
      return "the stepped cover is not equivalent";
    }
    if (x == 0) break;
  }
  const std::optional<judgement> cover_judged =
      judge_cover(given, cover->minimal, budget);
  if (!cover_judged || cover_judged->defect != answer_defect::none) {
    return "the judge refuses the stepped cover";
  }
  const dependency_set basis = closure_basis(given, budget);
  const synthesis third = synthesize_third_normal_form(cover->canonical, basis);
  const std::vector<mask> made = masks(third.schemas);
  mask covered = 0;
  for (const mask r : made) {
    covered |= r;
    if (!brute_third(r, fds)) return "a synthesised schema is not in 3NF";
  }
  // The schemas' union must be the whole universe.
  if (covered != all) return "the synthesis misses a name";
  if (!reference_lossless_of(made, fds)) return "the synthesis is lossy";
  // Every given dependency must follow from the union of the synthesised schemas' projections.
  for (const plain_fd& f : fds) {
    if (!brute_preserved(f.left, f.right, made, fds)) {
      return "the synthesis loses a dependency";
    }
  }
  const std::optional<judgement> third_judged = judge_decomposition(
      design_target::third_normal_form, input, third.schemas, budget);
  if (!third_judged || third_judged->defect != answer_defect::none) {
    return "the judge refuses the synthesis";
  }
  const std::optional<bcnf_decomposition> bcnf =
      decompose_bcnf(given, basis, budget);
  if (!bcnf) return "no BCNF decomposition within an unlimited budget";
  const std::vector<mask> parts = masks(bcnf->schemas);
  covered = 0;
  for (const mask r : parts) {
    covered |= r;
    if (!brute_bcnf(r, fds)) return "a BCNF part is not in BCNF";
  }
  if (covered != all) return "the BCNF decomposition misses a name";
  if (!reference_lossless_of(parts, fds))
    return "the BCNF decomposition is lossy";
  // Counts lost dependencies one right-side name at a time, skipping names already on the left.
  // For example, X -> AB with both A and B lost counts 2. Only this count is compared with the
  // library's list, not which dependencies it names.
  std::size_t lost = 0;
  for (const plain_fd& f : fds) {
    for (mask a = f.right & ~f.left; a != 0; a &= a - 1) {
      lost += !brute_preserved(f.left, a & (~a + 1), parts, fds);
    }
  }
  if (lost != bcnf->lost.size())
    return "the BCNF decomposition's lost list is wrong";
  const std::optional<judgement> bcnf_judged =
      judge_decomposition(design_target::bcnf, input, bcnf->schemas, budget);
  if (!bcnf_judged || bcnf_judged->defect != answer_defect::none) {
    return "the judge refuses the BCNF decomposition";
  }
  return {};
}

// Preservation by definition: the union of every schema's projection
// (X -> X+ & Ri for each X within Ri) must imply each dependency.
std::string check_preservation_by_projection(const sheet& a,
                                             const std::vector<plain_fd>& fds) {
  // For each functional dependency in the preservation report, the right names not derived from
  // its left side under the union of projections must equal the names reported lost. Multivalued
  // dependencies are skipped.
  std::vector<plain_fd> projected;
  for (const attribute_set& schema : a.input.schemas) {
    const mask r = to_mask(schema);
    for (mask x = r;; x = (x - 1) & r) {
      projected.push_back({x, plain_closure(x, fds) & r});
      if (x == 0) break;
    }
  }
  for (const dependency_preservation& p : a.preservation.dependencies) {
    const resolved_dependency& d = a.input.dependencies[p.position];
    if (!d.functional()) continue;
    const std::size_t width = a.input.width();
    const mask lost = to_mask(set_of(d.right, width)) &
                      ~plain_closure(to_mask(set_of(d.left, width)), projected);
    if (lost != to_mask(p.lost)) {
      // Dependency positions are shown counting from 1.
      return "preservation differs from the projections' for dependency " +
             std::to_string(p.position + 1);
    }
  }
  return {};
}

}  // namespace

// Joins the set's names with commas and no spaces, in names_of's order; an empty set gives an
// empty string.
std::string names_text(const attribute_set& s, const universe& u) {
  std::string out;
  for (const std::string& n : names_of(s, u)) {
    if (!out.empty()) out += ',';
    out += n;
  }
  return out;
}

// For example, left {A,B} and right {C} give "A,B->C".
std::string fd_text(const fd& f, const universe& u) {
  return names_text(f.left, u) + "->" + names_text(f.right, u);
}

decomposition read_decomposition(const std::string& text) {
  std::istringstream in(text);
  input_source source(in);
  // The reader's echo is collected here and discarded when the function returns.
  std::ostringstream echo;
  run_observer nobody;
  return read_input(source, echo, line_ends::join_crlf, nobody);
}

std::string check_dependency_analysis(const decomposition& input) {
  // The analysis runs before the width check, so wide inputs are still analysed but not verified.
  const sheet a = analyse_sheet(input);
  if (a.input.width() > kBruteForceNames) return {};
  const dependency_set given = given_fds(a.input);
  std::vector<plain_fd> fds;
  for (const fd& f : given.all()) {
    fds.push_back({to_mask(f.left), to_mask(f.right)});
  }
  std::string error = check_relation(a.whole, fds, "the universe");
  if (error.empty()) error = check_whole_cover(given, fds);
  if (error.empty()) error = check_design(a.input, given, fds);
  for (std::size_t i = 0; i < a.components.size() && error.empty(); ++i) {
    const std::string what = "schema " + std::to_string(i + 1);
    error = check_relation(a.components[i], fds, what);
    if (error.empty()) {
      error = check_cover(a.components[i], fds);
      // Cover failures are prefixed with the schema number here, because check_cover does not
      // receive `what`.
      if (!error.empty()) error = what + ": " + error;
    }
  }
  if (error.empty()) {
    error = check_preservation_by_projection(a, fds);
  }
  return error;
}
