/*
 * Checks line_writer's two flush modes through a stringbuf whose sync records the text added since
 * the previous sync, so each flush is seen as the console gets it. With every_line, text goes out
 * when a line ends. With in_blocks, it waits for kBlockSize bytes or an explicit flush.
 */
#include "line_writer.h"

#include <gtest/gtest.h>

#include <sstream>
#include <streambuf>
#include <string>
#include <vector>

namespace {

// Records what reaches the stream at each flush, as the console sees it.
class flush_log : public std::stringbuf {
 public:
  std::vector<std::string> flushed;

 protected:
  // Each entry holds only the text after seen_, the part earlier flushes already covered.
  int sync() override {
    flushed.push_back(str().substr(seen_));
    seen_ = str().size();
    return 0;
  }

 private:
  std::size_t seen_ = 0;
};

TEST(LineWriter, OnATerminalEachLineGoesOutAsItEnds) {
  flush_log log;
  std::ostream out(&log);
  line_writer console(out, console_flush::every_line);
  console.text("nyilelott:A");
  console.text("nyilutan");
  // Text with no line end yet triggers no flush.
  EXPECT_TRUE(log.flushed.empty());
  console.text("B");
  console.end_line();
  console.write_line("0 0 1 \n");
  EXPECT_EQ(log.flushed,
            (std::vector<std::string>{"nyilelott:AnyilutanB\n", "0 0 1 \n"}));
}

TEST(LineWriter, OffATerminalTextGoesOutInBlocks) {
  flush_log log;
  std::ostream out(&log);
  line_writer console(out, console_flush::in_blocks);
  const std::string row(99, 'x');
  std::size_t written = 0;
  // Writes 100-byte lines until at least kBlockSize bytes are in; one flush holding all of them
  // means the block went out only once the size was reached.
  while (written < line_writer::kBlockSize) {
    console.write_line(row + "\n");
    written += row.size() + 1;
  }
  ASSERT_EQ(log.flushed.size(), 1u);
  EXPECT_EQ(log.flushed[0].size(), written);
  console.text("vesztesegmentes");
  // An explicit flush sends out a partial block.
  console.flush();
  EXPECT_EQ(log.flushed.back(), "vesztesegmentes");
}

TEST(LineWriter, AMessageStartsALineOfItsOwn) {
  std::ostringstream out;
  line_writer console(out, console_flush::in_blocks);
  console.start_line();
  console.text("nyilelott:A");
  // Only the first start_line after text adds a newline, and the call on an empty console adds
  // none.
  console.start_line();
  console.start_line();
  console.flush();
  EXPECT_EQ(out.str(), "nyilelott:A\n");
}

TEST(LineWriter, StopsWritingOnceTheStreamFails) {
  std::ostringstream out;
  line_writer console(out, console_flush::every_line);
  console.write_line("one\n");
  out.setstate(std::ios::badbit);
  console.write_line("two\n");
  EXPECT_TRUE(console.failed());
  // Clearing the stream does not resume writing; the writer stays failed.
  out.clear();
  console.write_line("three\n");
  EXPECT_EQ(out.str(), "one\n");
}

}  // namespace
