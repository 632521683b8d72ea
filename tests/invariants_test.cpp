// Every input the project keeps (golden inputs, examples, fuzzing seeds, and
// every input a fuzzer found a fault with) must pass the full invariant
// check, and must give the same transcript whether the chase groups rows or
// tests every pair. Their dependency analysis must agree with brute force.
#include <gtest/gtest.h>

#include <filesystem>
#include <random>
#include <string>
#include <vector>

#include "dependency_check.h"
#include "in_memory_run.h"
#include "pipeline_check.h"

namespace {

namespace fs = std::filesystem;

std::vector<fs::path> kept_inputs() {
  std::vector<fs::path> out;
  for (const auto& entry : fs::directory_iterator(FELBONTO_GOLDEN_DIR)) {
    if (fs::exists(entry.path() / "input"))
      out.push_back(entry.path() / "input");
  }
  for (const auto& entry : fs::directory_iterator(FELBONTO_EXAMPLES_DIR)) {
    if (entry.path().extension() == ".txt") out.push_back(entry.path());
  }
  for (const char* dir :
       {FELBONTO_FUZZ_SEEDS_DIR, FELBONTO_FUZZ_FINDINGS_DIR}) {
    for (const auto& entry : fs::directory_iterator(dir)) {
      if (entry.path().extension() == ".in") out.push_back(entry.path());
    }
  }
  return out;
}

TEST(Invariants, HoldForEveryKeptInput) {
  const std::vector<fs::path> inputs = kept_inputs();
  ASSERT_FALSE(inputs.empty());
  for (const fs::path& path : inputs) {
    const std::string input = read_whole_file(path.string());
    for (const line_ends ends : {line_ends::join_crlf, line_ends::as_read}) {
      EXPECT_EQ(check_pipeline(input, ends), "")
          << path << (ends == line_ends::join_crlf ? " [join_crlf]" : "");
    }
    EXPECT_EQ(check_dependency_analysis(read_decomposition(input)), "") << path;
  }
}

void expect_same_either_way(const std::string& input,
                            const std::string& label) {
  run_options grouped;
  run_options pair_loop;
  pair_loop.search = pair_search::pair_loop;
  const in_memory_run a = run_in_memory(input, grouped);
  const in_memory_run b = run_in_memory(input, pair_loop);
  EXPECT_TRUE(a.console == b.console) << label;
  EXPECT_TRUE(a.output == b.output) << label;
}

// Decompositions over eight attributes, some dependencies with a right side
// that repeats part of the left, some rows that agree often.
std::string generated_decomposition(std::mt19937& random) {
  const auto names = [&random](int most) {
    std::string out;
    const int count = 1 + static_cast<int>(random() % most);
    for (int i = 0; i < count; ++i) {
      if (i > 0) out += ',';
      out += static_cast<char>('A' + random() % 8);
    }
    return out;
  };
  std::string text;
  const int k = 1 + static_cast<int>(random() % 9);
  for (int r = 0; r < k; ++r) text += names(4) + "\n";
  text += "\n";
  const int f = static_cast<int>(random() % 7);
  for (int i = 0; i < f; ++i) {
    const std::string left = names(2);
    std::string right = names(3);
    if (random() % 4 == 0) right += "," + left;
    text += left + "->" + right + "\n";
  }
  return text;
}

TEST(Invariants, GroupingRowsChangesNoStep) {
  for (const fs::path& path : kept_inputs()) {
    expect_same_either_way(read_whole_file(path.string()), path.string());
  }
  std::mt19937 random(20261215);
  for (int i = 0; i < 400; ++i) {
    const std::string input = generated_decomposition(random);
    expect_same_either_way(input, input);
    EXPECT_EQ(check_pipeline(input, line_ends::join_crlf), "") << input;
    EXPECT_EQ(check_dependency_analysis(read_decomposition(input)), "")
        << input;
  }
}

}  // namespace
