#ifndef FELBONTO_TESTS_SUPPORT_IN_MEMORY_RUN_H_
#define FELBONTO_TESTS_SUPPORT_IN_MEMORY_RUN_H_

#include <string>

#include "felbonto.h"

// A run as the console program makes it, over in-memory streams.
struct in_memory_run {
  // The transcript; after a complete run with the two line ends that close
  // it.
  std::string console;
  // Standard error: the warnings.
  std::string warnings;
  // The output file: the echo and the verdict.
  std::string output;
  run_result result;
};

in_memory_run run_in_memory(const std::string& input,
                            const run_options& options = {});

// The same, with a second observer that sees every event too.
in_memory_run run_in_memory(const std::string& input,
                            const run_options& options, run_observer& also);

std::string read_whole_file(const std::string& path);

#endif  // FELBONTO_TESTS_SUPPORT_IN_MEMORY_RUN_H_
