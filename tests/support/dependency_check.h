#ifndef FELBONTO_TESTS_SUPPORT_DEPENDENCY_CHECK_H_
#define FELBONTO_TESTS_SUPPORT_DEPENDENCY_CHECK_H_

#include <string>

#include "analysis/dependency_set.h"
#include "decomposition.h"
#include "tableau.h"

// Checks the dependency analysis of `input`, when its universe has at most
// 10 names, against brute force written apart from the library:
//   - every key is a superkey none of whose names can be left out, and the
//     keys are exactly the minimal superkeys found by trying every subset;
//   - every BCNF or 3NF witness X -> A violates its form (X not a superkey,
//     A derived from X, within the relation and outside X, and for 3NF in
//     no key); BCNF implies 3NF; a form that holds has no violation among
//     the relation's subsets;
//   - a schema's minimal cover implies exactly its projection; the closure
//     basis and the minimal cover of the whole relation are equivalent to
//     the dependencies, and the cover is left-reduced and irredundant;
//   - 2NF and its witness agree with every proper subset of every key;
//   - the cover with its steps is a minimal cover the judge accepts; the
//     3NF synthesis is in 3NF, covers the universe, is lossless (by a
//     chase written apart) and preserves every dependency; the BCNF
//     decomposition is in BCNF, lossless and loses exactly what it lists;
//     the judge accepts both;
//   - the polynomial preservation test agrees, for every dependency it
//     checked, with preservation computed by brute force from every
//     schema's projection.
// Returns an empty string when all hold, otherwise what failed.
std::string check_dependency_analysis(const decomposition& input);

// How the tables of cases write sets and dependencies: names joined by
// commas in column order, and "X->Y".
std::string names_text(const attribute_set& s, const universe& u);
std::string fd_text(const fd& f, const universe& u);

// Reads an input file's text as the console program would.
decomposition read_decomposition(const std::string& text);

#endif  // FELBONTO_TESTS_SUPPORT_DEPENDENCY_CHECK_H_
