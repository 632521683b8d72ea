// Candidate keys of the universe, on textbook relations: fewest names
// first, then in column order, and no answer past the budget.
#include "analysis/keys.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "analysis/cover.h"
#include "analysis_cases.h"
#include "dependency_check.h"
#include "resolved_decomposition.h"

namespace {

TEST(Keys, OfTheUniverseInTheirOrder) {
  const struct {
    const char* input;
    strings keys;
  } cases[] = {
      // A cycle among three names, and D outside it in every key.
      {"A,B,C,D\n\nA->B\nB->C\nC->A\n", {"A,D", "B,D", "C,D"}},
      // One name determines the rest: the key of one name comes first.
      {"A,B,C,D\n\nB,C->A\nA->B,C,D\n", {"A", "B,C"}},
      // A name on no right side is in every key.
      {"A,B,C\n\nA->B\nB->A\n", {"A,C", "B,C"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.input);
    const resolved_decomposition d = resolve(read_decomposition(c.input));
    work_budget budget(kUnlimitedWork);
    const std::optional<std::vector<attribute_set>> keys =
        universe_keys(closure_basis(given_fds(d), budget), budget);
    ASSERT_TRUE(keys.has_value());
    EXPECT_EQ(listed(*keys, d.attributes), c.keys);
  }
}

// Eight pairs of names that determine each other: 256 keys, which a small
// budget does not reach.
TEST(Keys, NoneBeyondTheBudget) {
  std::string names;
  std::string deps;
  for (char c = 'a'; c < 'a' + 8; ++c) {
    const std::string x(1, c);
    const std::string y(1, static_cast<char>(c - 'a' + 'A'));
    names += (names.empty() ? "" : ",") + x + "," + y;
    deps += x + "->" + y + "\n" + y + "->" + x + "\n";
  }
  const resolved_decomposition d =
      resolve(read_decomposition(names + "\n\n" + deps));
  work_budget enough(kUnlimitedWork);
  const dependency_set basis = closure_basis(given_fds(d), enough);
  const std::optional<std::vector<attribute_set>> all =
      universe_keys(basis, enough);
  ASSERT_TRUE(all.has_value());
  EXPECT_EQ(all->size(), 256u);
  work_budget small(100);
  EXPECT_FALSE(universe_keys(basis, small).has_value());
}

}  // namespace
