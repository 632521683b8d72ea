/*
 * Keeps a run as plain values for front ends and tests. Warnings are counted by kind and stored up
 * to max_warnings. Each equate step, added row and pass end becomes a fixed-size run_record, and
 * any variable-length data is appended to one shared changed_rows_ array that the record locates
 * by changed_begin and changed_count. replay rebuilds a working matrix from the tableau's start by
 * applying the first n kept records in order.
 */
#include "run_log.h"

#include <algorithm>

std::string_view warning_kind_name(warning_kind kind) {
  switch (kind) {
    case warning_kind::name_outside_schemas:
      return "name_outside_schemas";
    case warning_kind::blank_at_name_edge:
      return "blank_at_name_edge";
    case warning_kind::no_right_side:
      return "no_right_side";
    case warning_kind::right_side_ends_in_comma:
      return "right_side_ends_in_comma";
    case warning_kind::text_after_end:
      return "text_after_end";
    case warning_kind::schema_ends_in_comma:
      return "schema_ends_in_comma";
    case warning_kind::repeated_schema:
      return "repeated_schema";
    case warning_kind::empty_name_on_left:
      return "empty_name_on_left";
    case warning_kind::arrow_in_schema:
      return "arrow_in_schema";
    case warning_kind::no_schema:
      return "no_schema";
    case warning_kind::starts_with_empty_line:
      return "starts_with_empty_line";
    case warning_kind::names_run_together:
      return "names_run_together";
    case warning_kind::letter_case:
      return "letter_case";
    case warning_kind::letters_without_commas:
      return "letters_without_commas";
    case warning_kind::semicolon_in_name:
      return "semicolon_in_name";
    case warning_kind::lookalike_arrow:
      return "lookalike_arrow";
    case warning_kind::minus_in_schema_name:
      return "minus_in_schema_name";
    case warning_kind::textbook_notation:
      return "textbook_notation";
    case warning_kind::relation_line:
      return "relation_line";
    case warning_kind::schema_letter_case:
      return "schema_letter_case";
    case warning_kind::schema_letters_run_together:
      return "schema_letters_run_together";
    case warning_kind::dependency_set_line:
      return "dependency_set_line";
    case warning_kind::multivalued_dependency:
      return "multivalued_dependency";
    case warning_kind::comma_ends_schema_list:
      return "comma_ends_schema_list";
    case warning_kind::blank_separator_line:
      return "blank_separator_line";
    case warning_kind::two_empty_lines:
      return "two_empty_lines";
    case warning_kind::names_separated_by_blanks:
      return "names_separated_by_blanks";
    case warning_kind::long_arrow:
      return "long_arrow";
    case warning_kind::minus_as_arrow:
      return "minus_as_arrow";
    case warning_kind::no_break_space:
      return "no_break_space";
    case warning_kind::comma_before_arrow:
      return "comma_before_arrow";
    case warning_kind::lists_ended_early:
      return "lists_ended_early";
    case warning_kind::carriage_return:
      return "carriage_return";
    case warning_kind::double_arrow:
      return "double_arrow";
    case warning_kind::empty_left_side:
      return "empty_left_side";
    case warning_kind::decomposition_line:
      return "decomposition_line";
  }
  // Reached only for a value outside the listed enumerators, such as a cast number; the caller
  // then gets an empty name.
  return "";
}

void run_log::warning(const input_warning& w) {
  const auto kind = static_cast<std::size_t>(w.kind);
  // The counts grow on demand: a first warning whose kind number is 5 resizes the vector to 6
  // entries.
  if (kind >= warning_kind_counts_.size()) {
    warning_kind_counts_.resize(kind + 1, 0);
  }
  ++warning_kind_counts_[kind];
  // Every warning is counted, but with the default limit of 100 the 101st is counted and not
  // stored.
  if (++warning_count_ <= limits_.max_warnings) warnings_.push_back(w);
}

void run_log::equate_step_done(const equate_step& step,
                               const matrix& /*working*/) {
  run_record r;
  r.kind = run_record::kStep;
  r.pass = static_cast<std::int32_t>(step.pass);
  r.dependency = static_cast<std::int32_t>(step.dependency);
  r.right_index = static_cast<std::int32_t>(step.right_index);
  r.row1 = static_cast<std::int32_t>(step.row1);
  r.row2 = static_cast<std::int32_t>(step.row2);
  r.column = static_cast<std::int32_t>(step.column);
  r.before = step.before;
  r.after = step.after;
  // The before and after values plus the changed rows are all that apply() needs, so the working
  // matrix is never copied.
  keep(r, step.changed_rows);
}

void run_log::row_added(const added_row& added, const matrix& /*working*/) {
  run_record r;
  r.kind = run_record::kAdded;
  r.pass = static_cast<std::int32_t>(added.pass);
  r.dependency = static_cast<std::int32_t>(added.dependency);
  r.row1 = static_cast<std::int32_t>(added.row1);
  r.row2 = static_cast<std::int32_t>(added.row2);
  r.row = static_cast<std::int32_t>(added.row);
  keep(r, added.values);
}

void run_log::pass_ended(const pass_end& end, const matrix& /*working*/) {
  run_record r;
  r.kind = run_record::kPassEnd;
  r.pass = static_cast<std::int32_t>(end.pass);
  r.pass_changed = end.changed ? 1 : 0;
  // A pass end has no rows to store; the typed null pointer only selects T and gives a count of 0.
  keep(r, static_cast<const std::vector<std::int32_t>*>(nullptr));
}

void run_log::verdict_given(const verdict& v) {
  has_verdict_ = true;
  outcome_ = v;
}

// Once one record does not fit, none after it is kept either: the records
// stay a prefix of the run, which is what replay() needs.
template <typename T>
void run_log::keep(const run_record& r, const std::vector<T>* changed) {
  ++records_seen_;
  // Progress is reported before the cut check, so it keeps coming after records stop being kept.
  if (limits_.progress && records_seen_ % limits_.progress_every == 0) {
    limits_.progress(records_seen_, static_cast<std::size_t>(r.pass));
  }
  if (records_cut_) return;
  const std::size_t count = changed ? changed->size() : 0;
  // Either limit ends the keeping: with max_changed_rows at 10 and 8 rows already stored, a step
  // that changed 3 rows sets records_cut_ even when few records exist.
  if (records_.size() >= limits_.max_records ||
      changed_rows_.size() + count > limits_.max_changed_rows) {
    records_cut_ = true;
    return;
  }
  run_record kept = r;
  // Example: a first record with 3 changed rows gets begin 0 and count 3, and the next record
  // begins at 3.
  kept.changed_begin = static_cast<std::int32_t>(changed_rows_.size());
  kept.changed_count = static_cast<std::int32_t>(count);
  if (changed) {
    for (const T value : *changed) {
      changed_rows_.push_back(static_cast<std::int32_t>(value));
    }
  }
  records_.push_back(kept);
}

void run_log::apply(std::size_t i, matrix& m) const {
  const run_record& r = records_[i];
  const auto begin = changed_rows_.begin() + r.changed_begin;
  if (r.kind == run_record::kAdded) {
    // The stored symbols hold column 1 at index 0, so they are copied from the row's cell 1 on.
    std::copy(begin, begin + r.changed_count,
              m.row(static_cast<std::size_t>(r.row)) + 1);
    return;
  }
  // A pass end sets no cell, and a step on column 0 has no cell to set.
  if (r.kind != run_record::kStep || r.column == 0) return;
  std::for_each(begin, begin + r.changed_count, [&](std::int32_t row) {
    // Only the recorded rows are written, and each gets the after value without its before value
    // being checked.
    m.row(static_cast<std::size_t>(row))[r.column] = r.after;
  });
}

matrix run_log::replay(std::size_t n) const {
  matrix m = start_.start;
  // n is clamped, so after a cut replay(n) stops at the last kept record rather than at the final
  // matrix.
  n = std::min(n, records_.size());
  for (std::size_t i = 0; i < n; ++i) apply(i, m);
  return m;
}
