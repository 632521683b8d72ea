/*
 * Formats each record of a run log as one line of text, so tests can compare a chase's steps as a
 * string.
 */
#include "log_dump.h"

std::string dump_records(const run_log& log) {
  const name_list& names = log.start().attributes.names;
  std::string out;
  for (const run_record& r : log.records()) {
    out += std::to_string(r.pass) + ": ";
    if (r.kind == run_record::kPassEnd) {
      out += "end\n";
      continue;
    }
    out += std::to_string(r.dependency) + " (" + std::to_string(r.row1) + "," +
           std::to_string(r.row2) + ") ";
    // Column 0 prints "-"; otherwise columns count from 1 into the start's names.
    out += r.column == 0 ? "-" : names[static_cast<std::size_t>(r.column) - 1];
    out += " " + std::to_string(r.before) + ">" + std::to_string(r.after);
    out += " [";
    // A record's changed rows are a slice of the log's shared list, from changed_begin for
    // changed_count entries.
    for (std::int32_t i = 0; i < r.changed_count; ++i) {
      if (i > 0) out += ",";
      out += std::to_string(log.changed_rows()[r.changed_begin + i]);
    }
    out += "]\n";
  }
  return out;
}
