#include "fast_verdict.h"

#include <algorithm>
#include <cstdint>
#include <string>
#include <unordered_map>
#include <vector>

#include "resolved_decomposition.h"

namespace {

// Per column, the values 0..k: 0 is a, r is row r's own b.
class symbol_classes {
 public:
  symbol_classes(std::size_t columns, std::size_t rows)
      : width_(rows + 1), parent_(columns * width_) {
    for (std::size_t i = 0; i < parent_.size(); ++i) {
      parent_[i] = static_cast<std::uint32_t>(i % width_);
    }
  }

  std::uint32_t find(std::size_t column, std::uint32_t value) {
    std::uint32_t* p = &parent_[column * width_];
    std::uint32_t root = value;
    while (p[root] != root) root = p[root];
    while (p[value] != root) {
      const std::uint32_t next = p[value];
      p[value] = root;
      value = next;
    }
    return root;
  }

  // The smaller root wins, so a (0) stays its class's representative.
  bool merge(std::size_t column, std::uint32_t a, std::uint32_t b) {
    a = find(column, a);
    b = find(column, b);
    if (a == b) return false;
    std::uint32_t* p = &parent_[column * width_];
    if (a < b)
      p[b] = a;
    else
      p[a] = b;
    return true;
  }

 private:
  std::size_t width_;
  std::vector<std::uint32_t> parent_;
};

}  // namespace

verdict fast_verdict(const decomposition& input) {
  const universe attributes = collect_universe(input.schemas);
  const std::size_t k = input.schemas.size();
  const std::size_t n = attributes.names.size();
  const std::vector<bool> in_schema =
      schema_membership(input.schemas, attributes);
  const std::vector<resolved_dependency> dependencies =
      resolve_dependencies(input.dependencies, attributes);
  // Column c from 0 here, as the classes count them.
  auto value = [&](std::size_t r, std::size_t c) {
    return in_schema[r * n + c] ? 0u : static_cast<std::uint32_t>(r + 1);
  };

  // Only those that can merge anything, decided once for every round; over
  // at most 64 names, one per left side, as masks: the fixpoint is the same
  // in any order, and a paste of thousands of dependencies over a dozen
  // names has a few hundred left sides.
  std::vector<resolved_dependency> merging;
  std::unordered_map<std::uint64_t, std::size_t> of_left;
  std::vector<std::uint64_t> rights;
  for (const resolved_dependency& d : dependencies) {
    const bool has_column = std::any_of(d.right.begin(), d.right.end(),
                                        [](std::size_t c) { return c != 0; });
    if (!d.functional() || !has_column) continue;
    if (n > 64) {
      merging.push_back(d);
      continue;
    }
    std::uint64_t left = 0;
    for (const std::size_t c : d.left) left |= std::uint64_t{1} << (c - 1);
    std::uint64_t right = 0;
    for (const std::size_t c : d.right) {
      if (c != 0) right |= std::uint64_t{1} << (c - 1);
    }
    const auto [at, fresh] = of_left.emplace(left, rights.size());
    if (fresh) rights.push_back(0);
    rights[at->second] |= right;
  }
  const auto columns = [](std::uint64_t bits) {
    std::vector<std::size_t> out;
    for (; bits != 0; bits &= bits - 1) {
      out.push_back(static_cast<std::size_t>(__builtin_ctzll(bits)) + 1);
    }
    return out;
  };
  merging.resize(merging.size() + rights.size());
  for (const auto& [left, i] : of_left) {
    resolved_dependency& d = merging[merging.size() - rights.size() + i];
    d.left = columns(left);
    d.right = columns(rights[i]);
  }

  symbol_classes classes(n, k);
  std::unordered_map<std::string, std::size_t> first_with;
  std::string key;
  for (bool merged = true; merged;) {
    merged = false;
    // Columns from 1 in the resolution, from 0 in the classes.
    for (const resolved_dependency& d : merging) {
      // Rows that agree on the left side, by their classes there.
      first_with.clear();
      for (std::size_t r = 0; r < k; ++r) {
        key.clear();
        for (const std::size_t c : d.left) {
          const std::uint32_t root = classes.find(c - 1, value(r, c - 1));
          key.append(reinterpret_cast<const char*>(&root), sizeof root);
        }
        const auto [it, added] = first_with.emplace(key, r);
        if (added) continue;
        for (const std::size_t c : d.right) {
          if (c == 0) continue;
          merged |=
              classes.merge(c - 1, value(it->second, c - 1), value(r, c - 1));
        }
      }
    }
  }

  verdict out;
  for (std::size_t r = 0; r < k; ++r) {
    bool all_a = true;
    for (std::size_t c = 0; c < n && all_a; ++c) {
      all_a = classes.find(c, value(r, c)) == 0;
    }
    if (all_a) {
      out.zero_row = r + 1;
      return out;
    }
  }
  out.lossless = k == 0;
  return out;
}
