#ifndef FELBONTO_TESTS_SUPPORT_EXERCISE_CHECK_H_
#define FELBONTO_TESTS_SUPPORT_EXERCISE_CHECK_H_

#include <string>

#include "generator/exercise.h"

// Checks a made exercise from its text alone, through the page's and the
// console's analyses and the reference chase, apart from the generator's
// own check: the text reads back as the exercise; the level's counts,
// letters and (level 1) pass rule; a textbook exercise (no schema within
// another, no dependency trivial or implied by the others, by closures
// computed here or by the chase); and the target. Returns an empty string
// when all hold, otherwise what failed.
std::string check_made_exercise(const exercise& made, int level,
                                exercise_target target);

#endif  // FELBONTO_TESTS_SUPPORT_EXERCISE_CHECK_H_
