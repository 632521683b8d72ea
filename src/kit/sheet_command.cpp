#include "kit/sheet_command.h"

int run_sheet(const std::vector<std::string>&, std::ostream&,
              std::ostream& err) {
  err << "not yet\n";
  return 2;
}
