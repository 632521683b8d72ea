#ifndef FELBONTO_KIT_ANSWER_READER_H_
#define FELBONTO_KIT_ANSWER_READER_H_

#include <string>
#include <string_view>
#include <vector>

#include "analysis/dependency_set.h"
#include "attribute_set.h"
#include "tableau.h"

// A student's answer on one line, read against the names of an exercise's
// universe, as people write it by hand or in a textbook:
//
//   dependencies   A,B->C; C->D     AB->C, C->D     {A,B}->{C}   A,B→C
//   schemas, keys  A,B,C; C,D       AB, CD          {AB, CD}     R1(A,B),
//   R2(B,C)
//
// Items are separated by ';' or line ends; without them, commas separate
// items only where the notation shows it (braces or parentheses around
// each, names run together, or a new arrow). A name is matched as typed,
// then regardless of letter case when that finds one name only; a word
// that is no name is split into names run together where it can be.
// Sets are over the universe's columns from 0.
struct set_list_answer {
  bool readable = false;
  std::vector<attribute_set> sets;
  // What could not be read: a word that is no name, or the item.
  std::string unread;
};

struct dependency_list_answer {
  bool readable = false;
  // Positions count the answer's items from 0.
  std::vector<fd> dependencies;
  std::string unread;
};

// Schemas of a decomposition, or candidate keys. No set is empty.
set_list_answer read_set_list(std::string_view text, const universe& names);

// Functional dependencies, an arrow in each; a left side may be empty
// ({} or nothing), a right side may not.
dependency_list_answer read_dependency_list(std::string_view text,
                                            const universe& names);

#endif  // FELBONTO_KIT_ANSWER_READER_H_
