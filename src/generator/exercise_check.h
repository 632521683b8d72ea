#ifndef FELBONTO_GENERATOR_EXERCISE_CHECK_H_
#define FELBONTO_GENERATOR_EXERCISE_CHECK_H_

#include <cstddef>

#include "decomposition.h"
#include "generator/exercise.h"

// What makes a made exercise acceptable, judged by the library's analyses
// on the decomposition as the page reads it ("->>" multivalued).

// Names A, B, C, ... with none left out, schema, dependency and name counts
// within the level's ranges, and at level 1 the verdict decided by the end
// of the second pass: an all-a row by then, or a second pass that changes
// nothing. Requires kMinLevel <= level <= kMaxLevel.
bool meets_level(const decomposition& input, int level);

// A textbook exercise: every name of a dependency in some schema, no
// schema within another, no dependency trivial (a right side meeting its
// left side, or a multivalued one covering every name) or following from
// the others.
bool is_textbook_exercise(const decomposition& input);

// Whether the target's property holds.
bool meets_target(const decomposition& input, exercise_target target);

// All three.
bool certify_exercise(const decomposition& input, int level,
                      exercise_target target);

// More than any exercise of level 3 takes.
inline constexpr std::size_t kCheckBudget = 50'000'000;

#endif  // FELBONTO_GENERATOR_EXERCISE_CHECK_H_
