#ifndef FELBONTO_ANALYSIS_MIXED_CHASE_EVENTS_H_
#define FELBONTO_ANALYSIS_MIXED_CHASE_EVENTS_H_

#include <cstddef>
#include <vector>

#include "analysis/multivalued.h"
#include "resolved_decomposition.h"
#include "run_observer.h"

// The chase under both kinds told to an observer in the events of the
// functional chase, so that whatever reads a run (the run log, the page's
// records) reads this one the same way: tableau_built with a starting
// matrix that has a row for every row the chase ends with, the added ones
// holding run_record::kAbsentCell; then each step as equate_step_done or
// row_added, in order; pass_ended between passes, and after the last step
// a pass that changed something and one that did not, except that a
// lossless chase that stopped at its first all-a row (stop_at_first_all_a)
// ends with that row's step; and verdict_given.
//
// Returns the position of each step (from 1) among the events after the
// tableau: step s is record position[s - 1] + 1 of a run log that took
// them all.
std::vector<std::size_t> report_mixed_chase(const mixed_chase& chase,
                                            const resolved_decomposition& input,
                                            run_observer& observer);

#endif  // FELBONTO_ANALYSIS_MIXED_CHASE_EVENTS_H_
