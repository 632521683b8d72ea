/*
 * Runs one input through the whole program in memory and cross-checks every layer, returning the
 * first failure as text or an empty string. check_pipeline first skips inputs that too_large
 * judges too costly. It then feeds the run's events through two tee observers in order: a printer
 * without row cache, the run log, and then chase_check, which needs the log to have recorded each
 * event before it replays it. After the run it checks the tableau, chase_check's findings, the
 * pass sequence, the final matrix against a replay of the log, the verdict against decide, the
 * fast verdict and the reference chase, and last the derivation or repair.
 */
#include "pipeline_check.h"

#include <set>
#include <sstream>
#include <vector>

#include "analysis/explanation.h"
#include "console_printer.h"
#include "fast_verdict.h"
#include "in_memory_run.h"
#include "line_writer.h"
#include "reference_lossless.h"
#include "run_log.h"
#include "tableau.h"
#include "tee_observer.h"

namespace {

// Watches the chase beside the log (which must see each event first) and
// checks every matrix shown against the one before it and against the log:
// replaying the log's records from the starting matrix must give, at every
// step, the matrix the chase showed. A front end that draws from the log
// (the page's stepper) and the printer's row cache both rely on that.
class chase_check : public run_observer {
 public:
  explicit chase_check(const run_log& log) : log_(log) {}

  void chase_started(const matrix& working) override {
    // Index 0 stays empty so columns are 1-based like the matrix; each set holds every symbol its
    // column has at the start, the only values a chased cell may take.
    start_values_.assign(working.columns() + 1, {});
    for (std::size_t r = 1; r <= working.rows(); ++r) {
      for (std::size_t c = 1; c <= working.columns(); ++c)
        start_values_[c].insert(working.at(r, c));
    }
    // The log saw chase_started first, so its start must already be this very matrix.
    if (working != log_.start().start) fail("chase: another starting matrix");
    // Both copies begin at the start: replayed_ advances by log records, previous_ by the matrices
    // shown.
    replayed_ = previous_ = working;
  }
  void equate_step_done(const equate_step& /*step*/,
                        const matrix& working) override {
    shown(working);
  }
  void pass_ended(const pass_end& end, const matrix& working) override {
    shown(working);
    pass_matrices.push_back(working);
    pass_changed.push_back(end.changed);
  }

  std::string error;
  std::vector<matrix> pass_matrices;
  std::vector<bool> pass_changed;

 private:
  void fail(const std::string& what) {
    // Only the first failure is kept, so later checks cannot hide the earliest cause.
    if (error.empty()) error = what;
  }
  void shown(const matrix& m) {
    // The event that led here was just logged, so it is the last record; this is why the log must
    // come before this observer in the tee.
    const std::size_t i = log_.records().size() - 1;
    log_.apply(i, replayed_);
    if (replayed_ != m) {
      fail("log: replaying record " + std::to_string(i) +
           " gives another matrix than the chase showed");
    }
    for (std::size_t row = 1; row <= m.rows(); ++row) {
      for (std::size_t c = 1; c <= m.columns(); ++c) {
        const std::int32_t before = previous_.at(row, c);
        const std::int32_t now = m.at(row, c);
        // Symbols only fall and stay within their column's starting set; e.g. a cell going from 2
        // to 0 passes, while 0 to 1 or 1 to 2 fails.
        if (now > before) fail("chase: a cell increased");
        if (before == 0 && now != 0) fail("chase: 0 was replaced");
        if (!start_values_[c].count(now)) fail("chase: foreign value");
      }
    }
    previous_ = m;
  }

  const run_log& log_;
  matrix replayed_;
  matrix previous_;
  std::vector<std::set<std::int32_t>> start_values_;
};

std::string check_passes(const matrix& start, const chase_check& check) {
  const std::size_t k = start.rows();
  const std::size_t n = start.columns();
  const std::size_t passes = check.pass_matrices.size();
  if (passes == 0) return "chase: no pass";
  // Each pass but the last lowers some cell; e.g. n = 3 names and k = 2 schemas allow at most
  // 3*1+1 = 4 passes, and no rows at all allow one.
  if (passes > n * (k > 0 ? k - 1 : 0) + 1) return "chase: too many passes";
  // Every pass but the last changes the matrix; the last one does not.
  for (std::size_t p = 0; p < passes; ++p) {
    // The first pass is compared with the starting matrix, each later one with the matrix the pass
    // before it ended with.
    const matrix& before = p == 0 ? start : check.pass_matrices[p - 1];
    const bool changed = check.pass_matrices[p] != before;
    if (changed != (p + 1 < passes)) return "chase: wrong pass count";
    if (changed != check.pass_changed[p]) return "chase: pass reported wrongly";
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
    // column() gives 0 for a name the universe lacks, so one such name keeps the dependency from
    // the reference.
    for (const std::string& name : d.left) applies &= columns.column(name) > 0;
    if (applies) dependencies.emplace_back(d.left, d.right);
  }
  if (reference_lossless(input.schemas, dependencies) != lossless) {
    return "verdict differs from the reference chase";
  }
  // The closure test covers exactly two schemas, so it is skipped otherwise.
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
      // E.g. schemas {A,B} and {B,C} over A,B,C give rows 0 0 1 and 2 0 0: 0 where the row owns
      // the name, its own 1-based row number elsewhere.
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
  // E.g. k = 3 schemas, right sides of 2 names in all and n = 4 give 3 pairs and (3*2+1)*3*5 = 105
  // cells.
  return (pairs * right_names + 1) * k * (n + 1);
}

bool too_large(const std::string& input, line_ends ends,
               std::size_t max_shown_cells) {
  std::istringstream in(input);
  input_source source(in);
  std::ostringstream echo;
  // The input is read with a silent observer and its echo is discarded, only to count schemas and
  // names.
  run_observer nobody;
  const decomposition d = read_input(source, echo, ends, nobody);
  const std::size_t k = d.schemas.size();
  const std::size_t n = collect_universe(d.schemas).names.size();
  // This is the same pass bound as in check_passes; with n = 4 and k = 3 it is 9 passes, 945 cells
  // at the 105 above.
  const std::size_t passes = n * (k > 0 ? k - 1 : 0) + 1;
  const std::size_t cost = pass_cost(d, n);
  // Dividing instead of multiplying passes by cost keeps the comparison from overflowing; a cost
  // of 0, as with no schemas, is never too large.
  return cost > 0 &&
         (cost > max_shown_cells || passes > max_shown_cells / cost);
}

// As much as the page allows an explanation, and more: the checks want an
// answer wherever the page could show one.
constexpr std::size_t kCheckBudget = 4 * kExplanationBudget;

// A derivation replays to an all-a row and needs each of its steps; a
// repair makes the test lossless and needs each of its names.
std::string check_analysis(const run_log& log) {
  if (log.outcome().lossless) {
    work_budget budget(kCheckBudget);
    const std::optional<derivation> found = derive_lossless(log, budget);
    // A budget that runs out gives no derivation, and then there is nothing to check.
    if (!found) return "";
    const derivation& d = *found;
    for (std::size_t i = 0; i < d.positions.size(); ++i) {
      const std::size_t p = d.positions[i];
      // Positions are 1-based record numbers, strictly rising, and each must name a record that
      // changed at least one cell.
      if (p == 0 || p > log.records().size() ||
          (i > 0 && p <= d.positions[i - 1]) ||
          log.records()[p - 1].changed_count == 0) {
        return "derivation: not ascending steps that changed a cell";
      }
    }
    // No rows at all is lossless with nothing to replay.
    if (log.start().start.rows() == 0) return "";
    const std::optional<all_a_point> first = first_all_a(log);
    // The derivation must end on the same row the log first turns all a.
    if (!first || first->row != d.row) {
      return "derivation: not the first row to become all a";
    }
    if (!replays_to_all_a(log, d.positions, d.row)) {
      return "derivation: no all-a row";
    }
    // Dropping any single step must lose the all-a row.
    for (std::size_t i = 0; i < d.positions.size(); ++i) {
      std::vector<std::size_t> without = d.positions;
      without.erase(without.begin() + static_cast<std::ptrdiff_t>(i));
      if (replays_to_all_a(log, without, d.row)) {
        return "derivation: a step too many";
      }
    }
    return "";
  }
  work_budget budget(kCheckBudget);
  const std::optional<name_list> found = find_repair(log, budget);
  if (!found) return "";
  if (found->empty()) return "repair: no names";
  const name_list& schema = *found;
  // The repair is tried as one extra schema added to the input's own.
  decomposition repaired = log.input();
  repaired.schemas.push_back(schema);
  if (!is_lossless(repaired)) return "repair: still lossy";
  // Each name is removed in turn from a fresh copy; a one-name repair has nothing to drop.
  for (std::size_t i = 0; i < schema.size() && schema.size() > 1; ++i) {
    repaired.schemas.back() = schema;
    repaired.schemas.back().erase(repaired.schemas.back().begin() +
                                  static_cast<std::ptrdiff_t>(i));
    if (is_lossless(repaired)) return "repair: a name too many";
  }
  return "";
}

}  // namespace

std::string check_pipeline(const std::string& input, line_ends ends,
                           std::size_t max_shown_cells) {
  // Inputs too costly to chase pass without running.
  if (too_large(input, ends, max_shown_cells)) return "";
  run_options options;
  options.ends = ends;
  run_log log;
  chase_check check(log);
  // A second printer renders every row every time: the row cache must not
  // change a byte.
  std::ostringstream uncached_text;
  std::ostringstream uncached_warnings;
  line_writer uncached_console(uncached_text, console_flush::in_blocks);
  console_printer uncached(uncached_console, uncached_warnings, row_cache::off);
  // Order matters: the uncached printer, then the log, then chase_check, which replays the log's
  // newest record on each event.
  tee_observer log_then_check(log, check);
  tee_observer watchers(uncached, log_then_check);
  const in_memory_run run = run_in_memory(input, options, watchers);
  if (run.result.status != run_status::complete) return "run did not complete";

  const verdict& outcome = log.outcome();
  // 17 and 21 are the lengths of the two line breaks plus the file's verdict word, which the
  // output must end with as checked below, so what precedes them is the echo.
  const std::size_t verdict_at =
      run.output.size() - (outcome.lossless ? 17 : 21);
  const std::string echo = run.output.substr(0, verdict_at);
  if (input.compare(0, echo.size(), echo) != 0) return "echo is no prefix";
  std::string error = check_tableau(log.input(), log.start());
  if (!error.empty()) return error;

  if (!check.error.empty()) return check.error;
  // The in-block writer may still hold text, so it is flushed before the transcripts are compared.
  uncached_console.flush();
  if (uncached_text.str() != run.console) {
    return "the row cache changed the transcript";
  }
  // The replay checks that follow need the log to hold every record.
  if (log.records_cut()) return "log: records cut without a limit";
  error = check_passes(log.start().start, check);
  if (!error.empty()) return error;
  const matrix& final_matrix = run.result.chased.final_matrix;
  // The last pass left the matrix unchanged, so its matrix must be the final one the run returns.
  if (check.pass_matrices.back() != final_matrix) return "final matrix differs";
  if (log.replay(log.records().size()) != final_matrix) {
    return "log: replaying every record misses the final matrix";
  }

  const verdict v = decide(final_matrix);
  if (v.lossless != outcome.lossless) return "verdict differs";
  // A zero_row of 0 names no row; any other value is a 1-based row that must be all 0.
  if (v.zero_row != 0) {
    for (std::size_t c = 1; c <= final_matrix.columns(); ++c) {
      if (final_matrix.at(v.zero_row, c) != 0) return "zero row is not zero";
    }
  }
  const std::string word =
      v.lossless ? "vesztesegmentes" : "nem vesztesegmentes";
  // The output file spells the word differently from the console, so each has its own expected
  // text.
  const std::string file_word =
      v.lossless ? "vesztes\xE9gmentes" : "nem vesztes\xE9gmentes";
  // The console must end with the word on its own line, followed by a blank line.
  if (run.console.size() < word.size() + 3 ||
      run.console.compare(run.console.size() - word.size() - 3,
                          std::string::npos, "\n" + word + "\n\n") != 0) {
    return "console verdict is wrong";
  }
  if (run.output != echo + "\n\n" + file_word) return "output file is wrong";
  const verdict fast = fast_verdict(log.input());
  if (fast.lossless != v.lossless || fast.zero_row != v.zero_row) {
    return "the fast verdict differs from the chase's";
  }
  error =
      check_reference(log.input(), log.start().attributes.columns, v.lossless);
  if (!error.empty()) return error;
  // This is reached only when every check above held.
  return check_analysis(log);
}
