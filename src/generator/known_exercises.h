#ifndef FELBONTO_GENERATOR_KNOWN_EXERCISES_H_
#define FELBONTO_GENERATOR_KNOWN_EXERCISES_H_

#include "decomposition.h"
#include "generator/exercise.h"

// One exercise of every level and target that meets them, found once by
// the generator itself: what a seed gets whose candidates all fail.
decomposition known_decomposition(int level, exercise_target target);

#endif  // FELBONTO_GENERATOR_KNOWN_EXERCISES_H_
