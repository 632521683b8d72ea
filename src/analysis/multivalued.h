#ifndef FELBONTO_ANALYSIS_MULTIVALUED_H_
#define FELBONTO_ANALYSIS_MULTIVALUED_H_

#include <cstddef>
#include <cstdint>
#include <optional>
#include <vector>

#include "analysis/dependency_set.h"
#include "analysis/work_budget.h"
#include "attribute_set.h"

// The chase under functional and multivalued dependencies together. A
// multivalued dependency X ->> Y holds in a relation when, for any two
// tuples that agree on X, the tuple taking X and Y from the first and the
// rest from the second is there too. In the tableau it adds rows, so the
// chase can grow exponentially; it is bounded by the budget.
struct mvd {
  attribute_set left;
  attribute_set right;
};

// A tableau: rows of symbols, one per column; 0 is the column's
// distinguished symbol (a), any other a nondistinguished one (b).
using tableau_row = std::vector<std::uint32_t>;

// Chases `rows` to a fixpoint: a functional dependency equates symbols (the
// larger becomes the smaller throughout its column); a multivalued one adds
// the row it asks for, unless the tableau holds it. False when the budget
// runs out first.
bool chase_with_mvds(const std::vector<fd>& fds, const std::vector<mvd>& mvds,
                     std::vector<tableau_row>& rows, work_budget& budget);

// The matrix test under both kinds: a row per schema, lossless when the
// chase reaches a row of a only. Unknown past the budget.
std::optional<bool> lossless_with_mvds(
    const std::vector<attribute_set>& schemas, const std::vector<fd>& fds,
    const std::vector<mvd>& mvds, std::size_t width, work_budget& budget);

// Whether left -> right (or left ->> right, when `multivalued`) follows
// from the dependencies: the chase of two rows that agree exactly on left.
// Unknown past the budget.
std::optional<bool> implies_with_mvds(const std::vector<fd>& fds,
                                      const std::vector<mvd>& mvds,
                                      std::size_t width,
                                      const attribute_set& left,
                                      const attribute_set& right,
                                      bool multivalued, work_budget& budget);

#endif  // FELBONTO_ANALYSIS_MULTIVALUED_H_
