#ifndef FELBONTO_READER_H_
#define FELBONTO_READER_H_

#include <ostream>

#include "decomposition.h"
#include "input_source.h"

class run_observer;

// How a CR LF pair reaches the reader.
enum class line_ends {
  // A CR byte directly followed by an LF byte is one line end (both bytes
  // are echoed); a lone CR is an ordinary name character. For streams that
  // hand over the file's bytes as they are.
  join_crlf,
  // Every byte as it comes: for streams that translate line ends themselves.
  as_read,
};

// Reads the input file in one pass, one byte per read, with no look-ahead
// beyond the CR LF rule and the marks below:
//
//   schema lines        A,B,C        names separated by commas
//   an empty line
//   dependency lines    A,B->C,D     left side, arrow, right side
//
// Every byte read is written to `echo` at once, so the output file begins
// with a copy of the input as far as it was read. A UTF-8 byte-order mark at
// the very start is echoed but is no part of the first name.
//
// While reading dependencies the parse trace is reported to `observer`: each
// left-side name, the arrow, and each right side's last name. Warnings about
// the input are reported as each line ends.
//
// A dependency line that gives no right side (no arrow, an arrow followed by
// the line end, or a line cut short by the end of the file) adds nothing.
// Reading stops at the end of the input or at a read error; `in.failed()`
// tells the two apart.
decomposition read_input(input_source& in, std::ostream& echo, line_ends ends,
                         run_observer& observer);

// Whether some dependency was written with "->>": the reader takes the
// arrow "->" and leaves the ">" at the start of the right side.
bool has_multivalued_arrows(const decomposition& d);

// The input with every "X->>Y" line read as the multivalued X ->> Y, the
// ">" taken off its right side: how the page reads it. Functional lines
// stay as they are.
decomposition read_multivalued_arrows(const decomposition& d);

#endif  // FELBONTO_READER_H_
