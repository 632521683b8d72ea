// Every level and target for seeds 1 to 500: the made exercise meets its
// level and target by the analyses' own answers, not the generator's word.
// Slow (a few minutes on a busy machine): its own label.
#include <gtest/gtest.h>

#include "exercise_check.h"
#include "generator/exercise.h"

namespace {

constexpr std::uint32_t kLastSeed = 500;

class EveryPair : public testing::TestWithParam<int> {};

TEST_P(EveryPair, MadeExercisesMeetTheirTargets) {
  const int level = GetParam();
  for (const exercise_target target : kAllTargets) {
    for (std::uint32_t seed = 1; seed <= kLastSeed; ++seed) {
      const exercise e = generate_exercise(seed, level, target);
      ASSERT_EQ(check_made_exercise(e, level, target), "")
          << "level " << level << " " << target_name(target) << " seed " << seed
          << "\n"
          << e.text;
    }
  }
}

INSTANTIATE_TEST_SUITE_P(Levels, EveryPair,
                         testing::Range(kMinLevel, kMaxLevel + 1));

}  // namespace
