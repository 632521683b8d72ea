#ifndef FELBONTO_TESTS_SUPPORT_PIPELINE_CHECK_H_
#define FELBONTO_TESTS_SUPPORT_PIPELINE_CHECK_H_

#include <cstddef>
#include <string>

#include "felbonto.h"

// Runs the whole test on `input` over in-memory streams, and checks what must
// hold for every input:
//   - no schema is without names; the echo is a prefix of the input;
//   - the universe holds each schema name exactly once, and nothing else;
//   - the starting matrix has 0 exactly where a row's schema has the name;
//   - across every matrix the chase shows, no cell increases, 0 stays 0,
//     each cell keeps a value its column held at the start, there are at
//     most n*(k-1)+1 passes, and only the last pass leaves the matrix as it
//     found it;
//   - replaying the run log's records from the starting matrix gives, at
//     every step, the matrix the chase showed;
//   - the transcript printed without the row cache is the same;
//   - a lossless run's derivation replays to an all-a row and needs each of
//     its steps; a lossy run's repair makes the test lossless and needs
//     each of its names;
//   - the verdict on the console and in the output file agrees with the
//     final matrix, with the library's fast verdict (the same first all-a
//     row), and with a chase written independently (and attribute closure
//     for two schemas).
// Returns an empty string when all hold, otherwise what failed. Inputs whose
// chase could show more than `max_shown_cells` cells are not chased and
// pass.
std::string check_pipeline(const std::string& input, line_ends ends,
                           std::size_t max_shown_cells = 20'000'000);

#endif  // FELBONTO_TESTS_SUPPORT_PIPELINE_CHECK_H_
