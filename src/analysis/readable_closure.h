#ifndef FELBONTO_ANALYSIS_READABLE_CLOSURE_H_
#define FELBONTO_ANALYSIS_READABLE_CLOSURE_H_

#include <cstddef>
#include <optional>
#include <vector>

#include "analysis/dependency_set.h"
#include "analysis/work_budget.h"

// F+ in the form a student can read: every X -> A that follows with A
// outside X and no proper subset of X deriving A. Every dependency that
// follows is one of these with names added on the left. Every subset of
// the universe is visited (its closure once, from its subsets' closures),
// so it is exponential: unknown beyond kMaxReadableNames names or past the
// budget.
inline constexpr std::size_t kMaxReadableNames = 20;

struct readable_closure {
  // In reading order, at most `most` of them.
  std::vector<fd> dependencies;
  // How many there are in all (known when the whole universe was visited).
  std::size_t total = 0;
  bool complete() const { return dependencies.size() == total; }
};

// Fewest left-side names first, then in column order of the left side,
// then of the right.
bool reading_order(const fd& a, const fd& b);

// Positions are 0.
std::optional<readable_closure> left_reduced_closure(const dependency_set& fds,
                                                     std::size_t most,
                                                     work_budget& budget);

#endif  // FELBONTO_ANALYSIS_READABLE_CLOSURE_H_
