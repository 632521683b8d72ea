#include "line_writer.h"

#include <charconv>

void line_writer::number(std::int32_t value) {
  char digits[16];
  const auto result = std::to_chars(digits, digits + sizeof digits, value);
  line_.append(digits, result.ptr);
}

void line_writer::end_line() {
  line_.push_back('\n');
  flush();
}

void line_writer::flush() {
  if (!line_.empty()) {
    out_.write(line_.data(), static_cast<std::streamsize>(line_.size()));
    line_.clear();
  }
  out_.flush();
}
