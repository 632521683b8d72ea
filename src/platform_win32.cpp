#include "platform.h"

#include <cstdlib>

void pause_console(std::ostream& console) {
  console.flush();
  // PAUSE is the command interpreter's own: it prints its prompt and waits
  // for a key. Its result tells nothing useful.
  static_cast<void>(std::system("PAUSE"));
}

bool text_mode_translates_line_ends() { return true; }
