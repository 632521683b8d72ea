#ifndef FELBONTO_KIT_SHEET_JSON_H_
#define FELBONTO_KIT_SHEET_JSON_H_

#include <string>
#include <string_view>

#include "kit/solved_exercise.h"

// The whole sheet of an exercise as one JSON object, for scripts: names as
// read, a set as an array of names in column order, a dependency as
// {"lhs","rhs","kind"}; what is unknown within the budget is null.
// doc/sheet.schema.json is its schema, field by field.
std::string sheet_json(const exercise_input& e, const solved_exercise& s);

// A compact JSON text indented by two spaces per level, one member or
// element a line; an array of no arrays or objects (a set of names) stays
// on one line, and so does an empty object.
std::string indented_json(std::string_view compact);

#endif  // FELBONTO_KIT_SHEET_JSON_H_
