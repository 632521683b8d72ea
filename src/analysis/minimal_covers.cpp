/*
 * Enumerates minimal covers by a depth-first search that takes or leaves out each member of the
 * readable closure in turn, with closures that skip the dropped members. all_minimal_covers lists
 * the shown cover first, then cover_search walks the candidates in order. It keeps chosen_ and its
 * complement outside_ in step as it chooses and backtracks, and appends each cover it finishes
 * that is not already listed.
 */
#include "analysis/minimal_covers.h"

#include <algorithm>
#include <optional>
#include <utility>

#include "analysis/readable_closure.h"

namespace {

// Compares member by member in order, so two covers match only when both list their members in the
// same order, as the shown cover (sorted by reading_order) and the found ones (in candidate order)
// do.
bool same_members(const std::vector<fd>& a, const std::vector<fd>& b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i) {
    if (a[i].left != b[i].left || a[i].right != b[i].right) return false;
  }
  return true;
}

class cover_search {
 public:
  cover_search(dependency_set candidates, std::size_t most, work_budget& budget,
               cover_alternatives& out)
      : candidates_(std::move(candidates)),
        most_(most),
        budget_(budget),
        out_(out),
        // Everything starts left out; a decision takes one in.
        outside_(candidates_.size(), true),
        chosen_(candidates_.size(), false) {}

  // False when the budget or `most` stopped it.
  bool run() { return visit(0); }

 private:
  // Whether candidate i's right side lies in the closure of its left side under the candidates
  // `dropped` leaves in; the closure may stop once that right side is reached.
  bool follows(std::size_t i, const std::vector<bool>& dropped) {
    // The closure skips dropped members one by one: charged for all of
    // them, as the copies of `dropped` that come with a call are.
    budget_.spend(2 * dropped.size());
    dependency_set::closure_options options;
    options.stop_at = &candidates_[i].right;
    options.dropped = &dropped;
    return candidates_[i].right.is_subset_of(
        candidates_.closure(candidates_[i].left, budget_, options));
  }

  // Whether the chosen members and `next` stay irredundant.
  bool stays_irredundant(std::size_t next) {
    // outside_ drops every unchosen candidate, `next` included, so this first test asks whether
    // `next` already follows from the chosen members alone.
    std::vector<bool> dropped = outside_;
    if (follows(next, dropped)) return false;
    dropped[next] = false;
    // With `next` taken in, each chosen member is dropped in turn to see whether it now follows
    // from the others; every chosen member lies before `next`, because visit clears each choice
    // when it backtracks.
    for (std::size_t i = 0; i < next; ++i) {
      if (!chosen_[i]) continue;
      dropped[i] = true;
      if (follows(i, dropped)) return false;
      dropped[i] = false;
    }
    return true;
  }

  // Whether `skipped` follows from the chosen members and those after it.
  bool still_implied(std::size_t skipped) {
    std::vector<bool> dropped(candidates_.size(), false);
    // Candidates after `skipped` stay in, since any of them may still be chosen; dropped[skipped]
    // is true because visit has just unchosen it.
    for (std::size_t i = 0; i <= skipped; ++i) dropped[i] = !chosen_[i];
    return follows(skipped, dropped);
  }

  // Whether the chosen members imply every candidate.
  bool covers_all() {
    for (std::size_t i = 0; i < candidates_.size(); ++i) {
      // still_implied relied on later candidates that may have been left out, so the finished set
      // is checked against the chosen members alone.
      if (!chosen_[i] && !follows(i, outside_)) return false;
    }
    return true;
  }

  // Example: with candidates A->B, B->C, A->C, the search takes A->B and B->C; A->C follows from
  // them, so it is left out, giving one cover. Leaving out B->C fails still_implied, because the
  // closure of B without B->C lacks C.
  bool visit(std::size_t at) {
    if (budget_.exhausted()) return false;
    if (at == candidates_.size()) {
      // A set that fails to imply some candidate is no cover, but the search goes on, so this
      // returns true.
      if (!covers_all()) return true;
      std::vector<fd> cover;
      for (std::size_t i = 0; i < at; ++i) {
        if (chosen_[i]) cover.push_back(candidates_[i]);
      }
      const bool known = std::any_of(
          out_.covers.begin(), out_.covers.end(),
          [&](const std::vector<fd>& c) { return same_members(c, cover); });
      // A cover already listed, such as the shown one, is not added twice.
      if (known) return true;
      // Only a new cover beyond `most` stops the search, and the false return leaves the result
      // incomplete.
      if (out_.covers.size() >= most_) return false;
      out_.covers.push_back(std::move(cover));
      return true;
    }
    if (stays_irredundant(at)) {
      chosen_[at] = true;
      outside_[at] = false;
      const bool finished = visit(at + 1);
      // Both choice vectors are restored before the leave-out branch, so it sees the state this
      // call started with.
      chosen_[at] = false;
      outside_[at] = true;
      if (!finished) return false;
    }
    if (still_implied(at)) return visit(at + 1);
    return true;
  }

  const dependency_set candidates_;
  const std::size_t most_;
  work_budget& budget_;
  cover_alternatives& out_;
  std::vector<bool> outside_;
  std::vector<bool> chosen_;
};

}  // namespace

cover_alternatives all_minimal_covers(
    const std::optional<readable_closure>& readable, std::size_t width,
    const std::vector<fd>& shown, std::size_t most, work_budget& budget) {
  cover_alternatives out;
  std::vector<fd> first = shown;
  std::sort(first.begin(), first.end(), reading_order);
  // With `most` of zero, even the shown cover is not listed.
  if (most > 0) out.covers.push_back(std::move(first));
  // Without the full readable closure there is nothing to search, so the result holds only the
  // shown cover and stays incomplete.
  if (!readable || !readable->complete()) return out;
  dependency_set candidates(width);
  for (const fd& f : readable->dependencies) candidates.add(f);
  cover_search search(std::move(candidates), most, budget, out);
  // Complete only when the search ran to its end and the budget held.
  out.complete = search.run() && !budget.exhausted();
  return out;
}
