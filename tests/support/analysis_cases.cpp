/*
 * Turns analysis results into plain strings for table-driven tests, and reads test inputs either
 * as the console program reads them or as the page reads them. All the listing helpers go through
 * names_text and fd_text, so expected values are compared as text rather than as sets. The reading
 * helpers feed text through input_source and read_input, then resolve the result.
 */
#include "analysis_cases.h"

#include <sstream>

#include "dependency_check.h"
#include "input_source.h"
#include "reader.h"
#include "run_observer.h"

strings listed(const std::vector<fd>& fds, const universe& u) {
  strings out;
  for (const fd& f : fds) out.push_back(fd_text(f, u));
  return out;
}

strings listed(const dependency_set& fds, const universe& u) {
  return listed(fds.all(), u);
}

strings listed(const std::vector<attribute_set>& sets, const universe& u) {
  strings out;
  for (const attribute_set& s : sets) out.push_back(names_text(s, u));
  return out;
}

strings keys_text(const relation_analysis& r, const universe& u) {
  // A missing key list means the analysis stopped at its budget; it is reported as a single
  // "unknown" entry so tables can still compare it.
  if (!r.keys) return {"unknown"};
  return listed(*r.keys, u);
}

std::string witness_text(const std::optional<normal_form>& f,
                         const universe& u) {
  if (!f) return "unknown";
  // A form that holds has no witness, so the empty string stands for success.
  if (f->holds) return "";
  return names_text(f->witness_left, u) + "->" + u.names[f->witness_right];
}

attribute_set columns(const resolved_decomposition& d, const name_list& names) {
  return columns_of(names, d.attributes);
}

resolved_decomposition resolved(const std::string& text) {
  return resolve(read_decomposition(text));
}

decomposition page_reading(const std::string& text) {
  std::istringstream in(text);
  input_source source(in);
  // A stream built on a null buffer discards every write, so the reader's echo is dropped instead
  // of being collected.
  std::ostream nowhere(nullptr);
  run_observer nobody;
  // The console reading is taken first and then reinterpreted, so "->>" turns into a multivalued
  // dependency.
  return read_multivalued_arrows(
      read_input(source, nowhere, line_ends::join_crlf, nobody));
}

resolved_decomposition page_input(const std::string& text) {
  return resolve(page_reading(text));
}
