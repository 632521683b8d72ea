// A student's answer judged by its properties, on published answers that
// are wrong.
#include "analysis/judge.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "analysis/dependency_set.h"
#include "analysis_cases.h"
#include "dependency_check.h"
#include "resolved_decomposition.h"

namespace {

// Published answers that are wrong, and the defects the judge names.
TEST(Judge, JudgesAStudentsAnswerByItsProperties) {
  const resolved_decomposition scz =
      resolve(read_decomposition("S,C,Z\n\nS,C->Z\nZ->C\n"));
  const auto judged = [&](design_target target, const strings& schemas) {
    std::vector<attribute_set> sets;
    for (const std::string& s : schemas) {
      name_list n;
      for (const char c : s) n.push_back(std::string(1, c));
      sets.push_back(columns(scz, n));
    }
    work_budget budget(kUnlimitedWork);
    return judge_decomposition(target, scz, sets, budget)->defect;
  };
  using D = answer_defect;
  // A key's "BCNF decomposition" that is lossy: S,C and C,Z share only C.
  EXPECT_EQ(judged(design_target::bcnf, {"SC", "CZ"}), D::lossy);
  EXPECT_EQ(judged(design_target::bcnf, {"CZ", "SZ"}), D::none);
  EXPECT_EQ(judged(design_target::bcnf, {"SCZ"}), D::not_bcnf);
  EXPECT_EQ(judged(design_target::third_normal_form, {"SCZ"}), D::none);
  // The BCNF answer loses S,C -> Z: no 3NF answer.
  EXPECT_EQ(judged(design_target::third_normal_form, {"CZ", "SZ"}),
            D::not_preserving);
  EXPECT_EQ(judged(design_target::third_normal_form, {"CZ"}), D::not_covering);

  // A canonical cover with an extraneous name, as an answer key printed it:
  // B in A,B -> C, since A -> B.
  const resolved_decomposition abc =
      resolve(read_decomposition("A,B,C\n\nA->B\nA,B->C\n"));
  const auto cover = [&](const char* text) {
    const resolved_decomposition answer = resolve(read_decomposition(text));
    work_budget budget(kUnlimitedWork);
    return *judge_cover(given_fds(abc), given_fds(answer), budget);
  };
  const judgement extraneous = cover("A,B,C\n\nA->B\nA,B->C\n");
  EXPECT_EQ(extraneous.defect, D::not_minimal);
  ASSERT_TRUE(extraneous.has_name);
  EXPECT_EQ(abc.attributes.names[extraneous.name], "B");
  EXPECT_EQ(cover("A,B,C\n\nA->B,C\nA->C\n").defect, D::not_minimal);
  // Which side lacks the witness: F's A -> C is missing from the answer;
  // the answer's B -> C does not follow from F.
  const judgement missing = cover("A,B,C\n\nA->B\n");
  EXPECT_EQ(missing.defect, D::not_equivalent);
  EXPECT_FALSE(missing.in_answer);
  const judgement extra = cover("A,B,C\n\nA->B\nA->C\nB->C\n");
  EXPECT_EQ(extra.defect, D::not_equivalent);
  EXPECT_TRUE(extra.in_answer);
  EXPECT_EQ(cover("A,B,C\n\nA->B\nB->C\n").defect, D::not_equivalent);
  EXPECT_EQ(cover("A,B,C\n\nA->B\nA->C\n").defect, D::none);

  // A member with an empty side after A->B and B->C, which the reader
  // never makes of a line: "C->" is trivial, so not minimal; "->C" and
  // "->" cannot be read as members at all.
  const resolved_decomposition chain =
      resolve(read_decomposition("A,B,C\n\nA->B\nB->C\n"));
  const struct {
    name_list left;
    name_list right;
    D defect;
  } empty_sides[] = {
      {{"C"}, {}, D::not_minimal},
      {{}, {"C"}, D::unreadable},
      {{}, {}, D::unreadable},
  };
  for (const auto& c : empty_sides) {
    dependency_set members = given_fds(chain);
    const fd member{columns(chain, c.left), columns(chain, c.right),
                    members.size()};
    members.add(member);
    work_budget budget(kUnlimitedWork);
    const judgement j = *judge_cover(given_fds(chain), members, budget);
    EXPECT_EQ(j.defect, c.defect) << listed(members, chain.attributes).back();
    EXPECT_EQ(j.dependency.left, member.left);
    EXPECT_EQ(j.dependency.right, member.right);
  }
}

}  // namespace
