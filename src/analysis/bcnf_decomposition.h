#ifndef FELBONTO_ANALYSIS_BCNF_DECOMPOSITION_H_
#define FELBONTO_ANALYSIS_BCNF_DECOMPOSITION_H_

#include <cstddef>
#include <optional>
#include <vector>

#include "analysis/dependency_set.h"
#include "analysis/work_budget.h"
#include "attribute_set.h"

// BCNF decomposition by repeated splitting: while a schema R has a
// violation X -> A (X within R and no superkey of it, A in X+ & R but not
// in X, judged on the dependencies projected onto R, never only on the
// given ones that fit in it), R is split into X+ & R and X + (R - X+).
// Every split keeps the join lossless; the result is in BCNF but may lose
// dependencies. Projecting is exponential in a schema's size, so the
// decomposition is unknown past the budget.
struct bcnf_split {
  attribute_set schema;
  // The violation it splits on.
  attribute_set left;
  std::size_t right = 0;
  // Indices of the two parts in the tree's nodes.
  std::size_t first = 0;
  std::size_t second = 0;
};

struct bcnf_decomposition {
  // The tree: node 0 is the universe; a node that was split has a split.
  std::vector<attribute_set> nodes;
  std::vector<bcnf_split> splits;
  // The leaves, in the order the splitting reached them.
  std::vector<attribute_set> schemas;
  // The given dependencies, split into single-name right sides, that the
  // schemas do not preserve.
  std::vector<fd> lost;
};

// `given` are the dependencies as stated (for what is lost), `basis` any
// equivalent set (for the closures).
std::optional<bcnf_decomposition> decompose_bcnf(const dependency_set& given,
                                                 const dependency_set& basis,
                                                 work_budget& budget);

#endif  // FELBONTO_ANALYSIS_BCNF_DECOMPOSITION_H_
