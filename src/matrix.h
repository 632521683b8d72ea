#ifndef FELBONTO_MATRIX_H_
#define FELBONTO_MATRIX_H_

#include <cstddef>
#include <cstdint>
#include <vector>

// The matrix of the lossless-join test: one row per schema, one column per
// attribute, both numbered from 1. Row 0 and cell 0 of every row exist but
// are never set or read.
//
// In column c the value 0 stands for the distinguished symbol of attribute c,
// a value r for the symbol row r held there in the starting matrix. Values are
// only ever compared within one column, and stay within 0..rows.
class matrix {
 public:
  matrix() = default;
  // Allocates rows 1..rows, each with cells 1..columns, all 0.
  matrix(std::size_t rows, std::size_t columns);

  std::size_t rows() const { return rows_; }
  std::size_t columns() const { return columns_; }

  std::int32_t* row(std::size_t r) { return &cells_[r * (columns_ + 1)]; }
  const std::int32_t* row(std::size_t r) const {
    return &cells_[r * (columns_ + 1)];
  }
  std::int32_t at(std::size_t r, std::size_t c) const { return row(r)[c]; }

  bool operator==(const matrix& other) const {
    return rows_ == other.rows_ && columns_ == other.columns_ &&
           cells_ == other.cells_;
  }
  bool operator!=(const matrix& other) const { return !(*this == other); }

  // The bytes a matrix of this size takes, or SIZE_MAX when that does not
  // even fit in a size_t.
  static std::size_t bytes_for(std::size_t rows, std::size_t columns);

 private:
  std::size_t rows_ = 0;
  std::size_t columns_ = 0;
  // Row-major, (rows + 1) * (columns + 1) cells: one block, not a block per
  // row, so a copy or a scan runs through contiguous memory.
  std::vector<std::int32_t> cells_;
};

#endif  // FELBONTO_MATRIX_H_
