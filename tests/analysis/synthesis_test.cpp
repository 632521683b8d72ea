// 3NF synthesis from the canonical cover, on textbook relations.
#include "analysis/synthesis.h"

#include <gtest/gtest.h>

#include <optional>

#include "analysis/cover.h"
#include "analysis/dependency_set.h"
#include "analysis_cases.h"
#include "dependency_check.h"
#include "resolved_decomposition.h"

namespace {

TEST(Synthesis, ThirdNormalFormSynthesis) {
  const struct {
    const char* input;
    strings schemas;
  } cases[] = {
      // No schema holds a key: A,C is added.
      {"A,B,C,D\n\nA->B\nC->D\n", {"A,B", "C,D", "A,C"}},
      // A,B holds the key A.
      {"A,B,C\n\nA->B,C\nB->C\n", {"A,B", "B,C"}},
      // B -> A gives A,B within A,B,C of A,B -> C: dropped.
      {"A,B,C\n\nA,B->C\nB->A\n", {"A,B,C"}},
      // Street, city, zip: the whole relation is in 3NF already.
      {"S,C,Z\n\nS,C->Z\nZ->C\n", {"S,C,Z"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.input);
    const resolved_decomposition d = resolve(read_decomposition(c.input));
    work_budget budget(kUnlimitedWork);
    const std::optional<stepped_cover> cover =
        minimal_cover_with_steps(given_fds(d), budget);
    ASSERT_TRUE(cover.has_value());
    const synthesis s = synthesize_third_normal_form(
        cover->canonical, closure_basis(given_fds(d), budget));
    EXPECT_EQ(listed(s.schemas, d.attributes), c.schemas);
  }
}

}  // namespace
