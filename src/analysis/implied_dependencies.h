#ifndef FELBONTO_ANALYSIS_IMPLIED_DEPENDENCIES_H_
#define FELBONTO_ANALYSIS_IMPLIED_DEPENDENCIES_H_

#include <optional>

#include "analysis/dependency_set.h"
#include "analysis/work_budget.h"
#include "resolved_decomposition.h"

// The one set of functional dependencies that every functional answer
// (closures, keys, normal forms, projections, preservation, covers, the
// designs and the judge) is computed under. Without multivalued
// dependencies it is the given functional ones, exactly as given_fds reads
// them. With them it is every functional dependency that the given ones of
// both kinds imply (functional_consequences): the given functional ones
// first, in input order, then X -> X+ for each left side the given ones do
// not carry far enough (what coalescence adds), each at the position of
// the first multivalued dependency.
//
// Unknown past the budget or past kMaxConsequenceNames names: then every
// functional answer is unknown, never one under the given ones alone,
// which would contradict the answers that follow from both kinds.
std::optional<dependency_set> implied_functional(
    const resolved_decomposition& input, work_budget& budget);

// Whether some dependency of the input is multivalued.
bool has_multivalued(const resolved_decomposition& input);

#endif  // FELBONTO_ANALYSIS_IMPLIED_DEPENDENCIES_H_
