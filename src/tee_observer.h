/*
 * Forwards each run_observer event to two observers in turn, so a printer and a second watcher,
 * such as a recorder, see one run. Each override calls the first observer, then the second, with
 * the same arguments, and no state is kept beyond the two references.
 */
#ifndef FELBONTO_TEE_OBSERVER_H_
#define FELBONTO_TEE_OBSERVER_H_

#include "run_observer.h"

// Hands every event to two observers, the first first: a printer and
// whatever else watches the same run (a test's recorder, the page's arrays).
class tee_observer : public run_observer {
 public:
  // Holds references only, so both observers must outlive the tee.
  tee_observer(run_observer& first, run_observer& second)
      : a_(first), b_(second) {}

  void left_name_traced(std::string_view name) override {
    a_.left_name_traced(name);
    b_.left_name_traced(name);
  }
  void arrow_traced() override {
    a_.arrow_traced();
    b_.arrow_traced();
  }
  void right_side_traced(std::string_view last_name) override {
    a_.right_side_traced(last_name);
    b_.right_side_traced(last_name);
  }
  void line_without_arrow_traced(std::string_view name) override {
    a_.line_without_arrow_traced(name);
    b_.line_without_arrow_traced(name);
  }
  void warning(const input_warning& w) override {
    a_.warning(w);
    b_.warning(w);
  }
  void read_failed() override {
    a_.read_failed();
    b_.read_failed();
  }
  void input_read(const decomposition& input) override {
    a_.input_read(input);
    b_.input_read(input);
  }
  void tableau_built(const tableau& t) override {
    a_.tableau_built(t);
    b_.tableau_built(t);
  }
  void chase_started(const matrix& working) override {
    a_.chase_started(working);
    b_.chase_started(working);
  }
  void equate_step_done(const equate_step& step,
                        const matrix& working) override {
    a_.equate_step_done(step, working);
    b_.equate_step_done(step, working);
  }
  void pass_ended(const pass_end& end, const matrix& working) override {
    a_.pass_ended(end, working);
    b_.pass_ended(end, working);
  }
  void verdict_given(const verdict& v) override {
    a_.verdict_given(v);
    b_.verdict_given(v);
  }

 private:
  // a_ is the first observer and is called before b_ on every event; swapping them changes which
  // output comes first.
  run_observer& a_;
  run_observer& b_;
};

#endif  // FELBONTO_TEE_OBSERVER_H_
