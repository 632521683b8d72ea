/*
 * Entry point of felbonto-kit: it looks up the first argument in kCommands and runs that
 * subcommand on the remaining arguments with std::cout and std::cerr. A missing or unknown
 * subcommand prints the reason and the usage and exits with 2.
 */
#include <iostream>
#include <string>
#include <vector>

#include "kit/generate_command.h"
#include "kit/grade_command.h"
#include "kit/set_command.h"
#include "kit/sheet_command.h"
#include "platform.h"

namespace {

constexpr char kUsage[] =
    "Hasznalat: felbonto-kit <generate|set|sheet|grade> [kapcsolok]\n";
constexpr char kUnknownCommand[] = "ismeretlen alparancs: ";
constexpr char kMissingCommand[] = "hianyzo alparancs";

using command_function = int (*)(const std::vector<std::string>&, std::ostream&,
                                 std::ostream&);

struct command {
  const char* name;
  command_function run;
};

// Matched by exact, case-sensitive name.
constexpr command kCommands[] = {
    {"generate", run_generate},
    {"set", run_set},
    {"sheet", run_sheet},
    {"grade", run_grade},
};

}  // namespace

int main(int argc, char* argv[]) {
  std::ios::sync_with_stdio(false);
  // Exercises and sets are the same bytes on every platform.
  write_standard_output_unchanged();
  if (argc < 2) {
    std::cerr << kMissingCommand << '\n' << kUsage;
    return 2;
  }
  const std::string name = argv[1];
  const std::vector<std::string> args(argv + 2, argv + argc);
  for (const command& c : kCommands) {
    if (name == c.name) {
      const int status = c.run(args, std::cout, std::cerr);
      // Flushing first lets a write error show in the stream state before the status is chosen.
      // Only a zero status is turned into 1, so a subcommand's own failure status passes through
      // unchanged.
      std::cout.flush();
      // A full disk or a closed pipe must not pass for a written set.
      return status == 0 && !std::cout ? 1 : status;
    }
  }
  std::cerr << kUnknownCommand << name << '\n' << kUsage;
  return 2;
}
