/*
 * Builds the chase's start: distinct schema names in first-seen order, then a matrix marking
 * schema r's names with 0 in row r.
 */
#include "tableau.h"

#include <cstdint>

universe collect_universe(const std::vector<name_list>& schemas) {
  universe out;
  for (const name_list& schema : schemas) {
    for (const std::string& name : schema) {
      if (out.columns.add(name)) out.names.push_back(name);
    }
  }
  return out;
}

matrix starting_matrix(const std::vector<name_list>& schemas,
                       const universe& attributes) {
  matrix m(schemas.size(), attributes.names.size());
  for (std::size_t r = 1; r <= schemas.size(); ++r) {
    std::int32_t* cells = m.row(r);
    for (std::size_t c = 1; c <= m.columns(); ++c) {
      cells[c] = static_cast<std::int32_t>(r);
    }
    // Each row is filled with r first, then the schema's names are zeroed; schemas A,B and B,C
    // give rows 0 0 1 and 2 0 0.
    for (const std::string& name : schemas[r - 1]) {
      cells[attributes.columns.column(name)] = 0;
    }
  }
  return m;
}
