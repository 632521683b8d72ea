#ifndef FELBONTO_TESTS_SUPPORT_LOG_DUMP_H_
#define FELBONTO_TESTS_SUPPORT_LOG_DUMP_H_

#include <string>

#include "run_log.h"

// The log's records as text, one line per record: "<pass>: <dependency>
// (<row1>,<row2>) <column name> <before>><after> [<changed rows>]", "-" for
// a name with no column; "<pass>: end" for the end of each pass.
std::string dump_records(const run_log& log);

#endif  // FELBONTO_TESTS_SUPPORT_LOG_DUMP_H_
