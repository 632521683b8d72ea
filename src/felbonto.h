#ifndef FELBONTO_FELBONTO_H_
#define FELBONTO_FELBONTO_H_

// The one entry point of the lossless-join test. Every front end (the
// console program, the tests, the fuzzer, the browser page) runs the phases
// through it, and watches them through a run_observer:
//
//   read_input       the input's bytes -> decomposition, echo, trace
//   collect_universe / starting_matrix   -> tableau
//   run_chase        tableau, dependencies -> final matrix
//   decide           final matrix -> verdict
//
// run_decomposition is the one place that knows the order of the phases
// after reading; run_felbonto reads and then calls it, and so does every
// analysis that tests another decomposition.
#include <cstddef>
#include <limits>
#include <ostream>

#include "chase.h"
#include "input_source.h"
#include "matrix.h"
#include "reader.h"
#include "run_observer.h"
#include "verdict.h"

enum class run_status {
  complete,
  // Reading stopped at a read error: the output holds the echo of what was
  // read and no verdict.
  read_failed,
  // The matrices would not fit in `memory_limit`, or an allocation failed.
  out_of_memory,
};

struct run_options {
  line_ends ends = line_ends::join_crlf;
  pair_search search = pair_search::grouped;
  // The bytes the run may take for its matrices and their printed text.
  std::size_t memory_limit = std::numeric_limits<std::size_t>::max();
};

struct run_result {
  run_status status = run_status::complete;
  verdict outcome;
  // The final matrix and the chase's counts; empty unless complete.
  chase_result chased;
};

// Reads the decomposition from `in`, runs the test and reports every event to
// `observer`. `output` receives the output file: the echo of the input, then
// two line ends and the verdict word with its accented letter as the single
// byte 0xE9, with no line end after it.
run_result run_felbonto(input_source& in, std::ostream& output,
                        const run_options& options, run_observer& observer);

// Runs the test on a decomposition already read: the universe, the starting
// matrix, the chase and the verdict, each reported to `observer`. The status
// is complete or out_of_memory.
run_result run_decomposition(const decomposition& input,
                             const run_options& options,
                             run_observer& observer);

// The bytes a run over k schemas and n attributes needs for its matrices: the
// starting and the working matrix, and the working matrix's printed rows.
std::size_t matrix_bytes_needed(std::size_t k, std::size_t n);

#endif  // FELBONTO_FELBONTO_H_
