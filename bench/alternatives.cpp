// Times the page's instances and alternatives (lost-dependency instances,
// the Armstrong relation, every minimal cover, BCNF decompositions of other
// split orders, F+ in readable form) on generated inputs, and reports how
// far each got within its budget.
//
// usage: felbonto_alternatives_bench [RUNS]
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <random>
#include <string>
#include <vector>

#include "analysis/alternatives_sheet.h"
#include "analysis/sheet.h"
#include "decomposition.h"

namespace {

std::string name(std::size_t i) {
  std::string out(1, static_cast<char>('A' + i % 26));
  if (i >= 26) out += std::to_string(i / 26);
  return out;
}

// `names` names in `schemas` random schemas covering them, and random
// functional dependencies with left sides of one to three names.
decomposition random_input(std::size_t names, std::size_t schemas,
                           std::size_t dependencies, unsigned seed) {
  std::mt19937 rng(seed);
  std::uniform_int_distribution<std::size_t> pick(0, names - 1);
  decomposition d;
  d.schemas.resize(schemas);
  for (std::size_t c = 0; c < names; ++c) {
    d.schemas[c % schemas].push_back(name(c));
    d.schemas[pick(rng) % schemas].push_back(name(pick(rng)));
  }
  for (name_list& s : d.schemas) {
    std::sort(s.begin(), s.end());
    s.erase(std::unique(s.begin(), s.end()), s.end());
  }
  for (std::size_t i = 0; i < dependencies; ++i) {
    name_list left{name(pick(rng))};
    for (std::size_t more = i % 3; more > 0; --more)
      left.push_back(name(pick(rng)));
    d.dependencies.push_back({left, {name(pick(rng))}});
  }
  return d;
}

// Names that all determine each other: the most minimal covers there are.
decomposition ring(std::size_t names) {
  decomposition d;
  d.schemas.push_back({});
  for (std::size_t c = 0; c < names; ++c) {
    d.schemas[0].push_back(name(c));
    for (std::size_t o = 0; o < names; ++o) {
      if (o != c) d.dependencies.push_back({{name(c)}, {name(o)}});
    }
  }
  return d;
}

}  // namespace

int main(int argc, char** argv) {
  const int runs = argc > 1 ? std::atoi(argv[1]) : 3;
  struct family {
    const char* title;
    decomposition input;
  };
  const family families[] = {
      {"6 names, 2 schemas, 8 dependencies", random_input(6, 2, 8, 50)},
      {"a ring of 6 names", ring(6)},
      {"8 names, 3 schemas, 12 dependencies", random_input(8, 3, 12, 51)},
      {"16 names, 6 schemas, 30 dependencies", random_input(16, 6, 30, 52)},
      {"16 names, 6 schemas, 30 dependencies (2)", random_input(16, 6, 30, 53)},
      {"24 names, 8 schemas, 40 dependencies", random_input(24, 8, 40, 54)},
  };
  std::printf(
      "| input | median processor time (ms) | work (units) | lost instances | "
      "Armstrong rows | minimal covers | BCNF decompositions | F+ listed "
      "|\n|---|---:|---:|---:|---:|---:|---:|---:|\n");
  for (const family& f : families) {
    const sheet s = analyse_sheet(f.input);
    std::vector<double> times;
    alternatives_sheet last;
    for (int i = 0; i < runs; ++i) {
      // Processor time: the machine it runs on may be shared.
      const std::clock_t start = std::clock();
      last = alternatives_of_sheet(s);
      times.push_back(1000.0 * static_cast<double>(std::clock() - start) /
                      CLOCKS_PER_SEC);
    }
    std::sort(times.begin(), times.end());
    const auto listed = [](std::size_t n, bool complete) {
      return std::to_string(n) + (complete ? "" : "+");
    };
    std::printf(
        "| %s | %.0f | %zu | %s | %s | %s | %s | %s |\n", f.title,
        times[times.size() / 2], last.work,
        listed(last.lost.size(), last.lost_complete).c_str(),
        last.armstrong ? std::to_string(last.armstrong->size()).c_str()
                       : "too large",
        listed(last.covers.covers.size(), last.covers.complete).c_str(),
        listed(last.bcnf.decompositions.size(), last.bcnf.complete).c_str(),
        last.readable ? listed(last.readable->dependencies.size(),
                               last.readable->complete())
                            .c_str()
                      : "too large");
  }
  return 0;
}
