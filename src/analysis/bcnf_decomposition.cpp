/*
 * Runs a single depth-first BCNF decomposition, records the split tree in nodes and splits and the
 * leaves in schemas, then asks lost_dependencies which given dependencies the leaves do not
 * preserve. The root's violation is sought among the given dependencies directly; every other node
 * projects the basis onto its schema first. Running out of budget at any step makes the whole
 * decomposition unknown.
 */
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
      // Trivial dependencies, whose right side lies within the left, are skipped, and a left side
      // whose closure covers the universe is a superkey.
      if (derived.empty() || basis.implies(f.left, schema, budget)) continue;
      // Splits on the first name that members() lists among the derived ones.
      return violation{f.left, derived.members().front()};
    }
    return std::optional<violation>{};
  }
  const std::optional<projection> p = project(basis, schema, budget);
  if (!p) return std::nullopt;
  for (const projected_dependency& f : p->left_reduced) {
    if (!holds_a_key(p->keys, f.left)) {
      // The first left-reduced projected dependency whose left side holds no key is the violation.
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
  // Node 0 is the universe, which is why find_violation gets node == 0 as its universe flag.
  out.nodes.push_back(attribute_set::full(basis.width()));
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
    // The two parts' indices are read before the pushes below, so they are nodes.size() and
    // nodes.size() + 1.
    bcnf_split split{schema, v.left, v.right, out.nodes.size(),
                     out.nodes.size() + 1};
    out.nodes.push_back(reach);
    out.nodes.push_back(v.left | (schema - reach));
    out.splits.push_back(std::move(split));
    // The second part is pushed first, so the first part is popped first and schemas lists leaves
    // depth first, first part before second.
    pending.push_back(out.nodes.size() - 1);
    pending.push_back(out.nodes.size() - 2);
  }
  std::optional<std::vector<fd>> lost = lost_dependencies(
      given, basis, out.schemas, static_cast<std::size_t>(-1), budget);
  if (!lost) return std::nullopt;
  out.lost = std::move(*lost);
  return out;
}
