// Times the whole result the page asks the core for, natively, part by
// part: the early verdict (for an input with "->>" the chase under both
// kinds, which the run's parts then read), the run with its steps and
// transcript, the explanation, the sheet with its design half, and 4NF
// under both kinds. Random pastes of a few dozen names and
// dependencies, as a student types them, or the files given.
//
// usage: felbonto_whole_bench write DIR [COUNT]   writes COUNT pastes of
//                                                each family to DIR
//        felbonto_whole_bench FILE...           times them, by family (the
//                                                name before its last _)
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <fstream>
#include <optional>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "analysis/explanation.h"
#include "console_printer.h"
#include "felbonto.h"
#include "line_writer.h"
#include "page_documents.h"
#include "page_requests.h"
#include "reader.h"
#include "run_log.h"
#include "tee_observer.h"

namespace {

// CPU time, which a loaded machine disturbs less than the wall clock.
double cpu_ms() {
  return 1000.0 * static_cast<double>(std::clock()) / CLOCKS_PER_SEC;
}

struct part_times {
  double verdict = 0;
  double run = 0;
  double explanation = 0;
  double sheet = 0;
  double fourth = 0;
  double total() const { return verdict + run + explanation + sheet + fourth; }
};

decomposition page_reading(const std::string& text) {
  std::istringstream in(text);
  input_source source(in);
  std::ostream nowhere(nullptr);
  run_observer nobody;
  return read_input(source, nowhere, line_ends::join_crlf, nobody);
}

// What the page's module does for one input (web/bindings.cpp), the
// documents written as it writes them.
part_times time_whole(const std::string& text) {
  part_times t;
  double at = cpu_ms();
  const decomposition as_read = page_reading(text);
  std::optional<multivalued_sheet> chased = chase_request(as_read);
  const std::string verdict = verdict_request(as_read, chased);
  t.verdict = cpu_ms() - at;
  at = cpu_ms();
  std::istringstream in(text);
  input_source source(in);
  std::ostringstream output;
  std::ostringstream transcript;
  std::ostringstream warnings;
  run_log log;
  run_result result;
  {
    line_writer console(transcript, console_flush::in_blocks);
    console_printer printer(console, warnings);
    tee_observer observer(printer, log);
    result = run_felbonto(source, output, run_options{}, observer);
    console.flush();
  }
  // Under "->>" the page steps through the chase under both kinds, made
  // into records here.
  page_chase shown;
  std::string documents = multivalued_request(chased, &shown);
  documents += run_document(result, log, false, chased ? &shown : nullptr);
  t.run = cpu_ms() - at;
  at = cpu_ms();
  if (!chased) documents += explanation_document(explain_run(log));
  t.explanation = cpu_ms() - at;
  at = cpu_ms();
  documents += sheet_request(log.input());
  t.sheet = cpu_ms() - at;
  at = cpu_ms();
  documents += fourth_request(chased);
  t.fourth = cpu_ms() - at;
  if (documents.size() + verdict.size() == 0) std::abort();
  return t;
}

std::string name(std::size_t i) { return "A" + std::to_string(i); }

// A paste of `names` names: four to six schemas of a third of them each,
// together covering them, and `dependencies` lines of one to three names
// on the left and one or two on the right; every `mvd_every`th with "->>"
// (0: none).
std::string paste(std::mt19937& rng, std::size_t names,
                  std::size_t dependencies, std::size_t mvd_every) {
  std::uniform_int_distribution<std::size_t> pick(0, names - 1);
  std::uniform_int_distribution<std::size_t> schemas_count(4, 6);
  const std::size_t schemas = schemas_count(rng);
  std::vector<std::vector<std::size_t>> schema(schemas);
  for (std::size_t c = 0; c < names; ++c) schema[c % schemas].push_back(c);
  for (auto& s : schema) {
    for (std::size_t i = 0; i < names / 3; ++i) s.push_back(pick(rng));
    std::sort(s.begin(), s.end());
    s.erase(std::unique(s.begin(), s.end()), s.end());
  }
  std::string out;
  for (const auto& s : schema) {
    for (std::size_t i = 0; i < s.size(); ++i) {
      out += (i ? "," : "") + name(s[i]);
    }
    out += "\n";
  }
  out += "\n";
  std::uniform_int_distribution<std::size_t> side(1, 3);
  for (std::size_t d = 0; d < dependencies; ++d) {
    std::string left;
    for (std::size_t i = side(rng); i > 0; --i) {
      left += (left.empty() ? "" : ",") + name(pick(rng));
    }
    std::string right = name(pick(rng));
    if (side(rng) > 1) right += "," + name(pick(rng));
    const bool mvd = mvd_every != 0 && d % mvd_every == 0;
    out += left + (mvd ? "->>" : "->") + right + "\n";
  }
  return out;
}

void report(const char* title, const std::vector<part_times>& all) {
  const auto worst = [&](double part_times::*part) {
    double most = 0;
    for (const part_times& t : all) most = std::max(most, t.*part);
    return most;
  };
  std::vector<double> totals;
  for (const part_times& t : all) totals.push_back(t.total());
  std::sort(totals.begin(), totals.end());
  std::printf("| %s | %zu | %.1f | %.1f | %.1f | %.1f | %.1f | %.1f | %.1f |\n",
              title, all.size(), totals[totals.size() / 2], totals.back(),
              worst(&part_times::verdict), worst(&part_times::run),
              worst(&part_times::explanation), worst(&part_times::sheet),
              worst(&part_times::fourth));
}

struct family {
  std::size_t names;
  std::size_t dependencies;
  std::size_t mvd_every;
};

const family kFamilies[] = {
    {16, 30, 0}, {16, 30, 3}, {20, 40, 0},  {20, 40, 3},
    {24, 60, 0}, {24, 60, 3}, {24, 60, 10},
};

int write_pastes(const std::string& dir, int count) {
  for (const family& f : kFamilies) {
    std::mt19937 rng(
        static_cast<std::uint32_t>(20261217 + f.names * 100 + f.mvd_every));
    for (int i = 0; i < count; ++i) {
      char path[512];
      std::snprintf(path, sizeof path, "%s/%zun_%zud_mvd%zu_%02d.txt",
                    dir.c_str(), f.names, f.dependencies, f.mvd_every, i);
      std::ofstream out(path, std::ios::binary);
      out << paste(rng, f.names, f.dependencies, f.mvd_every);
      if (!out) {
        std::fprintf(stderr, "cannot write %s\n", path);
        return 1;
      }
    }
  }
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2) {
    std::fprintf(stderr,
                 "usage: felbonto_whole_bench write DIR [COUNT] | FILE...\n");
    return 2;
  }
  if (std::string(argv[1]) == "write" && argc > 2) {
    return write_pastes(argv[2], argc > 3 ? std::atoi(argv[3]) : 10);
  }
  std::printf(
      "| input | inputs | median whole (ms) | slowest whole (ms) | slowest "
      "verdict | slowest run | slowest explanation | slowest sheet | "
      "slowest 4NF |\n|---|---:|---:|---:|---:|---:|---:|---:|---:|\n");
  std::string family;
  std::vector<part_times> all;
  for (int i = 1; i <= argc; ++i) {
    std::string path = i < argc ? argv[i] : "";
    const std::size_t slash = path.find_last_of('/');
    std::string base = path.substr(slash == std::string::npos ? 0 : slash + 1);
    base = base.substr(0, base.find_last_of('_'));
    if (base != family || i == argc) {
      if (!all.empty()) report(family.c_str(), all);
      family = base;
      all.clear();
    }
    if (i == argc) break;
    std::ifstream file(path, std::ios::binary);
    std::stringstream text;
    text << file.rdbuf();
    all.push_back(time_whole(text.str()));
  }
  return 0;
}
