#include "analysis/projection.h"

#include <algorithm>
#include <cstdint>

#include "analysis/keys.h"

namespace {

using mask = std::uint32_t;

// What a subset costs beyond its words, measured: it is made a set and its
// closure is taken, allocations that cost some hundreds of words read in
// order.
constexpr std::size_t kSubsetCost = 256;

std::size_t bits(mask m) {
  return static_cast<std::size_t>(__builtin_popcount(m));
}

// Every subset of a schema's columns as a bit mask (bit j: the schema's
// j-th column in universe order), with its closure within the schema.
struct subset_table {
  std::vector<std::size_t> columns;
  std::vector<mask> closure;
  mask full = 0;
  std::size_t width = 0;

  attribute_set to_set(mask m) const {
    attribute_set out(width);
    for (std::size_t j = 0; j < columns.size(); ++j) {
      if (m >> j & 1u) out.insert(columns[j]);
    }
    return out;
  }
};

bool fill_subset_table(const dependency_set& fds, const attribute_set& schema,
                       work_budget& budget, subset_table& t) {
  t.columns = schema.members();
  t.width = fds.width();
  const std::size_t m = t.columns.size();
  // Each subset costs at least its two walks over the schema's columns
  // (spent below) besides its closure: a table the budget cannot fill is
  // refused before it is allocated and half filled.
  if (m > kMaxProjectedNames ||
      (std::size_t{1} << m) * (2 * m + kSubsetCost) > budget.left()) {
    return false;
  }
  t.full = static_cast<mask>((std::uint64_t{1} << m) - 1);
  t.closure.resize(std::size_t{1} << m);
  for (std::size_t x = 0; x <= t.full; ++x) {
    if (budget.exhausted()) return false;
    // The subset is made a set, and its closure read back, column by
    // column; the sets are allocations.
    budget.spend(2 * m + kSubsetCost);
    const attribute_set reached =
        fds.closure(t.to_set(static_cast<mask>(x)), budget);
    mask local = 0;
    for (std::size_t j = 0; j < m; ++j) {
      if (reached.contains(t.columns[j])) local |= mask{1} << j;
    }
    t.closure[x] = local;
  }
  return true;
}

std::vector<attribute_set> keys_of(const subset_table& t) {
  std::vector<attribute_set> keys;
  for (std::size_t x = 0; x < t.closure.size(); ++x) {
    if (t.closure[x] != t.full) continue;
    bool minimal = true;
    for (mask rest = static_cast<mask>(x); rest != 0 && minimal;
         rest &= rest - 1) {
      minimal = t.closure[x & ~(rest & (~rest + 1))] != t.full;
    }
    if (minimal) keys.push_back(t.to_set(static_cast<mask>(x)));
  }
  std::sort(keys.begin(), keys.end(), fewer_names_first);
  return keys;
}

struct local_dependency {
  mask left = 0;
  std::size_t right = 0;
};

std::vector<local_dependency> left_reduced(const subset_table& t,
                                           work_budget& budget) {
  // Fewest names first, and in ascending order among as many: counted
  // into place, where sorting 2^m subsets costs m times over.
  const std::size_t m = t.columns.size();
  std::vector<std::size_t> next(m + 2, 0);
  for (std::size_t x = 0; x < t.closure.size(); ++x) {
    ++next[bits(static_cast<mask>(x)) + 1];
  }
  for (std::size_t size = 1; size < next.size(); ++size) {
    next[size] += next[size - 1];
  }
  std::vector<mask> order(t.closure.size());
  for (std::size_t x = 0; x < order.size(); ++x) {
    order[next[bits(static_cast<mask>(x))]++] = static_cast<mask>(x);
  }
  budget.spend(2 * order.size());
  std::vector<local_dependency> out;
  for (const mask x : order) {
    mask reduced = t.closure[x] & ~x;
    for (mask rest = x; rest != 0; rest &= rest - 1) {
      reduced &= ~t.closure[x & ~(rest & (~rest + 1))];
    }
    budget.spend(t.columns.size());
    for (std::size_t a = 0; a < t.columns.size(); ++a) {
      if (reduced >> a & 1u) out.push_back({x, a});
    }
  }
  return out;
}

mask local_closure(mask start, const std::vector<local_dependency>& fds,
                   const std::vector<bool>& dropped, work_budget& budget) {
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
    budget.spend(fds.size());
  }
  return reached;
}

// Keeps each dependency, smaller left sides first, that the ones kept so
// far do not imply; then drops each kept one the others imply. What stays
// implies every left-reduced dependency, so the whole projection, and is
// left-reduced and irredundant: a minimal cover. The first pass keeps few,
// so the many left-reduced dependencies are each checked against few.
std::optional<std::vector<projected_dependency>> local_cover(
    const subset_table& t, const std::vector<local_dependency>& fds,
    work_budget& budget) {
  std::vector<local_dependency> kept;
  std::vector<bool> dropped;
  for (const local_dependency& f : fds) {
    if (budget.exhausted()) return std::nullopt;
    if (local_closure(f.left, kept, dropped, budget) >> f.right & 1u) continue;
    kept.push_back(f);
    dropped.push_back(false);
  }
  for (std::size_t i = 0; i < kept.size(); ++i) {
    if (budget.exhausted()) return std::nullopt;
    dropped[i] = true;
    const mask reached = local_closure(kept[i].left, kept, dropped, budget);
    dropped[i] = (reached >> kept[i].right & 1u) != 0;
  }
  std::vector<projected_dependency> cover;
  for (std::size_t i = 0; i < kept.size(); ++i) {
    if (dropped[i]) continue;
    const attribute_set left = t.to_set(kept[i].left);
    if (cover.empty() || cover.back().left != left) {
      cover.push_back({left, attribute_set(t.width)});
    }
    cover.back().right.insert(t.columns[kept[i].right]);
  }
  return cover;
}

}  // namespace

std::optional<projection> project(const dependency_set& fds,
                                  const attribute_set& schema,
                                  work_budget& budget) {
  subset_table t;
  if (!fill_subset_table(fds, schema, budget, t)) return std::nullopt;
  projection out;
  out.schema = schema;
  // Each subset's closure is looked at, and a key's every name dropped.
  budget.spend(t.closure.size() * 2);
  out.keys = keys_of(t);
  const std::vector<local_dependency> reduced = left_reduced(t, budget);
  out.left_reduced.reserve(reduced.size());
  for (const local_dependency& f : reduced) {
    attribute_set right(t.width);
    right.insert(t.columns[f.right]);
    budget.spend(2 * right.words());
    out.left_reduced.push_back({t.to_set(f.left), std::move(right)});
  }
  out.cover = local_cover(t, reduced, budget);
  return out;
}
