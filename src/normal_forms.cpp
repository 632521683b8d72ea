#include "normal_forms.h"

#include <algorithm>
#include <cstdint>

namespace {

bool fewer_names_first(const attribute_set& a, const attribute_set& b) {
  const std::size_t na = a.size();
  const std::size_t nb = b.size();
  if (na != nb) return na < nb;
  return a.members() < b.members();
}

bool holds_a_key(const std::vector<attribute_set>& keys,
                 const attribute_set& s) {
  for (const attribute_set& k : keys) {
    if (k.is_subset_of(s)) return true;
  }
  return false;
}

// Keys of the universe by Lucchesi and Osborn's method: from each key K and
// dependency X -> Y, X + (K - Y) is a superkey; a minimal one inside it is
// either known or new, and every key is reached this way. Work grows with
// the number of keys, which can be exponential.
class universe_keys {
 public:
  universe_keys(const dependency_set& deps, std::size_t budget)
      : deps_(deps),
        budget_(budget),
        full_(deps.width()),
        derivable_(deps.width()) {
    for (std::size_t c = 0; c < deps.width(); ++c) full_.insert(c);
    for (const resolved_dependency& d : deps.all()) {
      if (d.applicable) derivable_ |= d.right - d.left;
    }
  }

  bool find(std::vector<attribute_set>& keys) {
    keys.push_back(minimize(full_));
    for (std::size_t i = 0; i < keys.size(); ++i) {
      for (const resolved_dependency& d : deps_.all()) {
        if (over_budget()) return false;
        if (!d.applicable) continue;
        const attribute_set s = d.left | (keys[i] - d.right);
        work_ += keys.size();
        if (holds_a_key(keys, s)) continue;
        keys.push_back(minimize(s));
      }
    }
    return !over_budget();
  }

  bool is_superkey(const attribute_set& s) {
    return deps_.closure(s, nullptr, work_) == full_;
  }
  bool over_budget() const { return work_ > budget_; }

 private:
  // Only a name some dependency derives can leave a superkey.
  attribute_set minimize(attribute_set s) {
    for (const std::size_t c : (s & derivable_).members()) {
      if (over_budget()) break;
      s.erase(c);
      if (!is_superkey(s)) s.insert(c);
    }
    return s;
  }

  const dependency_set& deps_;
  const std::size_t budget_;
  std::size_t work_ = 0;
  attribute_set full_;
  attribute_set derivable_;
};

// One schema with at most this many names is projected by visiting every
// subset; beyond it the budget would run out anyway.
constexpr std::size_t kMaxProjectedNames = 26;

using mask = std::uint32_t;

// Every subset of a schema's columns as a bit mask (bit j: the schema's
// j-th column in universe order), with its closure within the schema.
struct subset_table {
  std::vector<std::size_t> columns;
  std::vector<mask> closure;
  mask full = 0;

  attribute_set to_set(mask m, std::size_t width) const {
    attribute_set out(width);
    for (std::size_t j = 0; j < columns.size(); ++j) {
      if (m >> j & 1u) out.insert(columns[j]);
    }
    return out;
  }
};

bool fill_subset_table(const dependency_set& deps, const attribute_set& schema,
                       std::size_t budget, std::size_t& work, subset_table& t) {
  t.columns = schema.members();
  const std::size_t m = t.columns.size();
  if (m > kMaxProjectedNames || (std::size_t{1} << m) > budget) return false;
  t.full = static_cast<mask>((std::uint64_t{1} << m) - 1);
  t.closure.resize(std::size_t{1} << m);
  for (std::size_t x = 0; x <= t.full; ++x) {
    if (work > budget) return false;
    const attribute_set reached = deps.closure(
        t.to_set(static_cast<mask>(x), deps.width()), nullptr, work);
    mask local = 0;
    for (std::size_t j = 0; j < m; ++j) {
      if (reached.contains(t.columns[j])) local |= mask{1} << j;
    }
    t.closure[x] = local;
  }
  return true;
}

struct local_dependency {
  mask left = 0;
  std::size_t right = 0;
};

std::size_t bits(mask m) {
  return static_cast<std::size_t>(__builtin_popcount(m));
}

// Every X -> A of the projection with A outside X and no proper subset of X
// deriving A; fewer left-side names first. They imply the whole projection.
std::vector<local_dependency> left_reduced(const subset_table& t,
                                           std::size_t& work) {
  std::vector<mask> order(t.closure.size());
  for (std::size_t x = 0; x < order.size(); ++x)
    order[x] = static_cast<mask>(x);
  std::stable_sort(order.begin(), order.end(),
                   [](mask a, mask b) { return bits(a) < bits(b); });
  std::vector<local_dependency> out;
  for (const mask x : order) {
    mask reduced = t.closure[x] & ~x;
    for (mask rest = x; rest != 0; rest &= rest - 1) {
      reduced &= ~t.closure[x & ~(rest & (~rest + 1))];
    }
    work += t.columns.size();
    for (std::size_t a = 0; a < t.columns.size(); ++a) {
      if (reduced >> a & 1u) out.push_back({x, a});
    }
  }
  return out;
}

mask local_closure(mask start, const std::vector<local_dependency>& fds,
                   const std::vector<bool>& dropped, std::size_t& work) {
  mask reached = start;
  for (bool grew = true; grew;) {
    grew = false;
    for (std::size_t i = 0; i < fds.size(); ++i) {
      if (dropped[i] || (fds[i].left & ~reached) != 0) continue;
      const mask bit = mask{1} << fds[i].right;
      if (reached & bit) continue;
      reached |= bit;
      grew = true;
    }
    work += fds.size();
  }
  return reached;
}

// Keeps each dependency, smaller left sides first, that the ones kept so
// far do not imply; then drops each kept one the others imply. What stays
// implies every left-reduced dependency, so the whole projection, and is
// left-reduced and irredundant: a minimal cover. The first pass keeps few,
// so the many left-reduced dependencies are each checked against few.
bool minimal_cover(const subset_table& t,
                   const std::vector<local_dependency>& fds, std::size_t width,
                   std::size_t budget, std::size_t& work,
                   std::vector<projected_dependency>& cover) {
  std::vector<local_dependency> kept;
  std::vector<bool> dropped;
  for (const local_dependency& f : fds) {
    if (work > budget) return false;
    if (local_closure(f.left, kept, dropped, work) >> f.right & 1u) continue;
    kept.push_back(f);
    dropped.push_back(false);
  }
  for (std::size_t i = 0; i < kept.size(); ++i) {
    if (work > budget) return false;
    dropped[i] = true;
    const mask reached = local_closure(kept[i].left, kept, dropped, work);
    dropped[i] = (reached >> kept[i].right & 1u) != 0;
  }
  for (std::size_t i = 0; i < kept.size(); ++i) {
    if (dropped[i]) continue;
    const attribute_set left = t.to_set(kept[i].left, width);
    if (cover.empty() || cover.back().left != left) {
      cover.push_back({left, attribute_set(width)});
    }
    cover.back().right.insert(t.columns[kept[i].right]);
  }
  return true;
}

}  // namespace

attribute_set prime_attributes(const relation_analysis& relation) {
  attribute_set out(relation.names.width());
  for (const attribute_set& k : relation.keys) out |= k;
  return out;
}

relation_analysis analyse_universe(const dependency_set& deps,
                                   std::size_t budget) {
  relation_analysis out;
  out.names = attribute_set(deps.width());
  for (std::size_t c = 0; c < deps.width(); ++c) out.names.insert(c);
  universe_keys search(deps, budget);
  out.keys_known = search.find(out.keys);
  if (!out.keys_known) out.keys.clear();
  std::sort(out.keys.begin(), out.keys.end(), fewer_names_first);

  const attribute_set primes = prime_attributes(out);
  out.bcnf.known = true;
  out.third.known = out.keys_known;
  for (const resolved_dependency& d : deps.all()) {
    if (!d.applicable) continue;
    const attribute_set derived = d.right - d.left;
    if (derived.empty()) continue;
    if (search.over_budget()) {
      // Only a witness already found still stands.
      if (out.bcnf.holds) out.bcnf.known = false;
      if (out.third.holds) out.third.known = false;
      break;
    }
    if (search.is_superkey(d.left)) continue;
    if (out.bcnf.holds) {
      out.bcnf = {true, false, d.left, derived.members().front()};
    }
    if (!out.third.known) break;
    const attribute_set non_prime = derived - primes;
    if (!non_prime.empty()) {
      out.third = {true, false, d.left, non_prime.members().front()};
      break;
    }
  }
  return out;
}

relation_analysis analyse_schema(const dependency_set& deps,
                                 const attribute_set& schema,
                                 std::size_t budget) {
  relation_analysis out;
  out.names = schema;
  std::size_t& work = out.work;
  subset_table t;
  if (!fill_subset_table(deps, schema, budget, work, t)) return out;

  for (std::size_t x = 0; x < t.closure.size(); ++x) {
    if (t.closure[x] != t.full) continue;
    bool minimal = true;
    for (mask rest = static_cast<mask>(x); rest != 0 && minimal;
         rest &= rest - 1) {
      minimal = t.closure[x & ~(rest & (~rest + 1))] != t.full;
    }
    if (minimal)
      out.keys.push_back(t.to_set(static_cast<mask>(x), deps.width()));
  }
  std::sort(out.keys.begin(), out.keys.end(), fewer_names_first);
  out.keys_known = true;

  const std::vector<local_dependency> fds = left_reduced(t, work);
  mask primes = 0;
  for (std::size_t j = 0; j < t.columns.size(); ++j) {
    for (const attribute_set& k : out.keys) {
      if (k.contains(t.columns[j])) primes |= mask{1} << j;
    }
  }
  out.bcnf.known = out.third.known = true;
  for (const local_dependency& f : fds) {
    if (t.closure[f.left] == t.full) continue;
    if (out.bcnf.holds) {
      out.bcnf = {true, false, t.to_set(f.left, deps.width()),
                  t.columns[f.right]};
    }
    if (!(primes >> f.right & 1u)) {
      out.third = {true, false, t.to_set(f.left, deps.width()),
                   t.columns[f.right]};
      break;
    }
  }
  out.cover_known =
      minimal_cover(t, fds, deps.width(), budget, work, out.cover);
  if (!out.cover_known) out.cover.clear();
  return out;
}
