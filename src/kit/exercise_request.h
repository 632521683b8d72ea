#ifndef FELBONTO_KIT_EXERCISE_REQUEST_H_
#define FELBONTO_KIT_EXERCISE_REQUEST_H_

#include <cstdint>
#include <string>
#include <vector>

#include "generator/exercise.h"
#include "kit/options.h"

// The exercises `generate` and `set` make: a level, a target and seeds
// seed, seed + 1, ..., count of them.
struct exercise_request {
  int level = kMinLevel;
  exercise_target target = exercise_target::any;
  std::uint32_t seed = 0;
  std::uint32_t count = 1;
};

// The most exercises one command makes.
inline constexpr std::uint32_t kMaxCount = 10'000;

// The option names the request reads: level, target, seed, count.
const std::vector<std::string>& request_option_names();

// Reads the request from parsed options; `count` may be left out (1).
// On a missing or bad value, `error` gets the one-line reason naming it.
exercise_request read_request(const parsed_options& options,
                              std::string& error);

#endif  // FELBONTO_KIT_EXERCISE_REQUEST_H_
