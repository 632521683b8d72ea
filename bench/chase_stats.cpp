// How many row pairs the chase compares, grouping rows and testing every
// pair, and how long each takes without printing.
//
//   felbonto_chase_stats INPUT
#include <chrono>
#include <cstdio>
#include <fstream>
#include <sstream>

#include "felbonto.h"

namespace {

void measure(const char* path, pair_search search, const char* label) {
  std::ifstream file(path, std::ios::binary);
  input_source input(file);
  std::ostringstream output;
  run_observer nobody;
  run_options options;
  options.search = search;
  const auto begin = std::chrono::steady_clock::now();
  const run_result r = run_felbonto(input, output, options, nobody);
  const std::chrono::duration<double> spent =
      std::chrono::steady_clock::now() - begin;
  std::printf("%s %zu %zu %zu %.6f\n", label, r.chased.pair_tests,
              r.chased.passes, r.chased.steps, spent.count());
}

}  // namespace

int main(int argc, char* argv[]) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: felbonto_chase_stats INPUT\n");
    return 2;
  }
  measure(argv[1], pair_search::grouped, "grouped");
  measure(argv[1], pair_search::pair_loop, "pair_loop");
  return 0;
}
