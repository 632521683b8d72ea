#include "kit/set_command.h"

int run_set(const std::vector<std::string>&, std::ostream&, std::ostream& err) {
  err << "not yet\n";
  return 2;
}
