#ifndef FELBONTO_ANALYSIS_PRESERVATION_H_
#define FELBONTO_ANALYSIS_PRESERVATION_H_

#include <cstddef>
#include <optional>
#include <vector>

#include "analysis/dependency_set.h"
#include "analysis/work_budget.h"
#include "attribute_set.h"
#include "resolved_decomposition.h"

// Whether the decomposition preserves each dependency, by the polynomial
// test: for X -> Y, Z := X, then for each schema Ri in turn
// Z := Z + ((Z & Ri)+ & Ri), round after round until Z stops growing or
// holds Y. A right-side name A is preserved exactly when A ends in Z;
// otherwise two rows that agree exactly on Z satisfy every schema's
// projected dependencies and still break X -> A.
struct preservation_round {
  // Round from 1; schema from 0, in input order.
  std::size_t round = 0;
  std::size_t schema = 0;
  attribute_set added;
};

struct dependency_preservation {
  std::size_t position = 0;
  // False when it does not apply as a functional dependency (a left-side
  // name outside the universe, or a multivalued one): the functional chase
  // never applies it, and there is nothing of it to preserve.
  bool applicable = false;
  // Right-side columns outside Z; empty when preserved.
  attribute_set lost;
  attribute_set reached;
  std::vector<preservation_round> rounds;
};

struct preservation_result {
  // The dependencies checked, in input order: all of them, unless the
  // budget ran out first.
  std::vector<dependency_preservation> dependencies;
  // Under multivalued dependencies, the members of a minimal cover of the
  // implied functional dependencies (single-name right sides) that are
  // lost and that the given functional ones do not imply: losses no lost
  // given dependency accounts for. Empty otherwise.
  std::vector<fd> lost_implied;
  // Whether every implied functional dependency is preserved; unknown when
  // the budget ran out before one was found lost.
  std::optional<bool> preserving;
};

// One applicable dependency X -> Y against the schemas, its closures taken
// through `closures` (over any set equivalent to the given one).
dependency_preservation preserve_dependency(
    closure_cache& closures, const attribute_set& left,
    const attribute_set& right, const std::vector<attribute_set>& schemas,
    work_budget& budget);

// The given dependencies, their right sides split into single names and
// the trivial ones left out, that the schemas do not preserve, at most
// `most` of them, in input order. Unknown past the budget.
std::optional<std::vector<fd>> lost_dependencies(
    const dependency_set& given, const dependency_set& basis,
    const std::vector<attribute_set>& schemas, std::size_t most,
    work_budget& budget);

// `basis` is any set equivalent to the given dependencies (see
// closure_basis); the budget is checked between dependencies.
preservation_result check_preservation(const resolved_decomposition& input,
                                       const dependency_set& basis,
                                       work_budget& budget);

#endif  // FELBONTO_ANALYSIS_PRESERVATION_H_
