// The minimal cover: of a student's steps, and of the whole relation.
#include "analysis/cover.h"

#include <gtest/gtest.h>

#include <optional>
#include <vector>

#include "analysis/dependency_set.h"
#include "analysis_cases.h"
#include "dependency_check.h"
#include "resolved_decomposition.h"

namespace {

// The stepped cover of Silberschatz's exercise: A is extraneous in
// A,B -> C; the duplicates go; A -> C follows from A -> B and B -> C.
TEST(Cover, MinimalCoverWithItsSteps) {
  const resolved_decomposition d =
      resolve(read_decomposition("A,B,C\n\nA->B,C\nB->C\nA->B\nA,B->C\n"));
  work_budget budget(kUnlimitedWork);
  const std::optional<stepped_cover> c =
      minimal_cover_with_steps(given_fds(d), budget);
  ASSERT_TRUE(c.has_value());
  using kind = cover_step::kind;
  std::vector<kind> kinds;
  for (const cover_step& s : c->steps) kinds.push_back(s.what);
  EXPECT_EQ(kinds,
            (std::vector<kind>{kind::split, kind::extraneous, kind::duplicate,
                               kind::duplicate, kind::redundant}));
  EXPECT_EQ(d.attributes.names[c->steps[1].name], "A");
  EXPECT_EQ(listed(c->minimal, d.attributes), (strings{"A->B", "B->C"}));
  EXPECT_EQ(listed(c->canonical, d.attributes), (strings{"A->B", "B->C"}));

  const resolved_decomposition merged =
      resolve(read_decomposition("A,B,C\n\nA->B\nA->C\nA->A\n"));
  const std::optional<stepped_cover> m =
      minimal_cover_with_steps(given_fds(merged), budget);
  ASSERT_TRUE(m.has_value());
  EXPECT_EQ(listed(m->canonical, merged.attributes), (strings{"A->B,C"}));
  EXPECT_EQ(m->steps.back().what, kind::redundant);  // A -> A
  work_budget none(0);
  EXPECT_FALSE(minimal_cover_with_steps(given_fds(d), none).has_value());
}

// A,B -> C and A -> C follow from A -> B and B -> C; of A,C -> D and
// B,C -> D, with A and B equivalent, one is enough.
TEST(Cover, MinimalCoverOfTheWholeRelation) {
  const struct {
    const char* input;
    strings cover;
  } cases[] = {
      {"A,B,C\n\nA->B,C\nB->C\nA,B->C\n", {"A->B", "B->C"}},
      {"A,B,C,D\n\nA->B\nA->B\nB->A\nA,C->D\nB,C->D\n",
       {"A->B", "B->A", "A,C->D"}},
      {"A,B\n\nA->A\n", {}},
      // Equal left sides merge in the canonical form.
      {"A,B,C\n\nA->B\nA->C\n", {"A->B,C"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.input);
    const resolved_decomposition d = resolve(read_decomposition(c.input));
    work_budget budget(kUnlimitedWork);
    const std::optional<dependency_set> cover =
        minimal_cover(given_fds(d), budget);
    ASSERT_TRUE(cover.has_value());
    strings got;
    for (const fd& f : cover->all()) got.push_back(fd_text(f, d.attributes));
    EXPECT_EQ(got, c.cover);
    // Any closure at all exhausts an empty budget.
    work_budget none(0);
    EXPECT_EQ(minimal_cover(given_fds(d), none).has_value(), c.cover.empty());
  }
}

}  // namespace
