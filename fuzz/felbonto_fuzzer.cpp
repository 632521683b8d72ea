// Runs the whole pipeline on the fuzzer's bytes and stops at the first input
// that breaks an invariant. Reproduce with: felbonto_fuzzer <file>
//
// The bytes are checked twice: as an input file as they stand, which finds
// faults of the reader, and decoded into a well-formed decomposition over six
// attributes, which reaches the chase's interesting cases far more often than
// mutated text does.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "alternatives_check.h"
#include "dependency_check.h"
#include "in_memory_run.h"
#include "multivalued_check.h"
#include "pipeline_check.h"
#include "reader.h"

namespace {

// Appends the names of the set bits of `mask` (A to F), comma-separated.
void append_names(std::uint8_t mask, std::string& out) {
  mask &= 0x3F;
  if (mask == 0) mask = 1;
  bool first = true;
  for (int bit = 0; bit < 6; ++bit) {
    if (!(mask & (1 << bit))) continue;
    if (!first) out += ',';
    out += static_cast<char>('A' + bit);
    first = false;
  }
}

// Byte 0: the number of schemas (1 to 8); then one byte per schema; then
// two bytes per dependency, left and right side, as long as bytes last; a
// left side's high bit makes the dependency multivalued ("->>").
std::string decode_decomposition(const std::uint8_t* data, std::size_t size) {
  std::string text;
  if (size == 0) return text;
  const std::size_t k = 1 + data[0] % 8;
  std::size_t i = 1;
  for (std::size_t r = 0; r < k && i < size; ++r, ++i) {
    append_names(data[i], text);
    text += '\n';
  }
  text += '\n';
  for (; i + 1 < size; i += 2) {
    append_names(data[i], text);
    text += (data[i] & 0x80) ? "->>" : "->";
    append_names(data[i + 1], text);
    text += '\n';
  }
  return text;
}

void check(const std::string& input, line_ends ends) {
  const std::string error = check_pipeline(input, ends, 2'000'000);
  if (error.empty()) return;
  std::fprintf(stderr, "invariant broken (join_crlf=%d): %s\ninput:\n%s\n",
               ends == line_ends::join_crlf, error.c_str(), input.c_str());
  std::abort();
}

// Grouping rows must take exactly the steps of the pair loop.
void check_grouping(const std::string& input) {
  run_options pair_loop;
  pair_loop.search = pair_search::pair_loop;
  if (run_in_memory(input).console == run_in_memory(input, pair_loop).console) {
    return;
  }
  std::fprintf(stderr, "grouped rows change the transcript\ninput:\n%s\n",
               input.c_str());
  std::abort();
}

// Preservation, keys and normal forms against brute force.
void check_dependencies(const std::string& input) {
  const std::string error =
      check_dependency_analysis(read_decomposition(input));
  if (error.empty()) return;
  std::fprintf(stderr, "dependency analysis: %s\ninput:\n%s\n", error.c_str(),
               input.c_str());
  std::abort();
}

// Implication, the lossless verdict and 4NF under both kinds, as the page
// reads "->>": the dependency basis against the chase.
void check_multivalued(const std::string& input) {
  const std::string error = check_multivalued_analysis(
      read_multivalued_arrows(read_decomposition(input)));
  if (error.empty()) return;
  std::fprintf(stderr, "multivalued analysis: %s\ninput:\n%s\n", error.c_str(),
               input.c_str());
  std::abort();
}

// Counterexample rows, lost-dependency instances, the Armstrong relation,
// every minimal cover, BCNF alternatives and F+ against brute force.
void check_instances(const std::string& input) {
  const std::string error = check_alternatives(read_decomposition(input));
  if (error.empty()) return;
  std::fprintf(stderr, "instances and alternatives: %s\ninput:\n%s\n",
               error.c_str(), input.c_str());
  std::abort();
}

void check_chase_agreement_of(const std::string& input) {
  const std::string error = check_chase_agreement(read_decomposition(input));
  if (error.empty()) return;
  std::fprintf(stderr, "chase under both kinds: %s\ninput:\n%s\n",
               error.c_str(), input.c_str());
  std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data,
                                      std::size_t size) {
  // Transcripts grow as k^3 * n per pass: small inputs find the faults.
  if (size > 512) return -1;
  const std::string input(reinterpret_cast<const char*>(data), size);
  check(input, line_ends::join_crlf);
  check(input, line_ends::as_read);
  check_dependencies(input);
  if (size <= 48) {
    const std::string decoded = decode_decomposition(data, size);
    check(decoded, line_ends::join_crlf);
    check_grouping(decoded);
    check_dependencies(decoded);
    check_instances(decoded);
    // Without "->>" the dependency check covers it (4NF is BCNF then), and
    // the chase under both kinds must be the functional one.
    if (decoded.find("->>") != std::string::npos) {
      check_multivalued(decoded);
    } else {
      check_chase_agreement_of(decoded);
    }
  }
  return 0;
}
