#include "analysis/readable_closure.h"

#include <algorithm>
#include <cstdint>
#include <utility>

namespace {

attribute_set set_of_mask(std::uint32_t mask, std::size_t width) {
  attribute_set out(width);
  for (std::size_t c = 0; c < width; ++c) {
    if (mask >> c & 1u) out.insert(c);
  }
  return out;
}

std::uint32_t mask_of(const attribute_set& s) {
  std::uint32_t out = 0;
  for (const std::size_t c : s.members()) out |= std::uint32_t{1} << c;
  return out;
}

// The next larger mask with as many bits (Gosper).
std::uint32_t next_of_size(std::uint32_t x) {
  const std::uint32_t lowest = x & (~x + 1);
  const std::uint32_t ripple = x + lowest;
  return ripple | (((x ^ ripple) >> 2) / lowest);
}

}  // namespace

bool reading_order(const fd& a, const fd& b) {
  const std::size_t na = a.left.size();
  const std::size_t nb = b.left.size();
  if (na != nb) return na < nb;
  const std::vector<std::size_t> la = a.left.members();
  const std::vector<std::size_t> lb = b.left.members();
  if (la != lb) return la < lb;
  return a.right.members() < b.right.members();
}

std::optional<readable_closure> left_reduced_closure(const dependency_set& fds,
                                                     std::size_t most,
                                                     work_budget& budget) {
  const std::size_t width = fds.width();
  if (width > kMaxReadableNames) return std::nullopt;
  const std::uint32_t count = std::uint32_t{1} << width;
  // The closure of every subset, as a mask, filled in by size.
  std::vector<std::uint32_t> closure(count, 0);
  readable_closure out;
  for (std::size_t size = 0; size <= width; ++size) {
    std::uint32_t x = size == 0 ? 0 : (std::uint32_t{1} << size) - 1;
    while (x < count) {
      // X+ holds every subset's closure: start from their union.
      std::uint32_t below = 0;
      for (std::uint32_t b = x; b != 0; b &= b - 1) {
        below |= closure[x & ~(b & (~b + 1))];
      }
      // The sets made for each subset cost more than its bits.
      budget.spend(20 * (width + 1));
      closure[x] = mask_of(fds.closure(set_of_mask(x | below, width), budget));
      // A derived from X but from no X - B.
      const std::uint32_t fresh = closure[x] & ~x & ~below;
      for (std::uint32_t a = fresh; a != 0; a &= a - 1) {
        ++out.total;
        if (out.dependencies.size() >= most) continue;
        const std::uint32_t one = a & (~a + 1);
        out.dependencies.push_back(
            {set_of_mask(x, width), set_of_mask(one, width), 0});
      }
      if (budget.exhausted()) return std::nullopt;
      if (size == 0) break;
      x = next_of_size(x);
    }
  }
  std::stable_sort(out.dependencies.begin(), out.dependencies.end(),
                   reading_order);
  return out;
}
