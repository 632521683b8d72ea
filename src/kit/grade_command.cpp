#include "kit/grade_command.h"

int run_grade(const std::vector<std::string>&, std::ostream&,
              std::ostream& err) {
  err << "not yet\n";
  return 2;
}
