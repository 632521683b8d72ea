/*
 * Builds small relations that show whether a dependency follows. refute_functional reads the
 * answer off the closure and two rows; refute_by_chase chases a two-row tableau with the mixed
 * dependencies and tidies the result. The rows_satisfy functions test a dependency on explicit
 * rows; they decide the chase's verdict, and the rows that break it become the counterexample.
 */
#include "analysis/counterexample_rows.h"

#include <algorithm>
#include <cstdint>
#include <set>
#include <utility>

namespace {

bool agree_on(const tableau_row& a, const tableau_row& b,
              const attribute_set& columns) {
  for (const std::size_t c : columns.members()) {
    // With no columns the rows agree trivially.
    if (a[c] != b[c]) return false;
  }
  return true;
}

// Equal rows once, in their first places, and each column's symbols
// renamed 0, 1, ... in the order the rows first use them: a chase's
// symbols are only labels.
std::vector<tableau_row> tidied(const std::vector<tableau_row>& rows,
                                std::size_t width) {
  std::vector<tableau_row> out;
  std::set<tableau_row> seen;
  for (const tableau_row& row : rows) {
    // Duplicates go first, keeping each row's first place, so that renaming sees each distinct row
    // once.
    if (seen.insert(row).second) out.push_back(row);
  }
  for (std::size_t c = 0; c < width; ++c) {
    std::vector<std::uint32_t> order;
    for (tableau_row& row : out) {
      auto it = std::find(order.begin(), order.end(), row[c]);
      // Symbols are renamed per column in order of first use; e.g. a column reading 7, 3, 7
      // becomes 0, 1, 0.
      if (it == order.end()) it = order.insert(order.end(), row[c]);
      row[c] = static_cast<std::uint32_t>(it - order.begin());
    }
  }
  return out;
}

}  // namespace

std::vector<tableau_row> rows_agreeing_on(const attribute_set& agree) {
  std::vector<tableau_row> rows(2, tableau_row(agree.width(), 0));
  for (std::size_t c = 0; c < agree.width(); ++c) {
    // The rows agree exactly on `agree` and differ everywhere else.
    if (!agree.contains(c)) rows[1][c] = 1;
  }
  return rows;
}

refutation refute_functional(const dependency_set& fds,
                             const attribute_set& left,
                             const attribute_set& right, work_budget& budget) {
  const attribute_set reached = fds.closure(left, budget);
  // Right within the closure means the dependency follows, and no rows are needed.
  if (right.is_subset_of(reached)) return {true, {}};
  // The rows agree on the closure, which contains left, and differ on some name of right outside
  // it, so they break left -> right.
  return {false, rows_agreeing_on(reached)};
}

std::optional<refutation> refute_by_chase(const mixed_dependencies& given,
                                          std::size_t width,
                                          const attribute_set& left,
                                          const attribute_set& right,
                                          bool multivalued, work_budget& budget,
                                          std::size_t max_rows) {
  // As the implication test starts: the second row has a symbol of its own
  // in every column outside left.
  std::vector<tableau_row> rows(2, tableau_row(width, 0));
  for (std::size_t c = 0; c < width; ++c) {
    // Each symbol c + 1 is nonzero, so the second row differs from the first in every column
    // outside left.
    if (!left.contains(c)) rows[1][c] = static_cast<std::uint32_t>(c + 1);
  }
  // A chase cut short by the budget or by max_rows leaves the verdict unknown.
  if (!chase_with_mvds(given, rows, budget, nullptr, max_rows)) {
    return std::nullopt;
  }
  rows = tidied(rows, width);
  // The verdict is read from the tidied rows, which are also the counterexample returned below.
  const bool follows = multivalued ? rows_satisfy_multivalued(rows, left, right)
                                   : rows_satisfy_functional(rows, left, right);
  if (follows) return refutation{true, {}};
  return refutation{false, std::move(rows)};
}

bool rows_satisfy_functional(const std::vector<tableau_row>& rows,
                             const attribute_set& left,
                             const attribute_set& right) {
  for (std::size_t i = 0; i < rows.size(); ++i) {
    for (std::size_t j = i + 1; j < rows.size(); ++j) {
      // Any pair that agrees on left and differs on right refutes the functional dependency.
      if (agree_on(rows[i], rows[j], left) &&
          !agree_on(rows[i], rows[j], right)) {
        return false;
      }
    }
  }
  return true;
}

bool rows_satisfy_multivalued(const std::vector<tableau_row>& rows,
                              const attribute_set& left,
                              const attribute_set& right) {
  const std::set<tableau_row> present(rows.begin(), rows.end());
  for (const tableau_row& first : rows) {
    for (const tableau_row& second : rows) {
      if (!agree_on(first, second, left)) continue;
      tableau_row wanted = second;
      for (std::size_t c = 0; c < wanted.size(); ++c) {
        // The wanted row takes left and right from `first` and the rest from `second`; left ->>
        // right holds only if every such row is present.
        if (left.contains(c) || right.contains(c)) wanted[c] = first[c];
      }
      // One missing row refutes the multivalued dependency.
      if (present.count(wanted) == 0) return false;
    }
  }
  return true;
}
