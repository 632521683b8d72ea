#ifndef FELBONTO_ANALYSIS_ARMSTRONG_RELATION_H_
#define FELBONTO_ANALYSIS_ARMSTRONG_RELATION_H_

#include <cstddef>
#include <optional>
#include <vector>

#include "analysis/dependency_set.h"
#include "analysis/multivalued.h"
#include "analysis/work_budget.h"

// A relation that satisfies exactly the functional dependencies that
// follow: X -> A holds in it if and only if A is in X+. The first row is 0
// everywhere; each closed set C other than the universe that is no
// intersection of larger closed sets gets a row of its own, 0 on C and its
// own number elsewhere. Two rows then agree exactly on a closed set (an
// intersection of closed sets is closed), so a dependency that follows
// holds; and for A outside X+, the first row and X+'s row (or the rows
// whose intersection X+ is) agree on X and not on A.
//
// Every subset's closure is taken, so it is only offered for small
// universes; unknown beyond kMaxArmstrongNames names or past the budget.
inline constexpr std::size_t kMaxArmstrongNames = 8;

std::optional<std::vector<tableau_row>> armstrong_relation(
    const dependency_set& fds, work_budget& budget);

#endif  // FELBONTO_ANALYSIS_ARMSTRONG_RELATION_H_
