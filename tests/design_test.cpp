// The design half of the sheet on textbook exercises with their published
// answers: the minimal cover with its steps, 3NF synthesis, BCNF
// decomposition, 2NF, and a student's answer judged by its properties.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "analysis/bcnf_decomposition.h"
#include "analysis/cover.h"
#include "analysis/judge.h"
#include "analysis/normal_forms.h"
#include "analysis/synthesis.h"
#include "dependency_check.h"
#include "resolved_decomposition.h"

namespace {

using strings = std::vector<std::string>;

strings listed(const std::vector<fd>& fds, const universe& u) {
  strings out;
  for (const fd& f : fds) out.push_back(fd_text(f, u));
  return out;
}

strings listed(const dependency_set& fds, const universe& u) {
  return listed(fds.all(), u);
}

strings listed(const std::vector<attribute_set>& schemas, const universe& u) {
  strings out;
  for (const attribute_set& s : schemas) out.push_back(names_text(s, u));
  return out;
}

attribute_set set(const resolved_decomposition& d, const name_list& n) {
  return columns_of(n, d.attributes);
}

// The stepped cover of Silberschatz's exercise: A is extraneous in
// A,B -> C; the duplicates go; A -> C follows from A -> B and B -> C.
TEST(Design, MinimalCoverWithItsSteps) {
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

TEST(Design, ThirdNormalFormSynthesis) {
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

TEST(Design, BcncDecompositionAndWhatItLoses) {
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

TEST(Design, SecondNormalForm) {
  const resolved_decomposition d =
      resolve(read_decomposition("A,B,C,D\n\nA,B->C\nA->D\n"));
  work_budget budget(kUnlimitedWork);
  const dependency_set given = given_fds(d);
  const std::vector<attribute_set> keys{set(d, {"A", "B"})};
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
                         t.all_attributes(), {set(t, {"A"})}, budget);
  ASSERT_TRUE(t2.has_value());
  EXPECT_TRUE(t2->holds);
}

// Published answers that are wrong, and the defects the judge names.
TEST(Design, JudgesAStudentsAnswerByItsProperties) {
  const resolved_decomposition scz =
      resolve(read_decomposition("S,C,Z\n\nS,C->Z\nZ->C\n"));
  const auto judged = [&](design_target target, const strings& schemas) {
    std::vector<attribute_set> sets;
    for (const std::string& s : schemas) {
      name_list n;
      for (const char c : s) n.push_back(std::string(1, c));
      sets.push_back(set(scz, n));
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
    const fd member{set(chain, c.left), set(chain, c.right), members.size()};
    members.add(member);
    work_budget budget(kUnlimitedWork);
    const judgement j = *judge_cover(given_fds(chain), members, budget);
    EXPECT_EQ(j.defect, c.defect) << listed(members, chain.attributes).back();
    EXPECT_EQ(j.dependency.left, member.left);
    EXPECT_EQ(j.dependency.right, member.right);
  }
}

}  // namespace
