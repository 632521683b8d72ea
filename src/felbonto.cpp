#include "felbonto.h"

#include <new>
#include <string_view>

#include "tableau.h"

namespace {

// The accented letter is the single byte 0xE9, as in Latin-1 and Latin-2.
constexpr std::string_view kLosslessFile = "\n\nvesztes\xE9gmentes";
constexpr std::string_view kLossyFile = "\n\nnem vesztes\xE9gmentes";

void append_file_verdict(const verdict& v, std::ostream& output) {
  const std::string_view text = v.lossless ? kLosslessFile : kLossyFile;
  output.write(text.data(), static_cast<std::streamsize>(text.size()));
}

run_result read_and_run(input_source& in, std::ostream& output,
                        const run_options& options, run_observer& observer) {
  const decomposition input = read_input(in, output, options.ends, observer);
  if (in.failed()) {
    observer.read_failed();
    run_result result;
    result.status = run_status::read_failed;
    return result;
  }
  observer.input_read(input);
  run_result result = run_decomposition(input, options, observer);
  if (result.status == run_status::complete) {
    append_file_verdict(result.outcome, output);
  }
  return result;
}

}  // namespace

run_result run_decomposition(const decomposition& input,
                             const run_options& options,
                             run_observer& observer) {
  run_result result;
  tableau t;
  t.attributes = collect_universe(input.schemas);
  // Sized before they are built: a decomposition too large for memory fails
  // at once, not after minutes of swapping.
  if (matrix_bytes_needed(input.schemas.size(), t.attributes.names.size()) >
      options.memory_limit) {
    result.status = run_status::out_of_memory;
    return result;
  }
  t.start = starting_matrix(input.schemas, t.attributes);
  observer.tableau_built(t);

  result.chased = run_chase(t, input.dependencies, options.search, observer);
  result.outcome = decide(result.chased.final_matrix);
  observer.verdict_given(result.outcome);
  return result;
}

std::size_t matrix_bytes_needed(std::size_t k, std::size_t n) {
  const std::size_t one = matrix::bytes_for(k, n);
  // A printed cell takes no more bytes than a stored one while k < 1000, and
  // little more beyond: three matrices' worth covers all three copies.
  constexpr std::size_t kMax = std::numeric_limits<std::size_t>::max();
  return one > kMax / 3 ? kMax : one * 3;
}

run_result run_felbonto(input_source& in, std::ostream& output,
                        const run_options& options, run_observer& observer) {
  try {
    return read_and_run(in, output, options, observer);
  } catch (const std::bad_alloc&) {
    // Whatever was allocated is released by now, so the caller has the
    // memory to say so.
    run_result result;
    result.status = run_status::out_of_memory;
    return result;
  }
}
