/*
 * Pushes the buffered text to the stream; after a failure, it only discards it.
 */
#include "line_writer.h"

void line_writer::flush() {
  if (!failed_) {
    out_.write(buffer_.data(), static_cast<std::streamsize>(buffer_.size()));
    out_.flush();
    failed_ = out_.fail();
  }
  buffer_.clear();
}
