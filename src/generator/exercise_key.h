#ifndef FELBONTO_GENERATOR_EXERCISE_KEY_H_
#define FELBONTO_GENERATOR_EXERCISE_KEY_H_

#include <string>
#include <vector>

#include "decomposition.h"

// The answers to an exercise, as a teacher's key shows them. Sets are
// written with their names in alphabetical order joined by commas ("A,B"),
// lists of keys as "{A,B}, {C}", dependencies as "A,B->C". Under "->>"
// the functional answers are those of the functional dependencies that
// follow from both kinds, and the verdict that of the chase under both.

struct schema_key {
  std::string names;
  std::string keys;
  // "1NF", "2NF", "3NF", "BCNF", or under "->>" also "4NF"; "?" when the
  // analyses ran out of work.
  std::string highest_form;
};

struct exercise_key {
  bool multivalued = false;
  bool lossless = false;
  std::string keys;
  std::vector<schema_key> schemas;
  bool preserving = true;
  // The given functional dependencies, one right-side name each, that the
  // schemas do not preserve.
  std::vector<std::string> lost;
  std::vector<std::string> minimal_cover;
  std::vector<std::string> synthesis;
  std::vector<std::string> bcnf;
  // Only under "->>".
  std::vector<std::string> fourth;
};

// The forms a schema's highest normal form is chosen from, lowest first.
std::vector<std::string> normal_form_choices(bool multivalued);

exercise_key make_key(const decomposition& input);

#endif  // FELBONTO_GENERATOR_EXERCISE_KEY_H_
