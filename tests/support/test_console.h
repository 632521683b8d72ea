#ifndef FELBONTO_TESTS_SUPPORT_TEST_CONSOLE_H_
#define FELBONTO_TESTS_SUPPORT_TEST_CONSOLE_H_

#include <sstream>
#include <string>

#include "line_writer.h"

// An in-memory console for running one phase.
struct test_console {
  std::ostringstream stream;
  line_writer writer{stream};

  // Everything written so far, open line included.
  std::string text() {
    writer.flush();
    return stream.str();
  }
};

#endif  // FELBONTO_TESTS_SUPPORT_TEST_CONSOLE_H_
