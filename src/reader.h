#ifndef FELBONTO_READER_H_
#define FELBONTO_READER_H_

#include <istream>
#include <ostream>
#include <vector>

#include "attribute_lists.h"

class line_writer;

// Reads the input file in one pass, one byte per read, with no look-ahead
// beyond the CR LF rule below:
//
//   schema lines        A,B,C        names separated by commas
//   an empty line
//   dependency lines    A,B->C,D     left side, arrow, right side
//
// Every byte read is written to `echo` at once, so the output file begins
// with a copy of the input as far as it was read. While reading dependencies
// the parse trace goes to `console`: "nyilelott:<name>" after each left-side
// name, "nyilutan" after the arrow, and the right side's last name with a
// line end.
//
// With join_crlf set, a CR byte directly followed by an LF byte is one line
// end (both bytes are echoed); a lone CR is an ordinary name character. Set it
// where the input stream does not translate line ends itself.
//
// A dependency line that gives no right side (no arrow, an arrow followed by
// the line end, or a line cut short by the end of the file) adds nothing.
//
// Requires the three lists empty. Guarantees baloldalak and jobboldalak have
// the same length, entry i of both from the same line, and no stored schema
// is without names.
void read_input(std::istream& in, std::ostream& echo, line_writer& console,
                bool join_crlf, std::vector<relszetvagas>& relaciosemak,
                std::vector<fuggosegvec>& baloldalak,
                std::vector<fuggosegvec>& jobboldalak);

#endif  // FELBONTO_READER_H_
