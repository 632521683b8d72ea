/*
 * Parses subcommand arguments as `--name value` pairs and reads bounded decimal numbers.
 * parse_options stops at the first problem and puts a one-line message naming the offending word
 * in `error`, keeping the pairs read before it.
 */
#include "kit/options.h"

#include <algorithm>

namespace {

constexpr char kUnknownOption[] = "ismeretlen kapcsolo: ";
constexpr char kRepeatedOption[] = "tobbszor megadott kapcsolo: ";
constexpr char kMissingValue[] = "hianyzo ertek: ";
constexpr char kUnexpectedWord[] = "varatlan argumentum: ";

}  // namespace

std::optional<std::string> parsed_options::get(const std::string& name) const {
  const auto found = values.find(name);
  if (found == values.end()) return std::nullopt;
  return found->second;
}

parsed_options parse_options(const std::vector<std::string>& args,
                             const std::vector<std::string>& known) {
  parsed_options result;
  for (size_t i = 0; i < args.size(); ++i) {
    const std::string& word = args[i];
    // A word shorter than three characters or without the leading dashes, such as "-x", "--" or
    // "5", is an unexpected word.
    if (word.size() < 3 || word.compare(0, 2, "--") != 0) {
      result.error = kUnexpectedWord + word;
      return result;
    }
    const std::string name = word.substr(2);
    if (std::find(known.begin(), known.end(), name) == known.end()) {
      result.error = kUnknownOption + word;
      return result;
    }
    if (result.has(name)) {
      result.error = kRepeatedOption + word;
      return result;
    }
    // A value never starts with "--": `--seed --count 3` lacks the seed.
    if (i + 1 == args.size() || args[i + 1].compare(0, 2, "--") == 0) {
      result.error = kMissingValue + word;
      return result;
    }
    // Advancing i here consumes the value, so the next iteration starts at the next name.
    result.values[name] = args[++i];
  }
  return result;
}

std::optional<unsigned long long> parse_number(const std::string& text,
                                               unsigned long long low,
                                               unsigned long long high) {
  // Twenty digits overflow 64 bits; anything that long is out of range.
  if (text.empty() || text.size() > 19) return std::nullopt;
  // Nineteen digits stay below 2^64, so the loop cannot wrap; leading zeros are accepted, and
  // "007" in [1, 10] gives 7.
  unsigned long long value = 0;
  for (const char c : text) {
    if (c < '0' || c > '9') return std::nullopt;
    value = value * 10 + static_cast<unsigned long long>(c - '0');
  }
  if (value < low || value > high) return std::nullopt;
  return value;
}
