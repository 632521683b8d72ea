/*
 * Runs the generate command, reading its options through the shared request reader. An option or
 * value error is printed with the usage text and exits with 2. Otherwise the requested exercises
 * are generated from consecutive seeds and written to `out` in order, with the separator only
 * between two of them, and the command returns 0.
 */
#include "kit/generate_command.h"

#include "kit/exercise_request.h"
#include "kit/options.h"

namespace {

constexpr char kUsage[] =
    "Hasznalat: felbonto-kit generate --level 1|2|3 --target CEL --seed N "
    "[--count K]\n"
    "Celok: lossless, lossy, lossless-two-passes, lossy-unique-repair, "
    "lost-dependency, 3nf-not-bcnf, not-2nf, two-keys, mvd-not-4nf, any\n";

// Between two exercises, with no empty line around it.
constexpr char kSeparator[] = "---\n";

}  // namespace

int run_generate(const std::vector<std::string>& args, std::ostream& out,
                 std::ostream& err) {
  const parsed_options options = parse_options(args, request_option_names());
  std::string error = options.error;
  exercise_request request;
  if (error.empty()) request = read_request(options, error);
  if (!error.empty()) {
    err << error << '\n' << kUsage;
    return 2;
  }
  const std::vector<exercise> made = generate_exercises(
      request.seed, request.count, request.level, request.target);
  for (std::size_t i = 0; i < made.size(); ++i) {
    if (i != 0) out << kSeparator;
    out << made[i].text;
  }
  return 0;
}
