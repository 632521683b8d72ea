#ifndef FELBONTO_VERDICT_H_
#define FELBONTO_VERDICT_H_

#include <ostream>

#include "matrix.h"

class line_writer;

// Returns true when some row holds 0 in every column, or there are no rows.
bool is_lossless(const matrix& eredmenymatrix);

// Prints an empty line and "vesztesegmentes" or "nem vesztesegmentes" on the
// console, leaving that line open, and appends two line ends and the same
// word with the byte 0xE9 for its accented letter to the output file, with
// no line end after it.
void give_verdict(const matrix& eredmenymatrix, line_writer& console,
                  std::ostream& output_file);

#endif  // FELBONTO_VERDICT_H_
