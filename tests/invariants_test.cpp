// Every input the project keeps (golden inputs, fuzzing seeds, and every
// input a fuzzer found a fault with) must pass the full invariant check.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "pipeline_check.h"

namespace {

namespace fs = std::filesystem;

std::vector<fs::path> kept_inputs() {
  std::vector<fs::path> out;
  for (const auto& entry : fs::directory_iterator(FELBONTO_GOLDEN_DIR)) {
    if (fs::exists(entry.path() / "input"))
      out.push_back(entry.path() / "input");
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
    std::ifstream in(path, std::ios::binary);
    const std::string input(std::istreambuf_iterator<char>(in), {});
    for (const bool join_crlf : {true, false}) {
      EXPECT_EQ(check_pipeline(input, join_crlf), "")
          << path << " join_crlf=" << join_crlf;
    }
  }
}

}  // namespace
