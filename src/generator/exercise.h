#ifndef FELBONTO_GENERATOR_EXERCISE_H_
#define FELBONTO_GENERATOR_EXERCISE_H_

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "decomposition.h"

// Exercises made on demand: a decomposition of a given level whose
// property (the target) the analyses have confirmed. The same seed, level
// and target give the same bytes on every platform.

// 1: 4-5 names, 2 schemas, 2-4 dependencies, the verdict decided by the end
// of the second pass; 2: 5-7 names, 2-3 schemas, 4-7 dependencies; 3: 7-9
// names, 3-4 schemas, 6-10 dependencies.
inline constexpr int kMinLevel = 1;
inline constexpr int kMaxLevel = 3;

struct level_shape {
  std::size_t min_names, max_names;
  std::size_t min_schemas, max_schemas;
  std::size_t min_dependencies, max_dependencies;
};

// Requires kMinLevel <= level <= kMaxLevel.
const level_shape& shape_of_level(int level);

enum class exercise_target {
  lossless,
  lossy,
  // No all-a row at the end of the first pass, one at the end of the second.
  lossless_two_passes,
  // Lossy, and exactly one inclusion-minimal set of names makes it lossless
  // when added as one more schema.
  lossy_unique_repair,
  // Lossless but not preserving some dependency.
  lost_dependency,
  // Some schema in 3NF and not in BCNF.
  third_not_bcnf,
  // Some schema not in 2NF.
  not_second,
  // The whole relation has at least two candidate keys.
  two_keys,
  // Some schema in BCNF under the functional dependencies that follow from
  // both kinds, but not in 4NF. The only target with "->>".
  multivalued_not_fourth,
  any,
};

inline constexpr exercise_target kAllTargets[] = {
    exercise_target::lossless,
    exercise_target::lossy,
    exercise_target::lossless_two_passes,
    exercise_target::lossy_unique_repair,
    exercise_target::lost_dependency,
    exercise_target::third_not_bcnf,
    exercise_target::not_second,
    exercise_target::two_keys,
    exercise_target::multivalued_not_fourth,
    exercise_target::any,
};

// The target's name on the command line and in the page's address
// ("lossless", "3nf-not-bcnf", ...), and back; nullopt for no target.
std::string_view target_name(exercise_target target);
std::optional<exercise_target> target_named(std::string_view name);

struct exercise {
  decomposition input;
  // The input file: schema lines, an empty line, dependency lines, each
  // ended by a line feed.
  std::string text;
  // Candidates drawn, the one taken included; 0 for the known exercise.
  std::size_t candidates = 0;
};

// Requires kMinLevel <= level <= kMaxLevel. Always returns an exercise
// that meets the level and the target (see exercise_check.h): candidates
// drawn from the seed are tried, a bounded number of them, and past that a
// known exercise of the pair with its names renamed by the seed.
exercise generate_exercise(std::uint32_t seed, int level,
                           exercise_target target);

// The exercises of seeds seed, seed + 1, ..., `count` of them. Requires
// seed + count - 1 to be a seed.
std::vector<exercise> generate_exercises(std::uint32_t seed,
                                         std::uint32_t count, int level,
                                         exercise_target target);

// The candidates tried before the known exercise is taken.
inline constexpr std::size_t kMaxCandidates = 4000;

// The known exercise of a level and target, renamed by `seed`, when the
// renamed one still meets them (it does: every property checked is kept by
// a renaming); for the tests, which check each.
exercise known_exercise(std::uint32_t seed, int level, exercise_target target);

// Schema lines, an empty line, dependency lines; "->>" for a multivalued
// dependency.
std::string exercise_text(const decomposition& input);

#endif  // FELBONTO_GENERATOR_EXERCISE_H_
