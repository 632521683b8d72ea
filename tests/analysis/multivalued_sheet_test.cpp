// The page's part for an input with "->>": the reading, the keys under
// both kinds, where the page's chase stops, and the whole analysis
// against the chase.
#include "analysis/multivalued_sheet.h"

#include <gtest/gtest.h>

#include <optional>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "analysis/dependency_set.h"
#include "analysis/fourth_normal_form.h"
#include "analysis/judge.h"
#include "analysis/multivalued.h"
#include "analysis/sheet.h"
#include "analysis_cases.h"
#include "input_source.h"
#include "multivalued_check.h"
#include "reader.h"
#include "resolved_decomposition.h"
#include "run_observer.h"

namespace {

TEST(MultivaluedSheet, ReaderTakesTheDoubleArrowOnlyWhenAsked) {
  std::istringstream in("A,B,C\n\nA->>B,C\nA->B\n");
  input_source source(in);
  std::ostream nowhere(nullptr);
  run_observer nobody;
  const decomposition as_read =
      read_input(source, nowhere, line_ends::join_crlf, nobody);
  EXPECT_EQ(as_read.dependencies[0].right, (name_list{">B", "C"}));
  EXPECT_TRUE(has_multivalued_arrows(as_read));
  const decomposition page = read_multivalued_arrows(as_read);
  EXPECT_EQ(page.dependencies[0].kind, dependency_kind::multivalued);
  EXPECT_EQ(page.dependencies[0].right, (name_list{"B", "C"}));
  EXPECT_EQ(page.dependencies[1].kind, dependency_kind::functional);
  EXPECT_FALSE(has_multivalued_arrows(page));
  // The given functional dependencies leave a multivalued one out.
  EXPECT_EQ(given_fds(resolve(page)).size(), 1u);
}

// Keys under both kinds: A ->> B with C -> B and B -> C gives A -> B and
// A -> C by coalescence, so A alone is the key, which the functional
// dependencies alone do not say.
TEST(MultivaluedSheet, KeysFollowFromBothKinds) {
  const char* text = "A,B,C\nA,B\n\nA->>B\nC->B\nB->C\n";
  const resolved_decomposition r = page_input(text);
  const sheet m = analyse_sheet(page_reading(text));
  ASSERT_TRUE(m.whole.keys.has_value());
  EXPECT_EQ(*m.whole.keys, std::vector<attribute_set>{columns(r, {"A"})});
  ASSERT_EQ(m.components.size(), 2u);
  EXPECT_EQ(*m.components[1].keys,
            std::vector<attribute_set>{columns(r, {"A"})});
  // Past the names the consequences are enumerated for, they are unknown.
  mixed_dependencies wide;
  work_budget budget(kUnlimitedWork);
  EXPECT_FALSE(functional_consequences(wide, kMaxConsequenceNames + 1, budget));
}

// A key with eight more names, a schema of the key and each, and key ->>
// each: the chase's fixpoint would hold 8^8 rows, past any budget, but the
// rows' a's show the join lossless, and the page's 4NF decomposition of
// the universe is exactly that star.
TEST(MultivaluedSheet, AStarTooLargeToChaseIsStillLossless) {
  std::string schemas;
  std::string deps;
  for (char c = 'B'; c <= 'I'; ++c) {
    schemas += std::string("A,") + c + "\n";
    deps += std::string("A->>") + c + "\n";
  }
  const decomposition d = page_reading(schemas + "\n" + deps);
  const multivalued_sheet m = analyse_multivalued(d);
  EXPECT_FALSE(m.chase.has_value());
  EXPECT_TRUE(m.proven_lossless);
  ASSERT_TRUE(m.decomposition.has_value());
  EXPECT_EQ(m.decomposition->schemas.size(), 8u);
  const resolved_decomposition r = resolve(d);
  work_budget budget(kSheetBudget / 4);
  const std::optional<judgement> j =
      judge_fourth_normal_form(r, m.decomposition->schemas, budget);
  ASSERT_TRUE(j.has_value());
  EXPECT_EQ(j->defect, answer_defect::none);
}

// The basis, the 4NF witnesses and the decomposition against the chase,
// as the fuzzer checks them, on textbook inputs and random ones.
TEST(MultivaluedSheet, AnalysisAgreesWithTheChase) {
  std::vector<std::string> inputs = {
      "C,T,B\n\nC->>T\n",           "A,B,C,G,H,I\n\nA->>B\nB->>H,I\nC,G->>H\n",
      "A,B,C,D\n\nA->>B,C\nD->C\n", "A,B\nB,C\nC,D\n\nB->>A\nC->D\n",
      "A,B\nC,D\n\nA->>B\n",
  };
  std::mt19937 random(4);
  std::uniform_int_distribution<int> bits(1, 31);
  std::uniform_int_distribution<int> count(1, 4);
  for (int round = 0; round < 40; ++round) {
    const auto names = [&] {
      std::string out;
      const int set = bits(random);
      for (int c = 0; c < 5; ++c) {
        if (!(set >> c & 1)) continue;
        if (!out.empty()) out += ',';
        out += static_cast<char>('A' + c);
      }
      return out;
    };
    // Two or three schemas of random names: the universe is what they hold.
    std::string text = names() + "\n" + names() + "\n";
    if (round % 2 == 0) text += names() + "\n";
    text += "\n";
    for (int i = count(random); i > 0; --i) {
      text += names() + (bits(random) % 2 ? "->>" : "->") + names() + "\n";
    }
    inputs.push_back(text);
  }
  for (const std::string& text : inputs) {
    EXPECT_EQ(check_multivalued_analysis(page_reading(text)), "") << text;
  }
}

// The page's chase ends with the step that builds the first all-a row, and
// of the rows added before it, only the two that build it are its
// derivation; a lossy chase stays whole.
TEST(MultivaluedSheet, ThePageStopsAtTheFirstAllARow) {
  const multivalued_sheet m =
      analyse_multivalued(page_reading("A,B\nA,C\nA,D\n\nA->>B\nA->>C\n"));
  ASSERT_TRUE(m.chase.has_value());
  ASSERT_TRUE(m.chase->lossless);
  EXPECT_EQ(m.chase->steps.size(), m.chase->first_all_a);
  EXPECT_EQ(m.chase->rows.size(), m.chase->all_a_row);
  EXPECT_EQ(m.chase->rows.back(), tableau_row(4, 0));
  ASSERT_EQ(m.derivation.size(), 2u);
  EXPECT_EQ(m.derivation.back(), m.chase->first_all_a);
  // Replaying only the derivation, rows keeping their numbers, builds it.
  std::vector<std::optional<tableau_row>> rows(m.chase->rows.size());
  for (std::size_t r = 0; r < m.chase->start.size(); ++r) {
    rows[r] = m.chase->start[r];
  }
  for (const std::size_t i : m.derivation) {
    const mixed_step& s = m.chase->steps[i - 1];
    ASSERT_TRUE(s.added);
    ASSERT_TRUE(rows[s.row1 - 1] && rows[s.row2 - 1]);
    rows[s.row - 1] = s.values;
  }
  EXPECT_EQ(rows[m.chase->all_a_row - 1], tableau_row(4, 0));
  const multivalued_sheet lossy =
      analyse_multivalued(page_reading("A,B\nB,C\n\nA->>B\n"));
  ASSERT_TRUE(lossy.chase.has_value());
  EXPECT_FALSE(lossy.chase->lossless);
  EXPECT_TRUE(lossy.derivation.empty());
}

}  // namespace
