#include "pipeline_check.h"

#include <set>
#include <sstream>
#include <vector>

#include "in_memory_run.h"
#include "recording_observer.h"
#include "reference_lossless.h"
#include "tableau.h"

namespace {

std::string check_chase(const matrix& start, const std::vector<matrix>& shown,
                        const recording_observer& r) {
  const std::size_t k = start.rows();
  const std::size_t n = start.columns();
  std::vector<std::set<std::int32_t>> start_values(n + 1);
  for (std::size_t row = 1; row <= k; ++row) {
    for (std::size_t c = 1; c <= n; ++c)
      start_values[c].insert(start.at(row, c));
  }
  const matrix* previous = &start;
  for (const matrix& m : shown) {
    for (std::size_t row = 1; row <= k; ++row) {
      for (std::size_t c = 1; c <= n; ++c) {
        const std::int32_t before = previous->at(row, c);
        const std::int32_t now = m.at(row, c);
        if (now > before) return "chase: a cell increased";
        if (before == 0 && now != 0) return "chase: 0 was replaced";
        if (!start_values[c].count(now)) return "chase: foreign value";
      }
    }
    previous = &m;
  }
  const std::size_t passes = r.pass_matrices.size();
  if (passes == 0) return "chase: no pass";
  if (passes > n * (k > 0 ? k - 1 : 0) + 1) return "chase: too many passes";
  // Every pass but the last changes the matrix; the last one does not.
  for (std::size_t p = 0; p < passes; ++p) {
    const matrix& before = p == 0 ? start : r.pass_matrices[p - 1];
    const bool changed = r.pass_matrices[p] != before;
    if (changed != (p + 1 < passes)) return "chase: wrong pass count";
    if (changed != r.pass_changed[p]) return "chase: pass reported wrongly";
  }
  return "";
}

std::string check_reference(const decomposition& input,
                            const universe_index& columns, bool lossless) {
  // A left side naming an attribute the matrix lacks applies to no row
  // pair; the reference is only given the others.
  std::vector<reference_dependency> dependencies;
  for (const dependency& d : input.dependencies) {
    bool applies = true;
    for (const std::string& name : d.left) applies &= columns.column(name) > 0;
    if (applies) dependencies.emplace_back(d.left, d.right);
  }
  if (reference_lossless(input.schemas, dependencies) != lossless) {
    return "verdict differs from the reference chase";
  }
  if (input.schemas.size() == 2 &&
      two_schema_lossless(input.schemas[0], input.schemas[1], dependencies) !=
          lossless) {
    return "verdict differs from attribute closure";
  }
  return "";
}

std::string check_tableau(const decomposition& input, const tableau& t) {
  std::set<std::string> schema_names;
  for (const name_list& s : input.schemas) {
    if (s.empty()) return "a schema without names";
    schema_names.insert(s.begin(), s.end());
  }
  const name_list& names = t.attributes.names;
  const std::set<std::string> universe(names.begin(), names.end());
  if (universe.size() != names.size()) return "repeated attribute";
  if (universe != schema_names) return "universe is not the schemas' names";
  for (std::size_t r = 0; r < input.schemas.size(); ++r) {
    const std::set<std::string> own(input.schemas[r].begin(),
                                    input.schemas[r].end());
    for (std::size_t c = 0; c < names.size(); ++c) {
      const std::int32_t want =
          own.count(names[c]) ? 0 : static_cast<std::int32_t>(r + 1);
      if (t.start.at(r + 1, c + 1) != want) return "wrong starting matrix";
    }
  }
  return "";
}

// Cells the chase shows in one pass at most: every row pair agreeing on
// every dependency.
std::size_t pass_cost(const decomposition& input, std::size_t n) {
  const std::size_t k = input.schemas.size();
  std::size_t right_names = 0;
  for (const dependency& d : input.dependencies) right_names += d.right.size();
  const std::size_t pairs = k * (k > 0 ? k - 1 : 0) / 2;
  return (pairs * right_names + 1) * k * (n + 1);
}

bool too_large(const std::string& input, line_ends ends,
               std::size_t max_shown_cells) {
  std::istringstream in(input);
  input_source source(in);
  std::ostringstream echo;
  run_observer nobody;
  const decomposition d = read_input(source, echo, ends, nobody);
  const std::size_t k = d.schemas.size();
  const std::size_t n = collect_universe(d.schemas).names.size();
  const std::size_t passes = n * (k > 0 ? k - 1 : 0) + 1;
  const std::size_t cost = pass_cost(d, n);
  return cost > 0 &&
         (cost > max_shown_cells || passes > max_shown_cells / cost);
}

}  // namespace

std::string check_pipeline(const std::string& input, line_ends ends,
                           std::size_t max_shown_cells) {
  if (too_large(input, ends, max_shown_cells)) return "";
  run_options options;
  options.ends = ends;
  recording_observer r(true);
  const in_memory_run run = run_in_memory(input, options, r);
  if (run.result.status != run_status::complete) return "run did not complete";

  const std::size_t verdict_at =
      run.output.size() - (r.outcome.lossless ? 17 : 21);
  const std::string echo = run.output.substr(0, verdict_at);
  if (input.compare(0, echo.size(), echo) != 0) return "echo is no prefix";
  std::string error = check_tableau(r.input, r.start);
  if (!error.empty()) return error;

  if (r.shown.size() != r.steps.size()) return "a shown matrix was not kept";
  error = check_chase(r.start.start, r.shown, r);
  if (!error.empty()) return error;
  const matrix& final_matrix = run.result.final_matrix;
  if (r.pass_matrices.back() != final_matrix) return "final matrix differs";

  const verdict v = decide(final_matrix);
  if (v.lossless != r.outcome.lossless) return "verdict differs";
  if (v.zero_row != 0) {
    for (std::size_t c = 1; c <= final_matrix.columns(); ++c) {
      if (final_matrix.at(v.zero_row, c) != 0) return "zero row is not zero";
    }
  }
  const std::string word =
      v.lossless ? "vesztesegmentes" : "nem vesztesegmentes";
  const std::string file_word =
      v.lossless ? "vesztes\xE9gmentes" : "nem vesztes\xE9gmentes";
  if (run.console.size() < word.size() + 3 ||
      run.console.compare(run.console.size() - word.size() - 3,
                          std::string::npos, "\n" + word + "\n\n") != 0) {
    return "console verdict is wrong";
  }
  if (run.output != echo + "\n\n" + file_word) return "output file is wrong";
  return check_reference(r.input, r.start.attributes.columns, v.lossless);
}
