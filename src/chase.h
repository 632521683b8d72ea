#ifndef FELBONTO_CHASE_H_
#define FELBONTO_CHASE_H_

#include <string>
#include <vector>

#include "attribute_lists.h"
#include "matrix.h"

class line_writer;

// Applies the dependencies to the matrix, pass after pass, until a pass
// changes nothing.
//
// eredmenymatrix starts as a copy of kiindulomatrix. In each pass, for every
// dependency in order and every row pair r1 < r2 that agrees on the left
// side, each right-side attribute is equated: in its column every occurrence
// of the larger of the two rows' values becomes the smaller. The whole matrix
// and an empty line are printed after each such step, also when nothing
// changed; each pass ends with an empty line, "Eredmenymatrix:" and the
// matrix. At the start of each pass kiindulomatrix receives a snapshot of
// eredmenymatrix, so at the end the two are equal.
//
// Two rows agree on a left side only on attributes the matrix has: a left
// side naming an attribute outside attributumok makes no row pair agree. A
// right-side name outside attributumok changes no cell, but its matrix is
// still printed.
//
// Invariants: every cell of a column holds a value that column held at the
// start; no cell ever increases; 0 is never replaced. Each pass but the last
// removes at least one value from some column, so there are at most
// n*(k-1)+1 passes.
void run_chase(const std::vector<std::string>& attributumok,
               const std::vector<fuggosegvec>& baloldalak,
               const std::vector<fuggosegvec>& jobboldalak,
               matrix& kiindulomatrix, matrix& eredmenymatrix,
               line_writer& console);

#endif  // FELBONTO_CHASE_H_
