/*
 * Runs `felbonto-kit sheet`: it reads one exercise file, solves it and prints the solution sheet
 * as JSON, compact or, with --pretty, indented.
 */
#include "kit/sheet_command.h"

#include "kit/sheet_json.h"
#include "kit/solved_exercise.h"

namespace {

constexpr char kUsage[] =
    "Hasznalat: felbonto-kit sheet [--pretty] <inputfile>\n";
constexpr char kUnknownOption[] = "ismeretlen kapcsolo: ";
constexpr char kInputCount[] = "egy input file kell";

}  // namespace

int run_sheet(const std::vector<std::string>& args, std::ostream& out,
              std::ostream& err) {
  bool pretty = false;
  std::vector<std::string> files;
  for (const std::string& arg : args) {
    if (arg == "--pretty") {
      pretty = true;
    } else if (arg.size() > 1 && arg[0] == '-') {
      err << kUnknownOption << arg << '\n' << kUsage;
      return 2;
    } else {
      files.push_back(arg);
    }
  }
  if (files.size() != 1) {
    err << kInputCount << '\n' << kUsage;
    return 2;
  }
  const exercise_reading read = read_exercise_file(files[0]);
  // A file that cannot be read exits with 1, not the usage status 2, and prints no usage.
  if (read.status != exercise_status::read) {
    err << exercise_problem(read.status) << ": " << files[0] << '\n';
    return 1;
  }
  const std::string json = sheet_json(read.value, solve_exercise(read.value));
  out << (pretty ? indented_json(json) : json) << '\n';
  return 0;
}
