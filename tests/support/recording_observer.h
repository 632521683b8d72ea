#ifndef FELBONTO_TESTS_SUPPORT_RECORDING_OBSERVER_H_
#define FELBONTO_TESTS_SUPPORT_RECORDING_OBSERVER_H_

#include <string>
#include <vector>

#include "run_observer.h"

// Keeps what a run reports, for tests to look at instead of parsing the
// transcript: the decomposition, the tableau, each equate step as one line of
// text, every matrix shown, the warnings and the verdict.
class recording_observer : public run_observer {
 public:
  // Also keep a copy of every matrix shown, in order (costly on large
  // runs).
  explicit recording_observer(bool keep_shown = false)
      : keep_shown_(keep_shown) {}

  void warning(const input_warning& w) override { warnings.push_back(w); }
  void read_failed() override { failed = true; }
  void input_read(const decomposition& d) override { input = d; }
  void tableau_built(const tableau& t) override { start = t; }
  void equate_step_done(const equate_step& step,
                        const matrix& working) override;
  void pass_ended(const pass_end& end, const matrix& working) override;
  void verdict_given(const verdict& v) override { outcome = v; }

  // One line per step, "<pass>: <dependency> (<row1>,<row2>) <column name>
  // <before>><after> [<changed rows>]", "-" for a name with no column; then
  // "<pass>: end" for the end of each pass.
  std::string dump() const;

  bool failed = false;
  decomposition input;
  tableau start;
  std::vector<std::string> steps;
  // Every matrix shown, after each step and each pass, when kept.
  std::vector<matrix> shown;
  std::vector<matrix> pass_matrices;
  std::vector<bool> pass_changed;
  std::vector<input_warning> warnings;
  verdict outcome;

 private:
  const bool keep_shown_;
};

#endif  // FELBONTO_TESTS_SUPPORT_RECORDING_OBSERVER_H_
