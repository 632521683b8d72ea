#ifndef FELBONTO_CHASE_H_
#define FELBONTO_CHASE_H_

#include <cstddef>
#include <cstdint>
#include <vector>

#include "decomposition.h"
#include "matrix.h"

class run_observer;
struct tableau;

// One equate step: right-side name `right_index` of dependency `dependency`
// applied to the row pair row1 < row2, which agrees on the left side. In
// `column` every `before` became `after` (the smaller of the pair's two
// values), in `changed_rows`. column is 0 for a name outside the universe;
// before == after when the two values were already equal, and then no row
// changed.
struct equate_step {
  std::size_t pass = 0;        // from 1
  std::size_t dependency = 0;  // from 0, in file order
  std::size_t right_index = 0;
  std::size_t row1 = 0;
  std::size_t row2 = 0;
  std::size_t column = 0;
  std::int32_t before = 0;
  std::int32_t after = 0;
  const std::vector<std::size_t>* changed_rows = nullptr;
};

struct pass_end {
  std::size_t pass = 0;  // from 1
  // False for the last pass only: the chase ends with a pass that left the
  // matrix as it found it.
  bool changed = false;
};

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
