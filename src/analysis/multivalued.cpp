#include "analysis/multivalued.h"

#include <algorithm>
#include <unordered_map>
#include <unordered_set>
#include <utility>

mixed_dependencies given_mixed(const resolved_decomposition& input) {
  mixed_dependencies out;
  const std::size_t width = input.width();
  for (std::size_t i = 0; i < input.dependencies.size(); ++i) {
    const resolved_dependency& d = input.dependencies[i];
    if (!d.applicable) continue;
    attribute_set left = set_of(d.left, width);
    attribute_set right = set_of(d.right, width);
    if (d.multivalued) {
      out.mvds.push_back({std::move(left), std::move(right), i});
    } else {
      fd f;
      f.left = std::move(left);
      f.right = std::move(right);
      f.position = i;
      out.fds.push_back(std::move(f));
    }
  }
  return out;
}

namespace {

tableau_row projected(const tableau_row& row,
                      const std::vector<std::size_t>& columns) {
  tableau_row out;
  out.reserve(columns.size());
  for (const std::size_t c : columns) out.push_back(row[c]);
  return out;
}

struct row_hash {
  std::size_t operator()(const tableau_row& row) const {
    std::size_t h = row.size();
    for (const std::uint32_t s : row) h = h * 0x9E3779B97F4A7C15u + s;
    return h;
  }
};

using row_set = std::unordered_set<tableau_row, row_hash>;

// The rows a pass works on, with the set of them that tells whether a row
// to add is there, and where the changes go.
struct chase_state {
  std::vector<tableau_row>& rows;
  row_set present;
  work_budget& budget;
  std::vector<mixed_step>* steps;
  std::size_t max_rows;
  std::size_t pass = 0;
  bool changed = false;
  bool row_limit_reached = false;
};

// What looking up one row of `width` symbols in a hash set costs: hashing
// it, comparing it, and the cache misses of a table of rows, which cost
// as much as a few dozen words read in order.
std::size_t lookup_cost(std::size_t width) { return 2 * width + 32; }

// What adding a row costs beyond finding it new: the row, its entry in the
// set and its step are made, and a chase that adds thousands of rows
// spends most of its time taking fresh memory for them.
constexpr std::size_t kAddedRowCost = 1500;

// Every `from` in column `column` becomes `to`; the rows changed, from 1.
std::vector<std::size_t> rename(std::vector<tableau_row>& rows,
                                std::size_t column, std::uint32_t from,
                                std::uint32_t to) {
  std::vector<std::size_t> changed;
  for (std::size_t r = 0; r < rows.size(); ++r) {
    if (rows[r][column] != from) continue;
    rows[r][column] = to;
    changed.push_back(r + 1);
  }
  return changed;
}

std::size_t width_of(const std::vector<tableau_row>& rows) {
  return rows.empty() ? 0 : rows.front().size();
}

// One pass of one functional dependency: rows that agree on its left side
// get the same symbol in each right-side column, the smaller one. False
// when the budget ran out.
bool apply_fd(const fd& f, chase_state& s) {
  const std::vector<std::size_t> left = f.left.members();
  const std::vector<std::size_t> right = f.right.members();
  std::unordered_map<tableau_row, std::size_t, row_hash> first;
  const std::size_t cost = lookup_cost(left.size());
  for (std::size_t i = 0; i < s.rows.size(); ++i) {
    s.budget.spend(cost);
    if (s.budget.exhausted()) return false;
    const auto [at, fresh] = first.emplace(projected(s.rows[i], left), i);
    if (fresh) continue;
    for (const std::size_t c : right) {
      const std::uint32_t mine = s.rows[i][c];
      const std::uint32_t theirs = s.rows[at->second][c];
      if (mine == theirs) continue;
      s.budget.spend(s.rows.size());
      mixed_step step;
      step.pass = s.pass;
      step.dependency = f.position;
      step.row1 = at->second + 1;
      step.row2 = i + 1;
      step.column = c + 1;
      step.before = std::max(mine, theirs);
      step.after = std::min(mine, theirs);
      step.changed_rows = rename(s.rows, c, step.before, step.after);
      s.changed = true;
      if (s.steps) s.steps->push_back(std::move(step));
    }
  }
  return true;
}

// The columns of `from_first` (or of the rest) as a list.
std::vector<std::size_t> columns_where(const std::vector<bool>& from_first,
                                       bool value) {
  std::vector<std::size_t> out;
  for (std::size_t c = 0; c < from_first.size(); ++c) {
    if (from_first[c] == value) out.push_back(c);
  }
  return out;
}

// One pass of one multivalued dependency X ->> Y: for rows r1, r2 that
// agree on X, the row with r1's X and Y and r2's rest, when it is not
// there. False when the budget ran out or the row limit was due.
//
// The row made from r1 and r2 depends only on r1's X Y and on r2's X and
// rest. So of the rows that agree with an earlier one on X Y, none can
// make a row as r1 that the earlier one did not, and the same for the
// rest as r2: only each group's first row of every X Y and of every X and
// rest are paired. Taken in the order of the pairs of all rows, they add
// the same rows in the same order, and the work is the group's size and
// the rows the pairs make, where the pairs of all rows cost its square on
// every pass.
bool apply_mvd(const mvd& m, chase_state& s) {
  const std::size_t width = width_of(s.rows);
  std::vector<bool> from_first(width, false);
  for (const std::size_t c : m.left.members()) from_first[c] = true;
  for (const std::size_t c : m.right.members()) from_first[c] = true;
  const std::vector<std::size_t> left = m.left.members();
  const std::vector<std::size_t> sides = columns_where(from_first, true);
  std::vector<std::size_t> left_and_rest = columns_where(from_first, false);
  // Trivial (Y within X, or X Y everything): every row it makes is r1 or
  // r2 itself.
  if (left_and_rest.empty() || sides.size() == left.size()) return true;
  left_and_rest.insert(left_and_rest.end(), left.begin(), left.end());
  struct group {
    std::vector<std::size_t> first_of_sides;
    std::vector<std::size_t> first_of_rest;
  };
  // Ordered by their first member, so that rows are added in the same
  // order on every platform.
  std::vector<group> groups;
  std::unordered_map<tableau_row, std::size_t, row_hash> group_of;
  std::unordered_set<tableau_row, row_hash> seen_sides;
  std::unordered_set<tableau_row, row_hash> seen_rest;
  const std::size_t row_cost = lookup_cost(left.size()) +
                               lookup_cost(sides.size()) +
                               lookup_cost(left_and_rest.size());
  const std::size_t count = s.rows.size();
  for (std::size_t i = 0; i < count; ++i) {
    s.budget.spend(row_cost);
    if (s.budget.exhausted()) return false;
    const tableau_row& row = s.rows[i];
    const auto [at, fresh] =
        group_of.emplace(projected(row, left), groups.size());
    if (fresh) groups.emplace_back();
    group& g = groups[at->second];
    if (seen_sides.insert(projected(row, sides)).second) {
      g.first_of_sides.push_back(i);
    }
    if (seen_rest.insert(projected(row, left_and_rest)).second) {
      g.first_of_rest.push_back(i);
    }
  }
  tableau_row made(width);
  const std::size_t pair_cost = lookup_cost(width);
  for (const group& g : groups) {
    for (const std::size_t i : g.first_of_sides) {
      for (const std::size_t j : g.first_of_rest) {
        if (i == j) continue;
        s.budget.spend(pair_cost);
        if (s.budget.exhausted()) return false;
        for (std::size_t c = 0; c < width; ++c) {
          made[c] = from_first[c] ? s.rows[i][c] : s.rows[j][c];
        }
        if (s.present.count(made) != 0) continue;
        if (s.rows.size() >= s.max_rows) {
          s.row_limit_reached = true;
          return false;
        }
        s.budget.spend(kAddedRowCost);
        s.present.insert(made);
        s.rows.push_back(made);
        s.changed = true;
        if (!s.steps) continue;
        mixed_step step;
        step.added = true;
        step.pass = s.pass;
        step.dependency = m.position;
        step.row1 = i + 1;
        step.row2 = j + 1;
        step.row = s.rows.size();
        step.values = made;
        s.steps->push_back(std::move(step));
      }
    }
  }
  return true;
}

}  // namespace

bool chase_with_mvds(const mixed_dependencies& given,
                     std::vector<tableau_row>& rows, work_budget& budget,
                     std::vector<mixed_step>* steps, std::size_t max_rows,
                     chase_limit* stopped) {
  chase_state s{rows, {}, budget, steps, max_rows};
  const auto stop = [&] {
    if (stopped) {
      *stopped = s.row_limit_reached ? chase_limit::rows : chase_limit::work;
    }
    return false;
  };
  // The rows added since are in the set: only equating makes it anew.
  const auto make_present = [&] {
    s.present = row_set(rows.begin(), rows.end());
    budget.spend(rows.size() * lookup_cost(width_of(rows)));
  };
  make_present();
  for (s.changed = true; s.changed;) {
    s.changed = false;
    ++s.pass;
    // Both lists are in input order; the pass takes them merged.
    auto f = given.fds.begin();
    auto m = given.mvds.begin();
    while (f != given.fds.end() || m != given.mvds.end()) {
      const bool take_fd = m == given.mvds.end() ||
                           (f != given.fds.end() && f->position < m->position);
      if (take_fd) {
        const bool before = s.changed;
        s.changed = false;
        if (!apply_fd(*f++, s)) return stop();
        if (s.changed) make_present();
        s.changed |= before;
      } else if (!apply_mvd(*m++, s)) {
        return stop();
      }
    }
  }
  if (budget.exhausted()) return stop();
  if (stopped) *stopped = chase_limit::none;
  return true;
}

namespace {

bool all_a(const tableau_row& row) {
  return std::all_of(row.begin(), row.end(),
                     [](std::uint32_t s) { return s == 0; });
}

// Where the first all-a row appears in the chase's steps.
void find_first_all_a(mixed_chase& out) {
  std::vector<tableau_row> rows = out.start;
  for (std::size_t r = 0; r < rows.size(); ++r) {
    if (all_a(rows[r])) {
      out.all_a_row = r + 1;
      return;
    }
  }
  for (std::size_t i = 0; i < out.steps.size(); ++i) {
    const mixed_step& step = out.steps[i];
    std::vector<std::size_t> touched;
    if (step.added) {
      rows.push_back(step.values);
      touched.push_back(step.row);
    } else {
      for (const std::size_t r : step.changed_rows) {
        rows[r - 1][step.column - 1] = step.after;
      }
      touched = step.changed_rows;
    }
    for (const std::size_t r : touched) {
      if (!all_a(rows[r - 1])) continue;
      out.first_all_a = i + 1;
      out.all_a_row = r;
      return;
    }
  }
}

}  // namespace

std::optional<mixed_chase> chase_decomposition(
    const std::vector<attribute_set>& schemas, const mixed_dependencies& given,
    std::size_t width, work_budget& budget, std::size_t max_rows,
    chase_limit* stopped) {
  mixed_chase out;
  for (std::size_t r = 0; r < schemas.size(); ++r) {
    tableau_row row(width);
    for (std::size_t c = 0; c < width; ++c) {
      row[c] = schemas[r].contains(c) ? 0 : static_cast<std::uint32_t>(r + 1);
    }
    out.start.push_back(std::move(row));
  }
  out.rows = out.start;
  chase_limit limit = chase_limit::none;
  const bool done =
      chase_with_mvds(given, out.rows, budget, &out.steps, max_rows, &limit);
  if (stopped) *stopped = limit;
  // No rows count as lossless, as in the functional test.
  out.lossless =
      out.rows.empty() || std::any_of(out.rows.begin(), out.rows.end(), all_a);
  // An all-a row stays all a, so a chase stopped after one appeared still
  // decides; one stopped before decides nothing.
  if (!done && !out.lossless) return std::nullopt;
  out.cut = !done;
  out.limit = limit;
  if (out.lossless) find_first_all_a(out);
  return out;
}

std::vector<std::size_t> all_a_derivation(const mixed_chase& chase,
                                          const mixed_dependencies& given) {
  std::vector<std::size_t> out;
  if (!chase.lossless || chase.first_all_a == 0) return out;
  // Each dependency's left side, and for a multivalued one the columns an
  // added row takes from its first row, by position.
  std::size_t count = 0;
  for (const fd& f : given.fds) count = std::max(count, f.position + 1);
  for (const mvd& m : given.mvds) count = std::max(count, m.position + 1);
  std::vector<attribute_set> left(count);
  std::vector<attribute_set> first(count);
  for (const fd& f : given.fds) left[f.position] = f.left;
  for (const mvd& m : given.mvds) {
    left[m.position] = m.left;
    first[m.position] = m.left | m.right;
  }
  const std::size_t width = chase.start.empty() ? 0 : chase.start[0].size();
  std::size_t rows = chase.start.size();
  for (std::size_t i = 0; i < chase.first_all_a; ++i) {
    if (chase.steps[i].added) rows = std::max(rows, chase.steps[i].row);
  }
  std::vector<std::vector<bool>> read(rows, std::vector<bool>(width, false));
  read[chase.all_a_row - 1].assign(width, true);
  const auto read_pair = [&](const mixed_step& s, std::size_t c) {
    read[s.row1 - 1][c] = true;
    read[s.row2 - 1][c] = true;
  };
  for (std::size_t i = chase.first_all_a; i-- > 0;) {
    const mixed_step& s = chase.steps[i];
    const attribute_set& x = left[s.dependency];
    if (s.added) {
      std::vector<bool>& row = read[s.row - 1];
      if (std::none_of(row.begin(), row.end(), [](bool b) { return b; })) {
        continue;
      }
      for (std::size_t c = 0; c < width; ++c) {
        if (!row[c]) continue;
        read[(first[s.dependency].contains(c) ? s.row1 : s.row2) - 1][c] = true;
        row[c] = false;
      }
      for (const std::size_t c : x.members()) read_pair(s, c);
    } else {
      const std::size_t c = s.column - 1;
      const bool kept =
          std::any_of(s.changed_rows.begin(), s.changed_rows.end(),
                      [&](std::size_t r) { return read[r - 1][c]; });
      if (!kept) continue;
      for (const std::size_t r : s.changed_rows) read[r - 1][c] = false;
      read_pair(s, c);
      for (const std::size_t l : x.members()) read_pair(s, l);
    }
    out.push_back(i + 1);
  }
  std::reverse(out.begin(), out.end());
  return out;
}

void stop_at_first_all_a(mixed_chase& chase) {
  if (!chase.lossless || chase.all_a_row == 0) return;
  chase.steps.resize(chase.first_all_a);
  chase.rows = chase.start;
  for (const mixed_step& step : chase.steps) {
    if (step.added) {
      chase.rows.push_back(step.values);
      continue;
    }
    for (const std::size_t r : step.changed_rows) {
      chase.rows[r - 1][step.column - 1] = step.after;
    }
  }
  chase.cut = false;
}

namespace {

// Adds `made` to the rows no other row covers; true when it is new there.
bool add_uncovered(std::vector<attribute_set>& rows, attribute_set made) {
  for (const attribute_set& row : rows) {
    if (made.is_subset_of(row)) return false;
  }
  rows.erase(std::remove_if(rows.begin(), rows.end(),
                            [&](const attribute_set& row) {
                              return row.is_subset_of(made);
                            }),
             rows.end());
  rows.push_back(std::move(made));
  return true;
}

}  // namespace

bool all_a_by_patterns(const std::vector<attribute_set>& schemas,
                       const mixed_dependencies& given, std::size_t width,
                       work_budget& budget) {
  const attribute_set all = attribute_set::full(width);
  std::vector<attribute_set> rows;
  for (const attribute_set& s : schemas) add_uncovered(rows, s);
  const auto found = [&] {
    return std::find(rows.begin(), rows.end(), all) != rows.end();
  };
  if (found()) return true;
  // Each rule on a pair of rows that hold a on its left side: the
  // multivalued one takes its sides from the first and the rest from the
  // second; the functional one gives the first the second's a's on its
  // right side.
  const auto combine = [&](const attribute_set& left, const auto& made) {
    bool changed = false;
    for (std::size_t i = 0; i < rows.size(); ++i) {
      if (!left.is_subset_of(rows[i])) continue;
      for (std::size_t j = 0; j < rows.size(); ++j) {
        budget.spend(4 * all.words() + 4);
        if (i == j || !left.is_subset_of(rows[j])) continue;
        changed |= add_uncovered(rows, made(rows[i], rows[j]));
        if (budget.exhausted()) return changed;
        // Rows covered by the new one are gone: start this rule again.
        if (changed) return true;
      }
    }
    return changed;
  };
  for (bool changed = true; changed && !budget.exhausted();) {
    changed = false;
    for (const mvd& m : given.mvds) {
      const attribute_set sides = m.left | m.right;
      changed |=
          combine(m.left, [&](const attribute_set& p, const attribute_set& q) {
            return (p & sides) | (q - sides);
          });
    }
    for (const fd& f : given.fds) {
      changed |=
          combine(f.left, [&](const attribute_set& p, const attribute_set& q) {
            return p | (q & f.right);
          });
    }
    if (found()) return true;
  }
  return false;
}

mixed_lossless decide_lossless(const std::vector<attribute_set>& schemas,
                               const mixed_dependencies& given,
                               std::size_t width, work_budget& budget) {
  mixed_lossless out;
  {
    work_budget share = budget.share(budget.left() / 2);
    out.chase = chase_decomposition(schemas, given, width, share,
                                    max_chase_rows(width), &out.limit);
  }
  if (out.limit == chase_limit::rows) out.limit = row_limit_of(width);
  if (out.chase) out.chase->limit = out.limit;
  if (!out.chase) {
    work_budget share = budget.share(budget.left() / 4);
    out.proven_lossless = all_a_by_patterns(schemas, given, width, share);
  }
  return out;
}

std::optional<bool> implies_by_chase(const mixed_dependencies& given,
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
  if (!chase_with_mvds(given, rows, budget)) return std::nullopt;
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
