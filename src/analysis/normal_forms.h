#ifndef FELBONTO_ANALYSIS_NORMAL_FORMS_H_
#define FELBONTO_ANALYSIS_NORMAL_FORMS_H_

#include <cstddef>
#include <optional>
#include <vector>

#include "analysis/dependency_set.h"
#include "analysis/projection.h"
#include "analysis/work_budget.h"
#include "attribute_set.h"

// Keys, projected dependencies and normal forms of a relation: the whole
// universe under the dependencies, or one schema under the dependencies
// projected onto it. Each part is unknown (std::nullopt) when its budget
// ran out.

// A normal form and, when it fails, a witness X -> A: X within the relation
// and not a superkey of it, A in X+ and in the relation but not in X (for
// 3NF, A also in no key; for 2NF, A in no key and X a proper subset of a
// key).
struct normal_form {
  bool holds = true;
  attribute_set witness_left;
  std::size_t witness_right = 0;
};

struct relation_analysis {
  attribute_set names;
  // Candidate keys: fewest names first, then in column order.
  std::optional<std::vector<attribute_set>> keys;
  // A minimal cover of the projected dependencies. Only for a schema.
  std::optional<std::vector<projected_dependency>> cover;
  std::optional<normal_form> bcnf;
  std::optional<normal_form> third;
  std::optional<normal_form> second;
  // The work units spent on this relation.
  std::size_t work = 0;
};

// The universe. `given` are the dependencies as stated, checked in input
// order for a witness: checking the given ones suffices for BCNF and 3NF
// of the relation they are stated on. `basis` is any equivalent set, used
// for the closures (see closure_basis).
relation_analysis analyse_universe(const dependency_set& given,
                                   const dependency_set& basis,
                                   work_budget& budget);

// 2NF of a relation whose keys are known: a proper subset of a key that
// determines a name in no key breaks it. Only the subsets a key less one
// name need be tried (a smaller one's closure is within theirs); the
// witness's left side is then made minimal. Unknown past the budget.
std::optional<normal_form> second_normal_form(
    const dependency_set& basis, const attribute_set& relation,
    const std::vector<attribute_set>& keys, work_budget& budget);

// One schema (a set of universe columns) under the projected dependencies.
relation_analysis analyse_schema(const dependency_set& basis,
                                 const attribute_set& schema,
                                 work_budget& budget);

#endif  // FELBONTO_ANALYSIS_NORMAL_FORMS_H_
