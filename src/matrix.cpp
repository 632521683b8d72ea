#include "matrix.h"

#include <charconv>

#include "line_writer.h"

matrix::matrix(std::size_t rows, std::size_t columns)
    : rows_(rows), columns_(columns), cells_(rows + 1) {
  for (std::size_t r = 1; r <= rows; ++r) cells_[r].resize(columns + 1);
}

void matrix::print(line_writer& console) const {
  std::string line;
  for (std::size_t r = 1; r <= rows_; ++r) {
    line.clear();
    render_row(row(r), columns_, line);
    console.write_line(line);
  }
}

void render_row(const std::int32_t* cells, std::size_t columns,
                std::string& out) {
  char digits[16];
  // Every cell, the last one too, is followed by a space.
  for (std::size_t c = 1; c <= columns; ++c) {
    char* const end =
        std::to_chars(digits, digits + sizeof digits - 1, cells[c]).ptr;
    *end = ' ';
    out.append(digits, end + 1);
  }
  out.push_back('\n');
}
