// The chase under both kinds told in the functional chase's events: the
// records a run log keeps of it, read as text on inputs small enough to
// check by hand.
#include "analysis/mixed_chase_events.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "analysis/multivalued.h"
#include "analysis/multivalued_sheet.h"
#include "analysis_cases.h"
#include "run_log.h"

namespace {

std::string joined(const std::vector<std::int32_t>& values, std::size_t begin,
                   std::size_t count) {
  std::string out;
  for (std::size_t i = begin; i < begin + count; ++i) {
    if (i > begin) out += ',';
    out += std::to_string(values[i]);
  }
  return out;
}

// One line per record: what the page's stepper reads of it.
std::string records_text(const run_log& log) {
  std::string out;
  for (const run_record& r : log.records()) {
    const std::string changed =
        joined(log.changed_rows(), static_cast<std::size_t>(r.changed_begin),
               static_cast<std::size_t>(r.changed_count));
    const std::string pass = " pass " + std::to_string(r.pass);
    const std::string pair = " dependency " + std::to_string(r.dependency) +
                             " rows " + std::to_string(r.row1) + "," +
                             std::to_string(r.row2);
    if (r.kind == run_record::kAdded) {
      out += "added" + pass + pair + " row " + std::to_string(r.row) + ": " +
             changed + "\n";
    } else if (r.kind == run_record::kStep) {
      out += "equate" + pass + pair + " right " +
             std::to_string(r.right_index) + " column " +
             std::to_string(r.column) + " " + std::to_string(r.before) + "->" +
             std::to_string(r.after) + " in " + changed + "\n";
    } else {
      out += "end" + pass + (r.pass_changed ? " changed\n" : " unchanged\n");
    }
  }
  return out;
}

TEST(MixedChaseEvents, RecordsRowsAddedEquatesAndPassEnds) {
  const struct {
    const char* input;
    const char* records;
    std::size_t rows;
    bool lossless;
  } cases[] = {
      // C ->> T adds the row of a only at once: the chase ends with that
      // step, no pass end after it.
      {"C,T\nC,B\n\nC->>T\nT->B\n",
       "added pass 1 dependency 0 rows 1,2 row 3: 0,0,0\n", 3, true},
      // Rows 1 and 2 agree on A: A ->> B adds both combinations (A and B
      // from the pair's first row), A -> C then equates C in rows 1 and 5
      // (its right side's first name); the second pass finds every row
      // there and C equal: lossy.
      {"A,B\nA,C\nC,D\n\nA->>B\nA->C\n",
       "added pass 1 dependency 0 rows 1,2 row 4: 0,0,0,2\n"
       "added pass 1 dependency 0 rows 2,1 row 5: 0,2,1,1\n"
       "equate pass 1 dependency 1 rows 1,2 right 0 column 3 1->0 in 1,5\n"
       "end pass 1 changed\n"
       "end pass 2 unchanged\n",
       5, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.input);
    const resolved_decomposition input = page_input(c.input);
    work_budget budget(kMultivaluedBudget);
    std::optional<mixed_chase> chase = chase_decomposition(
        input.schemas, given_mixed(input), input.width(), budget);
    ASSERT_TRUE(chase.has_value());
    stop_at_first_all_a(*chase);
    run_log log;
    const std::vector<std::size_t> positions =
        report_mixed_chase(*chase, input, log);
    EXPECT_EQ(records_text(log), c.records);
    // Every row the chase ends with is in the matrix from the start, those
    // not added yet absent.
    const matrix& start = log.start().start;
    ASSERT_EQ(start.rows(), c.rows);
    for (std::size_t r = input.schemas.size() + 1; r <= c.rows; ++r) {
      EXPECT_EQ(start.at(r, 1), run_record::kAbsentCell) << r;
    }
    EXPECT_EQ(log.outcome().lossless, c.lossless);
    EXPECT_EQ(positions.size(), chase->steps.size());
  }
}

}  // namespace
