#ifndef FELBONTO_ANALYSIS_BCNF_ALTERNATIVES_H_
#define FELBONTO_ANALYSIS_BCNF_ALTERNATIVES_H_

#include <cstddef>
#include <vector>

#include "analysis/dependency_set.h"
#include "analysis/work_budget.h"
#include "attribute_set.h"

// The BCNF decompositions that other split orders give. A schema R that
// breaks BCNF may be split on any left-reduced violation X -> A of its
// projection (X no superkey of R) into X+ & R and X + (R - X+); each split
// gives the decompositions of its two parts taken together. Projecting is
// exponential in a schema's size and the choices multiply, so the search
// is bounded by the budget and by `most`.
struct bcnf_alternatives {
  // Each decomposition's schemas in column order, each decomposition once:
  // `shown` first, then in the order the search finds them.
  std::vector<std::vector<attribute_set>> decompositions;
  // Whether every split order was followed.
  bool complete = false;
};

// `basis` is any set equivalent to the dependencies; `shown` the
// decomposition the page shows, listed whatever the search finds.
bcnf_alternatives all_bcnf_decompositions(const dependency_set& basis,
                                          std::vector<attribute_set> shown,
                                          std::size_t most,
                                          work_budget& budget);

#endif  // FELBONTO_ANALYSIS_BCNF_ALTERNATIVES_H_
