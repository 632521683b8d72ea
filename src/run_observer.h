#ifndef FELBONTO_RUN_OBSERVER_H_
#define FELBONTO_RUN_OBSERVER_H_

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "decomposition.h"
#include "matrix.h"

struct tableau;
struct verdict;

// One equate step: right-side name `right_index` of dependency `dependency`
// applied to the row pair row1 < row2, which agrees on the left side. In
// `column` every `before` became `after` (the smaller of the pair's two
// values), in `changed_rows`. column is 0 for a name outside the universe;
// before == after when the two values were already equal, and then no row
// changed.
struct equate_step {
  std::size_t pass = 0;        // from 1
  std::size_t dependency = 0;  // from 0, in file order
  std::size_t right_index = 0;
  std::size_t row1 = 0;
  std::size_t row2 = 0;
  std::size_t column = 0;
  std::int32_t before = 0;
  std::int32_t after = 0;
  const std::vector<std::size_t>* changed_rows = nullptr;
};

// One row added by the chase under both kinds: multivalued dependency
// `dependency` applied to the row pair row1 < row2, which agrees on its
// left side X, adds row `row`, which takes X and the right side from row1
// and the other columns from row2. `values` holds its symbols, columns from
// 1 at index 0. The console's chase never adds a row.
struct added_row {
  std::size_t pass = 0;        // from 1
  std::size_t dependency = 0;  // from 0, in file order
  std::size_t row1 = 0;
  std::size_t row2 = 0;
  std::size_t row = 0;
  const std::vector<std::int32_t>* values = nullptr;
};

struct pass_end {
  std::size_t pass = 0;  // from 1
  // False for the last pass only: the chase ends with a pass that left the
  // matrix as it found it.
  bool changed = false;
};

// Something in the input that reads differently from how it probably was
// meant. The run goes on exactly as it would without it.
enum class warning_kind {
  // `name` stands in no schema; `hint` is the name without its edge blanks
  // when that one does.
  name_outside_schemas,
  // `name` begins or ends with a blank or a tab.
  blank_at_name_edge,
  // A dependency line without a right side (no arrow, or nothing after it).
  no_right_side,
  // A right side ends in a comma, so the next line is part of its last name.
  right_side_ends_in_comma,
  // Reading stopped at an empty line; the text from `line` on is not read.
  text_after_end,
  // A schema line ends in a comma and is dropped.
  schema_ends_in_comma,
  // The schema has the same names as the one on line `other_line`.
  repeated_schema,
  // A left side holds an empty name (a comma too many).
  empty_name_on_left,
  // A schema name holds "->": the empty line before the dependencies is
  // probably missing.
  arrow_in_schema,
  // No schema was read at all, so the verdict says nothing. About the whole
  // input: `line` is 0.
  no_schema,
  // The input starts with an empty line, which ends the schema section.
  starts_with_empty_line,
  // `name` stands in no schema, but `hint`, the names it splits into,
  // separated by commas, do.
  names_run_together,
  // `name` stands in no schema, but `hint`, the same but for letter case,
  // does.
  letter_case,
  // The one-letter `name` stands in no schema but inside the schema name
  // `hint`: the schema was probably typed as letters without commas.
  letters_without_commas,
  // `name` holds a semicolon: a separator typed as ';', or two dependencies
  // on one line.
  semicolon_in_name,
  // A dependency line without "->" holds `name`, an arrow that looks like
  // it.
  lookalike_arrow,
  // The schema name `name` holds a minus, which begins the arrow where a
  // dependency line uses the name.
  minus_in_schema_name,
  // `name` holds a parenthesis or a brace, as textbooks write R(A,B) or
  // {A}->{B}.
  textbook_notation,
  // The first schema line is the relation's own line as textbooks write it
  // (`name`, the line, as R(A,B,C)), read as a schema that holds every
  // name, so the test is always lossless. `hint`: its names that no other
  // schema holds, separated by commas (then the schemas are no
  // decomposition of it), or empty.
  relation_line,
  // The schema name `name` differs only in letter case from `hint`, the
  // form the rest of the input uses: two attributes where one was meant.
  schema_letter_case,
  // Below the relation's line of one-letter names, the schema name `name`
  // is several of those letters run together (AB): `hint` is them
  // separated by commas.
  schema_letters_run_together,
  // The dependency line `name` is a set of dependencies as textbooks write
  // it (F = {A->B, C->D}); `hint`: the dependencies meant, separated by
  // line ends.
  dependency_set_line,
  // The dependency line `name` is a multivalued dependency (X->>Y), read
  // as the functional X -> Y with ">" before Y's first name.
  multivalued_dependency,
  // A schema line ended in a comma and text follows: the line end after the
  // comma ended the schema list, and from `other_line` on every line is read
  // as a dependency.
  comma_ends_schema_list,
  // The line looks empty but holds only blanks or tabs, so it is read as a
  // schema and does not separate the schemas from the dependencies.
  blank_separator_line,
  // Two empty lines after the schemas: the second ends the dependencies
  // before any is read.
  two_empty_lines,
  // `name` stands in no schema, but it is one of the blank-separated parts
  // of a name, or its blank-separated parts are schema names: names
  // separated by blanks where commas were meant. `hint`: the same with
  // commas.
  names_separated_by_blanks,
  // The arrow was typed as `name` ("-->"); the reader took "--" as the arrow
  // and the right side begins with ">".
  long_arrow,
  // A minus followed by `name`'s second character was taken as the arrow
  // ("A-B"); `hint` is the arrow, "->".
  minus_as_arrow,
  // `name` holds a no-break space (pasted from a PDF), which is part of the
  // name; `hint` is the name with ordinary blanks instead, edges trimmed.
  no_break_space,
  // A comma stands right before the arrow, so the arrow began a name and
  // the line has none; `name` is the culprit ",->", `hint` the line meant.
  comma_before_arrow,
  // Something above ended a list early: only `schemas` schemas and
  // `dependencies` dependencies were read. About the whole input.
  lists_ended_early,
  // `name` holds a carriage return that ends no line (no line feed follows
  // it), which is part of the name: a file with old Mac line ends reads as
  // one line, and an editor shows a line break that the reader does not.
  carriage_return,
  // The multivalued arrow was typed as `name` ("-->>", "->->"); `hint` is
  // the arrow, "->>".
  double_arrow,
  // The line begins with its arrow ("->B", "->>B"): the left side is empty,
  // and the line adds nothing the input could mean.
  empty_left_side,
  // The schema line `name` is a decomposition as textbooks write it on one
  // line (ρ = {AB, BC}); `hint`: the schemas meant, separated by line ends.
  decomposition_line,
};

struct input_warning {
  warning_kind kind;
  std::size_t line;  // of the input file, from 1
  std::string name;
  std::string hint;
  std::size_t other_line = 0;
  std::size_t schemas = 0;
  std::size_t dependencies = 0;
};

// What happens during a run, in order. The core reports, observers decide
// what to make of it: the console printer writes the transcript, a test
// records the events, the browser page draws them. Every event has an empty
// default, so an observer overrides only what it shows.
//
// The order of one run: the reader's trace and warnings, as each line is
// read; then either read_failed, or input_read, tableau_built,
// chase_started, each equate step, each pass_ended, and verdict_given.
//
// What an event refers to (a name, a step, the working matrix) is valid only
// during the call: an observer that keeps something keeps a copy.
class run_observer {
 public:
  virtual ~run_observer() = default;

  // A left-side name ended at a comma or at the arrow.
  virtual void left_name_traced(std::string_view /*name*/) {}
  // The arrow's second character was read and the left side stored.
  virtual void arrow_traced() {}
  // A right side ended; only its last name is given.
  virtual void right_side_traced(std::string_view /*last_name*/) {}
  // A line end came inside a left-side name: the line has no arrow.
  virtual void line_without_arrow_traced(std::string_view /*name*/) {}
  virtual void warning(const input_warning& /*w*/) {}

  // Reading stopped at a read error: no later event follows.
  virtual void read_failed() {}
  virtual void input_read(const decomposition& /*input*/) {}
  virtual void tableau_built(const tableau& /*t*/) {}

  virtual void chase_started(const matrix& /*working*/) {}
  // After one right-side name of an agreeing row pair, changed or not.
  virtual void equate_step_done(const equate_step& /*step*/,
                                const matrix& /*working*/) {}
  // A row the chase under both kinds added; `working` holds it.
  virtual void row_added(const added_row& /*added*/,
                         const matrix& /*working*/) {}
  virtual void pass_ended(const pass_end& /*end*/, const matrix& /*working*/) {}
  virtual void verdict_given(const verdict& /*v*/) {}
};

#endif  // FELBONTO_RUN_OBSERVER_H_
