#ifndef FELBONTO_ANALYSIS_DEPENDENCY_SET_H_
#define FELBONTO_ANALYSIS_DEPENDENCY_SET_H_

#include <cstddef>
#include <cstdint>
#include <unordered_map>
#include <vector>

#include "analysis/work_budget.h"
#include "attribute_set.h"
#include "resolved_decomposition.h"

// The analyses' vocabulary: functional dependencies over the universe's
// columns (from 0), a set of them, and attribute closure under a set.

struct fd {
  attribute_set left;
  attribute_set right;
  // The given dependency it stands for (from 0, in input order); for one
  // made of several, the first of them.
  std::size_t position = 0;
};

// Dependencies indexed for closures in time linear in their size.
// Not for concurrent use: closures share scratch space.
class dependency_set {
 public:
  explicit dependency_set(std::size_t width = 0);

  void add(fd f);

  std::size_t width() const { return width_; }
  std::size_t size() const { return all_.size(); }
  const std::vector<fd>& all() const { return all_; }
  const fd& operator[](std::size_t i) const { return all_[i]; }

  // One member firing in a closure: its index here and the columns it added.
  struct closure_step {
    std::size_t member = 0;
    attribute_set added;
  };
  struct closure_options {
    // Stop as soon as every one of these is reached.
    const attribute_set* stop_at = nullptr;
    // Members to leave out (by index), when given.
    const std::vector<bool>* dropped = nullptr;
    // Receives the members that added something, in the order they fired.
    std::vector<closure_step>* steps = nullptr;
  };

  // X+. Spends about one unit per left-side column visited, per right-side
  // column added and per word of X.
  attribute_set closure(const attribute_set& start, work_budget& budget,
                        const closure_options& options) const;
  attribute_set closure(const attribute_set& start, work_budget& budget) const {
    return closure(start, budget, closure_options{});
  }

  // Whether X -> Y follows from the set.
  bool implies(const attribute_set& left, const attribute_set& right,
               work_budget& budget) const;

 private:
  std::size_t width_;
  std::vector<fd> all_;
  // Per member, its left side's size and its right side's columns.
  std::vector<std::uint32_t> left_sizes_;
  std::vector<std::vector<std::size_t>> right_columns_;
  // Per column, the members whose left side holds it.
  std::vector<std::vector<std::size_t>> users_;
  std::vector<std::size_t> empty_left_;

  // Per member, the left-side columns not yet reached in the closure of
  // generation stamp_[i]; a member not stamped in this closure has all its
  // left side missing. Stamps spare a reset of every member per closure.
  mutable std::vector<std::uint32_t> missing_;
  mutable std::vector<std::uint32_t> stamp_;
  mutable std::uint32_t generation_ = 0;
  mutable std::vector<std::size_t> pending_;
};

// The given dependencies as the chase reads them: only the applicable ones,
// right-side names outside the universe dropped.
dependency_set given_fds(const resolved_decomposition& input);

// Closures remembered by their start, for analyses that ask for the same
// one many times. Holds at most about kMaxBytes of sets; beyond that it
// computes without remembering.
class closure_cache {
 public:
  explicit closure_cache(const dependency_set& fds) : fds_(fds) {}

  attribute_set closure(const attribute_set& start, work_budget& budget);

 private:
  static constexpr std::size_t kMaxBytes = 64u << 20;
  const dependency_set& fds_;
  std::unordered_map<attribute_set, attribute_set, attribute_set_hash> known_;
};

#endif  // FELBONTO_ANALYSIS_DEPENDENCY_SET_H_
