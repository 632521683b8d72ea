#include "kit/generate_command.h"

int run_generate(const std::vector<std::string>&, std::ostream&,
                 std::ostream& err) {
  err << "not yet\n";
  return 2;
}
