#ifndef FELBONTO_KIT_OPTIONS_H_
#define FELBONTO_KIT_OPTIONS_H_

#include <map>
#include <optional>
#include <string>
#include <vector>

// The subcommands' options: `--name value` pairs, each name at most once.
// A subcommand lists the names it knows; anything else is a usage error.
struct parsed_options {
  std::map<std::string, std::string> values;
  // Empty when the arguments parsed; otherwise the one-line reason.
  std::string error;

  bool has(const std::string& name) const { return values.count(name) != 0; }
  // Returns the value given for `name`, or nullopt.
  std::optional<std::string> get(const std::string& name) const;
};

// Reads `args` as `--name value` pairs whose names are in `known`
// (written without the dashes). A name outside `known`, a name given twice,
// a missing value or a bare word is an error naming it.
parsed_options parse_options(const std::vector<std::string>& args,
                             const std::vector<std::string>& known);

// Reads a whole decimal number in [low, high]; nullopt for anything else
// (a sign, a blank, a number out of range).
std::optional<unsigned long long> parse_number(const std::string& text,
                                               unsigned long long low,
                                               unsigned long long high);

#endif  // FELBONTO_KIT_OPTIONS_H_
