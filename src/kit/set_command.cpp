/*
 * Runs `felbonto-kit set`: it parses the shared exercise request options plus --format and --lang,
 * generates the requested exercises from the seed and writes them as one set in the chosen format
 * and language. Errors are checked in order (options, request, format, language). Only the first
 * error is printed, followed by the usage, and the status is then 2.
 */
#include "kit/set_command.h"

#include "generator/exercise_set.h"
#include "kit/exercise_request.h"
#include "kit/options.h"

namespace {

constexpr char kUsage[] =
    "Hasznalat: felbonto-kit set --level 1|2|3 --target CEL --seed N "
    "[--count K] --format latex|html|moodle [--lang en|hu]\n"
    "Celok: lossless, lossy, lossless-two-passes, lossy-unique-repair, "
    "lost-dependency, 3nf-not-bcnf, not-2nf, two-keys, mvd-not-4nf, any\n";
constexpr char kMissingFormat[] = "hianyzo kapcsolo: --format";
constexpr char kUnknownFormat[] = "ismeretlen formatum: ";
constexpr char kUnknownLanguage[] = "ismeretlen nyelv: ";

}  // namespace

int run_set(const std::vector<std::string>& args, std::ostream& out,
            std::ostream& err) {
  std::vector<std::string> names = request_option_names();
  names.push_back("format");
  names.push_back("lang");
  const parsed_options options = parse_options(args, names);
  std::string error = options.error;
  exercise_request request;
  // read_request runs only on options that parsed, and it may fill `error`.
  if (error.empty()) request = read_request(options, error);
  std::optional<set_format> format;
  // English unless --lang names another language.
  std::optional<set_language> language = set_language::english;
  if (error.empty()) {
    const auto format_name = options.get("format");
    if (!format_name) {
      error = kMissingFormat;
    } else if (!(format = set_format_named(*format_name))) {
      error = kUnknownFormat + *format_name;
    }
  }
  if (error.empty() && options.has("lang")) {
    // `has` was just checked, so the dereference always finds a value.
    const std::string language_name = *options.get("lang");
    language = set_language_named(language_name);
    if (!language) error = kUnknownLanguage + language_name;
  }
  if (!error.empty()) {
    err << error << '\n' << kUsage;
    return 2;
  }
  // The seed, level and target both drive generation and are written into the set's description.
  const set_description about{request.level, request.target, request.seed};
  out << write_set(generate_exercises(request.seed, request.count,
                                      request.level, request.target),
                   about, *format, *language);
  return 0;
}
