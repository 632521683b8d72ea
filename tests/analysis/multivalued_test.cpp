// The chase under functional and multivalued dependencies, against brute
// force: with two starting rows every column of the chased tableau holds at
// most two symbols, so a relation over {0, 1} refutes whatever does not
// follow, and every relation over {0, 1} can be tried for three columns.
#include "analysis/multivalued.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include "analysis/dependency_set.h"
#include "analysis/fourth_normal_form.h"
#include "analysis/multivalued_sheet.h"
#include "analysis_cases.h"
#include "dependency_check.h"
#include "in_memory_run.h"
#include "multivalued_check.h"
#include "page_documents.h"
#include "page_requests.h"
#include "resolved_decomposition.h"
#include "run_log.h"

namespace {

constexpr std::size_t kWidth = 3;

constexpr std::size_t kTuples = 1u << kWidth;

attribute_set set_of(std::uint32_t bits) {
  attribute_set out(kWidth);
  for (std::size_t c = 0; c < kWidth; ++c) {
    if (bits >> c & 1u) out.insert(c);
  }
  return out;
}

// Tuple t's value in column c: bit c of t.
bool agree(std::uint32_t t, std::uint32_t u, const attribute_set& on) {
  for (const std::size_t c : on.members()) {
    if ((t >> c & 1u) != (u >> c & 1u)) return false;
  }
  return true;
}

// A relation: bit t of `r` says tuple t is in it.
bool holds_fd(std::uint32_t r, const fd& f) {
  for (std::uint32_t t = 0; t < kTuples; ++t) {
    for (std::uint32_t u = 0; u < kTuples; ++u) {
      if ((r >> t & 1u) && (r >> u & 1u) && agree(t, u, f.left) &&
          !agree(t, u, f.right)) {
        return false;
      }
    }
  }
  return true;
}

bool holds_mvd(std::uint32_t r, const mvd& m) {
  const attribute_set first = m.left | m.right;
  for (std::uint32_t t = 0; t < kTuples; ++t) {
    for (std::uint32_t u = 0; u < kTuples; ++u) {
      if (!(r >> t & 1u) || !(r >> u & 1u) || !agree(t, u, m.left)) continue;
      std::uint32_t made = 0;
      for (std::size_t c = 0; c < kWidth; ++c) {
        made |= ((first.contains(c) ? t : u) >> c & 1u) << c;
      }
      if (!(r >> made & 1u)) return false;
    }
  }
  return true;
}

using deps = mixed_dependencies;

bool satisfies(std::uint32_t r, const deps& d) {
  for (const fd& f : d.fds) {
    if (!holds_fd(r, f)) return false;
  }
  for (const mvd& m : d.mvds) {
    if (!holds_mvd(r, m)) return false;
  }
  return true;
}

// Every relation over {0, 1} that satisfies `d` satisfies the target.
bool implied_by_brute_force(const deps& d, const attribute_set& left,
                            const attribute_set& right, bool multivalued) {
  for (std::uint32_t r = 0; r < (1u << kTuples); ++r) {
    if (!satisfies(r, d)) continue;
    const bool holds = multivalued ? holds_mvd(r, {left, right, 0})
                                   : holds_fd(r, {left, right, 0});
    if (!holds) return false;
  }
  return true;
}

deps random_deps(std::mt19937& random) {
  deps d;
  std::uniform_int_distribution<std::uint32_t> side(0, kTuples - 1);
  std::uniform_int_distribution<int> count(0, 2);
  for (int i = count(random); i > 0; --i) {
    d.fds.push_back({set_of(side(random)), set_of(side(random)), 0});
  }
  for (int i = count(random); i > 0; --i) {
    d.mvds.push_back({set_of(side(random)), set_of(side(random)), 0});
  }
  return d;
}

TEST(Multivalued, ImplicationAgreesWithEveryRelationOverTwoValues) {
  std::mt19937 random(20261215);
  std::uniform_int_distribution<std::uint32_t> side(0, kTuples - 1);
  int implied = 0;
  for (int round = 0; round < 400; ++round) {
    const deps d = random_deps(random);
    const attribute_set left = set_of(side(random));
    const attribute_set right = set_of(side(random));
    const bool multivalued = round % 2 == 0;
    work_budget budget(kUnlimitedWork);
    const std::optional<bool> chased =
        implies_by_chase(d, kWidth, left, right, multivalued, budget);
    ASSERT_TRUE(chased.has_value());
    EXPECT_EQ(*chased, implied_by_brute_force(d, left, right, multivalued))
        << "round " << round;
    implied += *chased;
  }
  // Both answers are exercised.
  EXPECT_GT(implied, 40);
  EXPECT_LT(implied, 360);
}

// Two schemas that cover the relation: lossless exactly when every
// relation over {0, 1} that satisfies the dependencies is the join of its
// projections.
TEST(Multivalued, TwoSchemasAreLosslessExactlyWhenEveryRelationJoinsBack) {
  std::mt19937 random(7);
  std::uniform_int_distribution<std::uint32_t> side(1, kTuples - 1);
  for (int round = 0; round < 200; ++round) {
    const deps d = random_deps(random);
    const std::uint32_t one = side(random);
    const std::uint32_t two = ((kTuples - 1) & ~one) | side(random);
    const attribute_set first = set_of(one);
    const attribute_set second = set_of(two);
    bool joins = true;
    for (std::uint32_t r = 0; r < (1u << kTuples) && joins; ++r) {
      if (!satisfies(r, d)) continue;
      // The join adds t[first] with u[second] where they agree on both.
      joins = holds_mvd(r, {first & second, first, 0});
    }
    work_budget budget(kUnlimitedWork);
    const std::optional<mixed_chase> chased =
        chase_decomposition({first, second}, d, kWidth, budget);
    ASSERT_TRUE(chased.has_value());
    EXPECT_EQ(chased->lossless, joins) << "round " << round;
  }
}

// Lossless join and implication with published answers: complementation,
// coalescence, and a decomposition that only a multivalued dependency
// makes lossless.
TEST(Multivalued, TextbookImplicationAndLosslessJoin) {
  struct implication {
    const char* input;
    name_list left, right;
    bool multivalued, holds;
  };
  const implication cases[] = {
      // Course ->> Teacher gives Course ->> Book, its complement ...
      {"C,T,B\n\nC->>T\n", {"C"}, {"B"}, true, true},
      // ... but not Course -> Teacher.
      {"C,T,B\n\nC->>T\n", {"C"}, {"T"}, false, false},
      // Coalescence: A ->> B and C -> B, C outside B, give A -> B.
      {"A,B,C\n\nA->>B\nC->B\n", {"A"}, {"B"}, false, true},
      // Every functional dependency is a multivalued one.
      {"A,B,C\n\nA->B\n", {"A"}, {"B"}, true, true},
      // Transitivity: A ->> B, B ->> HI give A ->> HI - B.
      {"A,B,C,G,H,I\n\nA->>B\nB->>H,I\nC,G->>H\n",
       {"A"},
       {"H", "I"},
       true,
       true},
      // Pseudotransitivity with the union: CG ->> H does not give C ->> H.
      {"A,B,C,G,H,I\n\nA->>B\nB->>H,I\nC,G->>H\n", {"C"}, {"H"}, true, false},
      // A ->> B, B ->> HI: not A ->> H alone.
      {"A,B,C,G,H,I\n\nA->>B\nB->>H,I\n", {"A"}, {"H"}, true, false},
  };
  for (const implication& c : cases) {
    const resolved_decomposition r = page_input(c.input);
    const mixed_dependencies given = given_mixed(r);
    work_budget budget(kUnlimitedWork);
    const attribute_set left = columns(r, c.left);
    const attribute_set right = columns(r, c.right);
    EXPECT_EQ(
        implies_by_chase(given, r.width(), left, right, c.multivalued, budget),
        std::optional<bool>(c.holds))
        << c.input;
    EXPECT_EQ(
        implies_by_basis(given, r.width(), left, right, c.multivalued, budget),
        std::optional<bool>(c.holds))
        << c.input;
  }
  struct join {
    const char* input;
    bool lossless;
  };
  const join joins[] = {
      {"C,T\nC,B\n\nC->>T\n", true},
      {"C,T\nC,B\n\n", false},
      {"C,T\nC,B\n\nC->>T,B\n", false},
      // A -> BC read as the single A ->> BC would not split BC.
      {"A,B\nA,C\nA,D\n\nA->>B\nA->>C\n", true},
      {"A,B\nB,C\n\nB->>C\n", true},
  };
  for (const join& j : joins) {
    const resolved_decomposition r = page_input(j.input);
    work_budget budget(kUnlimitedWork);
    const std::optional<mixed_chase> chased =
        chase_decomposition(r.schemas, given_mixed(r), r.width(), budget);
    ASSERT_TRUE(chased.has_value());
    EXPECT_EQ(chased->lossless, j.lossless) << j.input;
  }
}

// The steps replay to the chased tableau; an added row names the rows it
// combined, and the first all-a row is where the steps make it.
TEST(Multivalued, StepsReplayToTheChasedTableau) {
  const resolved_decomposition r =
      page_input("A,B\nA,C\nA,D\n\nA->>B\nA->>C\n");
  work_budget budget(kUnlimitedWork);
  const std::optional<mixed_chase> c =
      chase_decomposition(r.schemas, given_mixed(r), r.width(), budget);
  ASSERT_TRUE(c.has_value());
  std::vector<tableau_row> rows = c->start;
  std::size_t added = 0;
  for (const mixed_step& step : c->steps) {
    if (step.added) {
      ++added;
      EXPECT_EQ(step.row, rows.size() + 1);
      EXPECT_LT(step.row1, step.row);
      EXPECT_LT(step.row2, step.row);
      rows.push_back(step.values);
    } else {
      for (const std::size_t row : step.changed_rows) {
        rows[row - 1][step.column - 1] = step.after;
      }
    }
  }
  EXPECT_EQ(rows, c->rows);
  EXPECT_GT(added, 0u);
  EXPECT_TRUE(c->lossless);
  ASSERT_GT(c->all_a_row, 0u);
  EXPECT_GT(c->first_all_a, 0u);
  EXPECT_EQ(c->rows[c->all_a_row - 1], tableau_row(4, 0));
}

// Rows grow exponentially under multivalued dependencies: a chase past
// the budget or the row limit gives no verdict rather than a wrong one,
// unless an all-a row appeared first, which no later step undoes.
TEST(Multivalued, TooLargeForTheBudget) {
  const resolved_decomposition r =
      page_input("A,B\nA,C\nA,D\nA,E\n\nA->>B\nA->>C\nA->>D\n");
  const mixed_dependencies given = given_mixed(r);
  work_budget enough(kUnlimitedWork);
  const std::optional<mixed_chase> whole =
      chase_decomposition(r.schemas, given, r.width(), enough);
  ASSERT_TRUE(whole.has_value());
  EXPECT_TRUE(whole->lossless);
  EXPECT_FALSE(whole->cut);
  work_budget tiny(100);
  EXPECT_FALSE(chase_decomposition(r.schemas, given, r.width(), tiny));
  // Enough rows for the all-a row, too few for the fixpoint.
  work_budget budget(kUnlimitedWork);
  const std::optional<mixed_chase> cut = chase_decomposition(
      r.schemas, given, r.width(), budget, whole->all_a_row + 1);
  ASSERT_TRUE(cut.has_value());
  EXPECT_TRUE(cut->cut);
  EXPECT_TRUE(cut->lossless);
  EXPECT_LT(cut->rows.size(), whole->rows.size());
  // Where the chase is too large, the rows' a's alone can still prove it.
  EXPECT_TRUE(all_a_by_patterns(r.schemas, given, r.width(), enough));
  // Lossy: no all-a row ever, so a row limit leaves the verdict unknown.
  const resolved_decomposition lossy =
      page_input("A,B\nA,C\nA,D\nA,E\n\nA->>B\nA->>C\n");
  work_budget again(kUnlimitedWork);
  EXPECT_FALSE(chase_decomposition(lossy.schemas, given_mixed(lossy),
                                   lossy.width(), again, 6));
  EXPECT_FALSE(all_a_by_patterns(lossy.schemas, given_mixed(lossy),
                                 lossy.width(), again));
}

// A chase that adds rows reaches every fixpoint its limits allow, and one
// that stops says which limit it reached: the rows the page shows, the
// cells (a row limit set by the width), or the work.
TEST(Multivalued, ChaseNamesTheLimitItReached) {
  // Four independent spokes and a schema of its own: lossy, with a fixpoint
  // of 4^5 + 1 rows.
  const std::string spokes =
      "K,X0\nK,X1\nK,X2\nK,X3\nY\n\nK->>X0\nK->>X1\nK->>X2\nK->>X3\n";
  const multivalued_sheet lossy = analyse_multivalued(page_reading(spokes));
  ASSERT_TRUE(lossy.chase.has_value());
  EXPECT_FALSE(lossy.chase->lossless);
  EXPECT_FALSE(lossy.chase->cut);
  EXPECT_EQ(lossy.chase->rows.size(), 1025u);
  EXPECT_EQ(lossy.limit, chase_limit::none);

  std::string star;
  std::string star_deps;
  for (char c = 'B'; c <= 'I'; ++c) {
    star += std::string("A,") + c + "\n";
    star_deps += std::string("A->>") + c + "\n";
  }
  std::string wide = "A";
  for (int i = 0; i < 200; ++i) wide += ",W" + std::to_string(i);
  const struct {
    std::string input;
    std::size_t budget;
    chase_limit limit;
  } cases[] = {
      // 8^8 rows at its fixpoint; 20,000 fit in the page.
      {star + "\n" + star_deps, kMultivaluedBudget, chase_limit::rows},
      // 209 columns: fewer rows fit in the cells than the row limit.
      {star + wide + "\n\n" + star_deps, kMultivaluedBudget,
       chase_limit::cells},
      {spokes, 10'000, chase_limit::work},
  };
  for (const auto& c : cases) {
    const resolved_decomposition r = page_input(c.input);
    work_budget budget(c.budget);
    const mixed_lossless decided =
        decide_lossless(r.schemas, given_mixed(r), r.width(), budget);
    EXPECT_FALSE(decided.chase.has_value()) << c.input;
    EXPECT_EQ(decided.limit, c.limit) << c.input;
  }
  // The page reads the limit from the run document.
  const auto run_document_of = [](const std::string& input) {
    run_log log;
    const in_memory_run run = run_in_memory(input, {}, log);
    page_chase shown;
    multivalued_request(chase_request(log.input()), &shown);
    return run_document(run.result, log, false, &shown);
  };
  EXPECT_NE(run_document_of(cases[0].input).find("\"chaseLimit\":\"rows\""),
            std::string::npos);
  EXPECT_EQ(run_document_of(spokes).find("\"chaseLimit\""), std::string::npos);
}

// Without "->>" the chase under both kinds is the functional chase: the
// same verdict and the same final matrix, on the examples, the fuzzer's
// seeds' shapes and random inputs.
TEST(Multivalued, WithoutMultivaluedTheChaseIsTheFunctionalOne) {
  std::vector<std::string> inputs = {
      "A,B\nA,C\n\nA->B\n",
      "A,B,C\nC,D\nB,E\n\nC->D\nB->E\nA->C\n",
      "A,B\nB,C\nC,D\n\nX->A\nB->Y\nC->D\n",
      "A,B\nC,D\n\n",
  };
  std::mt19937 random(7);
  std::uniform_int_distribution<int> bits(1, 63);
  std::uniform_int_distribution<int> count(0, 5);
  for (int round = 0; round < 60; ++round) {
    const auto names = [&] {
      std::string out;
      const int set = bits(random);
      for (int c = 0; c < 6; ++c) {
        if (!(set >> c & 1)) continue;
        if (!out.empty()) out += ',';
        out += static_cast<char>('A' + c);
      }
      return out;
    };
    std::string text;
    for (int i = 2 + round % 3; i > 0; --i) text += names() + "\n";
    text += "\n";
    for (int i = count(random); i > 0; --i)
      text += names() + "->" + names() + "\n";
    inputs.push_back(text);
  }
  for (const std::string& text : inputs) {
    EXPECT_EQ(check_chase_agreement(read_decomposition(text)), "") << text;
  }
}

}  // namespace
