#ifndef FELBONTO_ANALYSIS_PROJECTION_H_
#define FELBONTO_ANALYSIS_PROJECTION_H_

#include <optional>
#include <vector>

#include "analysis/dependency_set.h"
#include "analysis/work_budget.h"
#include "attribute_set.h"

// A sub-schema S under the dependencies projected onto it: X -> (X+ & S)
// for every X within S. Projecting visits every subset of S, so it is
// exponential in the schema's size and has a budget.

struct projected_dependency {
  attribute_set left;
  attribute_set right;
};

struct projection {
  attribute_set schema;
  // Candidate keys of S: fewest names first, then in column order.
  std::vector<attribute_set> keys;
  // Every X -> A of the projection with A outside X and no proper subset
  // of X deriving A (A as the right side's one member), fewest left-side
  // names first. Together they imply the whole projection.
  std::vector<projected_dependency> left_reduced;
  // A minimal cover of the projection, one member per left side, fewer
  // left-side names first; unknown when the budget ran out after the keys.
  std::optional<std::vector<projected_dependency>> cover;
};

// Unknown when S has more than kMaxProjectedNames names or the budget runs
// out before the keys are known.
std::optional<projection> project(const dependency_set& fds,
                                  const attribute_set& schema,
                                  work_budget& budget);

// Beyond this many names, 2^n subsets would run past any budget anyway.
inline constexpr std::size_t kMaxProjectedNames = 26;

#endif  // FELBONTO_ANALYSIS_PROJECTION_H_
