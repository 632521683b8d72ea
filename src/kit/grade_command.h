#ifndef FELBONTO_KIT_GRADE_COMMAND_H_
#define FELBONTO_KIT_GRADE_COMMAND_H_

#include <ostream>
#include <string>
#include <vector>

// `felbonto-kit grade`: `args` are the arguments after the subcommand's
// name. Returns the exit status; on a usage error, 2 with a one-line error
// and the usage on `err` and nothing on `out`.
int run_grade(const std::vector<std::string>& args, std::ostream& out,
              std::ostream& err);

#endif  // FELBONTO_KIT_GRADE_COMMAND_H_
