// The chase under functional and multivalued dependencies, against brute
// force: with two starting rows every column of the chased tableau holds at
// most two symbols, so a relation over {0, 1} refutes whatever does not
// follow, and every relation over {0, 1} can be tried for three columns.
#include "analysis/multivalued.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <random>
#include <vector>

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

struct deps {
  std::vector<fd> fds;
  std::vector<mvd> mvds;
};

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
    const bool holds = multivalued ? holds_mvd(r, {left, right})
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
    d.mvds.push_back({set_of(side(random)), set_of(side(random))});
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
    const std::optional<bool> chased = implies_with_mvds(
        d.fds, d.mvds, kWidth, left, right, multivalued, budget);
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
      joins = holds_mvd(r, {first & second, first});
    }
    work_budget budget(kUnlimitedWork);
    const std::optional<bool> chased =
        lossless_with_mvds({first, second}, d.fds, d.mvds, kWidth, budget);
    ASSERT_TRUE(chased.has_value());
    EXPECT_EQ(*chased, joins) << "round " << round;
  }
}

// Textbook cases: complementation, coalescence, and a decomposition that
// only a multivalued dependency makes lossless.
TEST(Multivalued, TextbookCases) {
  const auto ok = [](const std::optional<bool>& v) {
    return v.value_or(false);
  };
  work_budget budget(kUnlimitedWork);
  const attribute_set a = set_of(1), b = set_of(2), c = set_of(4);
  // Course ->> Teacher in R(Course, Teacher, Book): CT and CB join back.
  EXPECT_TRUE(ok(lossless_with_mvds({a | b, a | c}, {}, {{a, b}}, 3, budget)));
  EXPECT_FALSE(ok(lossless_with_mvds({a | b, a | c}, {}, {}, 3, budget)));
  // A ->> B gives A ->> C, its complement, but not A -> B.
  EXPECT_TRUE(ok(implies_with_mvds({}, {{a, b}}, 3, a, c, true, budget)));
  EXPECT_FALSE(ok(implies_with_mvds({}, {{a, b}}, 3, a, b, false, budget)));
  // Coalescence: A ->> B and C -> B, C outside B, give A -> B.
  EXPECT_TRUE(
      ok(implies_with_mvds({{c, b, 0}}, {{a, b}}, 3, a, b, false, budget)));
  // Every functional dependency is a multivalued one.
  EXPECT_TRUE(ok(implies_with_mvds({{a, b, 0}}, {}, 3, a, b, true, budget)));
}

// Rows grow exponentially under multivalued dependencies: a budget too
// small for the chase gives no answer rather than a wrong one.
TEST(Multivalued, TooLargeForTheBudgetIsUnknown) {
  const std::size_t width = 5;
  std::vector<attribute_set> schemas;
  std::vector<mvd> mvds;
  for (std::size_t c = 1; c < width; ++c) {
    attribute_set s(width);
    s.insert(0);
    s.insert(c);
    schemas.push_back(s);
    attribute_set left(width);
    left.insert(0);
    attribute_set right(width);
    right.insert(c);
    mvds.push_back({left, right});
  }
  work_budget tight(10'000);
  EXPECT_FALSE(lossless_with_mvds(schemas, {}, mvds, width, tight).has_value());
  work_budget enough(kUnlimitedWork);
  EXPECT_EQ(lossless_with_mvds(schemas, {}, mvds, width, enough),
            std::optional<bool>(true));
}

}  // namespace
