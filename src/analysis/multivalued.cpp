#include "analysis/multivalued.h"

#include <algorithm>
#include <map>
#include <set>
#include <utility>

namespace {

tableau_row projected(const tableau_row& row,
                      const std::vector<std::size_t>& columns) {
  tableau_row out;
  out.reserve(columns.size());
  for (const std::size_t c : columns) out.push_back(row[c]);
  return out;
}

// Every `from` in column `column` becomes `to`.
void rename(std::vector<tableau_row>& rows, std::size_t column,
            std::uint32_t from, std::uint32_t to) {
  for (tableau_row& row : rows) {
    if (row[column] == from) row[column] = to;
  }
}

// One pass of one functional dependency: rows that agree on its left side
// get the same symbol in each right-side column, the smaller one. True
// when a symbol changed; false also when the budget ran out.
bool apply_fd(const fd& f, std::vector<tableau_row>& rows, work_budget& budget,
              bool& changed) {
  const std::vector<std::size_t> left = f.left.members();
  const std::vector<std::size_t> right = f.right.members();
  std::map<tableau_row, std::size_t> first;
  for (std::size_t i = 0; i < rows.size(); ++i) {
    budget.spend(left.size() + 1);
    if (budget.exhausted()) return false;
    const auto [at, fresh] = first.emplace(projected(rows[i], left), i);
    if (fresh) continue;
    for (const std::size_t c : right) {
      const std::uint32_t mine = rows[i][c];
      const std::uint32_t theirs = rows[at->second][c];
      if (mine == theirs) continue;
      budget.spend(rows.size());
      rename(rows, c, std::max(mine, theirs), std::min(mine, theirs));
      changed = true;
    }
  }
  return true;
}

// One pass of one multivalued dependency X ->> Y: for rows r1, r2 that
// agree on X, the row with r1's X and Y and r2's rest, when it is not
// there. False when the budget ran out.
bool apply_mvd(const mvd& m, std::vector<tableau_row>& rows,
               std::set<tableau_row>& present, work_budget& budget,
               bool& changed) {
  const std::vector<std::size_t> left = m.left.members();
  const std::size_t width = rows.empty() ? 0 : rows.front().size();
  std::vector<bool> from_first(width, false);
  for (const std::size_t c : left) from_first[c] = true;
  for (const std::size_t c : m.right.members()) from_first[c] = true;
  std::map<tableau_row, std::vector<std::size_t>> groups;
  for (std::size_t i = 0; i < rows.size(); ++i) {
    groups[projected(rows[i], left)].push_back(i);
  }
  for (const auto& [key, members] : groups) {
    for (const std::size_t i : members) {
      for (const std::size_t j : members) {
        budget.spend(width + 1);
        if (budget.exhausted()) return false;
        if (i == j) continue;
        tableau_row made(width);
        for (std::size_t c = 0; c < width; ++c) {
          made[c] = from_first[c] ? rows[i][c] : rows[j][c];
        }
        if (present.insert(made).second) {
          rows.push_back(std::move(made));
          changed = true;
        }
      }
    }
  }
  return true;
}

}  // namespace

bool chase_with_mvds(const std::vector<fd>& fds, const std::vector<mvd>& mvds,
                     std::vector<tableau_row>& rows, work_budget& budget) {
  for (bool changed = true; changed;) {
    changed = false;
    for (const fd& f : fds) {
      if (!apply_fd(f, rows, budget, changed)) return false;
    }
    // Equating can make rows equal: each row once.
    std::set<tableau_row> present(rows.begin(), rows.end());
    rows.assign(present.begin(), present.end());
    budget.spend(rows.size());
    for (const mvd& m : mvds) {
      if (!apply_mvd(m, rows, present, budget, changed)) return false;
    }
  }
  return !budget.exhausted();
}

std::optional<bool> lossless_with_mvds(
    const std::vector<attribute_set>& schemas, const std::vector<fd>& fds,
    const std::vector<mvd>& mvds, std::size_t width, work_budget& budget) {
  std::vector<tableau_row> rows;
  std::uint32_t next = 1;
  for (const attribute_set& schema : schemas) {
    tableau_row row(width);
    for (std::size_t c = 0; c < width; ++c) {
      row[c] = schema.contains(c) ? 0 : next++;
    }
    rows.push_back(std::move(row));
  }
  if (!chase_with_mvds(fds, mvds, rows, budget)) return std::nullopt;
  return std::any_of(rows.begin(), rows.end(), [](const tableau_row& row) {
    return std::all_of(row.begin(), row.end(),
                       [](std::uint32_t s) { return s == 0; });
  });
}

std::optional<bool> implies_with_mvds(const std::vector<fd>& fds,
                                      const std::vector<mvd>& mvds,
                                      std::size_t width,
                                      const attribute_set& left,
                                      const attribute_set& right,
                                      bool multivalued, work_budget& budget) {
  // Two rows that agree exactly on left: the first all a, the second with
  // a symbol of its own, c + 1, in every other column c. A column then only
  // ever holds 0 and c + 1, and equating makes c + 1 into 0 throughout it.
  std::vector<tableau_row> rows(2, tableau_row(width, 0));
  for (std::size_t c = 0; c < width; ++c) {
    if (!left.contains(c)) rows[1][c] = static_cast<std::uint32_t>(c + 1);
  }
  if (!chase_with_mvds(fds, mvds, rows, budget)) return std::nullopt;
  // What the second row holds in column c now.
  const auto second = [&rows](std::size_t c) {
    const auto own = static_cast<std::uint32_t>(c + 1);
    const bool kept =
        std::any_of(rows.begin(), rows.end(),
                    [&](const tableau_row& row) { return row[c] == own; });
    return kept ? own : 0u;
  };
  if (!multivalued) {
    // left -> right: the second row reads a on the right side.
    for (const std::size_t c : right.members()) {
      if (second(c) != 0) return false;
    }
    return true;
  }
  // left ->> right: the row with the first's left and right and the
  // second's rest is there.
  tableau_row wanted(width);
  for (std::size_t c = 0; c < width; ++c) {
    wanted[c] = left.contains(c) || right.contains(c) ? 0 : second(c);
  }
  return std::find(rows.begin(), rows.end(), wanted) != rows.end();
}
