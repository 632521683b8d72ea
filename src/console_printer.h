#ifndef FELBONTO_CONSOLE_PRINTER_H_
#define FELBONTO_CONSOLE_PRINTER_H_

#include <cstddef>
#include <cstdint>
#include <ostream>
#include <string>
#include <vector>

#include "run_observer.h"

class line_writer;

// Whether the printer keeps each row's text and renders again only the rows
// a step changed. Off, every row is rendered every time: the tests compare
// the two transcripts, which must be equal.
enum class row_cache { on, off };

// The console transcript: the only place that knows its texts, headings and
// number format. It writes the whole transcript, up to the empty line after
// the verdict; a front end adds only its own messages. Warnings go to their own
// stream (standard error), so the transcript stays the same with or without
// them; the console is flushed before each, so on a terminal the two interleave
// in order.
class console_printer : public run_observer {
 public:
  static constexpr std::size_t kMaxWarnings = 100;

  console_printer(line_writer& console, std::ostream& warnings,
                  row_cache cache = row_cache::on)
      : console_(console), warnings_(warnings), cache_(cache) {}

  void left_name_traced(std::string_view name) override;
  void arrow_traced() override;
  void right_side_traced(std::string_view last_name) override;
  void line_without_arrow_traced(std::string_view name) override;
  void warning(const input_warning& w) override;
  void read_failed() override;
  void input_read(const decomposition& input) override;
  void tableau_built(const tableau& t) override;
  void chase_started(const matrix& working) override;
  void equate_step_done(const equate_step& step,
                        const matrix& working) override;
  void pass_ended(const pass_end& end, const matrix& working) override;
  void verdict_given(const verdict& v) override;

 private:
  void print_rows(const matrix& m);
  void report_left_out_warnings();

  line_writer& console_;
  std::ostream& warnings_;
  const row_cache cache_;
  std::size_t warnings_given_ = 0;
  // The working matrix's rows as printed. The chase prints the whole matrix
  // after every equate step, and a step changes few rows: only those are
  // rendered again.
  std::vector<std::string> row_text_;
  std::vector<char> stale_;
};

// One row in the dump format: cells 1..columns, each in decimal and followed
// by one space, then a line end.
void render_row(const std::int32_t* cells, std::size_t columns,
                std::string& out);

// One warning line, without its line end.
std::string format_warning(const input_warning& w);

#endif  // FELBONTO_CONSOLE_PRINTER_H_
