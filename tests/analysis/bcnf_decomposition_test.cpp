// BCNF by repeated splitting, and the dependencies it loses.
#include "analysis/bcnf_decomposition.h"

#include <gtest/gtest.h>

#include <optional>

#include "analysis/cover.h"
#include "analysis/dependency_set.h"
#include "analysis_cases.h"
#include "dependency_check.h"
#include "resolved_decomposition.h"

namespace {

TEST(BcnfDecomposition, BcncDecompositionAndWhatItLoses) {
  const struct {
    const char* input;
    strings schemas;
    strings lost;
  } cases[] = {
      // Street, city, zip: split on Z -> C; S,C -> Z is lost.
      {"S,C,Z\n\nS,C->Z\nZ->C\n", {"C,Z", "S,Z"}, {"S,C->Z"}},
      {"A,B,C\n\nA->B\nB->C\n", {"B,C", "A,B"}, {}},
      // Already in BCNF.
      {"A,B,C\n\nA->B,C\n", {"A,B,C"}, {}},
      // A projection, not the given dependencies, shows the violation in
      // A,C,D: A -> D follows from A -> B, B -> D.
      {"A,B,C,D\n\nA->B\nB->D\nC->A\n", {"B,D", "A,B", "A,C"}, {}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.input);
    const resolved_decomposition d = resolve(read_decomposition(c.input));
    work_budget budget(kUnlimitedWork);
    const dependency_set given = given_fds(d);
    const std::optional<bcnf_decomposition> b =
        decompose_bcnf(given, closure_basis(given, budget), budget);
    ASSERT_TRUE(b.has_value());
    EXPECT_EQ(listed(b->schemas, d.attributes), c.schemas);
    EXPECT_EQ(listed(b->lost, d.attributes), c.lost);
    EXPECT_EQ(check_dependency_analysis(read_decomposition(c.input)), "");
  }
}

}  // namespace
