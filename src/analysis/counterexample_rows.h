#ifndef FELBONTO_ANALYSIS_COUNTEREXAMPLE_ROWS_H_
#define FELBONTO_ANALYSIS_COUNTEREXAMPLE_ROWS_H_

#include <cstddef>
#include <optional>
#include <vector>

#include "analysis/dependency_set.h"
#include "analysis/multivalued.h"
#include "analysis/work_budget.h"
#include "attribute_set.h"

// A relation that shows a dependency does not follow: it satisfies every
// given dependency and breaks the one asked about. Values are small numbers
// per column, 0 first, in the order the rows first use them.

// Two rows that agree exactly on `agree`: the first 0 everywhere, the
// second 0 there and 1 elsewhere. When `agree` is closed (X+ for some X),
// they satisfy every dependency whose closure it is, and break X -> A for
// each A outside it.
std::vector<tableau_row> rows_agreeing_on(const attribute_set& agree);

struct refutation {
  bool follows = false;
  // When it does not follow: the relation that breaks it.
  std::vector<tableau_row> rows;
};

// left -> right under functional dependencies: follows when right is
// within left+, otherwise the two rows that agree exactly on left+.
refutation refute_functional(const dependency_set& fds,
                             const attribute_set& left,
                             const attribute_set& right, work_budget& budget);

// left -> right (or left ->> right, when `multivalued`) under both kinds:
// the chase of two rows that agree exactly on left, run to its fixpoint.
// The rows it ends with satisfy every given dependency of either kind;
// when the dependency asked about does not follow they break it. Unknown
// past the budget or past `max_rows` rows.
std::optional<refutation> refute_by_chase(const mixed_dependencies& given,
                                          std::size_t width,
                                          const attribute_set& left,
                                          const attribute_set& right,
                                          bool multivalued, work_budget& budget,
                                          std::size_t max_rows = 1'000);

// Whether `rows` satisfy left -> right, and left ->> right: for any two
// rows that agree on left, the row with the first's left and right and the
// second's rest is among them.
bool rows_satisfy_functional(const std::vector<tableau_row>& rows,
                             const attribute_set& left,
                             const attribute_set& right);
bool rows_satisfy_multivalued(const std::vector<tableau_row>& rows,
                              const attribute_set& left,
                              const attribute_set& right);

#endif  // FELBONTO_ANALYSIS_COUNTEREXAMPLE_ROWS_H_
