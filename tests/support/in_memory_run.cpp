/*
 * Runs the program over in-memory streams and returns its transcript, warnings, output file and
 * result.
 */
#include "in_memory_run.h"

#include <fstream>
#include <iterator>
#include <sstream>

#include "console_printer.h"
#include "line_writer.h"
#include "tee_observer.h"

in_memory_run run_in_memory(const std::string& input,
                            const run_options& options) {
  // The overload without an observer passes a base run_observer as the second listener.
  run_observer nobody;
  return run_in_memory(input, options, nobody);
}

in_memory_run run_in_memory(const std::string& input,
                            const run_options& options, run_observer& also) {
  std::istringstream in(input);
  input_source source(in);
  std::ostringstream console_stream;
  std::ostringstream warnings;
  std::ostringstream output;
  in_memory_run out;
  {
    line_writer console(console_stream, console_flush::in_blocks);
    console_printer printer(console, warnings);
    tee_observer observers(printer, also);
    out.result = run_felbonto(source, output, options, observers);
  }
  out.console = console_stream.str();
  out.warnings = warnings.str();
  out.output = output.str();
  return out;
}

std::string read_whole_file(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  // Bytes are read unchanged in binary mode; a file that cannot be opened gives an empty string.
  return std::string(std::istreambuf_iterator<char>(in), {});
}
