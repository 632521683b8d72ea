#ifndef FELBONTO_TESTS_SUPPORT_MULTIVALUED_CHECK_H_
#define FELBONTO_TESTS_SUPPORT_MULTIVALUED_CHECK_H_

#include <string>

#include "decomposition.h"

// Checks the analysis under functional and multivalued dependencies of
// `input` (as the page reads it, "->>" multivalued), when its universe has
// at most 6 names, the dependency basis against the chase, which decide
// implication independently:
//   - for every left side X and every single name A: X -> A and X ->> A,
//     and X ->> each given right side;
//   - the functional consequences' closure of every left side against the
//     names the chase determines;
//   - an all-a row found from the rows' a's alone is one the chase finds;
//   - for two schemas, the chase's lossless verdict against
//     R1 & R2 ->> R1 by the basis;
//   - each relation's 4NF: a witness holds on it by the chase, is
//     nontrivial there and its left side is no superkey by the chase; a
//     form that holds has no such dependency among every X ->> Y of its
//     names;
//   - the 4NF decomposition covers the universe, is in 4NF schema by
//     schema and lossless, and the judge accepts it;
//   - the sheet's cover, 3NF synthesis and BCNF decomposition, under the
//     functional dependencies both kinds imply, are judged right, and its
//     keys are minimal and determine the universe by the chase;
//   - the chase as the page steps through it (report_mixed_chase): every
//     record replays to the matrix the chase shows, the last to its final
//     rows, and a lossless chase ends at its first all-a row.
// Returns an empty string when all hold, otherwise what failed.
std::string check_multivalued_analysis(const decomposition& input);

// Checks that on `input` (read as the console reads it, no "->>"), the
// chase under both kinds ends with the functional chase's verdict and
// final matrix. Returns an empty string when it does, otherwise what
// differs.
std::string check_chase_agreement(const decomposition& input);

#endif  // FELBONTO_TESTS_SUPPORT_MULTIVALUED_CHECK_H_
