#include "line_writer.h"

void line_writer::end_line() {
  line_.push_back('\n');
  flush();
}

void line_writer::write_line(std::string_view line) {
  // A ready line goes out as it stands, without a copy into the buffer.
  if (line_.empty()) {
    out_.write(line.data(), static_cast<std::streamsize>(line.size()));
    out_.flush();
    return;
  }
  line_.append(line);
  flush();
}

void line_writer::flush() {
  if (!line_.empty()) {
    out_.write(line_.data(), static_cast<std::streamsize>(line_.size()));
    line_.clear();
  }
  out_.flush();
}
