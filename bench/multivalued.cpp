// Times the page's part for multivalued dependencies (the chase that adds
// rows, 4NF of the relation and of each schema, the 4NF decomposition, the
// keys under both kinds) on
// generated inputs, and reports how far each got within its budget.
//
// usage: felbonto_multivalued_bench [RUNS]
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <random>
#include <string>
#include <vector>

#include "analysis/multivalued_sheet.h"
#include "analysis/sheet.h"
#include "decomposition.h"

namespace {

std::string name(std::size_t i) {
  std::string out(1, static_cast<char>('A' + i % 26));
  if (i >= 26) out += std::to_string(i / 26);
  return out;
}

dependency mvd(name_list left, name_list right) {
  return {std::move(left), std::move(right), dependency_kind::multivalued};
}

// A key name and `spokes` more, a schema of the key and each spoke, and
// key ->> spoke for each: lossless, but the chase makes every combination
// of the spokes' symbols, spokes^spokes rows at its fixpoint.
decomposition star(std::size_t spokes) {
  decomposition d;
  for (std::size_t i = 1; i <= spokes; ++i) {
    d.schemas.push_back({name(0), name(i)});
    d.dependencies.push_back(mvd({name(0)}, {name(i)}));
  }
  return d;
}

// `names` names in `schemas` random schemas covering them, and random
// dependencies of both kinds, left sides of one or two names.
decomposition random_mixed(std::size_t names, std::size_t schemas,
                           std::size_t dependencies) {
  std::mt19937 rng(38);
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
    if (i % 3 == 0) left.push_back(name(pick(rng)));
    dependency dep{left, {name(pick(rng)), name(pick(rng))}};
    if (i % 2 == 0) dep.kind = dependency_kind::multivalued;
    d.dependencies.push_back(std::move(dep));
  }
  return d;
}

const char* chase_status(const multivalued_sheet& m) {
  if (!m.chase) return "too large";
  return m.chase->cut ? "cut after the all-a row" : "complete";
}

}  // namespace

int main(int argc, char** argv) {
  const int runs = argc > 1 ? std::atoi(argv[1]) : 3;
  struct family {
    const char* title;
    decomposition input;
  };
  const family families[] = {
      {"a star of 4 spokes", star(4)},
      {"a star of 8 spokes", star(8)},
      {"12 names, 4 schemas, 12 mixed dependencies", random_mixed(12, 4, 12)},
      {"16 names, 6 schemas, 30 mixed dependencies", random_mixed(16, 6, 30)},
  };
  std::printf(
      "| input | median time (ms) | rows | chase | 4NF known | "
      "decomposition | keys under both kinds "
      "|\n|---|---:|---:|---|---:|---|---|"
      "\n");
  for (const family& f : families) {
    std::vector<double> times;
    multivalued_sheet last;
    for (int i = 0; i < runs; ++i) {
      const auto start = std::chrono::steady_clock::now();
      last = analyse_multivalued(f.input);
      const std::chrono::duration<double, std::milli> took =
          std::chrono::steady_clock::now() - start;
      times.push_back(took.count());
    }
    std::sort(times.begin(), times.end());
    // The keys are the sheet's, under the functional dependencies both
    // kinds imply, as the page asks for them after the multivalued part.
    const bool keys = analyse_sheet(f.input).whole.keys.has_value();
    const std::size_t known = static_cast<std::size_t>(
        std::count_if(last.forms.begin(), last.forms.end(),
                      [](const auto& f) { return f.has_value(); }));
    std::printf("| %s | %.0f | %zu | %s | %zu of %zu | %s | %s |\n", f.title,
                times[times.size() / 2],
                last.chase ? last.chase->rows.size() : 0, chase_status(last),
                known, last.forms.size(),
                last.decomposition ? "known" : "too large",
                keys ? "known" : "too large");
  }
  return 0;
}
