/*
 * Decides losslessness from the chase's final matrix by searching for a row of all zeros.
 */
#include "verdict.h"

#include <cstdint>

namespace {

bool all_zero(const std::int32_t* cells, std::size_t columns) {
  for (std::size_t c = 1; c <= columns; ++c) {
    if (cells[c] != 0) return false;
  }
  return true;
}

}  // namespace

verdict decide(const matrix& final_matrix) {
  // A matrix with no rows counts as lossless, with no zero row to point at.
  if (final_matrix.rows() == 0) return {true, 0};
  for (std::size_t r = 1; r <= final_matrix.rows(); ++r) {
    if (all_zero(final_matrix.row(r), final_matrix.columns())) return {true, r};
  }
  return {false, 0};
}
