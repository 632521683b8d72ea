#ifndef FELBONTO_ANALYSIS_COVER_H_
#define FELBONTO_ANALYSIS_COVER_H_

#include <optional>

#include "analysis/dependency_set.h"
#include "analysis/work_budget.h"

// Sets of dependencies equivalent to a given one (each implies the other).

// No trivial part (right sides lose their left-side names; what is left
// empty goes), one member per left side (right sides merged, at the first
// one's position). Linear in the set's size; always answers.
dependency_set merged(const dependency_set& given);

// An equivalent set to take closures under: merged, then each member,
// fewest left-side names first, kept only with the part of its right side
// the ones kept before it do not imply. Thousands of given dependencies
// over a few dozen names come down to a few hundred. Falls back to the
// merged set when the budget runs out, so it always answers.
dependency_set closure_basis(const dependency_set& given, work_budget& budget);

// A minimal cover of the whole relation: every member left-reduced (no
// left-side name can go) and none implied by the others, members with the
// same left side merged (the canonical cover), fewest left-side names
// first, then in column order. Unknown past the budget.
std::optional<dependency_set> minimal_cover(const dependency_set& given,
                                            work_budget& budget);

// A minimal cover as a student derives it, step by step: split the right
// sides; drop trivial members (A in X) and every extraneous left-side name
// (B in X when A is in (X - B)+); then drop duplicates and redundant
// members (implied by the others). Extraneous names go first: dropping
// redundant members first can leave one that becomes redundant later.
struct cover_step {
  enum class kind { split, extraneous, duplicate, redundant };
  kind what = kind::split;
  // The member as it stood before the step: for a split the given
  // dependency, otherwise one of single-name right side.
  fd before;
  // For an extraneous name: the column dropped from the left side.
  std::size_t name = 0;
};

struct stepped_cover {
  std::vector<cover_step> steps;
  // Single-name right sides, in the order the steps leave them.
  dependency_set minimal;
  // The same with equal left sides merged, at the first one's place.
  dependency_set canonical;
};

// Unknown past the budget; polynomial in the dependencies otherwise.
std::optional<stepped_cover> minimal_cover_with_steps(
    const dependency_set& given, work_budget& budget);

#endif  // FELBONTO_ANALYSIS_COVER_H_
