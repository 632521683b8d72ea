#ifndef FELBONTO_LINE_WRITER_H_
#define FELBONTO_LINE_WRITER_H_

#include <ostream>
#include <string>
#include <string_view>

// The console sink of every phase.
//
// Every line end reaches the stream with a flush, so that each finished line
// is on the console before anything else happens (the pause, a crash). A line
// is built in memory and handed to the stream in one write: a matrix row costs
// one system call, not one per cell.
//
// Text without a line end stays in the buffer until the next line end or
// flush(); the destructor flushes what is left.
class line_writer {
 public:
  explicit line_writer(std::ostream& out) : out_(out) {}
  ~line_writer() { flush(); }

  line_writer(const line_writer&) = delete;
  line_writer& operator=(const line_writer&) = delete;

  void text(std::string_view s) { line_.append(s); }
  // Appends a line end, writes the line and flushes the stream.
  void end_line();
  // Writes a whole line, its line end included, and flushes.
  void write_line(std::string_view line);
  // Writes whatever is pending, without a line end, and flushes.
  void flush();

 private:
  std::ostream& out_;
  std::string line_;
};

#endif  // FELBONTO_LINE_WRITER_H_
