#include "analysis/bcnf_decomposition.h"

#include <utility>

#include "analysis/keys.h"
#include "analysis/preservation.h"
#include "analysis/projection.h"

namespace {

struct violation {
  attribute_set left;
  std::size_t right = 0;
};

// The first violation of BCNF in `schema`, none, or unknown past the
// budget. For the universe the given dependencies suffice, and no
// projection is needed.
std::optional<std::optional<violation>> find_violation(
    const dependency_set& given, const dependency_set& basis,
    const attribute_set& schema, bool universe, work_budget& budget) {
  if (universe) {
    for (const fd& f : given.all()) {
      if (budget.exhausted()) return std::nullopt;
      const attribute_set derived = f.right - f.left;
      if (derived.empty() || basis.implies(f.left, schema, budget)) continue;
      return violation{f.left, derived.members().front()};
    }
    return std::optional<violation>{};
  }
  const std::optional<projection> p = project(basis, schema, budget);
  if (!p) return std::nullopt;
  for (const projected_dependency& f : p->left_reduced) {
    if (!holds_a_key(p->keys, f.left)) {
      return violation{f.left, f.right.members().front()};
    }
  }
  return std::optional<violation>{};
}

}  // namespace

std::optional<bcnf_decomposition> decompose_bcnf(const dependency_set& given,
                                                 const dependency_set& basis,
                                                 work_budget& budget) {
  bcnf_decomposition out;
  attribute_set universe(basis.width());
  for (std::size_t c = 0; c < basis.width(); ++c) universe.insert(c);
  out.nodes.push_back(universe);
  // Depth first, the first part before the second.
  std::vector<std::size_t> pending{0};
  while (!pending.empty()) {
    const std::size_t node = pending.back();
    pending.pop_back();
    const attribute_set schema = out.nodes[node];
    const auto found = find_violation(given, basis, schema, node == 0, budget);
    if (!found) return std::nullopt;
    if (!*found) {
      out.schemas.push_back(schema);
      continue;
    }
    const violation& v = **found;
    const attribute_set reach = basis.closure(v.left, budget) & schema;
    bcnf_split split{schema, v.left, v.right, out.nodes.size(),
                     out.nodes.size() + 1};
    out.nodes.push_back(reach);
    out.nodes.push_back(v.left | (schema - reach));
    out.splits.push_back(std::move(split));
    pending.push_back(out.nodes.size() - 1);
    pending.push_back(out.nodes.size() - 2);
  }
  closure_cache closures(basis);
  for (const fd& f : given.all()) {
    for (const std::size_t a : (f.right - f.left).members()) {
      if (budget.exhausted()) return std::nullopt;
      attribute_set right(basis.width());
      right.insert(a);
      const dependency_preservation p =
          preserve_dependency(closures, f.left, right, out.schemas, budget);
      if (!p.lost.empty()) out.lost.push_back({f.left, right, f.position});
    }
  }
  return out;
}
