#ifndef FELBONTO_NORMAL_FORMS_H_
#define FELBONTO_NORMAL_FORMS_H_

#include <cstddef>
#include <vector>

#include "attribute_set.h"
#include "closure.h"

// Keys, projected dependencies and normal forms of a relation: the whole
// universe under the dependencies, or one schema under the dependencies
// projected onto it (X -> (X+ & Ri) for every X within Ri).
//
// Finding every key, projecting and deciding 3NF take exponential time in
// the worst case: each stops at the budget (in closure work units) and
// says so by leaving its part unknown.

struct projected_dependency {
  attribute_set left;
  attribute_set right;
};

// A normal form and, when it fails, a witness X -> A: X within the relation
// and not a superkey of it, A in X+ and in the relation but not in X (for
// 3NF, A also in no key).
struct normal_form {
  bool known = false;
  bool holds = true;
  attribute_set witness_left;
  std::size_t witness_right = 0;
};

struct relation_analysis {
  attribute_set names;
  bool keys_known = false;
  // Candidate keys: fewest names first, then in column order.
  std::vector<attribute_set> keys;
  // A minimal cover of the projected dependencies, one entry per left side,
  // smaller left sides first. Only for a schema.
  bool cover_known = false;
  std::vector<projected_dependency> cover;
  normal_form bcnf;
  normal_form third;
  // The work units spent.
  std::size_t work = 0;
};

// The universe under the dependencies as given: checking the given ones
// suffices for BCNF and 3NF of the relation they are stated on.
relation_analysis analyse_universe(const dependency_set& deps,
                                   std::size_t budget);

// One schema (a set of universe columns) under the projected dependencies.
relation_analysis analyse_schema(const dependency_set& deps,
                                 const attribute_set& schema,
                                 std::size_t budget);

// The union of the keys: the prime attributes.
attribute_set prime_attributes(const relation_analysis& relation);

#endif  // FELBONTO_NORMAL_FORMS_H_
