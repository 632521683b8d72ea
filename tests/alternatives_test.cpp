// Instances that show a "no" and the alternatives to an answer: two-row
// counterexamples, the chase's rows under both kinds, a relation for a
// lost dependency, the Armstrong relation, every minimal cover, the BCNF
// decompositions of other split orders, F+ and F == G; on textbook cases,
// then against brute force on kept and random inputs.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <optional>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "alternatives_check.h"
#include "analysis/alternatives_sheet.h"
#include "analysis/armstrong_relation.h"
#include "analysis/bcnf_alternatives.h"
#include "analysis/counterexample_rows.h"
#include "analysis/cover.h"
#include "analysis/equivalence.h"
#include "analysis/minimal_covers.h"
#include "analysis/readable_closure.h"
#include "analysis/sheet.h"
#include "dependency_check.h"
#include "reader.h"
#include "resolved_decomposition.h"

namespace {

using strings = std::vector<std::string>;
using rows_t = std::vector<tableau_row>;

resolved_decomposition resolved(const std::string& text) {
  return resolve(read_decomposition(text));
}

attribute_set set(const resolved_decomposition& d, const name_list& n) {
  return columns_of(n, d.attributes);
}

strings listed(const std::vector<fd>& fds, const universe& u) {
  strings out;
  for (const fd& f : fds) out.push_back(fd_text(f, u));
  return out;
}

strings listed(const std::vector<attribute_set>& schemas, const universe& u) {
  strings out;
  for (const attribute_set& s : schemas) out.push_back(names_text(s, u));
  return out;
}

TEST(Instances, TwoRowsAgreeExactlyOnTheClosure) {
  const resolved_decomposition d = resolved("A,B,C,D\n\nA->B\nB->C\n");
  work_budget budget(kUnlimitedWork);
  const refutation no = refute_functional(given_fds(d), set(d, {"B"}),
                                          set(d, {"A", "C"}), budget);
  EXPECT_FALSE(no.follows);
  // B+ = B,C: the rows agree there and nowhere else.
  EXPECT_EQ(no.rows, (rows_t{{0, 0, 0, 0}, {1, 0, 0, 1}}));
  EXPECT_TRUE(
      refute_functional(given_fds(d), set(d, {"A"}), set(d, {"C"}), budget)
          .follows);
}

TEST(Instances, ChaseRowsUnderBothKinds) {
  const resolved_decomposition d =
      resolve(read_multivalued_arrows(read_decomposition("A,B,C\n\nA->>B\n")));
  const mixed_dependencies given = given_mixed(d);
  work_budget budget(kUnlimitedWork);
  // A ->> B makes the two rows four; A -> B does not follow.
  const std::optional<refutation> fd_rows = refute_by_chase(
      given, d.width(), set(d, {"A"}), set(d, {"B"}), false, budget);
  ASSERT_TRUE(fd_rows.has_value());
  EXPECT_FALSE(fd_rows->follows);
  EXPECT_EQ(fd_rows->rows,
            (rows_t{{0, 0, 0}, {0, 1, 1}, {0, 0, 1}, {0, 1, 0}}));
  // A ->> C follows by complementation; B ->> A does not.
  const std::optional<refutation> complement = refute_by_chase(
      given, d.width(), set(d, {"A"}), set(d, {"C"}), true, budget);
  ASSERT_TRUE(complement.has_value());
  EXPECT_TRUE(complement->follows);
  const std::optional<refutation> reverse = refute_by_chase(
      given, d.width(), set(d, {"B"}), set(d, {"A"}), true, budget);
  ASSERT_TRUE(reverse.has_value());
  EXPECT_FALSE(reverse->follows);
  EXPECT_FALSE(
      rows_satisfy_multivalued(reverse->rows, set(d, {"B"}), set(d, {"A"})));
  work_budget none(0);
  EXPECT_FALSE(refute_by_chase(given, d.width(), set(d, {"A"}), set(d, {"B"}),
                               false, none)
                   .has_value());
}

// A,B -> C is lost in A,C and B,C: the two rows agree on A and B only,
// each projection keeps C -> B, and the join still holds both rows.
TEST(Instances, LostDependencyAndItsJoin) {
  const resolved_decomposition d = resolved("A,C\nB,C\n\nA,B->C\nC->B\n");
  const dependency_set given = given_fds(d);
  const alternatives_sheet alt = analyse_alternatives(
      given, given, given.all(), {}, d.schemas, kUnlimitedWork);
  ASSERT_EQ(alt.lost.size(), 1u);
  EXPECT_TRUE(alt.lost_complete);
  EXPECT_EQ(alt.lost[0].position, 0u);
  EXPECT_EQ(d.attributes.names[alt.lost[0].right], "C");
  const lost_instance& i = alt.lost[0].instance;
  // The universe's columns are A, C, B, in the order the schemas name them.
  EXPECT_EQ(i.rows, (rows_t{{0, 0, 0}, {0, 1, 0}}));
  EXPECT_EQ(i.projections,
            (std::vector<rows_t>{{{0, 0}, {0, 1}}, {{0, 0}, {1, 0}}}));
  ASSERT_TRUE(i.join.has_value());
  EXPECT_EQ(*i.join, (rows_t{{0, 0, 0}, {0, 1, 0}}));
}

TEST(Instances, ArmstrongRelation) {
  const resolved_decomposition d = resolved("A,B,C\n\nA->B\n");
  work_budget budget(kUnlimitedWork);
  const auto rows = armstrong_relation(given_fds(d), budget);
  ASSERT_TRUE(rows.has_value());
  // The closed sets other than A,B,C are {}, B, C, A,B and B,C; {} and B
  // are meets of the others.
  EXPECT_EQ(rows->size(), 4u);
  EXPECT_EQ(check_alternatives(read_decomposition("A,B,C\n\nA->B\n")), "");
  const resolved_decomposition nine = resolved("A,B,C,D,E,F,G,H,I\n\nA->B\n");
  EXPECT_FALSE(armstrong_relation(given_fds(nine), budget).has_value());
}

TEST(Alternatives, EveryMinimalCover) {
  const struct {
    const char* input;
    std::size_t covers;
  } cases[] = {
      // Three equivalent names: two cycles and three stars.
      {"A,B,C\n\nA->B,C\nB->A,C\nC->A,B\n", 5},
      // A and B equivalent, either of them gives C.
      {"A,B,C\n\nA->B\nB->A\nA->C\nB->C\n", 2},
      {"A,B,C\n\nA->B\nB->C\n", 1},
      {"A,B\n\n", 1},
  };
  for (const auto& c : cases) {
    const resolved_decomposition d = resolved(c.input);
    work_budget budget(kUnlimitedWork);
    const dependency_set given = given_fds(d);
    const std::optional<stepped_cover> shown =
        minimal_cover_with_steps(given, budget);
    ASSERT_TRUE(shown.has_value());
    const auto readable = left_reduced_closure(given, 1000, budget);
    const cover_alternatives all = all_minimal_covers(
        readable, d.width(), shown->minimal.all(), 1000, budget);
    EXPECT_TRUE(all.complete) << c.input;
    EXPECT_EQ(all.covers.size(), c.covers) << c.input;
    EXPECT_EQ(check_alternatives(read_decomposition(c.input)), "") << c.input;
    // Cut at one: the shown cover alone, and not complete when others exist.
    const cover_alternatives one = all_minimal_covers(
        readable, d.width(), shown->minimal.all(), 1, budget);
    EXPECT_EQ(one.covers.size(), 1u);
    EXPECT_EQ(one.complete, c.covers == 1) << c.input;
  }
}

// A -> B and C -> B: splitting on A keeps A,B; splitting on C keeps B,C.
TEST(Alternatives, BcnfBySplitOrder) {
  const resolved_decomposition d = resolved("A,B,C\n\nA->B\nC->B\n");
  work_budget budget(kUnlimitedWork);
  const bcnf_alternatives all =
      all_bcnf_decompositions(given_fds(d), {}, 100, budget);
  EXPECT_TRUE(all.complete);
  std::vector<strings> found;
  for (const auto& schemas : all.decompositions) {
    found.push_back(listed(schemas, d.attributes));
  }
  EXPECT_EQ(found, (std::vector<strings>{{"A,B", "A,C"}, {"A,C", "B,C"}}));
  work_budget none(0);
  EXPECT_FALSE(all_bcnf_decompositions(given_fds(d), {}, 100, none).complete);
}

TEST(Alternatives, ReadableClosureCutAtACount) {
  const resolved_decomposition d = resolved("A,B,C\n\nA->B\nB->C\n");
  work_budget budget(kUnlimitedWork);
  const auto all = left_reduced_closure(given_fds(d), 500, budget);
  ASSERT_TRUE(all.has_value());
  EXPECT_EQ(listed(all->dependencies, d.attributes),
            (strings{"A->B", "A->C", "B->C"}));
  EXPECT_TRUE(all->complete());
  const auto cut = left_reduced_closure(given_fds(d), 2, budget);
  ASSERT_TRUE(cut.has_value());
  EXPECT_EQ(cut->dependencies.size(), 2u);
  EXPECT_EQ(cut->total, 3u);
  EXPECT_FALSE(cut->complete());
}

TEST(Alternatives, EquivalenceWithWitnessesEachWay) {
  const resolved_decomposition d = resolved("A,B,C\n\nA->B\nB->C\n");
  const resolved_decomposition typed_input =
      resolved("A,B,C\n\nA->B\nA->C\nC->A\n");
  work_budget budget(kUnlimitedWork);
  const std::optional<equivalence> e =
      compare_dependency_sets(given_fds(d), given_fds(typed_input), budget);
  ASSERT_TRUE(e.has_value());
  ASSERT_EQ(e->witnesses.size(), 2u);
  EXPECT_TRUE(e->witnesses[0].from_given);
  EXPECT_EQ(fd_text(e->witnesses[0].dependency, d.attributes), "B->C");
  // Under the typed set B+ = B.
  EXPECT_EQ(e->witnesses[0].rows, (rows_t{{0, 0, 0}, {1, 0, 1}}));
  EXPECT_FALSE(e->witnesses[1].from_given);
  EXPECT_EQ(fd_text(e->witnesses[1].dependency, d.attributes), "C->A");
}

// A ->> B and C -> B imply A -> B (coalescence), which the functional
// dependencies alone do not: the alternatives of a sheet work under what
// both kinds imply, as every other functional answer does, and an input
// with "->>" has no Armstrong relation.
TEST(Alternatives, UnderWhatBothKindsImply) {
  const sheet s = analyse_sheet(
      read_multivalued_arrows(read_decomposition("A,B,C\n\nA->>B\nC->B\n")));
  const alternatives_sheet alt = alternatives_of_sheet(s);
  ASSERT_TRUE(alt.readable.has_value());
  EXPECT_EQ(listed(alt.readable->dependencies, s.input.attributes),
            (strings{"A->B", "C->B"}));
  EXPECT_FALSE(alt.armstrong.has_value());
  ASSERT_TRUE(alt.covers.complete);
  for (const std::vector<fd>& cover : alt.covers.covers) {
    EXPECT_EQ(listed(cover, s.input.attributes), (strings{"A->B", "C->B"}));
  }
  // Split into A,C and B,C it loses A -> B, which no given dependency
  // accounts for: that loss has its instance too.
  const sheet split = analyse_sheet(
      read_multivalued_arrows(read_decomposition("A,C\nB,C\n\nA->>B\nC->B\n")));
  const alternatives_sheet lost = alternatives_of_sheet(split);
  ASSERT_EQ(lost.lost.size(), 1u);
  const attribute_set a = set(split.input, {"A"});
  const attribute_set b = set(split.input, {"B"});
  EXPECT_EQ(lost.lost[0].left, a);
  EXPECT_TRUE(b.contains(lost.lost[0].right));
  EXPECT_FALSE(rows_satisfy_functional(lost.lost[0].instance.rows, a, b));
}

// The page's budget lists every minimal cover of 6 names or fewer, or
// kMaxCovers of them: on dense random inputs, where the search has the most
// to walk.
TEST(Alternatives, BudgetHoldsEveryCoverOfSixNames) {
  std::mt19937 random(51);
  const auto name = [&] { return std::string(1, 'A' + random() % 6); };
  for (int round = 0; round < 300; ++round) {
    std::string text = "A,B,C,D,E,F\n\n";
    for (int i = 3 + static_cast<int>(random() % 14); i > 0; --i) {
      text += name() + (random() % 2 ? "," + name() : "") + "->" + name() +
              (random() % 2 ? "," + name() : "") + "\n";
    }
    const alternatives_sheet alt =
        alternatives_of_sheet(analyse_sheet(read_decomposition(text)));
    EXPECT_TRUE(alt.covers.complete || alt.covers.covers.size() == kMaxCovers)
        << text;
  }
}

namespace fs = std::filesystem;

std::string file_text(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

TEST(Alternatives, AgreeWithBruteForce) {
  std::vector<std::string> inputs;
  for (const auto& entry : fs::directory_iterator(FELBONTO_EXAMPLES_DIR)) {
    if (entry.path().extension() == ".txt")
      inputs.push_back(file_text(entry.path()));
  }
  std::mt19937 random(50);
  for (int round = 0; round < 60; ++round) {
    const auto names = [&] {
      std::string out;
      const unsigned set = 1 + random() % 63;
      for (int c = 0; c < 6; ++c) {
        if (!(set >> c & 1u)) continue;
        if (!out.empty()) out += ',';
        out += static_cast<char>('A' + c);
      }
      return out;
    };
    std::string text = names() + "\n" + names() + "\n\n";
    for (int i = 1 + static_cast<int>(random() % 5); i > 0; --i) {
      text += names() + (random() % 4 == 0 ? "->>" : "->") + names() + "\n";
    }
    inputs.push_back(text);
  }
  for (const std::string& text : inputs) {
    EXPECT_EQ(check_alternatives(read_decomposition(text)), "") << text;
  }
}

}  // namespace
