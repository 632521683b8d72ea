/*
 * Checks that decide reports the 1-based number of the first row whose cells are all zero, with
 * lossless true. When no row is all zero, lossless is false and zero_row is 0. A matrix with no
 * rows counts as lossless with row 0, and rows without columns count as all zero.
 */
#include "verdict.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

// Copies nested rows into a matrix indexed from 1 both ways. The column count comes from the first
// row, so every row must be at least that long.
matrix make(const std::vector<std::vector<std::int32_t>>& rows) {
  matrix m(rows.size(), rows.empty() ? 0 : rows[0].size());
  for (std::size_t r = 1; r <= rows.size(); ++r) {
    for (std::size_t c = 1; c <= m.columns(); ++c) {
      m.row(r)[c] = rows[r - 1][c - 1];
    }
  }
  return m;
}

TEST(Verdict, ScansForTheFirstAllZeroRow) {
  const struct {
    const char* label;
    std::vector<std::vector<std::int32_t>> rows;
    bool lossless;
    std::size_t zero_row;
  } cases[] = {
      {"no rows", {}, true, 0},
      {"rows without columns", {{}, {}}, true, 1},
      {"last row all zeros", {{0, 1}, {2, 0}, {0, 0}}, true, 3},
      {"several all-zero rows", {{0, 1}, {0, 0}, {0, 0}}, true, 2},
      {"none", {{0, 0, 1}, {2, 0, 0}}, false, 0},
  };
  for (const auto& c : cases) {
    const verdict v = decide(make(c.rows));
    EXPECT_EQ(v.lossless, c.lossless) << c.label;
    EXPECT_EQ(v.zero_row, c.zero_row) << c.label;
  }
}

}  // namespace
