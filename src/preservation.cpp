/*
 * Runs the schema-by-schema preservation test for each dependency, growing Z from the left side
 * and recording each schema that adds to it. check_preservation calls preserve_one in dependency
 * order with one work counter, which the closures also add to.
 */
#include "preservation.h"

namespace {

dependency_preservation preserve_one(const dependency_set& deps,
                                     const resolved_dependency& d,
                                     const std::vector<attribute_set>& schemas,
                                     std::size_t& work) {
  dependency_preservation out;
  out.position = d.position;
  out.applicable = d.applicable;
  out.reached = d.left;
  if (!d.applicable) return out;

  // Z only grows, so a schema whose Z & Ri kept its size since its last
  // closure cannot add anything new.
  std::vector<std::size_t> seen(schemas.size(), static_cast<std::size_t>(-1));
  for (std::size_t round = 1;; ++round) {
    bool grew = false;
    for (std::size_t i = 0; i < schemas.size(); ++i) {
      if (d.right.is_subset_of(out.reached)) break;
      const attribute_set inside = out.reached & schemas[i];
      const std::size_t size = inside.size();
      // One unit per 64-column word plus one: a width of 130 costs 3.
      work += inside.width() / 64 + 1;
      if (size == seen[i]) continue;
      seen[i] = size;
      const attribute_set added =
          (deps.closure(inside, nullptr, work) & schemas[i]) - out.reached;
      if (added.empty()) continue;
      out.reached |= added;
      out.rounds.push_back({round, i, added});
      grew = true;
    }
    if (!grew || d.right.is_subset_of(out.reached)) break;
  }
  out.lost = d.right - out.reached;
  return out;
}

}  // namespace

preservation_result check_preservation(
    const dependency_set& deps, const std::vector<attribute_set>& schemas,
    std::size_t budget) {
  preservation_result out;
  std::size_t work = 0;
  for (const resolved_dependency& d : deps.all()) {
    // Checked before each dependency, so the one in progress may run past the budget.
    if (work > budget) {
      out.complete = false;
      break;
    }
    out.dependencies.push_back(preserve_one(deps, d, schemas, work));
    if (!out.dependencies.back().lost.empty()) out.preserving = false;
  }
  return out;
}
