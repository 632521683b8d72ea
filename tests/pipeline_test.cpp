// The five phases in order over in-memory streams: the transcript and the
// output file must match the end-to-end fixtures byte for byte, and the
// verdicts of classic decompositions must match the theory.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

#include "chase.h"
#include "listing.h"
#include "pipeline_check.h"
#include "reader.h"
#include "tableau.h"
#include "test_console.h"
#include "verdict.h"

namespace {

struct run_result {
  std::string console;
  std::string output;
  bool lossless = false;
};

// What the entry function does between opening and closing the files,
// including the two line ends after the verdict.
run_result run_pipeline(const std::string& input) {
  std::istringstream in(input);
  std::ostringstream output;
  test_console console;
  std::vector<relszetvagas> relaciosemak;
  std::vector<fuggosegvec> baloldalak;
  std::vector<fuggosegvec> jobboldalak;
  std::vector<std::string> attributumok;
  matrix kiindulomatrix;
  matrix eredmenymatrix;
  read_input(in, output, console.writer, true, relaciosemak, baloldalak,
             jobboldalak);
  write_listing(relaciosemak, baloldalak, jobboldalak, console.writer);
  build_tableau(relaciosemak, console.writer, attributumok, kiindulomatrix);
  run_chase(attributumok, baloldalak, jobboldalak, kiindulomatrix,
            eredmenymatrix, console.writer);
  give_verdict(eredmenymatrix, console.writer, output);
  console.writer.end_line();
  console.writer.end_line();
  return {console.text(), output.str(), is_lossless(eredmenymatrix)};
}

std::string read_file(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  EXPECT_TRUE(in) << path;
  return std::string(std::istreambuf_iterator<char>(in), {});
}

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
  const char* const cases[] = {
      "typical",         "not_lossless",         "five_schemas",
      "crlf_input",      "empty_input",          "no_dependency_section",
      "malformed_lines", "name_outside_schemas", "text_after_end",
  };
  const std::string dir = FELBONTO_GOLDEN_DIR;
  for (const char* name : cases) {
    const std::string base = dir + "/" + name + "/";
    const run_result r = run_pipeline(read_file(base + "input"));
    expect_same_text(read_file(base + "console"), r.console,
                     std::string(name) + " console");
    EXPECT_EQ(read_file(base + "output"), r.output) << name << " output";
  }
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
    EXPECT_EQ(run_pipeline(c.input).lossless, c.lossless) << c.input;
    // The same input through the independent chase and attribute closure.
    EXPECT_EQ(check_pipeline(c.input, true), "") << c.input;
  }
}

// Every bundled example carries its verdict beside it, so what the README
// and the examples claim cannot drift from what the tool does.
TEST(Pipeline, ExamplesGiveTheirRecordedVerdicts) {
  int examples = 0;
  for (const auto& entry :
       std::filesystem::directory_iterator(FELBONTO_EXAMPLES_DIR)) {
    if (entry.path().extension() != ".txt") continue;
    std::filesystem::path verdict_path = entry.path();
    verdict_path.replace_extension(".verdict");
    const std::string verdict = read_file(verdict_path.string());
    const run_result r = run_pipeline(read_file(entry.path().string()));
    EXPECT_EQ(r.console.substr(r.console.rfind('\n', r.console.size() - 3) + 1),
              verdict + "\n\n")
        << entry.path();
    EXPECT_EQ(check_pipeline(read_file(entry.path().string()), true), "")
        << entry.path();
    ++examples;
  }
  EXPECT_GE(examples, 8);
}

}  // namespace
