#ifndef FELBONTO_TABLEAU_H_
#define FELBONTO_TABLEAU_H_

#include <string>
#include <vector>

#include "attribute_lists.h"
#include "matrix.h"

class line_writer;

// Builds the attribute universe and the starting matrix, and prints
// "Kiindulomatrix:", the universe's names each followed by a space, and the
// matrix.
//
// attributumok receives the distinct names of the schemas in order of first
// appearance; names are equal only as identical byte strings. Its order is
// the column order. Row r of kiindulomatrix holds 0 in the columns of schema
// r's names and r everywhere else, so every column holds at least one 0.
void build_tableau(const std::vector<relszetvagas>& relaciosemak,
                   line_writer& console, std::vector<std::string>& attributumok,
                   matrix& kiindulomatrix);

#endif  // FELBONTO_TABLEAU_H_
