#ifndef FELBONTO_TESTS_SUPPORT_REFERENCE_LOSSLESS_H_
#define FELBONTO_TESTS_SUPPORT_REFERENCE_LOSSLESS_H_

#include <string>
#include <utility>
#include <vector>

// Second opinions on the verdict, written apart from the program's chase so
// that a shared mistake is unlikely. Names are plain strings; a dependency is
// a (left side, right side) pair. Right-side names outside the schemas are
// ignored; left-side names must all stand in some schema.
using name_set = std::vector<std::string>;
using reference_dependency = std::pair<name_set, name_set>;

// A chase over symbol classes: each column's symbols are merged with a
// union-find, the distinguished symbol winning, until nothing merges.
bool reference_lossless(const std::vector<name_set>& schemas,
                        const std::vector<reference_dependency>& dependencies);

// For exactly two schemas: lossless when the closure of their common
// attributes under the dependencies holds one of the two schemas.
bool two_schema_lossless(const name_set& first, const name_set& second,
                         const std::vector<reference_dependency>& dependencies);

#endif  // FELBONTO_TESTS_SUPPORT_REFERENCE_LOSSLESS_H_
