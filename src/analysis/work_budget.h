#ifndef FELBONTO_ANALYSIS_WORK_BUDGET_H_
#define FELBONTO_ANALYSIS_WORK_BUDGET_H_

#include <algorithm>
#include <cstddef>

// The work an analysis may do, counted where the work is done, in one unit:
// a word of an attribute set or a matrix cell visited (about a nanosecond
// natively, two in a browser).
//
// An analysis that runs out says so by giving no answer (std::nullopt): a
// part it cannot finish is unknown, never guessed.
//
// A share is a budget of its own, at most what its parent has left, whose
// spending is the parent's too: what one part leaves unused goes to the
// next. A share must not outlive its parent.
class work_budget {
 public:
  explicit work_budget(std::size_t limit) : limit_(limit) {}

  work_budget share(std::size_t most) {
    work_budget out(std::min(most, left()));
    out.parent_ = this;
    return out;
  }

  // Saturates: an estimate too large for a size_t exhausts any budget.
  void spend(std::size_t units) {
    for (work_budget* b = this; b != nullptr; b = b->parent_) {
      b->spent_ = units > kMax - b->spent_ ? kMax : b->spent_ + units;
    }
  }

  bool exhausted() const { return spent_ > limit_; }
  std::size_t limit() const { return limit_; }
  std::size_t spent() const { return spent_; }
  std::size_t left() const { return exhausted() ? 0 : limit_ - spent_; }

 private:
  static constexpr std::size_t kMax = static_cast<std::size_t>(-1);
  std::size_t limit_;
  std::size_t spent_ = 0;
  work_budget* parent_ = nullptr;
};

// Beyond any budget: for the tests and the checks, which want every answer.
inline constexpr std::size_t kUnlimitedWork = static_cast<std::size_t>(-1) / 2;

#endif  // FELBONTO_ANALYSIS_WORK_BUDGET_H_
