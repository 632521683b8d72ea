#ifndef FELBONTO_INPUT_WARNINGS_H_
#define FELBONTO_INPUT_WARNINGS_H_

#include <cstddef>
#include <initializer_list>
#include <map>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "decomposition.h"

class run_observer;

// Looks at each line as the reader finishes it and reports, as warnings,
// what probably does not mean what it seems: a name no schema has (with
// what was probably meant), blanks at a name's edge, notation from
// elsewhere (arrows, semicolons, parentheses), lines that add nothing. At
// most one warning of each kind per line. It changes nothing the reader
// stores, and an ordinary textbook input gives none.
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
  // Reading is over. `starts_with_empty_line` when the first line was
  // empty.
  void input_ended(std::size_t schemas, bool starts_with_empty_line);

 private:
  // Reports the first name of the lists with a blank at an edge.
  void check_edges(std::size_t line,
                   std::initializer_list<const name_list*> lists);
  // Semicolons and parentheses; returns true when one was reported.
  bool check_notation(std::size_t line,
                      std::initializer_list<const name_list*> lists);
  bool check_minus_in_schema_name(std::size_t line, const dependency& d);
  void check_known(std::size_t line, const dependency& d);
  void report_unknown(std::size_t line, const std::string& name);
  std::string split_into_known(const std::string& name) const;

  run_observer& observer_;
  std::unordered_set<std::string> schema_names_;
  // Schema names by their lower-case form, the first of each.
  std::unordered_map<std::string, std::string> folded_names_;
  // Schema lines of one name of several letters, as "PQR" for P,Q,R.
  std::vector<std::string> run_together_schemas_;
  // Schema names holding a minus after their first character, by the part
  // before it.
  std::unordered_map<std::string, std::vector<std::string>> minus_names_;
  std::size_t longest_name_ = 0;
  // Each distinct set of schema names, with the line it first stood on.
  std::map<name_list, std::size_t> schema_sets_;
};

#endif  // FELBONTO_INPUT_WARNINGS_H_
