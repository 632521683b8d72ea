#ifndef FELBONTO_ANALYSIS_MINIMAL_COVERS_H_
#define FELBONTO_ANALYSIS_MINIMAL_COVERS_H_

#include <cstddef>
#include <optional>
#include <vector>

#include "analysis/dependency_set.h"
#include "analysis/readable_closure.h"
#include "analysis/work_budget.h"

// Minimal covers are not unique: every one, with single-name right sides.
// A member of a minimal cover is left-reduced, so each one is a set of
// members of the readable closure (readable_closure.h) that is
// irredundant (no member follows from the others) and implies the rest.
// The search takes them in reading order and adds each or leaves it out:
// adding one must keep the set irredundant (which every subset of an
// irredundant set is) and leaving one out must leave it implied by what
// is chosen and what is still to come. Exponential; bounded by the
// budget and by `most`.
struct cover_alternatives {
  // Each cover's members in reading order (readable_closure.h); `shown`
  // first.
  std::vector<std::vector<fd>> covers;
  // Whether `covers` holds every minimal cover.
  bool complete = false;
};

// `shown` is a minimal cover with single-name right sides (the one the
// page shows), listed first whatever the search finds; `readable` every
// member of the readable closure of the dependencies (readable_closure.h),
// in reading order, or none when it is not known.
cover_alternatives all_minimal_covers(
    const std::optional<readable_closure>& readable, std::size_t width,
    const std::vector<fd>& shown, std::size_t most, work_budget& budget);

#endif  // FELBONTO_ANALYSIS_MINIMAL_COVERS_H_
