#include "analysis/sheet.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "analysis/cover.h"
#include "analysis/dependency_set.h"
#include "dependency_check.h"

namespace {

std::vector<std::string> keys(const relation_analysis& r, const universe& u) {
  std::vector<std::string> out;
  if (!r.keys) return {"unknown"};
  for (const attribute_set& k : *r.keys) out.push_back(names_text(k, u));
  return out;
}

// "X->A" for a failed form, "" when it holds.
std::string witness(const std::optional<normal_form>& f, const universe& u) {
  if (!f) return "unknown";
  if (f->holds) return "";
  return names_text(f->witness_left, u) + "->" + u.names[f->witness_right];
}

// Lost pairs as "dependency:name", dependencies from 1.
std::vector<std::string> lost(const sheet& a) {
  std::vector<std::string> out;
  for (const dependency_preservation& p : a.preservation.dependencies) {
    for (const std::size_t c : p.lost.members()) {
      out.push_back(std::to_string(p.position + 1) + ":" +
                    a.input.attributes.names[c]);
    }
  }
  return out;
}

using strings = std::vector<std::string>;

// Textbook exercises with their published answers.
struct sheet_case {
  const char* title;
  const char* input;
  strings lost;
  strings keys;
  const char* bcnf;   // the universe's witness, "" when in BCNF
  const char* third;  // the same for 3NF
};

TEST(Sheet, TextbookExercises) {
  const sheet_case cases[] = {
      // Street, city, zip: lossless but the dependency street,city -> zip
      // fits in no component and is lost; both keys; 3NF but not BCNF.
      {"street city zip",
       "Street,Zip\nCity,Zip\n\nStreet,City->Zip\nZip->City\n",
       {"1:Zip"},
       {"Street,Zip", "Street,City"},
       "Zip->City",
       ""},
      // A cycle: D -> A fits in no component, yet it is preserved.
      {"cycle",
       "A,B\nB,C\nC,D\n\nA->B\nB->C\nC->D\nD->A\n",
       {},
       {"A", "B", "C", "D"},
       "",
       ""},
      // Four keys; B -> D and CD -> E are lost.
      {"four keys",
       "A,B,C\nA,D,E\n\nA->B,C\nC,D->E\nB->D\nE->A\n",
       {"2:E", "3:D"},
       {"A", "E", "B,C", "C,D"},
       "B->D",
       ""},
      // Three keys, all names prime: 3NF, and C -> D breaks BCNF.
      {"three keys",
       "A,B,C\nC,D\n\nA,B->C\nC->D\nD->A\n",
       {"3:A"},
       {"A,B", "B,C", "B,D"},
       "C->D",
       ""},
      // A transitive dependency: B -> C breaks both forms.
      {"transitive",
       "A,C\nB,C\n\nA->B\nB->C\n",
       {"1:B"},
       {"A"},
       "B->C",
       "B->C"},
      // One key of two names; a partial dependency.
      {"partial", "A,B\nB,C,D\n\nB->C\nB->D\n", {}, {"A,B"}, "B->C", "B->C"},
      // No dependencies: the whole universe is the key.
      {"no dependencies", "A,B\nC\n\n", {}, {"A,B,C"}, "", ""},
  };
  for (const sheet_case& c : cases) {
    SCOPED_TRACE(c.title);
    const sheet a = analyse_sheet(read_decomposition(c.input));
    EXPECT_EQ(lost(a), c.lost);
    EXPECT_EQ(a.preservation.preserving, c.lost.empty());
    EXPECT_EQ(keys(a.whole, a.input.attributes), c.keys);
    EXPECT_EQ(witness(a.whole.bcnf, a.input.attributes), c.bcnf);
    EXPECT_EQ(witness(a.whole.third, a.input.attributes), c.third);
    EXPECT_EQ(check_dependency_analysis(read_decomposition(c.input)), "");
  }
}

TEST(Sheet, SchemasUnderTheirProjections) {
  // A -> C follows by transitivity and stands in the first schema.
  const sheet a = analyse_sheet(read_decomposition("A,C\nB,C\n\nA->B\nB->C\n"));
  const universe& u = a.input.attributes;
  ASSERT_EQ(a.components.size(), 2u);
  const relation_analysis& ac = a.components[0];
  ASSERT_TRUE(ac.cover.has_value());
  ASSERT_EQ(ac.cover->size(), 1u);
  EXPECT_EQ(names_text((*ac.cover)[0].left, u) + "->" +
                names_text((*ac.cover)[0].right, u),
            "A->C");
  EXPECT_EQ(keys(ac, u), strings{"A"});
  EXPECT_EQ(witness(ac.bcnf, u), "");

  // Zip -> City in (City, Zip); street, zip with nothing but the trivial.
  const sheet s = analyse_sheet(read_decomposition(
      "Street,Zip\nCity,Zip\n\nStreet,City->Zip\nZip->City\n"));
  const universe& su = s.input.attributes;
  EXPECT_EQ(keys(s.components[0], su), strings{"Street,Zip"});
  EXPECT_TRUE(s.components[0].cover->empty());
  EXPECT_EQ(keys(s.components[1], su), strings{"Zip"});
  EXPECT_EQ(witness(s.components[1].bcnf, su), "");
  EXPECT_EQ(witness(s.components[1].third, su), "");
}

TEST(Sheet, ClosureRecordsWhichDependencyAddedWhat) {
  const resolved_decomposition d =
      resolve(read_decomposition("A,B,C,D\n\nA->B\nB->C\nD->A\n"));
  const universe& u = d.attributes;
  const dependency_set deps = given_fds(d);
  std::vector<dependency_set::closure_step> steps;
  dependency_set::closure_options options;
  options.steps = &steps;
  work_budget budget(kUnlimitedWork);
  const attribute_set x = deps.closure(columns_of({"A"}, u), budget, options);
  EXPECT_EQ(names_text(x, u), "A,B,C");
  ASSERT_EQ(steps.size(), 2u);
  EXPECT_EQ(deps[steps[0].member].position, 0u);
  EXPECT_EQ(names_text(steps[0].added, u), "B");
  EXPECT_EQ(deps[steps[1].member].position, 1u);
  EXPECT_EQ(names_text(steps[1].added, u), "C");
  EXPECT_GT(budget.spent(), 0u);
}

// A,B -> C and A -> C follow from A -> B and B -> C; of A,C -> D and
// B,C -> D, with A and B equivalent, one is enough.
TEST(Sheet, MinimalCoverOfTheWholeRelation) {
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

// The chase never applies a dependency whose left side names an attribute
// outside the schemas, and drops right-side names outside them.
TEST(Sheet, NamesOutsideTheSchemasAsTheChaseReadsThem) {
  const sheet a =
      analyse_sheet(read_decomposition("A,B\nB,C\n\nX->A\nB->Q,C\n"));
  ASSERT_EQ(a.preservation.dependencies.size(), 2u);
  EXPECT_FALSE(a.preservation.dependencies[0].applicable);
  EXPECT_TRUE(a.preservation.dependencies[1].applicable);
  EXPECT_EQ(a.preservation.preserving, true);
  EXPECT_EQ(keys(a.whole, a.input.attributes), strings{"A,B"});
}

TEST(Sheet, LostDependencyRecordsItsRoundsAndReach) {
  const sheet a = analyse_sheet(read_decomposition("A,C\nB,C\n\nA->B\nB->C\n"));
  const dependency_preservation& p = a.preservation.dependencies[0];
  EXPECT_EQ(names_text(p.reached, a.input.attributes), "A,C");
  ASSERT_EQ(p.rounds.size(), 1u);
  EXPECT_EQ(p.rounds[0].round, 1u);
  EXPECT_EQ(p.rounds[0].schema, 0u);
  EXPECT_EQ(names_text(p.rounds[0].added, a.input.attributes), "C");
}

TEST(Sheet, BeyondTheBudgetKeysAndFormsAreUnknown) {
  // 27 names in one schema: too many subsets to project.
  std::string wide;
  for (char c = 'a'; c <= 'z'; ++c) wide += std::string(1, c) + ",";
  wide += "zz\n\na->b\n";
  const sheet a = analyse_sheet(read_decomposition(wide));
  EXPECT_FALSE(a.components[0].keys.has_value());
  EXPECT_FALSE(a.components[0].bcnf.has_value());
  EXPECT_TRUE(a.whole.keys.has_value());
  EXPECT_TRUE(a.preservation.preserving.has_value());
  EXPECT_LE(a.work, a.budget);

  const sheet tight = analyse_sheet(
      read_decomposition("A,B,C,D\n\nA->B\nB->C\nC->D\nD->A\n"), 3);
  EXPECT_FALSE(tight.whole.keys.has_value());
  EXPECT_FALSE(tight.whole.third.has_value());
  EXPECT_FALSE(tight.components[0].keys.has_value());
  EXPECT_FALSE(tight.preservation.preserving.has_value());
}

TEST(Sheet, BinaryTestForTwoSchemas) {
  const sheet a = analyse_sheet(read_decomposition("A,B\nB,C\n\nB->C\n"));
  ASSERT_TRUE(a.binary.has_value());
  EXPECT_EQ(names_text(a.binary->common, a.input.attributes), "B");
  EXPECT_FALSE(a.binary->determines_first);
  EXPECT_TRUE(a.binary->determines_second);
  EXPECT_FALSE(
      analyse_sheet(read_decomposition("A\nB\nC\n\n")).binary.has_value());
}

}  // namespace
