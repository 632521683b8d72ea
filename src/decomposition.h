#ifndef FELBONTO_DECOMPOSITION_H_
#define FELBONTO_DECOMPOSITION_H_

#include <string>
#include <vector>

// An attribute name is any byte string, the empty one included. Two names are
// the same attribute exactly when they are equal byte strings: nothing trims,
// folds case or otherwise normalises a name.
//
// A list keeps its names in the order written; duplicates and empty names
// stay as they were read.
using name_list = std::vector<std::string>;

enum class dependency_kind { functional, multivalued };

// One dependency: left side -> right side, or left side ->> right side.
// The console program reads only functional ones; the page reads "->>" as
// multivalued (read_multivalued_arrows).
struct dependency {
  name_list left;
  name_list right;
  dependency_kind kind = dependency_kind::functional;
};

// What the input file describes: the component schemas, in file order, and
// the dependencies, in file order. No schema is without names.
struct decomposition {
  std::vector<name_list> schemas;
  std::vector<dependency> dependencies;
};

#endif  // FELBONTO_DECOMPOSITION_H_
