#ifndef FELBONTO_PRESERVATION_H_
#define FELBONTO_PRESERVATION_H_

#include <cstddef>
#include <vector>

#include "attribute_set.h"
#include "closure.h"

// Whether the decomposition preserves each dependency, by the polynomial
// test: for X -> Y, Z := X, then for each schema Ri in turn
// Z := Z + ((Z & Ri)+ & Ri), round after round until Z stops growing or
// holds Y. A right-side name A is preserved exactly when A ends in Z;
// otherwise two rows that agree exactly on Z satisfy every schema's
// projected dependencies and still break X -> A.
//
// The test is polynomial, but a huge input still takes long: the budget
// (in closure work units) is checked between dependencies.
struct preservation_round {
  // Round from 1; schema from 0, in input order.
  std::size_t round = 0;
  std::size_t schema = 0;
  attribute_set added;
};

struct dependency_preservation {
  std::size_t position = 0;
  // False when the left side names an attribute outside the universe: the
  // chase never applies it, and there is nothing to preserve.
  bool applicable = false;
  // Right-side columns outside Z; empty when preserved.
  attribute_set lost;
  attribute_set reached;
  std::vector<preservation_round> rounds;
};

struct preservation_result {
  // False when the work ran past the budget: the dependencies after the
  // last one listed were not checked, and `preserving` covers only those.
  bool complete = true;
  bool preserving = true;
  std::vector<dependency_preservation> dependencies;
};

preservation_result check_preservation(
    const dependency_set& deps, const std::vector<attribute_set>& schemas,
    std::size_t budget);

#endif  // FELBONTO_PRESERVATION_H_
