// Times the exercise generator: per level, the time per exercise of every
// target over many seeds, the candidates drawn per exercise and how often
// the known exercise was taken; and a set of 100 at level 3 with its key,
// as felbonto-kit set writes it.
//
// Times are the process's CPU time, which a busy machine disturbs less
// than the wall clock.
//
// usage: felbonto_generator_bench [SEEDS]
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <string>

#include "generator/exercise.h"
#include "generator/exercise_set.h"

namespace {

double seconds_since(std::clock_t start) {
  return static_cast<double>(std::clock() - start) / CLOCKS_PER_SEC;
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
        const std::clock_t start = std::clock();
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
  // What felbonto-kit set makes: the exercises, their keys, the document.
  for (const exercise_target target : kAllTargets) {
    const std::clock_t start = std::clock();
    const std::string set =
        write_set(generate_exercises(1, 100, 3, target), {3, target, 1},
                  set_format::latex, set_language::english);
    std::printf(
        "a set of 100 at level 3, %s, with its key: %.3f s (%zu bytes)\n",
        std::string(target_name(target)).c_str(), seconds_since(start),
        set.size());
  }
  return 0;
}
