#ifndef FELBONTO_RUN_LOG_H_
#define FELBONTO_RUN_LOG_H_

#include <cstddef>
#include <cstdint>
#include <functional>
#include <limits>
#include <string_view>
#include <vector>

#include "decomposition.h"
#include "matrix.h"
#include "run_observer.h"
#include "tableau.h"
#include "verdict.h"

// One position of the stepper after the start: an equate step, a row added
// (by the chase under both kinds, which the page steps through the same
// way) or the end of a pass. Fixed size and all int32, so that a front end
// can take the records as one flat array; kRecordFields below names the
// fields.
struct run_record {
  static constexpr std::int32_t kStep = 0;
  static constexpr std::int32_t kPassEnd = 1;
  static constexpr std::int32_t kAdded = 2;
  // Every cell of a row not added yet: a matrix that rows will be added to
  // holds them all from the start, so that a record only sets cells.
  static constexpr std::int32_t kAbsentCell = -1;

  std::int32_t kind = kStep;
  std::int32_t pass = 0;          // from 1
  std::int32_t dependency = -1;   // from 0; -1 at a pass end
  std::int32_t right_index = -1;  // -1 for a row added
  std::int32_t row1 = 0;
  std::int32_t row2 = 0;
  std::int32_t column = 0;  // 0 for a name outside the universe
  std::int32_t before = 0;
  std::int32_t after = 0;
  // The step's changed rows: run_log::changed_rows() from changed_begin on;
  // for a row added, its symbols instead, one per column.
  std::int32_t changed_begin = 0;
  std::int32_t changed_count = 0;
  // At a pass end: 1 when the pass changed a cell.
  std::int32_t pass_changed = 0;
  // The row added (from 1); 0 for the other kinds.
  std::int32_t row = 0;
};

struct record_field {
  std::string_view name;
  std::int32_t run_record::*member;
};

// The record's fields in the order a flat array holds them. The page reads
// them by these names; nothing else states the layout.
inline constexpr record_field kRecordFields[] = {
    {"kind", &run_record::kind},
    {"pass", &run_record::pass},
    {"dependency", &run_record::dependency},
    {"rightIndex", &run_record::right_index},
    {"row1", &run_record::row1},
    {"row2", &run_record::row2},
    {"column", &run_record::column},
    {"before", &run_record::before},
    {"after", &run_record::after},
    {"changedBegin", &run_record::changed_begin},
    {"changedCount", &run_record::changed_count},
    {"passChanged", &run_record::pass_changed},
    {"row", &run_record::row},
};

// The warning kind's stable name, for front ends that keep their own texts.
std::string_view warning_kind_name(warning_kind kind);

struct run_log_limits {
  // Beyond these the log stops keeping records (records_cut() tells); the
  // run itself goes on to its verdict.
  std::size_t max_records = std::numeric_limits<std::int32_t>::max();
  std::size_t max_changed_rows = std::numeric_limits<std::int32_t>::max();
  // The console shows this many warnings, and the log keeps as many.
  std::size_t max_warnings = 100;
  // Called with the records seen so far and the current pass, every
  // `progress_every` records, kept or not.
  std::function<void(std::size_t records, std::size_t pass)> progress;
  std::size_t progress_every = 50'000;
};

// A run kept as values, for front ends that draw it afterwards and for
// tests: the input as read, the tableau, the warnings, every equate step,
// row added and pass end as a record, and the outcome.
//
// Invariant: replay(n) is the working matrix the chase showed after its
// first n records (the tests and the fuzzer check this on every input).
class run_log : public run_observer {
 public:
  explicit run_log(run_log_limits limits = {}) : limits_(std::move(limits)) {}

  void warning(const input_warning& w) override;
  void read_failed() override { failed_ = true; }
  void input_read(const decomposition& input) override { input_ = input; }
  void tableau_built(const tableau& t) override { start_ = t; }
  void equate_step_done(const equate_step& step,
                        const matrix& working) override;
  void row_added(const added_row& added, const matrix& working) override;
  void pass_ended(const pass_end& end, const matrix& working) override;
  void verdict_given(const verdict& v) override;

  // Reading stopped at a read error.
  bool failed() const { return failed_; }
  const decomposition& input() const { return input_; }
  const tableau& start() const { return start_; }
  // The first max_warnings warnings; warning_count() counts them all.
  const std::vector<input_warning>& warnings() const { return warnings_; }
  std::size_t warning_count() const { return warning_count_; }
  // How many warnings of each kind, by the kind's number: those past
  // max_warnings too, so that a kind on many lines can say how many.
  const std::vector<std::size_t>& warning_kind_counts() const {
    return warning_kind_counts_;
  }
  const std::vector<run_record>& records() const { return records_; }
  bool records_cut() const { return records_cut_; }
  // Every record's changed rows (a row added: its symbols), one after
  // another.
  const std::vector<std::int32_t>& changed_rows() const {
    return changed_rows_;
  }
  bool has_verdict() const { return has_verdict_; }
  const verdict& outcome() const { return outcome_; }

  // Sets, in `m`, what record i changed.
  void apply(std::size_t i, matrix& m) const;
  // The starting matrix after the first n records.
  matrix replay(std::size_t n) const;

 private:
  template <typename T>
  void keep(const run_record& r, const std::vector<T>* changed);

  const run_log_limits limits_;
  bool failed_ = false;
  decomposition input_;
  tableau start_;
  std::vector<input_warning> warnings_;
  std::size_t warning_count_ = 0;
  std::vector<std::size_t> warning_kind_counts_;
  std::vector<run_record> records_;
  std::vector<std::int32_t> changed_rows_;
  std::size_t records_seen_ = 0;
  bool records_cut_ = false;
  bool has_verdict_ = false;
  verdict outcome_;
};

#endif  // FELBONTO_RUN_LOG_H_
