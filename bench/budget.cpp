// What a work unit costs in each analysis: the native CPU time per 10^8
// units each spends on inputs that keep it busy, so that one budget means
// about the same time whichever analysis spends it.
//
// usage: felbonto_budget_bench [RUNS [TITLE_PART]]
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <functional>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "analysis/bcnf_decomposition.h"
#include "analysis/cover.h"
#include "analysis/fourth_normal_form.h"
#include "analysis/multivalued.h"
#include "analysis/normal_forms.h"
#include "analysis/projection.h"
#include "reader.h"
#include "resolved_decomposition.h"
#include "run_observer.h"

namespace {

// Reads the process's CPU time so far, in milliseconds, from std::clock; only the difference of
// two readings is used, and it counts the time of every thread of the process.
double cpu_ms() {
  return 1000.0 * static_cast<double>(std::clock()) / CLOCKS_PER_SEC;
}

// Parses a paste the way the console tool reads it, so that every analysis gets the same resolved
// input: CRLF line ends are joined, warnings go to a stream with no buffer, which drops every
// write, and an observer that does nothing watches the reading.
resolved_decomposition page_input(const std::string& text) {
  std::istringstream in(text);
  input_source source(in);
  std::ostream nowhere(nullptr);
  run_observer nobody;
  return resolve(read_multivalued_arrows(
      read_input(source, nowhere, line_ends::join_crlf, nobody)));
}

// Names "A0", "A1" and so on, so that no two columns share a name.
std::string name(std::size_t i) { return "A" + std::to_string(i); }

// Joins the names with commas and no spaces; an empty list gives an empty string.
std::string names(const std::vector<std::size_t>& columns) {
  std::string out;
  for (const std::size_t c : columns) {
    out += (out.empty() ? "" : ",") + name(c);
  }
  return out;
}

// `count` schemas over `width` names and `dependencies` random lines,
// every `mvd_every`th with "->>" (0: none).
std::string random_input(std::uint32_t seed, std::size_t width,
                         std::size_t count, std::size_t dependencies,
                         std::size_t mvd_every) {
  // The seed is fixed, so every run times the same input.
  std::mt19937 rng(seed);
  std::uniform_int_distribution<std::size_t> pick(0, width - 1);
  std::uniform_int_distribution<std::size_t> side(1, 3);
  std::vector<std::vector<std::size_t>> schemas(count);
  // Column c goes to schema c % count, so the schemas together cover every name; each then gets
  // width / 3 random extra names, and sort and unique drop the repeats (16 names and 6 schemas: 5
  // extra draws each).
  for (std::size_t c = 0; c < width; ++c) schemas[c % count].push_back(c);
  for (auto& s : schemas) {
    for (std::size_t i = 0; i < width / 3; ++i) s.push_back(pick(rng));
    std::sort(s.begin(), s.end());
    s.erase(std::unique(s.begin(), s.end()), s.end());
  }
  std::string out;
  for (const auto& s : schemas) out += names(s) + "\n";
  out += "\n";
  for (std::size_t d = 0; d < dependencies; ++d) {
    // The left side takes one to three draws, which may repeat a name; the right side takes a
    // second name when side(rng) > 1, that is two times in three.
    std::vector<std::size_t> left(side(rng));
    for (std::size_t& c : left) c = pick(rng);
    std::vector<std::size_t> right{pick(rng)};
    if (side(rng) > 1) right.push_back(pick(rng));
    const bool mvd = mvd_every != 0 && d % mvd_every == 0;
    out += names(left) + (mvd ? "->>" : "->") + names(right) + "\n";
  }
  return out;
}

// A key name and `spokes` more, a schema of the key and each, key ->> each.
std::string star(std::size_t spokes) {
  std::string out;
  std::string deps;
  // star(2) gives "A0,A1\nA0,A2\n\nA0->>A1\nA0->>A2\n".
  for (std::size_t i = 1; i <= spokes; ++i) {
    out += name(0) + "," + name(i) + "\n";
    deps += name(0) + "->>" + name(i) + "\n";
  }
  return out + "\n" + deps;
}

// One schema of `width` names whose first names each key with a
// multivalued dependency on the next: the subsets that hold a left side
// have to be tried.
std::string keyed_chain(std::size_t width) {
  std::vector<std::size_t> all(width);
  for (std::size_t c = 0; c < width; ++c) all[c] = c;
  std::string out = names(all) + "\n\n";
  // A0 determines every other name, so each left side below holds a key; the braces build a vector
  // of all but the first column.
  out += name(0) + "->" + names({all.begin() + 1, all.end()}) + "\n";
  // For a width of 20 this writes A0,A1->>A2 through A0,A18->>A19: 18 lines.
  for (std::size_t c = 1; c + 1 < width; ++c) {
    out += name(0) + "," + name(c) + "->>" + name(c + 1) + "\n";
  }
  return out;
}

struct analysis {
  const char* title;
  std::string input;
  // Runs the analysis within `budget`.
  std::function<void(const resolved_decomposition&, work_budget&)> run;
};

// One budget of 10^8 units, the same unit as the last column, so an analysis that uses it all
// reports its time for exactly that budget.
constexpr std::size_t kBudget = 100'000'000;

}  // namespace

int main(int argc, char** argv) {
  const int runs = argc > 1 ? std::atoi(argv[1]) : 3;
  const auto chase = [](const resolved_decomposition& r, work_budget& b) {
    chase_decomposition(r.schemas, given_mixed(r), r.width(), b,
                        max_chase_rows(r.width()));
  };
  const auto fourth = [](const resolved_decomposition& r, work_budget& b) {
    check_fourth_normal_form(given_mixed(r), r.width(), r.all_attributes(), b);
  };
  const auto fourth_split = [](const resolved_decomposition& r,
                               work_budget& b) {
    decompose_fourth_normal_form(given_mixed(r), r.width(), b);
  };
  const auto consequences = [](const resolved_decomposition& r,
                               work_budget& b) {
    functional_consequences(given_mixed(r), r.width(), b);
  };
  // The basis is computed once and charged to the same budget as every projection, so the row
  // measures both together.
  const auto projections = [](const resolved_decomposition& r, work_budget& b) {
    const dependency_set given = given_fds(r);
    const dependency_set basis = closure_basis(given, b);
    for (const attribute_set& s : r.schemas) project(basis, s, b);
  };
  const auto bcnf = [](const resolved_decomposition& r, work_budget& b) {
    const dependency_set given = given_fds(r);
    decompose_bcnf(given, closure_basis(given, b), b);
  };
  const auto per_schema = [](const resolved_decomposition& r, work_budget& b) {
    const dependency_set basis = closure_basis(given_fds(r), b);
    for (const attribute_set& s : r.schemas) analyse_schema(basis, s, b);
  };
  const analysis analyses[] = {
      {"chase under both kinds: a star of 8 spokes", star(8), chase},
      {"chase under both kinds: 4 spokes and a schema apart",
       "K,X0\nK,X1\nK,X2\nK,X3\nY\n\nK->>X0\nK->>X1\nK->>X2\nK->>X3\n", chase},
      {"chase under both kinds: 16 names, 30 mixed",
       random_input(1, 16, 6, 30, 2), chase},
      {"4NF: 20 names, superkey left sides", keyed_chain(20), fourth},
      {"4NF: 24 names, 60 mixed", random_input(2, 24, 5, 60, 3), fourth},
      {"4NF decomposition: 24 names, 60 mixed", random_input(3, 24, 5, 60, 3),
       fourth_split},
      {"4NF decomposition: 20 names, superkey left sides", keyed_chain(20),
       fourth_split},
      {"basis (keys under both kinds): 12 names, 30 mixed",
       random_input(4, 12, 4, 30, 2), consequences},
      {"projections: 24 names, 60", random_input(5, 24, 4, 60, 0), projections},
      {"BCNF decomposition: 16 names, 30", random_input(6, 16, 5, 30, 0), bcnf},
      {"per-schema analysis: 24 names, 60", random_input(7, 24, 4, 60, 0),
       per_schema},
  };
  std::printf(
      "| analysis | CPU (ms) | work (units) | ms per 10^8 units "
      "|\n|---|---:|---:|---:|\n");
  // With no second argument the filter is empty, and find of an empty string matches every title.
  const std::string only = argc > 2 ? argv[2] : "";
  for (const analysis& a : analyses) {
    if (std::string(a.title).find(only) == std::string::npos) continue;
    const resolved_decomposition r = page_input(a.input);
    std::vector<double> times;
    std::size_t spent = 0;
    for (int i = 0; i < runs; ++i) {
      // A fresh budget for each run, so that runs do not spend each other's units; spent keeps the
      // last run's count.
      work_budget budget(kBudget);
      const double start = cpu_ms();
      a.run(r, budget);
      times.push_back(cpu_ms() - start);
      spent = budget.spent();
    }
    std::sort(times.begin(), times.end());
    // The middle of the sorted times; with an even number of runs it takes the upper of the two
    // middle times.
    const double ms = times[times.size() / 2];
    // The cost of 10^8 units is ms * 1e8 / spent: 50 ms over 25,000,000 units prints 200. An
    // analysis that spends nothing prints 0 instead of dividing by zero.
    std::printf("| %s | %.1f | %zu | %.0f |\n", a.title, ms, spent,
                spent == 0 ? 0.0 : ms * 1e8 / static_cast<double>(spent));
  }
  return 0;
}
