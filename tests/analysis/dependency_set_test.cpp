// Closure, with the derivation of what each dependency added.
#include "analysis/dependency_set.h"

#include <gtest/gtest.h>

#include <vector>

#include "dependency_check.h"
#include "resolved_decomposition.h"

namespace {

// The closure of A under A->B, B->C, D->A is A,B,C: D is never reached, so D->A never fires.
TEST(DependencySet, ClosureRecordsWhichDependencyAddedWhat) {
  const resolved_decomposition d =
      resolve(read_decomposition("A,B,C,D\n\nA->B\nB->C\nD->A\n"));
  const universe& u = d.attributes;
  const dependency_set deps = given_fds(d);
  std::vector<dependency_set::closure_step> steps;
  dependency_set::closure_options options;
  // Passing a vector through options makes closure record each firing dependency's member index
  // and the names it added.
  options.steps = &steps;
  work_budget budget(kUnlimitedWork);
  const attribute_set x = deps.closure(columns_of({"A"}, u), budget, options);
  EXPECT_EQ(names_text(x, u), "A,B,C");
  ASSERT_EQ(steps.size(), 2u);
  EXPECT_EQ(deps[steps[0].member].position, 0u);
  EXPECT_EQ(names_text(steps[0].added, u), "B");
  EXPECT_EQ(deps[steps[1].member].position, 1u);
  EXPECT_EQ(names_text(steps[1].added, u), "C");
  // Even a small closure draws on the budget.
  EXPECT_GT(budget.spent(), 0u);
}

}  // namespace
