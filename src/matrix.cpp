/*
 * Allocates the join-test matrix, zeroed, with a spare row and column, and computes its size
 * ahead, saturating at SIZE_MAX.
 */
#include "matrix.h"

#include <limits>

matrix::matrix(std::size_t rows, std::size_t columns)
    : rows_(rows), columns_(columns), cells_((rows + 1) * (columns + 1)) {}

std::size_t matrix::bytes_for(std::size_t rows, std::size_t columns) {
  constexpr std::size_t kMax = std::numeric_limits<std::size_t>::max();
  const std::size_t row_cells = columns + 1;
  // rows + 1 or columns + 1 wrapping to 0 means size_t overflowed.
  if (row_cells == 0 || rows + 1 == 0) return kMax;
  if (rows + 1 > kMax / row_cells) return kMax;
  const std::size_t cells = (rows + 1) * row_cells;
  if (cells > kMax / sizeof(std::int32_t)) return kMax;
  return cells * sizeof(std::int32_t);
}
