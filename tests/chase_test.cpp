#include "chase.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "tableau.h"
#include "test_console.h"

namespace {

using name_lists = std::vector<std::vector<std::string>>;

struct pass_record {
  int equate_steps = 0;
  std::vector<std::string> result;
};

struct chase_result {
  std::string console;
  std::vector<pass_record> passes;
  matrix kiindulomatrix;
  matrix eredmenymatrix;
};

// Splits the chase's console text into passes: each equate step is k rows
// and an empty line, each pass ends with an empty line, "Eredmenymatrix:"
// and k rows.
std::vector<pass_record> split_passes(const std::string& text, std::size_t k) {
  std::vector<std::string> lines;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  std::vector<pass_record> passes(1);
  std::size_t i = 1;  // the opening empty line
  while (i < lines.size()) {
    if (lines[i].empty() && i + 1 < lines.size() &&
        lines[i + 1] == "Eredmenymatrix:") {
      passes.back().result.assign(lines.begin() + i + 2,
                                  lines.begin() + i + 2 + k);
      i += 2 + k;
      if (i < lines.size()) passes.emplace_back();
    } else {
      ++passes.back().equate_steps;
      i += k + 1;
    }
  }
  return passes;
}

chase_result chase(const name_lists& schemas, const name_lists& left,
                   const name_lists& right) {
  std::vector<relszetvagas> relaciosemak(schemas.size());
  for (std::size_t i = 0; i < schemas.size(); ++i) {
    relaciosemak[i].elemek = schemas[i];
  }
  std::vector<fuggosegvec> baloldalak(left.size());
  std::vector<fuggosegvec> jobboldalak(right.size());
  for (std::size_t i = 0; i < left.size(); ++i) {
    baloldalak[i].elemek = left[i];
    jobboldalak[i].elemek = right[i];
  }
  chase_result result;
  std::vector<std::string> attributumok;
  test_console tableau_console;
  build_tableau(relaciosemak, tableau_console.writer, attributumok,
                result.kiindulomatrix);
  test_console console;
  run_chase(attributumok, baloldalak, jobboldalak, result.kiindulomatrix,
            result.eredmenymatrix, console.writer);
  result.console = console.text();
  result.passes = split_passes(result.console, schemas.size());
  return result;
}

std::vector<int> steps_per_pass(const chase_result& r) {
  std::vector<int> steps;
  for (const pass_record& p : r.passes) steps.push_back(p.equate_steps);
  return steps;
}

TEST(Chase, TwoPassesPrintEveryStepAndResult) {
  const chase_result r = chase({{"A", "B"}, {"B", "C"}}, {{"B"}}, {{"C"}});
  EXPECT_EQ(r.console,
            "\n"
            "0 0 0 \n2 0 0 \n\n"
            "\nEredmenymatrix:\n0 0 0 \n2 0 0 \n"
            "0 0 0 \n2 0 0 \n\n"
            "\nEredmenymatrix:\n0 0 0 \n2 0 0 \n");
  EXPECT_TRUE(r.kiindulomatrix == r.eredmenymatrix);
}

TEST(Chase, WorkedExamplesAndEdgeCases) {
  const struct {
    const char* label;
    name_lists schemas;
    name_lists left;
    name_lists right;
    std::vector<int> steps;
    std::vector<std::string> result;
  } cases[] = {
      {"rows differ on the left side",
       {{"A", "B"}, {"B", "C"}},
       {{"A"}},
       {{"C"}},
       {0},
       {"0 0 1 ", "2 0 0 "}},
      {"five schemas",
       {{"A", "D"}, {"A", "B"}, {"B", "E"}, {"C", "D", "E"}, {"A", "E"}},
       {{"A"}, {"B"}, {"C"}, {"D", "E"}, {"C", "E"}},
       {{"C"}, {"C"}, {"D"}, {"C"}, {"A"}},
       {16, 27},
       {"0 0 1 1 0 ", "0 0 0 2 0 ", "0 0 0 0 0 ", "0 0 4 0 0 ", "0 0 5 0 0 "}},
      {"one schema", {{"A", "B"}}, {{"A"}}, {{"B"}}, {0}, {"0 0 "}},
      {"no dependencies",
       {{"A", "B"}, {"B", "C"}},
       {},
       {},
       {0},
       {"0 0 1 ", "2 0 0 "}},
      {"equal values still print, also for A->A",
       {{"A", "B"}, {"A", "C"}},
       {{"A"}},
       {{"A"}},
       {1},
       {"0 0 1 ", "0 2 0 "}},
      {"right-side name outside the universe prints unchanged",
       {{"A", "B"}, {"A", "C"}},
       {{"A"}},
       {{"Z", "B"}},
       {2, 2},
       {"0 0 1 ", "0 0 0 "}},
      {"the larger value is replaced in every row",
       {{"A"}, {"A", "D"}, {"D"}, {"C"}},
       {{"D"}, {"A"}},
       {{"C"}, {"C"}},
       {2, 2},
       {"0 1 1 ", "0 0 1 ", "3 0 1 ", "4 4 0 "}},
      {"left-side name outside the universe makes no pair agree",
       {{"A", "B"}, {"C", "D"}},
       {{"Q"}, {"Q"}},
       {{"A"}, {"B", "C", "D"}},
       {0},
       {"0 0 1 1 ", "2 2 0 0 "}},
      {"a stray blank is a name outside the universe",
       {{"A", "B"}, {"A", "C"}},
       {{"A "}},
       {{"B", "C"}},
       {0},
       {"0 0 1 ", "0 2 0 "}},
  };
  for (const auto& c : cases) {
    const chase_result r = chase(c.schemas, c.left, c.right);
    EXPECT_EQ(steps_per_pass(r), c.steps) << c.label;
    EXPECT_EQ(r.passes.back().result, c.result) << c.label;
    EXPECT_TRUE(r.kiindulomatrix == r.eredmenymatrix) << c.label;
  }
}

TEST(Chase, NoSchemasIsOnePassWithoutRows) {
  EXPECT_EQ(chase({}, {{"A"}}, {{"B"}}).console, "\n\nEredmenymatrix:\n");
}

}  // namespace
