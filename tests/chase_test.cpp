/*
 * Runs the chase on a tableau built from schema lists and checks every step it logs and the matrix
 * it ends with. The chase helper collects the universe, builds the starting matrix, records it in
 * a run_log, runs run_chase with the chosen pair search, and renders the log through dump_records
 * and each final row as its values followed by blanks. Every case runs under both pair searches,
 * grouped and pair_loop, against one expected log, so the two must visit pairs in the same order
 * and reach the same matrix.
 */
#include "chase.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "log_dump.h"
#include "run_log.h"
#include "tableau.h"

namespace {

using name_lists = std::vector<std::vector<std::string>>;

// Holds the logged steps as text, the final rows as text, and the raw result for its counters.
struct chased {
  std::string dump;
  std::vector<std::string> final_rows;
  chase_result result;
};

chased chase(const name_lists& schemas, const std::vector<dependency>& deps,
             pair_search search) {
  tableau start;
  start.attributes = collect_universe(schemas);
  // A row starts with 0 in the columns of its schema and its own row number elsewhere; for
  // {A,B},{B,C} over A,B,C that is "0 0 1" and "2 0 0".
  start.start = starting_matrix(schemas, start.attributes);
  run_log log;
  log.tableau_built(start);
  chased out;
  out.result = run_chase(start, deps, search, log);
  out.dump = dump_records(log);
  const matrix& m = out.result.final_matrix;
  // Rows and columns are numbered from 1.
  for (std::size_t row = 1; row <= m.rows(); ++row) {
    std::string text;
    for (std::size_t c = 1; c <= m.columns(); ++c) {
      text += std::to_string(m.at(row, c)) + " ";
    }
    out.final_rows.push_back(text);
  }
  return out;
}

// Each row: the decomposition, then every step the chase takes, as
// "<pass>: <dependency> (<row1>,<row2>) <column> <before>><after> [<changed
// rows>]", and the final matrix.
TEST(Chase, TakesEveryStepInOrder) {
  // In the worked example rows 1 and 2 agree on B, both 0, so B->C equates their C values 1 and 0,
  // and the larger 1 becomes 0 in row 1. Pass 2 repeats that step with no change, and a pass that
  // changes nothing ends the chase.
  const struct {
    const char* label;
    name_lists schemas;
    std::vector<dependency> deps;
    const char* steps;
    std::vector<std::string> result;
  } cases[] = {
      {"worked example: two passes",
       {{"A", "B"}, {"B", "C"}},
       {{{"B"}, {"C"}}},
       "1: 0 (1,2) C 1>0 [1]\n1: end\n2: 0 (1,2) C 0>0 []\n2: end\n",
       {"0 0 0 ", "2 0 0 "}},
      {"rows differ on the left side",
       {{"A", "B"}, {"B", "C"}},
       {{{"A"}, {"C"}}},
       "1: end\n",
       {"0 0 1 ", "2 0 0 "}},
      {"one schema", {{"A", "B"}}, {{{"A"}, {"B"}}}, "1: end\n", {"0 0 "}},
      {"no schemas", {}, {{{"A"}, {"B"}}}, "1: end\n", {}},
      {"no dependencies",
       {{"A", "B"}, {"B", "C"}},
       {},
       "1: end\n",
       {"0 0 1 ", "2 0 0 "}},
      {"equal values are still a step, also for A->A",
       {{"A", "B"}, {"A", "C"}},
       {{{"A"}, {"A"}}},
       "1: 0 (1,2) A 0>0 []\n1: end\n",
       {"0 0 1 ", "0 2 0 "}},
      {"a right-side name outside the universe is a step without a column",
       {{"A", "B"}, {"A", "C"}},
       {{{"A"}, {"Z", "B"}}},
       "1: 0 (1,2) - 0>0 []\n1: 0 (1,2) B 2>0 [2]\n1: end\n"
       "2: 0 (1,2) - 0>0 []\n2: 0 (1,2) B 0>0 []\n2: end\n",
       {"0 0 1 ", "0 0 0 "}},
      {"the larger value is replaced in every row",
       {{"A"}, {"A", "D"}, {"D"}, {"C"}},
       {{{"D"}, {"C"}}, {{"A"}, {"C"}}},
       "1: 0 (2,3) C 3>2 [3]\n1: 1 (1,2) C 2>1 [2,3]\n1: end\n"
       "2: 0 (2,3) C 1>1 []\n2: 1 (1,2) C 1>1 []\n2: end\n",
       {"0 1 1 ", "0 0 1 ", "3 0 1 ", "4 4 0 "}},
      {"three agreeing rows: pairs by first row, then second",
       {{"A", "B"}, {"A", "C"}, {"A", "D"}},
       {{{"A"}, {"B"}}},
       "1: 0 (1,2) B 2>0 [2]\n1: 0 (1,3) B 3>0 [3]\n1: 0 (2,3) B 0>0 []\n"
       "1: end\n"
       "2: 0 (1,2) B 0>0 []\n2: 0 (1,3) B 0>0 []\n2: 0 (2,3) B 0>0 []\n"
       "2: end\n",
       {"0 0 1 1 ", "0 0 0 2 ", "0 0 3 0 "}},
      {"a right side that repeats its left side",
       {{"A", "B"}, {"A", "C"}},
       {{{"A"}, {"A", "B"}}},
       "1: 0 (1,2) A 0>0 []\n1: 0 (1,2) B 2>0 [2]\n1: end\n"
       "2: 0 (1,2) A 0>0 []\n2: 0 (1,2) B 0>0 []\n2: end\n",
       {"0 0 1 ", "0 0 0 "}},
      {"a left-side name outside the universe makes no pair agree",
       {{"A", "B"}, {"C", "D"}},
       {{{"Q"}, {"A"}}, {{"Q"}, {"B", "C", "D"}}},
       "1: end\n",
       {"0 0 1 1 ", "2 2 0 0 "}},
      {"a stray blank is a name outside the universe",
       {{"A", "B"}, {"A", "C"}},
       {{{"A "}, {"B", "C"}}},
       "1: end\n",
       {"0 0 1 ", "0 2 0 "}},
  };
  // The label gets " [grouped]" only for the grouped run, so a failure shows which search broke.
  for (const auto& c : cases) {
    for (const pair_search search :
         {pair_search::grouped, pair_search::pair_loop}) {
      const chased r = chase(c.schemas, c.deps, search);
      const char* mode = search == pair_search::grouped ? " [grouped]" : "";
      EXPECT_EQ(r.dump, c.steps) << c.label << mode;
      EXPECT_EQ(r.final_rows, c.result) << c.label << mode;
    }
  }
}

// The second pass takes more steps than the first because the first pass has made more rows agree
// on left sides.
TEST(Chase, FiveSchemasTakeSixteenThenTwentySevenSteps) {
  const chased r =
      chase({{"A", "D"}, {"A", "B"}, {"B", "E"}, {"C", "D", "E"}, {"A", "E"}},
            {{{"A"}, {"C"}},
             {{"B"}, {"C"}},
             {{"C"}, {"D"}},
             {{"D", "E"}, {"C"}},
             {{"C", "E"}, {"A"}}},
            pair_search::grouped);
  // Two passes: the first changes the matrix, the second finds nothing to change.
  EXPECT_EQ(r.result.passes, 2u);
  EXPECT_EQ(r.result.steps, 16u + 27u);
  EXPECT_EQ(r.final_rows,
            (std::vector<std::string>{"0 0 1 1 0 ", "0 0 0 2 0 ", "0 0 0 0 0 ",
                                      "0 0 4 0 0 ", "0 0 5 0 0 "}));
}

// Rows that never agree: the pair loop tests every pair, grouping looks at
// each row once per dependency and pass.
TEST(Chase, GroupingAvoidsTestingEveryPair) {
  name_lists schemas;
  // With one-column schemas, row i holds 0 in column Ai and i elsewhere, so the A0 values 0, 2, 3,
  // … differ in every row and no pair ever agrees.
  for (int i = 0; i < 1000; ++i) schemas.push_back({"A" + std::to_string(i)});
  const std::vector<dependency> deps = {{{"A0"}, {"A1"}}};
  const chase_result loop = chase(schemas, deps, pair_search::pair_loop).result;
  const chase_result grouped =
      chase(schemas, deps, pair_search::grouped).result;
  // Nothing changes, so there is a single pass, and the pair loop tests all 1000·999/2 = 499500
  // pairs in it.
  EXPECT_EQ(loop.pair_tests, 1000u * 999u / 2u);
  // Grouping looks at each row at most once per pass for the one dependency, so at most 1000 tests
  // per pass.
  EXPECT_LE(grouped.pair_tests, 1000u * grouped.passes);
  // Both searches must still end with the same matrix.
  EXPECT_EQ(loop.final_matrix, grouped.final_matrix);
}

}  // namespace
