#include "verdict.h"

#include <gtest/gtest.h>

#include <sstream>
#include <vector>

#include "test_console.h"

namespace {

matrix make(const std::vector<std::vector<std::int32_t>>& rows) {
  matrix m(rows.size(), rows.empty() ? 0 : rows[0].size());
  for (std::size_t r = 1; r <= rows.size(); ++r) {
    for (std::size_t c = 1; c <= m.columns(); ++c) {
      m.row(r)[c] = rows[r - 1][c - 1];
    }
  }
  return m;
}

TEST(Verdict, ScansForAnAllZeroRow) {
  const struct {
    const char* label;
    std::vector<std::vector<std::int32_t>> rows;
    bool lossless;
  } cases[] = {
      {"no rows", {}, true},
      {"rows without columns", {{}, {}}, true},
      {"last row all zeros", {{0, 1}, {2, 0}, {0, 0}}, true},
      {"several all-zero rows", {{0, 0}, {0, 0}}, true},
      {"none", {{0, 0, 1}, {2, 0, 0}}, false},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(is_lossless(make(c.rows)), c.lossless) << c.label;
  }
}

TEST(Verdict, WritesPlainWordToConsoleAndAccentedWordToFile) {
  test_console console;
  std::ostringstream file;
  give_verdict(make({{0, 0, 0}, {2, 0, 0}}), console.writer, file);
  EXPECT_EQ(console.text(), "\nvesztesegmentes");
  EXPECT_EQ(file.str(), "\n\nvesztes\xE9gmentes");

  test_console lossy_console;
  std::ostringstream lossy_file;
  give_verdict(make({{0, 0, 1}, {2, 0, 0}}), lossy_console.writer, lossy_file);
  EXPECT_EQ(lossy_console.text(), "\nnem vesztesegmentes");
  EXPECT_EQ(lossy_file.str(), "\n\nnem vesztes\xE9gmentes");
  EXPECT_EQ(lossy_file.str().size(), 2u + 19u);
}

}  // namespace
