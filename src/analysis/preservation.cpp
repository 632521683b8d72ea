/*
 * Tests whether the schemas preserve functional dependencies by growing Z from X through each
 * schema's closure, round after round. preserve_dependency handles one dependency and logs what
 * each schema adds. lost_dependencies and check_preservation run it over many dependencies,
 * sharing one closure_cache so repeated Z & Ri closures are taken once, and stop when the budget
 * runs out.
 */
#include "analysis/preservation.h"

dependency_preservation preserve_dependency(
    closure_cache& closures, const attribute_set& left,
    const attribute_set& right, const std::vector<attribute_set>& schemas,
    work_budget& budget) {
  dependency_preservation out;
  out.applicable = true;
  out.reached = left;
  // Z only grows, so a schema whose Z & Ri kept its size since its last
  // closure cannot add anything new.
  std::vector<std::size_t> seen(schemas.size(), static_cast<std::size_t>(-1));
  for (std::size_t round = 1;; ++round) {
    bool grew = false;
    for (std::size_t i = 0; i < schemas.size(); ++i) {
      if (right.is_subset_of(out.reached)) break;
      const attribute_set inside = out.reached & schemas[i];
      const std::size_t size = inside.size();
      budget.spend(3 * inside.words());
      // inside only grows with Z, so an equal size means the same set as at its last closure; the
      // sentinel in seen makes each schema's first visit always take a closure.
      if (size == seen[i]) continue;
      seen[i] = size;
      // Example: with schemas {A,B} and {B,C} and dependencies A -> B and B -> C, testing A -> C,
      // schema 0 adds B and schema 1 then adds C, so C is reached in round 1.
      const attribute_set added =
          (closures.closure(inside, budget) & schemas[i]) - out.reached;
      if (added.empty()) continue;
      out.reached |= added;
      out.rounds.push_back({round, i, added});
      grew = true;
    }
    if (!grew || right.is_subset_of(out.reached)) break;
  }
  out.lost = right - out.reached;
  return out;
}

std::optional<std::vector<fd>> lost_dependencies(
    const dependency_set& given, const dependency_set& basis,
    const std::vector<attribute_set>& schemas, std::size_t most,
    work_budget& budget) {
  std::vector<fd> out;
  closure_cache closures(basis);
  for (const fd& f : given.all()) {
    for (const std::size_t a : (f.right - f.left).members()) {
      // The cap is checked before the budget, so with most at 0 the result is empty and known.
      if (out.size() >= most) return out;
      if (budget.exhausted()) return std::nullopt;
      const attribute_set right = attribute_set::only(a, basis.width());
      if (preserve_dependency(closures, f.left, right, schemas, budget)
              .lost.empty()) {
        continue;
      }
      out.push_back({f.left, right, f.position});
    }
  }
  return out;
}

preservation_result check_preservation(const resolved_decomposition& input,
                                       const dependency_set& basis,
                                       work_budget& budget) {
  preservation_result out;
  // Many dependencies meet the same Z & Ri: each closure is taken once.
  closure_cache closures(basis);
  bool lost = false;
  for (std::size_t i = 0; i < input.dependencies.size(); ++i) {
    if (budget.exhausted()) break;
    const resolved_dependency& d = input.dependencies[i];
    dependency_preservation p;
    if (d.functional()) {
      p = preserve_dependency(closures, set_of(d.left, input.width()),
                              set_of(d.right, input.width()), input.schemas,
                              budget);
    } else {
      // Dependencies that are not functional stay not applicable with nothing lost, so they never
      // make the result non-preserving.
      p.reached = set_of(d.left, input.width());
      p.lost = attribute_set(input.width());
    }
    p.position = i;
    lost |= !p.lost.empty();
    out.dependencies.push_back(std::move(p));
  }
  if (lost) {
    out.preserving = false;
  } else if (out.dependencies.size() == input.dependencies.size()) {
    out.preserving = true;
  }
  return out;
}
