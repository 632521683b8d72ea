/*
 * Holds functional dependencies indexed so that a closure runs in time linear in the set. `add`
 * records, per member, its left size and right columns, and per column the members whose left side
 * uses it. `closure` runs a counting pass over these in mutable scratch kept between calls, with
 * generation stamps instead of a reset. `implies` and `closure_cache` are built on `closure`, and
 * `given_fds` builds a set from the input.
 */
#include "analysis/dependency_set.h"

#include <utility>

// `users_` has one list per column, so every left-side column added must be below the width.
dependency_set::dependency_set(std::size_t width)
    : width_(width), users_(width) {}

void dependency_set::add(fd f) {
  const std::size_t i = all_.size();
  const std::vector<std::size_t> left = f.left.members();
  for (const std::size_t c : left) users_[c].push_back(i);
  // Members with an empty left appear in no column's list, so the closure fires them up front.
  if (left.empty()) empty_left_.push_back(i);
  left_sizes_.push_back(static_cast<std::uint32_t>(left.size()));
  right_columns_.push_back(f.right.members());
  missing_.push_back(0);
  // Stamp 0 never matches a current generation, which is at least 1 once a closure starts.
  stamp_.push_back(0);
  all_.push_back(std::move(f));
}

// Linear-time closure: each member counts the left-side columns not yet
// reached and fires when the count reaches zero, so every member and every
// left-side column is visited at most once.
attribute_set dependency_set::closure(const attribute_set& start,
                                      work_budget& budget,
                                      const closure_options& options) const {
  if (++generation_ == 0) {
    // The stamps wrapped around: none may look current.
    std::fill(stamp_.begin(), stamp_.end(), 0);
    generation_ = 1;
  }
  attribute_set reached = start;
  // The copy of the start and the list of its members are allocations,
  // each worth some dozens of words read in order.
  std::size_t work = start.words() + 32;
  std::size_t target_missing = 0;
  if (options.stop_at != nullptr) {
    // Counts the names of `stop_at` still missing: start {A} with stop_at {A, B, C} gives 2, and
    // each one reached lowers it.
    target_missing = (*options.stop_at - reached).size();
    work += start.words();
  }
  pending_ = reached.members();

  auto fire = [&](std::size_t m) {
    // A dropped member still has its count run down but adds nothing.
    if (options.dropped != nullptr && (*options.dropped)[m]) return;
    attribute_set added;
    if (options.steps != nullptr) added = attribute_set(width_);
    bool grew = false;
    for (const std::size_t c : right_columns_[m]) {
      ++work;
      if (reached.contains(c)) continue;
      reached.insert(c);
      pending_.push_back(c);
      grew = true;
      if (options.steps != nullptr) added.insert(c);
      if (options.stop_at != nullptr && options.stop_at->contains(c)) {
        --target_missing;
      }
    }
    if (grew && options.steps != nullptr) {
      options.steps->push_back({m, std::move(added)});
    }
  };

  bool done = options.stop_at != nullptr && target_missing == 0;
  for (std::size_t i = 0; i < empty_left_.size() && !done; ++i) {
    fire(empty_left_[i]);
    done = options.stop_at != nullptr && target_missing == 0;
  }
  for (std::size_t next = 0; next < pending_.size() && !done; ++next) {
    for (const std::size_t m : users_[pending_[next]]) {
      ++work;
      // The first visit in a closure sets the count to the left size and each reached left column
      // lowers it once, so AB -> C fires when the second of A and B comes off `pending_`.
      if (stamp_[m] != generation_) {
        stamp_[m] = generation_;
        missing_[m] = left_sizes_[m];
      }
      if (--missing_[m] != 0) continue;
      fire(m);
      if (options.stop_at != nullptr && target_missing == 0) {
        done = true;
        break;
      }
    }
  }
  // Work is charged once at the end, so an exhausted budget does not stop a closure already
  // running.
  budget.spend(work);
  return reached;
}

bool dependency_set::implies(const attribute_set& left,
                             const attribute_set& right,
                             work_budget& budget) const {
  closure_options options;
  options.stop_at = &right;
  // The closure may stop as soon as right is reached; the subset test is the answer either way.
  return right.is_subset_of(closure(left, budget, options));
}

dependency_set given_fds(const resolved_decomposition& input) {
  dependency_set out(input.width());
  for (std::size_t i = 0; i < input.dependencies.size(); ++i) {
    const resolved_dependency& d = input.dependencies[i];
    if (!d.functional()) continue;
    // The position is the index among all input dependencies, counting the non-functional ones
    // skipped.
    out.add({set_of(d.left, input.width()), set_of(d.right, input.width()), i});
  }
  return out;
}

attribute_set closure_cache::closure(const attribute_set& start,
                                     work_budget& budget) {
  const auto it = known_.find(start);
  if (it != known_.end()) {
    // A hit charges only the start's words.
    budget.spend(start.words());
    return it->second;
  }
  attribute_set out = fds_.closure(start, budget);
  // Two sets and the table's own overhead per entry.
  const std::size_t entry_bytes = start.words() * 16 + 64;
  // Once the estimated total would pass `kMaxBytes`, new starts are computed but not stored;
  // stored ones stay.
  if ((known_.size() + 1) * entry_bytes <= kMaxBytes)
    known_.emplace(start, out);
  return out;
}
