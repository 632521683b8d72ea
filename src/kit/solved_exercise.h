#ifndef FELBONTO_KIT_SOLVED_EXERCISE_H_
#define FELBONTO_KIT_SOLVED_EXERCISE_H_

#include <cstddef>
#include <istream>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "analysis/fourth_normal_form.h"
#include "analysis/multivalued_sheet.h"
#include "analysis/normal_forms.h"
#include "analysis/sheet.h"
#include "decomposition.h"
#include "resolved_decomposition.h"
#include "run_observer.h"

// An exercise is an input file of the console program: the decomposition
// as the console reads it and what its reader warned about.
struct exercise_input {
  decomposition as_read;
  std::vector<input_warning> warnings;
};

enum class exercise_status { read, unopened, utf16, read_failed };

struct exercise_reading {
  exercise_status status = exercise_status::read;
  exercise_input value;
};

// Reads the whole stream as the console program does, line ends CR LF or
// LF. A file saved as UTF-16 is refused, as the console refuses it.
exercise_reading read_exercise(std::istream& in);

// The file at `path` read so.
exercise_reading read_exercise_file(const std::string& path);

// Why an exercise file could not be read, as the user is told it, without
// a line end; empty when it was read.
std::string_view exercise_problem(exercise_status status);

// One relation's keys and normal forms: the whole relation or a schema.
// Each part is unknown (empty) past its budget.
struct relation_forms {
  attribute_set names;
  std::optional<std::vector<attribute_set>> keys;
  std::optional<normal_form> bcnf;
  std::optional<normal_form> third;
  std::optional<normal_form> second;
  // Without multivalued dependencies 4NF is BCNF, with its witness.
  std::optional<fourth_normal_form> fourth;
};

enum class highest_form { none, second, third, bcnf, fourth };

// The highest normal form the relation is in, when the forms known decide
// it.
std::optional<highest_form> highest_of(const relation_forms& r);

// Every answer of the sheet, computed once per exercise by the analyses
// the page runs on the input as it reads it ("->>" as multivalued): the
// sheet, under the functional dependencies both kinds imply, and for an
// input with "->>" the chase under both kinds and 4NF.
struct solved_exercise {
  bool multivalued = false;
  // Lossless or lossy; unknown when the chase under both kinds is too
  // large. The schema (from 0) whose row becomes all a, when known.
  std::optional<bool> lossless;
  std::optional<std::size_t> all_a_schema;
  sheet functional;
  std::optional<multivalued_sheet> mixed;
  // The whole relation first, then each schema.
  std::vector<relation_forms> forms;

  // The page's reading of the input, names resolved to columns.
  const resolved_decomposition& input() const { return functional.input; }
};

solved_exercise solve_exercise(const exercise_input& e);

#endif  // FELBONTO_KIT_SOLVED_EXERCISE_H_
