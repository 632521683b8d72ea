// Dependency preservation by the polynomial test.
#include "analysis/preservation.h"

#include <gtest/gtest.h>

#include "analysis/sheet.h"
#include "analysis_cases.h"
#include "dependency_check.h"

namespace {

// The chase never applies a dependency whose left side names an attribute
// outside the schemas, and drops right-side names outside them.
TEST(Preservation, NamesOutsideTheSchemasAsTheChaseReadsThem) {
  const sheet a =
      analyse_sheet(read_decomposition("A,B\nB,C\n\nX->A\nB->Q,C\n"));
  ASSERT_EQ(a.preservation.dependencies.size(), 2u);
  EXPECT_FALSE(a.preservation.dependencies[0].applicable);
  EXPECT_TRUE(a.preservation.dependencies[1].applicable);
  EXPECT_EQ(a.preservation.preserving, true);
  EXPECT_EQ(keys_text(a.whole, a.input.attributes), strings{"A,B"});
}

TEST(Preservation, LostDependencyRecordsItsRoundsAndReach) {
  const sheet a = analyse_sheet(read_decomposition("A,C\nB,C\n\nA->B\nB->C\n"));
  const dependency_preservation& p = a.preservation.dependencies[0];
  EXPECT_EQ(names_text(p.reached, a.input.attributes), "A,C");
  ASSERT_EQ(p.rounds.size(), 1u);
  EXPECT_EQ(p.rounds[0].round, 1u);
  EXPECT_EQ(p.rounds[0].schema, 0u);
  EXPECT_EQ(names_text(p.rounds[0].added, a.input.attributes), "C");
}

}  // namespace
