// The whole sheet on textbook exercises with their published answers, and
// how its budget is shared.
#include "analysis/sheet.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "analysis_cases.h"
#include "dependency_check.h"

namespace {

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
    EXPECT_EQ(keys_text(a.whole, a.input.attributes), c.keys);
    EXPECT_EQ(witness_text(a.whole.bcnf, a.input.attributes), c.bcnf);
    EXPECT_EQ(witness_text(a.whole.third, a.input.attributes), c.third);
    EXPECT_EQ(check_dependency_analysis(read_decomposition(c.input)), "");
  }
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
