/*
 * Tests whether two sets of functional dependencies imply each other by trying to refute each
 * member of one under the other. The given set is checked against the typed one first, then the
 * reverse, and each direction keeps only its first failure with the rows that show it.
 */
#include "analysis/equivalence.h"

#include <utility>

#include "analysis/counterexample_rows.h"

namespace {

// The first member of `from` that `other` does not imply, with its rows.
std::optional<equivalence_witness> first_not_implied(
    const dependency_set& from, const dependency_set& other, bool from_given,
    work_budget& budget) {
  for (const fd& f : from.all()) {
    if (budget.exhausted()) return std::nullopt;
    refutation r = refute_functional(other, f.left, f.right, budget);
    // Stops at the first member that does not follow, so each direction yields at most one
    // witness.
    if (!r.follows)
      return equivalence_witness{from_given, f, std::move(r.rows)};
  }
  return std::nullopt;
}

}  // namespace

std::optional<equivalence> compare_dependency_sets(const dependency_set& given,
                                                   const dependency_set& typed,
                                                   work_budget& budget) {
  equivalence out;
  for (const bool from_given : {true, false}) {
    std::optional<equivalence_witness> w =
        from_given ? first_not_implied(given, typed, true, budget)
                   : first_not_implied(typed, given, false, budget);
    if (w) out.witnesses.push_back(std::move(*w));
  }
  // An empty answer from `first_not_implied` can mean that every member followed or that the
  // budget ran out; this check keeps the second case from reading as equivalent.
  if (budget.exhausted()) return std::nullopt;
  return out;
}
