#include "matrix.h"

#include "line_writer.h"

matrix::matrix(std::size_t rows, std::size_t columns)
    : rows_(rows), columns_(columns), cells_(rows + 1) {
  for (std::size_t r = 1; r <= rows; ++r) cells_[r].resize(columns + 1);
}

void matrix::print(line_writer& console) const {
  for (std::size_t r = 1; r <= rows_; ++r) {
    const std::int32_t* cells = row(r);
    // Every cell, the last one too, is followed by a space.
    for (std::size_t c = 1; c <= columns_; ++c) {
      console.number(cells[c]);
      console.text(" ");
    }
    console.end_line();
  }
}
