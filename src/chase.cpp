#include "chase.h"

#include <algorithm>

#include "resolved_decomposition.h"
#include "run_observer.h"
#include "tableau.h"

namespace {

// True when an equate step can change a left-side column, and so the rows
// that agree on the left side, while the dependency is applied.
bool right_meets_left(const resolved_dependency& d) {
  for (const std::size_t c : d.right) {
    if (c != 0 && std::find(d.left.begin(), d.left.end(), c) != d.left.end()) {
      return true;
    }
  }
  return false;
}

class chase {
 public:
  chase(matrix working, pair_search search, run_observer& observer)
      : m_(std::move(working)),
        search_(search),
        observer_(observer),
        next_in_group_(m_.rows() + 1) {}

  void run(const std::vector<resolved_dependency>& dependencies);
  chase_result result() && {
    return {std::move(m_), step_.pass, steps_, pair_tests_};
  }

 private:
  void apply(const resolved_dependency& d, bool right_meets_left);
  void apply_pair_loop(const resolved_dependency& d);
  void apply_grouped(const resolved_dependency& d);
  void group_rows(const std::vector<std::size_t>& left);
  void group_by_value(std::size_t c);
  void group_by_hash(const std::vector<std::size_t>& left);
  bool rows_agree(const std::vector<std::size_t>& left, std::size_t r1,
                  std::size_t r2);
  void equate_all(const resolved_dependency& d, std::size_t r1, std::size_t r2);
  void equate(std::size_t c, std::size_t r1, std::size_t r2);

  matrix m_;
  const pair_search search_;
  run_observer& observer_;
  equate_step step_;
  std::vector<std::size_t> changed_rows_;
  bool pass_changed_ = false;
  std::size_t steps_ = 0;
  std::size_t pair_tests_ = 0;
  // For the grouped search: the next larger row with the same left-side
  // values, or 0.
  std::vector<std::size_t> next_in_group_;
  std::vector<std::size_t> last_in_group_;
  std::vector<std::uint64_t> slot_hash_;
};

void chase::run(const std::vector<resolved_dependency>& dependencies) {
  // Decided once: the dependencies do not change between passes.
  std::vector<bool> meets(dependencies.size());
  for (std::size_t f = 0; f < dependencies.size(); ++f) {
    meets[f] = right_meets_left(dependencies[f]);
  }
  step_.changed_rows = &changed_rows_;
  observer_.chase_started(m_);
  do {
    ++step_.pass;
    pass_changed_ = false;
    for (std::size_t f = 0; f < dependencies.size(); ++f) {
      step_.dependency = f;
      apply(dependencies[f], meets[f]);
    }
    observer_.pass_ended({step_.pass, pass_changed_}, m_);
    // Values only ever decrease, so a pass that changed a cell cannot have
    // left the matrix as it found it.
  } while (pass_changed_);
}

void chase::apply(const resolved_dependency& d, bool right_meets_left) {
  if (!d.functional() || m_.rows() < 2) return;
  if (search_ == pair_search::grouped && !right_meets_left) {
    apply_grouped(d);
  } else {
    apply_pair_loop(d);
  }
}

void chase::apply_pair_loop(const resolved_dependency& d) {
  const std::size_t k = m_.rows();
  for (std::size_t r1 = 1; r1 < k; ++r1) {
    for (std::size_t r2 = r1 + 1; r2 <= k; ++r2) {
      ++pair_tests_;
      if (rows_agree(d.left, r1, r2)) equate_all(d, r1, r2);
    }
  }
}

// The left-side columns do not change while this dependency is applied, so
// the rows that agree with r1 are fixed: its group. Walking each group from
// r1 upwards gives the pairs in the pair loop's order.
void chase::apply_grouped(const resolved_dependency& d) {
  group_rows(d.left);
  for (std::size_t r1 = 1; r1 < m_.rows(); ++r1) {
    for (std::size_t r2 = next_in_group_[r1]; r2 != 0;
         r2 = next_in_group_[r2]) {
      equate_all(d, r1, r2);
    }
  }
}

// Rows are taken in ascending order and each is chained after the last row
// seen with the same left-side values, so each group lists its rows in
// ascending order. Linear in k: one bucket per value of a single left-side
// column, a hash of the values otherwise.
void chase::group_rows(const std::vector<std::size_t>& left) {
  std::fill(next_in_group_.begin(), next_in_group_.end(), 0);
  if (left.size() == 1) {
    group_by_value(left[0]);
  } else {
    group_by_hash(left);
  }
}

// Values of a column stay within 0..k.
void chase::group_by_value(std::size_t c) {
  const std::size_t k = m_.rows();
  last_in_group_.assign(k + 1, 0);
  for (std::size_t r = 1; r <= k; ++r) {
    ++pair_tests_;
    std::size_t& last = last_in_group_[static_cast<std::size_t>(m_.row(r)[c])];
    if (last != 0) next_in_group_[last] = r;
    last = r;
  }
}

void chase::group_by_hash(const std::vector<std::size_t>& left) {
  const std::size_t k = m_.rows();
  std::size_t slots = 1;
  while (slots < 2 * k) slots *= 2;
  // Each slot holds the last row of one group, 0 when empty.
  last_in_group_.assign(slots, 0);
  slot_hash_.resize(slots);
  for (std::size_t r = 1; r <= k; ++r) {
    const std::int32_t* row = m_.row(r);
    std::uint64_t h = 0x9E3779B97F4A7C15u;
    for (const std::size_t c : left) {
      h = (h ^ static_cast<std::uint32_t>(row[c])) * 0xFF51AFD7ED558CCDu;
    }
    h ^= h >> 29;
    for (std::size_t s = h & (slots - 1);; s = (s + 1) & (slots - 1)) {
      std::size_t& last = last_in_group_[s];
      if (last == 0) {
        last = r;
        slot_hash_[s] = h;
        break;
      }
      if (slot_hash_[s] == h) {
        ++pair_tests_;
        if (rows_agree(left, last, r)) {
          next_in_group_[last] = r;
          last = r;
          break;
        }
      }
    }
  }
}

bool chase::rows_agree(const std::vector<std::size_t>& left, std::size_t r1,
                       std::size_t r2) {
  const std::int32_t* a = m_.row(r1);
  const std::int32_t* b = m_.row(r2);
  for (const std::size_t c : left) {
    if (a[c] != b[c]) return false;
  }
  return true;
}

void chase::equate_all(const resolved_dependency& d, std::size_t r1,
                       std::size_t r2) {
  step_.row1 = r1;
  step_.row2 = r2;
  for (std::size_t i = 0; i < d.right.size(); ++i) {
    step_.right_index = i;
    equate(d.right[i], r1, r2);
    ++steps_;
    observer_.equate_step_done(step_, m_);
  }
}

void chase::equate(std::size_t c, std::size_t r1, std::size_t r2) {
  step_.column = c;
  changed_rows_.clear();
  if (c == 0) {
    step_.before = step_.after = 0;
    return;
  }
  const std::int32_t x = m_.row(r1)[c];
  const std::int32_t y = m_.row(r2)[c];
  step_.before = x < y ? y : x;
  step_.after = x < y ? x : y;
  if (x == y) return;
  pass_changed_ = true;
  // Other rows holding the larger symbol change with the pair.
  for (std::size_t p = 1; p <= m_.rows(); ++p) {
    std::int32_t& cell = m_.row(p)[c];
    if (cell == step_.before) {
      cell = step_.after;
      changed_rows_.push_back(p);
    }
  }
}

}  // namespace

chase_result run_chase(const tableau& start,
                       const std::vector<dependency>& dependencies,
                       pair_search search, run_observer& observer) {
  chase c(start.start, search, observer);
  c.run(resolve_dependencies(dependencies, start.attributes));
  return std::move(c).result();
}
