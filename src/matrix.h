#ifndef FELBONTO_MATRIX_H_
#define FELBONTO_MATRIX_H_

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

class line_writer;

// The matrix of the lossless-join test: one row per schema, one column per
// attribute, both numbered from 1. Row 0 and cell 0 of every row exist but
// are never set or read.
//
// In column c the value 0 stands for the distinguished symbol of attribute c,
// a value r for the symbol row r held there in the starting matrix. Values are
// only ever compared within one column.
class matrix {
 public:
  matrix() = default;
  // Allocates rows 1..rows, each with cells 1..columns.
  matrix(std::size_t rows, std::size_t columns);

  std::size_t rows() const { return rows_; }
  std::size_t columns() const { return columns_; }

  std::int32_t* row(std::size_t r) { return cells_[r].data(); }
  const std::int32_t* row(std::size_t r) const { return cells_[r].data(); }

  bool operator==(const matrix& other) const { return cells_ == other.cells_; }
  bool operator!=(const matrix& other) const { return !(*this == other); }

  // Rows 1 to k, each cell in decimal followed by one space, a line end
  // after each row; nothing before or after.
  void print(line_writer& console) const;

 private:
  std::size_t rows_ = 0;
  std::size_t columns_ = 0;
  std::vector<std::vector<std::int32_t>> cells_;
};

// Appends one row in the dump format: cells 1..columns, each in decimal and
// followed by one space, then a line end.
void render_row(const std::int32_t* cells, std::size_t columns,
                std::string& out);

#endif  // FELBONTO_MATRIX_H_
