// Exercises that mix both kinds, with their right answers: every
// functional answer is under the functional dependencies both kinds imply,
// so the closure, the keys, preservation, the designs and the judge agree
// with each other and with implication under both kinds.
#include "analysis/implied_dependencies.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "analysis/fourth_normal_form.h"
#include "analysis/judge.h"
#include "analysis/sheet.h"
#include "dependency_check.h"
#include "reader.h"
#include "resolved_decomposition.h"

namespace {

decomposition page_reading(const std::string& text) {
  return read_multivalued_arrows(read_decomposition(text));
}

attribute_set columns(const resolved_decomposition& r, const name_list& names) {
  return columns_of(names, r.attributes);
}

std::vector<attribute_set> schemas_of(const resolved_decomposition& r,
                                      const std::vector<name_list>& names) {
  std::vector<attribute_set> out;
  for (const name_list& n : names) out.push_back(columns(r, n));
  return out;
}

// Coalescence: A ->> B and A,B -> E give A -> E.
constexpr const char* kCoalescence =
    "A,B\nA,C\nA,D,E\n\nA->>B\nA,B->>C\nA->D\nA,B->E\n";
// A ->> B (so A ->> C,D,E) and B -> E give A -> E, which the schemas lose
// while the given B -> E is kept.
constexpr const char* kLostByBoth = "A,B,C,D\nB,E\n\nA->>B\nB->E\n";
// Only the multivalued dependency makes the split lossless.
constexpr const char* kOnlyMultivalued = "A,B\nA,C\n\nA->>B\n";

TEST(ImpliedDependencies, ClosureKeysAndPreservationAgree) {
  struct exercise {
    const char* input;
    name_list left;
    name_list closure;
    std::vector<name_list> keys;
    bool preserving;
    // The cover's lost members that no lost given one accounts for.
    std::vector<std::pair<name_list, name_list>> lost_implied;
  };
  const exercise exercises[] = {
      {kCoalescence, {"A"}, {"A", "D", "E"}, {{"A", "B", "C"}}, true, {}},
      {kLostByBoth,
       {"A"},
       {"A", "E"},
       {{"A", "B", "C", "D"}},
       false,
       {{{"A"}, {"E"}}}},
      {kOnlyMultivalued, {"A"}, {"A"}, {{"A", "B", "C"}}, true, {}},
  };
  for (const exercise& e : exercises) {
    const resolved_decomposition r = resolve(page_reading(e.input));
    work_budget budget(kUnlimitedWork);
    const std::optional<dependency_set> implied = implied_functional(r, budget);
    ASSERT_TRUE(implied.has_value()) << e.input;
    EXPECT_EQ(implied->closure(columns(r, e.left), budget),
              columns(r, e.closure))
        << e.input;
    const sheet s = analyse_sheet(page_reading(e.input));
    ASSERT_TRUE(s.implied.has_value());
    ASSERT_TRUE(s.whole.keys.has_value()) << e.input;
    EXPECT_EQ(*s.whole.keys, schemas_of(r, e.keys)) << e.input;
    EXPECT_EQ(s.preservation.preserving, std::optional<bool>(e.preserving))
        << e.input;
    for (const dependency_preservation& d : s.preservation.dependencies) {
      EXPECT_TRUE(d.lost.empty()) << e.input;
    }
    ASSERT_EQ(s.preservation.lost_implied.size(), e.lost_implied.size());
    for (std::size_t i = 0; i < e.lost_implied.size(); ++i) {
      EXPECT_EQ(s.preservation.lost_implied[i].left,
                columns(r, e.lost_implied[i].first));
      EXPECT_EQ(s.preservation.lost_implied[i].right,
                columns(r, e.lost_implied[i].second));
    }
  }
}

TEST(ImpliedDependencies, JudgeAndDesignsUnderBothKinds) {
  struct answer {
    const char* input;
    design_target target;
    std::vector<name_list> schemas;
    answer_defect defect;
  };
  const design_target third = design_target::third_normal_form;
  const design_target bcnf = design_target::bcnf;
  const answer answers[] = {
      {kCoalescence,
       third,
       {{"A", "D", "E"}, {"A", "B", "C"}},
       answer_defect::none},
      {kCoalescence,
       bcnf,
       {{"A", "D", "E"}, {"A", "B", "C"}},
       answer_defect::none},
      // A -> E breaks both forms on A,B,E, whose key is A,B.
      {kCoalescence,
       third,
       {{"A", "D"}, {"A", "B", "E"}, {"A", "B", "C"}},
       answer_defect::not_3nf},
      {kCoalescence,
       bcnf,
       {{"A", "D"}, {"A", "B", "E"}, {"A", "B", "C"}},
       answer_defect::not_bcnf},
      {kOnlyMultivalued, bcnf, {{"A", "B"}, {"A", "C"}}, answer_defect::none},
      {kOnlyMultivalued, third, {{"A", "B"}, {"B", "C"}}, answer_defect::lossy},
      {kLostByBoth,
       third,
       {{"A", "B", "C", "D"}, {"B", "E"}},
       answer_defect::not_preserving},
  };
  for (const answer& a : answers) {
    const resolved_decomposition r = resolve(page_reading(a.input));
    work_budget budget(kUnlimitedWork);
    const std::optional<judgement> j =
        judge_decomposition(a.target, r, schemas_of(r, a.schemas), budget);
    ASSERT_TRUE(j.has_value()) << a.input;
    EXPECT_EQ(j->defect, a.defect) << a.input;
  }
  // A -> D, A -> E is the cover; A -> D alone misses A -> E.
  const resolved_decomposition r = resolve(page_reading(kCoalescence));
  const auto cover =
      [&](const std::vector<std::pair<name_list, name_list>>& members) {
        dependency_set out(r.width());
        for (const auto& [left, right] : members) {
          out.add({columns(r, left), columns(r, right), out.size()});
        }
        work_budget budget(kUnlimitedWork);
        return judge_cover(r, out, budget)->defect;
      };
  EXPECT_EQ(cover({{{"A"}, {"D"}}, {{"A"}, {"E"}}}), answer_defect::none);
  EXPECT_EQ(cover({{{"A"}, {"D"}}}), answer_defect::not_equivalent);
  EXPECT_EQ(cover({{{"A"}, {"D"}}, {{"A", "B"}, {"E"}}}),
            answer_defect::not_equivalent);
  // The page's own designs are right by the judge.
  const sheet s = analyse_sheet(page_reading(kCoalescence));
  ASSERT_TRUE(s.design.third_normal_form && s.design.bcnf);
  EXPECT_EQ(s.design.third_normal_form->schemas,
            schemas_of(r, {{"A", "D", "E"}, {"A", "B", "C"}}));
  work_budget budget(kUnlimitedWork);
  EXPECT_EQ(
      judge_decomposition(third, r, s.design.third_normal_form->schemas, budget)
          ->defect,
      answer_defect::none);
  EXPECT_EQ(
      judge_decomposition(bcnf, r, s.design.bcnf->schemas, budget)->defect,
      answer_defect::none);
}

// Past the names the implied dependencies are enumerated for, every
// functional part is unknown alike, the judge's too; without "->>" the
// given ones answer at any width.
TEST(ImpliedDependencies, UnknownEverywhereAlike) {
  std::string names;
  for (char c = 'A'; c < 'A' + 14; ++c) {
    names += names.empty() ? "" : ",";
    names += c;
  }
  const std::string wide = names + "\n\nA->>B\nC->D\n";
  const sheet s = analyse_sheet(page_reading(wide));
  EXPECT_TRUE(s.multivalued);
  EXPECT_FALSE(s.implied.has_value());
  EXPECT_FALSE(s.whole.keys.has_value());
  EXPECT_FALSE(s.preservation.preserving.has_value());
  EXPECT_FALSE(s.design.cover || s.design.third_normal_form || s.design.bcnf);
  ASSERT_EQ(s.components.size(), 1u);
  EXPECT_FALSE(s.components[0].third.has_value());
  const resolved_decomposition r = resolve(page_reading(wide));
  work_budget budget(kUnlimitedWork);
  EXPECT_FALSE(judge_decomposition(design_target::bcnf, r, r.schemas, budget));
  EXPECT_FALSE(judge_cover(r, dependency_set(r.width()), budget));
  const sheet functional = analyse_sheet(page_reading(names + "\n\nC->D\n"));
  EXPECT_FALSE(functional.multivalued);
  EXPECT_TRUE(functional.whole.keys.has_value());
}

}  // namespace
