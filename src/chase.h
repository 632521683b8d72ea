#ifndef FELBONTO_CHASE_H_
#define FELBONTO_CHASE_H_

#include <cstddef>
#include <cstdint>
#include <vector>

#include "decomposition.h"
#include "matrix.h"
#include "run_observer.h"

struct tableau;

// How agreeing row pairs are found. Both take the pairs in the same order
// (row1 ascending, then row2), so they give the same steps.
enum class pair_search {
  // Rows grouped by their left-side values, where the dependency cannot
  // change those values; the pair loop elsewhere.
  grouped,
  // Every pair tested.
  pair_loop,
};

struct chase_result {
  matrix final_matrix;
  std::size_t passes = 0;
  std::size_t steps = 0;
  // Row pairs compared on a left side, counting each comparison made while
  // grouping rows as one.
  std::size_t pair_tests = 0;
};

// Applies the dependencies to a copy of the starting matrix, pass after pass,
// until a pass changes nothing.
//
// In each pass, for every dependency in order and every row pair r1 < r2
// that agrees on the left side, each right-side attribute is equated: in its
// column every occurrence of the larger of the two rows' values becomes the
// smaller, in every row. Each right-side name is one step, reported also
// when nothing changed or the name has no column.
//
// Two rows agree on a left side only on attributes the matrix has: a left
// side naming an attribute outside the universe makes no row pair agree.
//
// Invariants: every cell of a column holds a value that column held at the
// start; no cell ever increases; 0 is never replaced. Each pass but the last
// removes at least one value from some column, so there are at most
// n*(k-1)+1 passes.
chase_result run_chase(const tableau& start,
                       const std::vector<dependency>& dependencies,
                       pair_search search, run_observer& observer);

#endif  // FELBONTO_CHASE_H_
