/*
 * Turns each reported step into one line of text and stores the matrices a run shows, so tests can
 * compare runs without parsing the transcript.
 */
#include "recording_observer.h"

void recording_observer::equate_step_done(const equate_step& step,
                                          const matrix& working) {
  std::string line =
      std::to_string(step.pass) + ": " + std::to_string(step.dependency) +
      " (" + std::to_string(step.row1) + "," + std::to_string(step.row2) + ") ";
  // Column 0 marks a dependency name with no column, printed as "-".
  line += step.column == 0 ? "-" : start.attributes.names[step.column - 1];
  line += " " + std::to_string(step.before) + ">" + std::to_string(step.after);
  line += " [";
  for (std::size_t i = 0; i < step.changed_rows->size(); ++i) {
    if (i > 0) line += ",";
    line += std::to_string((*step.changed_rows)[i]);
  }
  line += "]";
  steps.push_back(std::move(line));
  // A step's matrix is copied only with keep_shown; pass matrices are always kept.
  if (keep_shown_) shown.push_back(working);
}

void recording_observer::pass_ended(const pass_end& end,
                                    const matrix& working) {
  steps.push_back(std::to_string(end.pass) + ": end");
  pass_matrices.push_back(working);
  if (keep_shown_) shown.push_back(working);
  pass_changed.push_back(end.changed);
}

std::string recording_observer::dump() const {
  std::string out;
  for (const std::string& s : steps) out += s + "\n";
  return out;
}
