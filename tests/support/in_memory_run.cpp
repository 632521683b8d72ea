#include "in_memory_run.h"

#include <fstream>
#include <iterator>
#include <sstream>

#include "console_printer.h"
#include "line_writer.h"

namespace {

// Hands every event to both observers, the console printer first.
class both : public run_observer {
 public:
  both(run_observer& a, run_observer& b) : a_(a), b_(b) {}
  void left_name_traced(std::string_view n) override {
    a_.left_name_traced(n);
    b_.left_name_traced(n);
  }
  void arrow_traced() override {
    a_.arrow_traced();
    b_.arrow_traced();
  }
  void right_side_traced(std::string_view n) override {
    a_.right_side_traced(n);
    b_.right_side_traced(n);
  }
  void line_without_arrow_traced(std::string_view n) override {
    a_.line_without_arrow_traced(n);
    b_.line_without_arrow_traced(n);
  }
  void warning(const input_warning& w) override {
    a_.warning(w);
    b_.warning(w);
  }
  void read_failed() override {
    a_.read_failed();
    b_.read_failed();
  }
  void input_read(const decomposition& d) override {
    a_.input_read(d);
    b_.input_read(d);
  }
  void tableau_built(const tableau& t) override {
    a_.tableau_built(t);
    b_.tableau_built(t);
  }
  void chase_started(const matrix& m) override {
    a_.chase_started(m);
    b_.chase_started(m);
  }
  void equate_step_done(const equate_step& s, const matrix& m) override {
    a_.equate_step_done(s, m);
    b_.equate_step_done(s, m);
  }
  void pass_ended(const pass_end& e, const matrix& m) override {
    a_.pass_ended(e, m);
    b_.pass_ended(e, m);
  }
  void verdict_given(const verdict& v) override {
    a_.verdict_given(v);
    b_.verdict_given(v);
  }

 private:
  run_observer& a_;
  run_observer& b_;
};

}  // namespace

in_memory_run run_in_memory(const std::string& input,
                            const run_options& options) {
  run_observer nobody;
  return run_in_memory(input, options, nobody);
}

in_memory_run run_in_memory(const std::string& input,
                            const run_options& options, run_observer& also) {
  std::istringstream in(input);
  input_source source(in);
  std::ostringstream console_stream;
  std::ostringstream warnings;
  std::ostringstream output;
  in_memory_run out;
  {
    line_writer console(console_stream, console_flush::in_blocks);
    console_printer printer(console, warnings);
    both observers(printer, also);
    out.result = run_felbonto(source, output, options, observers);
    if (out.result.status == run_status::complete) {
      console.end_line();
      console.end_line();
    }
  }
  out.console = console_stream.str();
  out.warnings = warnings.str();
  out.output = output.str();
  return out;
}

std::string read_whole_file(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}
