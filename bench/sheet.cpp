// Times the page's analyses (the sheet: preservation, keys, normal forms)
// on inputs of many dependencies, and reports the work each spent against
// the sheet's budget and whether every part was answered.
//
// usage: felbonto_sheet_bench [RUNS]
//        felbonto_sheet_bench write DIR   writes the inputs as files
#include "analysis/sheet.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <random>
#include <string>

#include "decomposition.h"
#include "fast_verdict.h"

namespace {

std::string name(std::size_t i) {
  std::string out(1, static_cast<char>('A' + i % 26));
  if (i >= 26) out += std::to_string(i / 26);
  return out;
}

name_list random_names(std::mt19937& rng, std::size_t names, std::size_t most,
                       std::size_t least = 1) {
  std::uniform_int_distribution<std::size_t> count(least, most);
  std::uniform_int_distribution<std::size_t> pick(0, names - 1);
  name_list out;
  for (std::size_t n = count(rng); out.size() < n;) {
    const std::string s = name(pick(rng));
    if (std::find(out.begin(), out.end(), s) == out.end()) out.push_back(s);
  }
  return out;
}

struct family {
  const char* title;
  std::size_t names;
  std::size_t schemas;
  std::size_t dependencies;
  // Every left side holds the first name, which determines all the others:
  // every left side is a superkey, so BCNF and 3NF hold.
  bool superkey_lefts;
};

// Schemas of about a third of the names each, together covering them all;
// left sides of 1 to 3 names, right sides of 1 or 2.
decomposition generate(const family& f) {
  std::mt19937 rng(20261215);
  decomposition d;
  for (std::size_t i = 0; i < f.schemas; ++i) {
    d.schemas.push_back(random_names(rng, f.names, f.names / 3, 2));
  }
  for (std::size_t c = 0; c < f.names; ++c) {
    d.schemas[c % f.schemas].push_back(name(c));
  }
  for (name_list& s : d.schemas) {
    std::sort(s.begin(), s.end());
    s.erase(std::unique(s.begin(), s.end()), s.end());
  }
  if (f.superkey_lefts) {
    dependency all{{name(0)}, {}};
    for (std::size_t c = 1; c < f.names; ++c) all.right.push_back(name(c));
    d.dependencies.push_back(all);
  }
  while (d.dependencies.size() < f.dependencies) {
    dependency dep{random_names(rng, f.names, 3),
                   random_names(rng, f.names, 2)};
    if (f.superkey_lefts && std::find(dep.left.begin(), dep.left.end(),
                                      name(0)) == dep.left.end()) {
      dep.left.push_back(name(0));
    }
    d.dependencies.push_back(std::move(dep));
  }
  return d;
}

std::size_t known_parts(const sheet& s, std::size_t& parts) {
  std::size_t known = 0;
  auto count = [&](bool k) {
    ++parts;
    known += k;
  };
  count(s.preservation.preserving.has_value());
  for (const relation_analysis* r : {&s.whole}) {
    count(r->keys.has_value());
    count(r->bcnf.has_value());
    count(r->third.has_value());
  }
  for (const relation_analysis& r : s.components) {
    count(r.keys.has_value());
    count(r.bcnf.has_value());
    count(r.third.has_value());
    count(r.cover.has_value());
  }
  count(s.design.cover.has_value());
  count(s.design.third_normal_form.has_value());
  count(s.design.bcnf.has_value());
  return known;
}

// The input as a file the console tool reads.
std::string input_text(const decomposition& d) {
  const auto joined = [](const name_list& names) {
    std::string out;
    for (const std::string& n : names) out += (out.empty() ? "" : ",") + n;
    return out;
  };
  std::string out;
  for (const name_list& s : d.schemas) out += joined(s) + "\n";
  out += "\n";
  for (const dependency& dep : d.dependencies) {
    out += joined(dep.left) + "->" + joined(dep.right) + "\n";
  }
  return out;
}

// The fast verdict's median time in milliseconds, over enough runs for a
// time under a millisecond.
double verdict_ms(const decomposition& d) {
  std::vector<double> times;
  for (int i = 0; i < 101; ++i) {
    const auto start = std::chrono::steady_clock::now();
    const verdict v = fast_verdict(d);
    const std::chrono::duration<double, std::milli> took =
        std::chrono::steady_clock::now() - start;
    if (v.zero_row > d.schemas.size()) std::abort();
    times.push_back(took.count());
  }
  std::sort(times.begin(), times.end());
  return times[times.size() / 2];
}

}  // namespace

int main(int argc, char** argv) {
  const bool write = argc > 2 && std::string(argv[1]) == "write";
  const int runs = argc > 1 && !write ? std::atoi(argv[1]) : 3;
  const family families[] = {
      {"12 names, 4 schemas, 5,000 dependencies, superkey left sides", 12, 4,
       5'000, true},
      {"12 names, 4 schemas, 5,000 dependencies", 12, 4, 5'000, false},
      {"40 names, 10 schemas, 200,000 dependencies", 40, 10, 200'000, false},
      {"40 names, 10 schemas, 200,000 dependencies, superkey left sides", 40,
       10, 200'000, true},
  };
  if (write) {
    int i = 0;
    for (const family& f : families) {
      const std::string path =
          std::string(argv[2]) + "/sheet_" + std::to_string(++i) + ".txt";
      std::ofstream(path, std::ios::binary) << input_text(generate(f));
    }
    return 0;
  }
  std::printf(
      "| input | median time (ms) | work (units) | of the budget | "
      "parts known | fast verdict (ms) |\n|---|---:|---:|---:|---:|---:|\n");
  for (const family& f : families) {
    const decomposition d = generate(f);
    std::vector<double> times;
    sheet last;
    for (int i = 0; i < runs; ++i) {
      const auto start = std::chrono::steady_clock::now();
      last = analyse_sheet(d);
      const std::chrono::duration<double, std::milli> took =
          std::chrono::steady_clock::now() - start;
      times.push_back(took.count());
    }
    std::sort(times.begin(), times.end());
    std::size_t parts = 0;
    const std::size_t known = known_parts(last, parts);
    std::printf("| %s | %.0f | %zu | %.1f %% | %zu of %zu | %.3f |\n", f.title,
                times[times.size() / 2], last.work,
                100.0 * static_cast<double>(last.work) /
                    static_cast<double>(last.budget),
                known, parts, verdict_ms(d));
  }
  return 0;
}
