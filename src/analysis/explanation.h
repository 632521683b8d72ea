#ifndef FELBONTO_ANALYSIS_EXPLANATION_H_
#define FELBONTO_ANALYSIS_EXPLANATION_H_

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

#include "analysis/work_budget.h"
#include "decomposition.h"
#include "run_log.h"

// Why a verdict holds, read off a run log. Positions count as the stepper
// counts: position p is the matrix after the first p records, 0 the start.

struct all_a_point {
  std::size_t position = 0;
  // From 1: the lowest of the rows that became all 0 at `position`.
  std::size_t row = 0;
};

// The first position at which some row holds only 0 (the distinguished
// symbol a in every column), and that row; nullopt when no row ever does
// (also when the matrix has no rows) or when the log's records were cut
// before it. Front ends name this row wherever they name "the" all-a row,
// so that the verdict, the stepper and the derivation agree.
std::optional<all_a_point> first_all_a(const run_log& log);

struct derivation {
  // Ascending positions of steps that changed a cell.
  std::vector<std::size_t> positions;
  // The row (from 1) the steps make all a: the first to become all a.
  std::size_t row = 0;
};

// A derivation of a lossless verdict: steps of this run that changed a
// cell, such that replaying only them from the starting matrix leaves the
// run's first all-a row all a (see replays_to_all_a), and none of them can
// be left out.
// Empty when a row is all a from the start. Requires a lossless verdict;
// unknown past the budget, or when the log's records were cut before the
// all-a row.
//
// Replaying fewer steps can only leave each column's symbols less merged,
// so an all-a row never appears by leaving a step out; dropping each step
// that is not needed, once, therefore leaves a set of which every step is.
std::optional<derivation> derive_lossless(const run_log& log,
                                          work_budget& budget);

// Replays only the steps at `positions`, in the given order, from the
// starting matrix: each step equates its column in the whole column (the
// larger of its two rows' values becomes the smaller, wherever it stands)
// when its two rows agree on the dependency's left side at that point, and
// does nothing otherwise. Returns true when row `row` (from 1) ends all a.
bool replays_to_all_a(const run_log& log,
                      const std::vector<std::size_t>& positions,
                      std::size_t row);

// A repair of a lossy decomposition: one schema over names of the universe
// (in universe order) whose addition makes the test lossless, from which no
// name can be dropped. Adding a larger schema never makes a lossless
// decomposition lossy, so names are dropped one at a time while the test
// stays lossless. Requires a lossy verdict; unknown past the budget.
std::optional<name_list> find_repair(const run_log& log, work_budget& budget);

// Whether `repair` (found by find_repair) is the only repair from which no
// name can be dropped. Since a larger schema never makes the test lossy,
// it is exactly when no universe without one of its names repairs the
// decomposition: one test per name. Otherwise `without` is such a name:
// another minimal repair leaves it out. Unknown past the budget.
std::optional<bool> repair_is_unique(const run_log& log,
                                     const name_list& repair,
                                     work_budget& budget, std::string& without);

// The decomposition as an input file with `schema` added after the last
// schema: names joined by commas, one line each, the dependencies after an
// empty line.
std::string input_with_schema(const decomposition& input,
                              const name_list& schema);

// Whether the test on `input` is lossless, chased without a printer.
bool is_lossless(const decomposition& input);

// About a second of work in a browser: beyond it a front end that waits for
// the explanation says the run is too large to explain.
inline constexpr std::size_t kExplanationBudget = 50'000'000;

// Everything a front end shows of why a complete run's verdict holds.
struct run_explanation {
  bool lossless = false;
  std::optional<all_a_point> first_all_a;
  // For a lossless verdict; unknown past the budget.
  std::optional<derivation> derived;
  // For a lossy verdict; unknown past the budget.
  std::optional<name_list> repaired;
  // When a repair was found: the input with its schema added, and the
  // verdict of the test run on that text as the console program would read
  // it, so the page can show the repair's own proof.
  std::string repaired_input;
  bool repaired_input_lossless = false;
  // Whether the repair is the only minimal one; when it is not, a name
  // another minimal repair leaves out. Unknown past the budget.
  std::optional<bool> repair_unique;
  std::string repair_without;
};

// Chooses and runs the analysis that explains the log's verdict, within
// `budget` work units. Requires a log whose run was complete.
run_explanation explain_run(const run_log& log,
                            std::size_t budget = kExplanationBudget);

#endif  // FELBONTO_ANALYSIS_EXPLANATION_H_
