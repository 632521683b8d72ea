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
#include "run_observer.h"

// Looks at each line as the reader finishes it and reports, as warnings,
// what probably does not mean what it seems: a name no schema has (with
// what was probably meant), blanks at a name's edge, notation from
// elsewhere (arrows, semicolons, parentheses), lines that add nothing, and
// slips that end a list early (then, once at the end, how much was read).
// At most one warning of each kind per line. It changes nothing the reader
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
  // The reader took a minus and `second` as the arrow of the line being
  // read; `second` should be '>'.
  void arrow_read(char second) { arrow_second_ = second; }
  // The dependency section begins on `line`, an empty line when `empty`.
  void dependencies_begin(std::size_t line, bool empty);
  // Reading stopped at a line end with text still to come on `line`.
  void text_after_end(std::size_t line);
  // Reading is over. `starts_with_empty_line` when the first line was
  // empty.
  void input_ended(std::size_t schemas, std::size_t dependencies,
                   bool starts_with_empty_line);

 private:
  // Reports the first name of the lists with a blank at an edge.
  void check_edges(std::size_t line,
                   std::initializer_list<const name_list*> lists);
  // Semicolons and parentheses; returns true when one was reported.
  bool check_notation(std::size_t line,
                      std::initializer_list<const name_list*> lists);
  // A decomposition on one line; returns true when it was reported.
  bool check_decomposition_line(std::size_t line, const name_list& names);
  // "-->>" or "->->" for the multivalued arrow; returns true when one was
  // reported.
  bool check_double_arrow(std::size_t line, const dependency& d, char second);
  // F = {…} on one line; returns true when it was reported.
  bool check_dependency_set(std::size_t line, const dependency& d);
  bool check_minus_in_schema_name(std::size_t line, const dependency& d,
                                  char second);
  void remember_minus(const std::string& name, std::size_t minus);
  // A "-->" or a minus for the arrow; returns true when one was reported.
  bool check_arrow(std::size_t line, const dependency& d, char second);
  bool check_no_break_space(std::size_t line,
                            std::initializer_list<const name_list*> lists);
  // A CR that no LF follows; returns true when one was reported.
  bool check_carriage_return(std::size_t line,
                             std::initializer_list<const name_list*> lists);
  void remember_blank_separated(const std::string& name);
  // `dependency_line`: the line holds an arrow, so it is none of the
  // schemas below the relation's line.
  void remember_relation_line(std::size_t line, const name_list& names,
                              bool dependency_line);
  void check_relation_line();
  void check_schema_letter_case();
  void report_in_line_order(std::vector<input_warning>& found);
  std::string split_at_blanks(const std::string& name) const;
  void check_known(std::size_t line, const dependency& d);
  void report_unknown(std::size_t line, const std::string& name);
  std::string split_into_known(const std::string& name) const;

  run_observer& observer_;
  std::unordered_set<std::string> schema_names_;
  // Schema names by their lower-case form, the first of each.
  std::unordered_map<std::string, std::string> folded_names_;
  // Schema lines of one name of several letters, as "PQR" for P,Q,R.
  std::vector<std::string> run_together_schemas_;
  // Schema names holding a minus after their first character: the parts
  // before it, each name's place in the order first read, and by the name's
  // start up to the character after the minus (the whole name when the
  // minus ends it), the distinct lengths of what follows. A dependency line
  // then looks up only the few names its right side can continue.
  std::unordered_set<std::string> minus_prefixes_;
  std::unordered_map<std::string, std::size_t> minus_order_;
  std::unordered_map<std::string, std::vector<std::size_t>> minus_tails_;
  std::size_t longest_name_ = 0;
  // Each blank-separated part of a schema name that has several, with the
  // name's parts joined by commas: "A B C" gives A, B and C "A,B,C".
  std::unordered_map<std::string, std::string> blank_parts_;
  char arrow_second_ = 0;
  // The last schema line dropped for its comma; such a line ends the list.
  std::size_t comma_dropped_line_ = 0;
  std::size_t dependencies_line_ = 0;
  bool dependencies_start_empty_ = false;
  bool blank_separator_seen_ = false;
  // A slip ended a list before the input did.
  bool ended_early_ = false;
  // The first schema line when it is in the relation's form: its line, its
  // text and its names without the notation; the names of the schema lines
  // after it, likewise.
  std::size_t schema_lines_ = 0;
  std::size_t relation_line_ = 0;
  std::string relation_text_;
  std::vector<std::string> relation_names_;
  std::unordered_set<std::string> other_schema_names_;
  bool relation_checked_ = false;
  // How often each schema name is used, in schemas and dependencies, and
  // the first schema line that holds it.
  std::unordered_map<std::string, std::size_t> name_uses_;
  std::unordered_map<std::string, std::size_t> first_schema_line_;
  // Each distinct set of schema names, with the line it first stood on.
  std::map<name_list, std::size_t> schema_sets_;
};

#endif  // FELBONTO_INPUT_WARNINGS_H_
