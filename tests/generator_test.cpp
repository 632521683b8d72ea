#include <gtest/gtest.h>

#include <string>

#include "exercise_check.h"
#include "generator/exercise.h"
#include "in_memory_run.h"

namespace {

const std::string kFixtures = FELBONTO_GENERATOR_DIR;

// What `felbonto-kit generate --seed SEED --count COUNT` writes.
std::string generated(std::uint32_t seed, std::uint32_t count, int level,
                      exercise_target target) {
  std::string out;
  for (std::uint32_t i = 0; i < count; ++i) {
    if (i != 0) out += "---\n";
    out += generate_exercise(seed + i, level, target).text;
  }
  return out;
}

// Every level and target: seeds 1, 2 and 3, pinned byte for byte, so that
// any change to what a seed makes is seen (the page and the Windows build
// are held to the same files).
TEST(Generator, PinnedExercises) {
  for (int level = kMinLevel; level <= kMaxLevel; ++level) {
    for (const exercise_target target : kAllTargets) {
      const std::string name =
          std::to_string(level) + "-" + std::string(target_name(target));
      EXPECT_EQ(read_whole_file(kFixtures + "/" + name),
                generated(1, 3, level, target))
          << name;
    }
  }
  EXPECT_EQ(read_whole_file(kFixtures + "/3-any-4294967295"),
            generated(4294967295u, 1, 3, exercise_target::any));
}

// The exercises a seed gets when its candidates all fail: each must meet
// its level and target under every renaming.
TEST(Generator, KnownExercisesMeetTheirTargets) {
  for (int level = kMinLevel; level <= kMaxLevel; ++level) {
    for (const exercise_target target : kAllTargets) {
      for (const std::uint32_t seed : {0u, 1u, 77u, 4294967295u}) {
        const exercise e = known_exercise(seed, level, target);
        EXPECT_EQ(e.candidates, 0u);
        EXPECT_EQ(check_made_exercise(e, level, target), "")
            << level << " " << target_name(target) << " seed " << seed << "\n"
            << e.text;
      }
    }
  }
}

TEST(Generator, TargetNamesReadBack) {
  for (const exercise_target target : kAllTargets) {
    EXPECT_EQ(target_named(target_name(target)), target);
  }
  EXPECT_EQ(target_named("Lossless"), std::nullopt);
  EXPECT_EQ(target_named(""), std::nullopt);
}

}  // namespace
