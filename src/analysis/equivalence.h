#ifndef FELBONTO_ANALYSIS_EQUIVALENCE_H_
#define FELBONTO_ANALYSIS_EQUIVALENCE_H_

#include <optional>
#include <vector>

#include "analysis/dependency_set.h"
#include "analysis/multivalued.h"
#include "analysis/work_budget.h"

// Whether two sets of functional dependencies over one universe are
// equivalent (each implies every member of the other), and where not, for
// each way that fails, the first member of one side that does not follow
// from the other, with two rows that satisfy the other side and break it.
struct equivalence_witness {
  // Of the given set (true) or of the typed one.
  bool from_given = true;
  fd dependency;
  std::vector<tableau_row> rows;
};

struct equivalence {
  // Given before typed; empty when equivalent.
  std::vector<equivalence_witness> witnesses;
  bool equivalent() const { return witnesses.empty(); }
};

// Unknown past the budget.
std::optional<equivalence> compare_dependency_sets(const dependency_set& given,
                                                   const dependency_set& typed,
                                                   work_budget& budget);

#endif  // FELBONTO_ANALYSIS_EQUIVALENCE_H_
