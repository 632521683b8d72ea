#ifndef FELBONTO_TESTS_SUPPORT_ALTERNATIVES_CHECK_H_
#define FELBONTO_TESTS_SUPPORT_ALTERNATIVES_CHECK_H_

#include <string>

#include "decomposition.h"

// Checks the instances and alternatives of `input`, when its universe has
// at most 6 names, against brute force on bit masks written apart from the
// library:
//   - for every X and A outside X+, the two rows satisfy every given
//     dependency and break X -> A; for every A in X+ none are given;
//   - as the page reads "->>": for every X and single name A, the chase's
//     rows for X -> A and X ->> A satisfy every given dependency of either
//     kind, break the one asked about, and appear exactly when the
//     dependency basis says it does not follow;
//   - each lost dependency's instance projects onto every schema as a
//     relation that satisfies every X -> A with X+ holding A within it,
//     while the join of the projections breaks the lost dependency; every
//     dependency the brute force finds lost has one; for an input with
//     "->>" the same again as the page reads it, under the functional
//     dependencies both kinds imply, the cover's lost members included;
//   - the Armstrong relation satisfies X -> A exactly when A is in X+;
//   - F+ in readable form is every left-reduced X -> A;
//   - every minimal cover listed is left-reduced, irredundant, equivalent
//     to the given dependencies and listed once, the shown one first; when
//     complete, they are all the minimal covers an enumeration of subsets
//     finds;
//   - every BCNF alternative is in BCNF schema by schema, lossless by a
//     chase written apart, and covers the universe;
//   - the given set is equivalent to its minimal cover, and without a
//     member it does not imply, a witness with rows is found.
// Returns an empty string when all hold, otherwise what failed.
std::string check_alternatives(const decomposition& input);

#endif  // FELBONTO_TESTS_SUPPORT_ALTERNATIVES_CHECK_H_
