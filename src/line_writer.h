#ifndef FELBONTO_LINE_WRITER_H_
#define FELBONTO_LINE_WRITER_H_

#include <cstddef>
#include <ostream>
#include <string>
#include <string_view>

// When the console's text reaches the stream.
enum class console_flush {
  // Each line, as it ends, in one write with a flush: someone watches a
  // terminal line by line, and each finished line is there before anything
  // else happens (the pause, a crash).
  every_line,
  // In large blocks: a file or a pipe has nobody watching, and one write per
  // line would cost far more than the run. A killed run loses at most the
  // last block.
  in_blocks,
};

// The console sink of every printer. Text is collected in memory and handed
// to the stream as whole lines or blocks.
//
// Once the stream fails (a closed pipe, a full disk) nothing more is
// written, but the run goes on: failed() tells the caller afterwards.
class line_writer {
 public:
  static constexpr std::size_t kBlockSize = 64 * 1024;

  line_writer(std::ostream& out, console_flush mode) : out_(out), mode_(mode) {}
  ~line_writer() { flush(); }

  line_writer(const line_writer&) = delete;
  line_writer& operator=(const line_writer&) = delete;

  void text(std::string_view s) {
    buffer_.append(s);
    line_open_ = !s.empty() || line_open_;
  }
  // Appends a line end; writes out as the mode says.
  void end_line() {
    buffer_.push_back('\n');
    line_ended();
  }
  // A whole line, its line end included.
  void write_line(std::string_view line) {
    buffer_.append(line);
    line_ended();
  }
  // Ends the open line, if any, so that what comes next starts a line.
  void start_line() {
    if (line_open_) end_line();
  }
  // Writes whatever is pending, an open line too, and flushes the stream.
  void flush();

  bool failed() const { return failed_; }

 private:
  void line_ended() {
    line_open_ = false;
    if (mode_ == console_flush::every_line || buffer_.size() >= kBlockSize) {
      flush();
    }
  }

  std::ostream& out_;
  const console_flush mode_;
  std::string buffer_;
  bool line_open_ = false;
  bool failed_ = false;
};

#endif  // FELBONTO_LINE_WRITER_H_
