// Times the exercise generator: per level, the time per exercise of every
// target over many seeds, the candidates drawn per exercise and how often
// the known exercise was taken; and a set of 100 at level 3.
//
// usage: felbonto_generator_bench [SEEDS]
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "generator/exercise.h"

namespace {

using clock_type = std::chrono::steady_clock;

double seconds_since(clock_type::time_point start) {
  return std::chrono::duration<double>(clock_type::now() - start).count();
}

}  // namespace

int main(int argc, char* argv[]) {
  const unsigned seeds =
      argc > 1 ? static_cast<unsigned>(std::atoi(argv[1])) : 100;
  std::printf("%-6s %-20s %10s %10s %10s %6s\n", "level", "target", "ms/each",
              "ms/worst", "cand/each", "known");
  for (int level = kMinLevel; level <= kMaxLevel; ++level) {
    double level_total = 0;
    for (const exercise_target target : kAllTargets) {
      double total = 0, worst = 0;
      std::size_t candidates = 0, known = 0;
      for (unsigned seed = 1; seed <= seeds; ++seed) {
        const auto start = clock_type::now();
        const exercise e = generate_exercise(seed, level, target);
        const double took = seconds_since(start);
        total += took;
        if (took > worst) worst = took;
        candidates += e.candidates;
        if (e.candidates == 0) ++known;
      }
      level_total += total;
      std::printf("%-6d %-20s %10.3f %10.3f %10.1f %6zu\n", level,
                  std::string(target_name(target)).c_str(),
                  1000 * total / seeds, 1000 * worst,
                  static_cast<double>(candidates) / seeds, known);
    }
    std::printf("level %d: %.3f ms per exercise over every target\n", level,
                1000 * level_total / (seeds * std::size(kAllTargets)));
  }
  for (const exercise_target target : kAllTargets) {
    const auto start = clock_type::now();
    for (unsigned seed = 1; seed <= 100; ++seed) {
      generate_exercise(seed, 3, target);
    }
    std::printf("a set of 100 at level 3, %s: %.3f s\n",
                std::string(target_name(target)).c_str(), seconds_since(start));
  }
  return 0;
}
