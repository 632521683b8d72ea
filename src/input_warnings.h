#ifndef FELBONTO_INPUT_WARNINGS_H_
#define FELBONTO_INPUT_WARNINGS_H_

#include <cstddef>
#include <initializer_list>
#include <map>
#include <string>
#include <unordered_set>

#include "decomposition.h"

class run_observer;

// Looks at each line as the reader finishes it and reports, as warnings,
// what probably does not mean what it seems: a name no schema has, blanks at
// a name's edge, lines that add nothing. At most one warning of each kind
// per line. It changes nothing the reader stores.
class input_warnings {
 public:
  explicit input_warnings(run_observer& observer) : observer_(observer) {}

  void schema_read(std::size_t line, const name_list& names);
  // A schema line that ended in a comma; `names` are those before it.
  void schema_dropped(std::size_t line, const name_list& names);
  void dependency_read(std::size_t line, const dependency& d);
  // A dependency line whose right side never came; `left` is what its left
  // side held.
  void no_right_side(std::size_t line, const name_list& left);
  void right_side_ends_in_comma(std::size_t line);
  // Reading stopped at a line end with text still to come on `line`.
  void text_after_end(std::size_t line);

 private:
  // Reports the first name of the lists with a blank at an edge.
  void check_edges(std::size_t line,
                   std::initializer_list<const name_list*> lists);
  void check_known(std::size_t line, const dependency& d);

  run_observer& observer_;
  std::unordered_set<std::string> schema_names_;
  // Each distinct set of schema names, with the line it first stood on.
  std::map<name_list, std::size_t> schema_sets_;
};

#endif  // FELBONTO_INPUT_WARNINGS_H_
