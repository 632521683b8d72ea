// The dependency basis, implication by it, 4NF with its witness and the
// 4NF decomposition.
#include "analysis/fourth_normal_form.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <random>
#include <vector>

#include "analysis/judge.h"
#include "analysis/multivalued.h"
#include "analysis_cases.h"
#include "resolved_decomposition.h"

namespace {

// The basis and the chase decide implication independently: they agree on
// random dependencies over five columns.
TEST(FourthNormalForm, BasisAgreesWithTheChase) {
  constexpr std::size_t width = 5;
  std::mt19937 random(38);
  std::uniform_int_distribution<std::uint32_t> side(0, (1u << width) - 1);
  std::uniform_int_distribution<int> count(0, 3);
  const auto set = [&](std::uint32_t bits) {
    attribute_set out(width);
    for (std::size_t c = 0; c < width; ++c) {
      if (bits >> c & 1u) out.insert(c);
    }
    return out;
  };
  for (int round = 0; round < 600; ++round) {
    mixed_dependencies d;
    std::size_t position = 0;
    for (int i = count(random); i > 0; --i) {
      d.fds.push_back({set(side(random)), set(side(random)), position++});
    }
    for (int i = count(random); i > 0; --i) {
      d.mvds.push_back({set(side(random)), set(side(random)), position++});
    }
    const attribute_set left = set(side(random));
    const attribute_set right = set(side(random));
    const bool multivalued = round % 2 == 1;
    work_budget budget(kUnlimitedWork);
    EXPECT_EQ(implies_by_basis(d, width, left, right, multivalued, budget),
              implies_by_chase(d, width, left, right, multivalued, budget))
        << "round " << round;
  }
}

// 4NF of a schema with its witness: a dependency that holds on it,
// projected, whose left side is not a superkey of it.
TEST(FourthNormalForm, FourthNormalFormWithWitness) {
  struct form {
    const char* input;
    name_list schema;
    bool holds;
    // The witness: left, right, multivalued.
    name_list left, right;
    bool multivalued;
  };
  const form cases[] = {
      {"C,T,B\n\nC->>T\n", {"C", "T", "B"}, false, {"C"}, {"T"}, true},
      {"C,T,B\n\nC->>T\n", {"C", "T"}, true, {}, {}, false},
      // Only when Y lies inside the schema would a careless projection
      // find A ->> B here: A ->> B C D projects to A ->> B C on ABC, which
      // is trivial there.
      {"A,B,C,D\n\nA->>B,C,D\n", {"A", "B", "C"}, true, {}, {}, false},
      // A test-bank answer keeps ABC after splitting by A ->> BC: the
      // functional D -> C makes A -> C (coalescence), and A is no key of
      // ABC.
      {"A,B,C,D\n\nA->>B,C\nD->C\n",
       {"A", "B", "C"},
       false,
       {"A"},
       {"C"},
       false},
      // "A+ is everything, so 4NF": but B ->> C and A -> C give B -> C.
      {"A,B,C,D\n\nA->B,C,D\nB->>C\n",
       {"A", "B", "C", "D"},
       false,
       {"B"},
       {"C"},
       false},
      // A superkey on the left only: 4NF (and BCNF).
      {"A,B,C\n\nA->>B,C\nA->B,C\n", {"A", "B", "C"}, true, {}, {}, false},
  };
  for (const form& c : cases) {
    const resolved_decomposition r = page_input(c.input);
    work_budget budget(kUnlimitedWork);
    const std::optional<fourth_normal_form> f = check_fourth_normal_form(
        given_mixed(r), r.width(), columns(r, c.schema), budget);
    ASSERT_TRUE(f.has_value()) << c.input;
    EXPECT_EQ(f->holds, c.holds) << c.input;
    if (c.holds) continue;
    EXPECT_EQ(names_of(f->left, r.attributes), c.left) << c.input;
    EXPECT_EQ(names_of(f->right, r.attributes), c.right) << c.input;
    EXPECT_EQ(f->multivalued, c.multivalued) << c.input;
  }
}

// The decomposition is in 4NF schema by schema and lossless under both
// kinds; and the judge agrees, on answers right and wrong.
TEST(FourthNormalForm, FourthNormalFormDecompositionAndJudge) {
  const char* inputs[] = {
      "C,T,B\n\nC->>T\n",
      "A,B,C,G,H,I\n\nA->>B\nB->>H,I\nC,G->>H\n",
      "A,B,C,D\n\nA->>B,C\nD->C\n",
      "A,B,C,D,E\n\nA->>B\nA,B->C\nD->>E\nC->D\n",
  };
  for (const char* text : inputs) {
    const resolved_decomposition r = page_input(text);
    const mixed_dependencies given = given_mixed(r);
    work_budget budget(kUnlimitedWork);
    const std::optional<fourth_nf_decomposition> d =
        decompose_fourth_normal_form(given, r.width(), budget);
    ASSERT_TRUE(d.has_value()) << text;
    EXPECT_GT(d->schemas.size(), 1u) << text;
    const std::optional<judgement> j =
        judge_fourth_normal_form(r, d->schemas, budget);
    ASSERT_TRUE(j.has_value());
    EXPECT_EQ(j->defect, answer_defect::none) << text;
  }
  struct answer {
    const char* input;
    std::vector<name_list> schemas;
    answer_defect defect;
  };
  const answer answers[] = {
      {"A,B,C,D\n\nA->>B,C\nD->C\n",
       {{"A", "B", "C"}, {"A", "D"}},
       answer_defect::not_4nf},
      {"C,T,B\n\nC->>T\n", {{"C", "T"}, {"T", "B"}}, answer_defect::lossy},
      {"C,T,B\n\nC->>T\n", {{"C", "T"}}, answer_defect::not_covering},
      {"C,T,B\n\nC->>T\n", {{"C", "T"}, {"C", "B"}}, answer_defect::none},
  };
  for (const answer& a : answers) {
    const resolved_decomposition r = page_input(a.input);
    std::vector<attribute_set> schemas;
    for (const name_list& s : a.schemas) schemas.push_back(columns(r, s));
    work_budget budget(kUnlimitedWork);
    const std::optional<judgement> j =
        judge_fourth_normal_form(r, schemas, budget);
    ASSERT_TRUE(j.has_value());
    EXPECT_EQ(j->defect, a.defect) << a.input;
  }
}

}  // namespace
