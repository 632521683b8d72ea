// Normal forms with their witnesses.
#include "analysis/normal_forms.h"

#include <gtest/gtest.h>

#include <optional>
#include <vector>

#include "analysis/cover.h"
#include "analysis/dependency_set.h"
#include "analysis_cases.h"
#include "dependency_check.h"
#include "resolved_decomposition.h"

namespace {

TEST(NormalForms, SecondNormalForm) {
  const resolved_decomposition d =
      resolve(read_decomposition("A,B,C,D\n\nA,B->C\nA->D\n"));
  work_budget budget(kUnlimitedWork);
  const dependency_set given = given_fds(d);
  const std::vector<attribute_set> keys{columns(d, {"A", "B"})};
  const std::optional<normal_form> second = second_normal_form(
      closure_basis(given, budget), d.all_attributes(), keys, budget);
  ASSERT_TRUE(second.has_value());
  ASSERT_FALSE(second->holds);
  EXPECT_EQ(names_text(second->witness_left, d.attributes), "A");
  EXPECT_EQ(d.attributes.names[second->witness_right], "D");
  // A transitive dependency breaks 3NF, not 2NF.
  const resolved_decomposition t =
      resolve(read_decomposition("A,B,C\n\nA->B\nB->C\n"));
  const std::optional<normal_form> t2 =
      second_normal_form(closure_basis(given_fds(t), budget),
                         t.all_attributes(), {columns(t, {"A"})}, budget);
  ASSERT_TRUE(t2.has_value());
  EXPECT_TRUE(t2->holds);
}

}  // namespace
