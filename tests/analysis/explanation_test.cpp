#include "analysis/explanation.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "in_memory_run.h"
#include "run_log.h"

namespace {

run_log logged(const std::string& input) {
  run_log log;
  run_in_memory(input, {}, log);
  return log;
}

std::optional<derivation> derived(const run_log& log,
                                  std::size_t budget = kUnlimitedWork) {
  work_budget work(budget);
  return derive_lossless(log, work);
}

std::optional<name_list> repaired(const run_log& log) {
  work_budget work(kUnlimitedWork);
  return find_repair(log, work);
}

TEST(Explanation, FirstAllA) {
  const struct {
    const char* input;
    std::optional<std::size_t> position;
    std::size_t row;
  } cases[] = {
      {"A,B\nB,C\n\nB->C\n", 1, 1},
      // The last step but one makes row 1 all a; a pass end and the second
      // pass follow.
      {"A,B\nB,C\nB,E\n\nB->C\nB->E\n", 5, 1},
      {"A,B,C\nA\n\nA->B\n", 0, 1},
      {"A\nA,B,C\nA,B,C\n\n", 0, 2},
      // Row 2 is all a after the first step; row 1 only after the second,
      // so the final matrix's lowest all-a row is not the first one.
      {"A,B\nB,C\n\nB->A\nB->C\n", 1, 2},
      {"A,B\nB,C\n\nA->C\n", std::nullopt, 0},
      {"", std::nullopt, 0},
  };
  for (const auto& c : cases) {
    const std::optional<all_a_point> first = first_all_a(logged(c.input));
    ASSERT_EQ(first.has_value(), c.position.has_value()) << c.input;
    if (!first) continue;
    EXPECT_EQ(first->position, *c.position) << c.input;
    EXPECT_EQ(first->row, c.row) << c.input;
  }
}

// B->E on rows 1 and 2 changes row 2 and B->C on rows 1 and 3 changes row
// 3, but row 1 becomes all a without either.
TEST(Explanation, DerivationSkipsStepsThatDidNotContribute) {
  const run_log log = logged("A,B\nB,C\nB,E\n\nB->C\nB->E\n");
  ASSERT_EQ(log.records()[1].changed_count, 1);
  ASSERT_EQ(log.records()[3].changed_count, 1);
  const std::optional<derivation> found = derived(log);
  ASSERT_TRUE(found.has_value());
  const derivation& d = *found;
  EXPECT_EQ(d.positions, (std::vector<std::size_t>{1, 5}));
  EXPECT_EQ(d.row, 1U);
  EXPECT_TRUE(replays_to_all_a(log, d.positions, 1));
  EXPECT_FALSE(replays_to_all_a(log, {1}, 1));
  EXPECT_FALSE(replays_to_all_a(log, {5}, 1));
}

TEST(Explanation, DerivationOfTheFiveSchemaExampleIsIrredundant) {
  const run_log log = logged(read_whole_file(std::string(FELBONTO_GOLDEN_DIR) +
                                             "/five_schemas/input"));
  const std::optional<derivation> found = derived(log);
  ASSERT_TRUE(found.has_value());
  const derivation& d = *found;
  ASSERT_FALSE(d.positions.empty());
  EXPECT_TRUE(replays_to_all_a(log, d.positions, d.row));
  for (std::size_t i = 0; i < d.positions.size(); ++i) {
    std::vector<std::size_t> without = d.positions;
    without.erase(without.begin() + static_cast<std::ptrdiff_t>(i));
    EXPECT_FALSE(replays_to_all_a(log, without, d.row)) << d.positions[i];
  }
}

TEST(Explanation, DerivationEdges) {
  const std::optional<derivation> start = derived(logged("A,B\nA\n\nA->B\n"));
  ASSERT_TRUE(start.has_value());
  EXPECT_TRUE(start->positions.empty());
  EXPECT_FALSE(
      derived(logged("A,B\nB,C\nB,E\n\nB->C\nB->E\n"), 10).has_value());
}

// From A,B,C,D: D goes (C->D gives it), C stays, B goes (A->B), A stays.
TEST(Explanation, RepairKeepsNoDroppableName) {
  const run_log log = logged("A,B\nC,D\n\nA->B\nC->D\n");
  const std::optional<name_list> r = repaired(log);
  ASSERT_TRUE(r.has_value());
  EXPECT_EQ(*r, (name_list{"A", "C"}));
  const std::string text = input_with_schema(log.input(), *r);
  EXPECT_EQ(text, "A,B\nC,D\nA,C\n\nA->B\nC->D\n");
  EXPECT_EQ(run_in_memory(text).result.outcome.lossless, true);
}

// A key of the universe is not always enough: B->C stands in no schema, so
// A,B,D leaves C unmatched and the repair needs every name.
TEST(Explanation, RepairIsCheckedByTheTestNotByClosure) {
  EXPECT_EQ(repaired(logged("A,B\nC,D\n\nB->C\n")),
            (name_list{"A", "B", "C", "D"}));
}

// Whether the repair is the only minimal one. A,C is the only key of
// A,B,C,D under A->B and C->D; under A<->B both A,C and B,C repair A,B and
// C, and another minimal repair leaves A out.
TEST(Explanation, RepairSaysWhetherItIsTheOnlyMinimalOne) {
  const run_explanation only = explain_run(logged("A,B\nC,D\n\nA->B\nC->D\n"));
  ASSERT_TRUE(only.repair_unique.has_value());
  EXPECT_TRUE(*only.repair_unique);
  const run_explanation two = explain_run(logged("A,B\nC\n\nA->B\nB->A\n"));
  ASSERT_TRUE(two.repaired.has_value());
  EXPECT_EQ(*two.repaired, (name_list{"A", "C"}));
  ASSERT_TRUE(two.repair_unique.has_value());
  EXPECT_FALSE(*two.repair_unique);
  EXPECT_EQ(two.repair_without, "A");
}

// The explanation follows the verdict: a derivation for a lossless run, a
// repair with its own proof for a lossy one, and neither beyond the budget.
TEST(Explanation, ExplainRunChoosesByTheVerdict) {
  const run_explanation lossless = explain_run(logged("A,B\nB,C\n\nB->C\n"));
  ASSERT_TRUE(lossless.first_all_a.has_value());
  EXPECT_EQ(lossless.first_all_a->position, 1U);
  EXPECT_EQ(lossless.first_all_a->row, 1U);
  ASSERT_TRUE(lossless.derived.has_value());
  EXPECT_EQ(lossless.derived->positions, (std::vector<std::size_t>{1}));
  EXPECT_FALSE(lossless.repaired.has_value());
  EXPECT_TRUE(lossless.repaired_input.empty());

  const run_explanation lossy = explain_run(logged("A,B\nC,D\n\nA->B\nC->D\n"));
  EXPECT_FALSE(lossy.first_all_a.has_value());
  EXPECT_FALSE(lossy.derived.has_value());
  ASSERT_TRUE(lossy.repaired.has_value());
  EXPECT_EQ(lossy.repaired_input, "A,B\nC,D\nA,C\n\nA->B\nC->D\n");
  EXPECT_TRUE(lossy.repaired_input_lossless);

  const run_explanation tight =
      explain_run(logged("A,B\nC,D\n\nA->B\nC->D\n"), 10);
  EXPECT_FALSE(tight.lossless);
  EXPECT_FALSE(tight.repaired.has_value());
  EXPECT_TRUE(tight.repaired_input.empty());
}

}  // namespace
