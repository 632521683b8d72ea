/*
 * Builds the Armstrong relation by enumerating every subset of the names as a bit mask, keeping
 * those equal to their own closure, and giving a row only to the closed sets that are not the
 * intersection of larger closed sets.
 */
#include "analysis/armstrong_relation.h"

#include <algorithm>
#include <cstdint>
#include <utility>

std::optional<std::vector<tableau_row>> armstrong_relation(
    const dependency_set& fds, work_budget& budget) {
  const std::size_t width = fds.width();
  if (width > kMaxArmstrongNames) return std::nullopt;
  // For example, width 3 gives 0b111 = 7. With width at most 8, the loop bound stays far below the
  // 32-bit limit, so x <= universe cannot wrap.
  const std::uint32_t universe = (std::uint32_t{1} << width) - 1;
  // The closed sets as bit masks, each once.
  std::vector<std::uint32_t> closed;
  for (std::uint32_t x = 0; x <= universe; ++x) {
    attribute_set start(width);
    for (std::size_t c = 0; c < width; ++c) {
      if (x >> c & 1u) start.insert(c);
    }
    std::uint32_t mask = 0;
    for (const std::size_t c : fds.closure(start, budget).members()) {
      mask |= std::uint32_t{1} << c;
    }
    if (budget.exhausted()) return std::nullopt;
    // The universe is left out because the all-zero first row already agrees with itself
    // everywhere.
    if (mask == x && x != universe) closed.push_back(x);
  }
  std::vector<tableau_row> rows{tableau_row(width, 0)};
  for (const std::uint32_t c : closed) {
    // Larger closed sets whose intersection is c make its row needless.
    std::uint32_t meet = universe;
    for (const std::uint32_t d : closed) {
      // For c = 0b001 with closed supersets 0b011 and 0b101, meet becomes 0b001 == c, so c gets no
      // row.
      if (d != c && (c & ~d) == 0) meet &= d;
    }
    budget.spend(closed.size());
    if (meet == c) continue;
    tableau_row row(width, 0);
    const auto own = static_cast<std::uint32_t>(rows.size());
    for (std::size_t col = 0; col < width; ++col) {
      // own is the row's index, so it is nonzero and differs from every other row's symbol.
      if (!(c >> col & 1u)) row[col] = own;
    }
    rows.push_back(std::move(row));
  }
  if (budget.exhausted()) return std::nullopt;
  return rows;
}
