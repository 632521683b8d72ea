// The whole run over in-memory streams: the transcript, the warnings and the
// output file must match the end-to-end fixtures byte for byte, and the
// verdicts of classic decompositions must match the theory.
#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "in_memory_run.h"
#include "pipeline_check.h"

namespace {

namespace fs = std::filesystem;

// Reports the first differing line, so a one-space change is easy to find.
void expect_same_text(const std::string& expected, const std::string& actual,
                      const std::string& label) {
  if (expected == actual) return;
  std::istringstream e(expected);
  std::istringstream a(actual);
  std::string el;
  std::string al;
  for (int line = 1;; ++line) {
    const bool has_e = static_cast<bool>(std::getline(e, el));
    const bool has_a = static_cast<bool>(std::getline(a, al));
    if (!has_e && !has_a) break;
    if (!has_e || !has_a || el != al) {
      ADD_FAILURE() << label << ": first difference at line " << line
                    << "\n  expected: \"" << (has_e ? el : "<end>")
                    << "\"\n  actual:   \"" << (has_a ? al : "<end>") << "\"";
      return;
    }
  }
  ADD_FAILURE() << label << ": differs only in its last line end";
}

TEST(Pipeline, MatchesTheGoldenTranscripts) {
  int cases = 0;
  for (const auto& entry : fs::directory_iterator(FELBONTO_GOLDEN_DIR)) {
    const fs::path dir = entry.path();
    if (!fs::exists(dir / "input")) continue;
    const std::string name = dir.filename().string();
    const in_memory_run r =
        run_in_memory(read_whole_file((dir / "input").string()));
    expect_same_text(read_whole_file((dir / "console").string()), r.console,
                     name + " console");
    expect_same_text(read_whole_file((dir / "stderr").string()), r.warnings,
                     name + " stderr");
    EXPECT_EQ(read_whole_file((dir / "output").string()), r.output)
        << name << " output";
    ++cases;
  }
  EXPECT_GE(cases, 9);
}

// Verdicts derived from the theory: two schemas join losslessly exactly when
// their common attributes determine one of them; longer chains by joining
// lossless pairs in turn.
TEST(Pipeline, ClassicDecompositions) {
  const struct {
    const char* input;
    bool lossless;
  } cases[] = {
      {"A,B\nB,C\n\nB->C\n", true},
      {"A,B\nB,C\n\nA->C\n", false},
      {"A,B\nB,C\n\nB->A\n", true},
      {"A,B\nB,C\n\nC->B\n", false},
      {"A,B\nB,C\n", false},
      {"A,B\nA,C\n\nA->B\n", true},
      {"A,B\nC,D\n\nA->C\n", false},
      {"A,B,C\nA,B,D\n\nA,B->C\n", true},
      {"A,B,C\nC,D,E\n\nC->D\n", false},
      {"A,B,C\nC,D,E\n\nC->D,E\n", true},
      {"A,B,C\nC,D,E\n\nC->D\nD->E\n", true},
      {"A,B\nB,C\nC,D\n\nB->C\nC->D\n", true},
      {"A,B\nB,C\nC,D\n\nC->D\n", false},
      {"A,B\nB,C\nC,D\n\nC->D\nB->C\n", true},
      {"A,B\nB,C\nA,C\n", false},
      {"A,B\nB,C\nA,C\n\nA->B\n", true},
      {"Nev,Szak\nSzak,Kar\n\nSzak->Kar\n", true},
      {"A,D\nA,B\nB,E\nC,D,E\nA,E\n\nA->C\nB->C\nC->D\nD,E->C\nC,E->A\n", true},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(run_in_memory(c.input).result.outcome.lossless, c.lossless)
        << c.input;
    // The same input through the independent chase and attribute closure.
    EXPECT_EQ(check_pipeline(c.input, line_ends::join_crlf), "") << c.input;
  }
}

// Every bundled example carries its verdict beside it, so what the README
// and the examples claim cannot drift from what the tool does.
TEST(Pipeline, ExamplesGiveTheirRecordedVerdicts) {
  int examples = 0;
  for (const auto& entry : fs::directory_iterator(FELBONTO_EXAMPLES_DIR)) {
    if (entry.path().extension() != ".txt") continue;
    fs::path verdict_path = entry.path();
    verdict_path.replace_extension(".verdict");
    const std::string verdict = read_whole_file(verdict_path.string());
    const std::string input = read_whole_file(entry.path().string());
    const in_memory_run r = run_in_memory(input);
    EXPECT_EQ(r.console.substr(r.console.rfind('\n', r.console.size() - 3) + 1),
              verdict + "\n\n")
        << entry.path();
    EXPECT_EQ(check_pipeline(input, line_ends::join_crlf), "") << entry.path();
    ++examples;
  }
  EXPECT_GE(examples, 8);
}

}  // namespace

namespace {

// Matrices beyond the memory limit are refused before they are built: the
// output holds the echo and no verdict.
TEST(Pipeline, RefusesMatricesBeyondTheMemoryLimit) {
  std::string input;
  for (int i = 0; i < 40; ++i) input += "A" + std::to_string(i) + "\n";
  run_options options;
  options.memory_limit = matrix_bytes_needed(40, 40) - 1;
  const in_memory_run refused = run_in_memory(input, options);
  EXPECT_EQ(refused.result.status, run_status::out_of_memory);
  EXPECT_EQ(refused.output, input);
  EXPECT_EQ(refused.console.find("Kiindulomatrix:"), std::string::npos);

  options.memory_limit = matrix_bytes_needed(40, 40);
  EXPECT_EQ(run_in_memory(input, options).result.status, run_status::complete);
}

}  // namespace
