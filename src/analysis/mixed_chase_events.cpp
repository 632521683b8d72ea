/*
 * Replays a recorded chase (its start rows, then its steps) onto a matrix, and reports each change
 * to a run_observer as the functional chase's events. report_mixed_chase sizes the tableau with
 * final_row_count and applies each step to a working copy before telling the observer. It also
 * inserts pass_ended events from each step's pass number, and it counts events to give each step
 * its position.
 */
#include "analysis/mixed_chase_events.h"

#include <algorithm>
#include <cstdint>

#include "run_log.h"
#include "tableau.h"
#include "verdict.h"

namespace {

// The rows the chase ends with: the starting ones and every one added.
std::size_t final_row_count(const mixed_chase& chase) {
  // Added rows are numbered on from the start rows, from 1, so the largest added number is the
  // final count: 3 start rows plus added rows 4 and 5 give 5.
  std::size_t rows = chase.start.size();
  for (const mixed_step& s : chase.steps) {
    if (s.added) rows = std::max(rows, s.row);
  }
  return rows;
}

// The index of `column` within the dependency's right side, or the size of that side when the
// column is absent.
std::size_t right_index_of(const resolved_dependency& d, std::size_t column) {
  const auto at = std::find(d.right.begin(), d.right.end(), column);
  return static_cast<std::size_t>(at - d.right.begin());
}

}  // namespace

std::vector<std::size_t> report_mixed_chase(const mixed_chase& chase,
                                            const resolved_decomposition& input,
                                            run_observer& observer) {
  const std::size_t width = input.width();
  tableau t;
  t.attributes = input.attributes;
  t.start = matrix(final_row_count(chase), width);
  // Matrix rows and columns are counted from 1 here; rows past the start rows hold kAbsentCell
  // until a row_added step fills them.
  for (std::size_t r = 1; r <= t.start.rows(); ++r) {
    std::int32_t* row = t.start.row(r);
    for (std::size_t c = 1; c <= width; ++c) {
      row[c] = r <= chase.start.size()
                   ? static_cast<std::int32_t>(chase.start[r - 1][c - 1])
                   : run_record::kAbsentCell;
    }
  }
  observer.tableau_built(t);
  matrix working = t.start;
  observer.chase_started(working);

  std::vector<std::size_t> positions;
  std::size_t reported = 0;
  std::size_t pass = 1;
  // Each pass end is an event of its own, so it moves `reported`, and with it the positions of
  // later steps.
  const auto end_pass = [&](bool changed) {
    observer.pass_ended({pass++, changed}, working);
    ++reported;
  };
  std::vector<std::int32_t> values;
  for (const mixed_step& s : chase.steps) {
    while (pass < s.pass) end_pass(true);
    if (s.added) {
      values.assign(s.values.begin(), s.values.end());
      // Values start at column 1 of the row, as the cells written above do; a.values points at
      // this buffer, which the next added row overwrites.
      std::copy(values.begin(), values.end(), working.row(s.row) + 1);
      added_row a;
      a.pass = s.pass;
      a.dependency = s.dependency;
      a.row1 = s.row1;
      a.row2 = s.row2;
      a.row = s.row;
      a.values = &values;
      observer.row_added(a, working);
    } else {
      for (const std::size_t r : s.changed_rows) {
        // The working matrix changes before the observer hears of the step, so the observer sees
        // the state after it.
        working.row(r)[s.column] = static_cast<std::int32_t>(s.after);
      }
      equate_step e;
      e.pass = s.pass;
      e.dependency = s.dependency;
      e.right_index =
          right_index_of(input.dependencies[s.dependency], s.column);
      e.row1 = s.row1;
      e.row2 = s.row2;
      e.column = s.column;
      e.before = static_cast<std::int32_t>(s.before);
      e.after = static_cast<std::int32_t>(s.after);
      e.changed_rows = &s.changed_rows;
      observer.equate_step_done(e, working);
    }
    // Example: two steps of pass 1 and one of pass 2 get positions 1, 2 and 4, because the end of
    // pass 1 is event 3.
    positions.push_back(++reported);
  }
  // The verdict is decided at the first all-a row: a chase stopped there
  // has no pass end after it.
  const bool stopped = chase.lossless && chase.first_all_a > 0 &&
                       chase.first_all_a == chase.steps.size();
  // Otherwise the last step's pass ends as changed, then a pass with no change follows; with no
  // steps, only that quiet pass is reported.
  if (!stopped) {
    if (!chase.steps.empty()) end_pass(true);
    end_pass(false);
  }
  observer.verdict_given({chase.lossless, chase.all_a_row});
  return positions;
}
