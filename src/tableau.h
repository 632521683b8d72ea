#ifndef FELBONTO_TABLEAU_H_
#define FELBONTO_TABLEAU_H_

#include <cstddef>
#include <string>
#include <vector>

#include "decomposition.h"
#include "matrix.h"
#include "universe_index.h"

// The attribute universe: the distinct names of the schemas in order of
// first appearance, which is the column order of every matrix. A name found
// only in dependencies has no column.
struct universe {
  name_list names;
  universe_index columns;
};

universe collect_universe(const std::vector<name_list>& schemas);

// Row r holds 0 in the columns of schema r's names and r everywhere else, so
// every column holds at least one 0.
matrix starting_matrix(const std::vector<name_list>& schemas,
                       const universe& attributes);

// The starting point of the chase.
struct tableau {
  universe attributes;
  matrix start;
};

#endif  // FELBONTO_TABLEAU_H_
