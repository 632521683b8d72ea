#include "fast_verdict.h"

#include <algorithm>
#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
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

// A dependency's sides as columns from 1, only those that can merge
// anything: applicable, functional, with a right-side column.
struct merging_dependency {
  std::vector<std::size_t> left;
  std::vector<std::size_t> right;
};

std::vector<merging_dependency> merging_of(
    const std::vector<dependency>& dependencies, const universe& attributes) {
  std::vector<merging_dependency> out;
  for (resolved_dependency& d :
       resolve_dependencies(dependencies, attributes)) {
    const bool has_column = std::any_of(d.right.begin(), d.right.end(),
                                        [](std::size_t c) { return c != 0; });
    if (d.functional() && has_column) {
      out.push_back({std::move(d.left), std::move(d.right)});
    }
  }
  return out;
}

// The columns of a universe of at most 64 names, by name, in an open
// table probed with a short hash: a paste of thousands of dependencies
// looks up every name it writes, and the general index's hashing and the
// resolution's two vectors per dependency were most of the verdict's time.
class small_universe {
 public:
  explicit small_universe(const name_list& names) : slots_(128) {
    for (std::size_t i = 0; i < names.size(); ++i) {
      std::size_t at = hash(names[i]);
      while (slots_[at].column != 0) at = (at + 1) % slots_.size();
      slots_[at] = {names[i], i + 1};
    }
  }

  // The name's column from 1, or 0 when the universe lacks it.
  std::size_t column(std::string_view name) const {
    for (std::size_t at = hash(name);; at = (at + 1) % slots_.size()) {
      if (slots_[at].column == 0 || slots_[at].name == name) {
        return slots_[at].column;
      }
    }
  }

 private:
  struct slot {
    std::string_view name;
    std::size_t column = 0;
  };

  std::size_t hash(std::string_view name) const {
    std::uint32_t h = 2166136261u;
    for (const char c : name)
      h = (h ^ static_cast<unsigned char>(c)) * 16777619u;
    return h % slots_.size();
  }

  std::vector<slot> slots_;
};

// The same over at most 64 names, one per left side with the right sides
// of every dependency on it joined, read as bit masks straight from the
// names: the fixpoint is the same in any order, and a paste of thousands of
// dependencies over a dozen names has a few hundred left sides.
std::vector<merging_dependency> merging_by_left(
    const std::vector<dependency>& dependencies, const name_list& names) {
  const small_universe columns(names);
  std::unordered_map<std::uint64_t, std::uint64_t> right_of;
  std::vector<std::uint64_t> lefts;
  for (const dependency& d : dependencies) {
    if (d.kind != dependency_kind::functional) continue;
    std::uint64_t left = 0;
    bool applicable = true;
    for (const std::string& name : d.left) {
      const std::size_t c = columns.column(name);
      applicable = applicable && c != 0;
      left |= c == 0 ? 0 : std::uint64_t{1} << (c - 1);
    }
    std::uint64_t right = 0;
    for (const std::string& name : d.right) {
      const std::size_t c = columns.column(name);
      if (c != 0) right |= std::uint64_t{1} << (c - 1);
    }
    if (!applicable || right == 0) continue;
    const auto [at, fresh] = right_of.emplace(left, right);
    if (fresh) {
      lefts.push_back(left);
    } else {
      at->second |= right;
    }
  }
  const auto columns_of = [](std::uint64_t bits) {
    std::vector<std::size_t> out;
    for (; bits != 0; bits &= bits - 1) {
      out.push_back(static_cast<std::size_t>(__builtin_ctzll(bits)) + 1);
    }
    return out;
  };
  std::vector<merging_dependency> out;
  out.reserve(lefts.size());
  for (const std::uint64_t left : lefts) {
    out.push_back({columns_of(left), columns_of(right_of[left])});
  }
  return out;
}

}  // namespace

verdict fast_verdict(const decomposition& input) {
  const universe attributes = collect_universe(input.schemas);
  const std::size_t k = input.schemas.size();
  const std::size_t n = attributes.names.size();
  const std::vector<bool> in_schema =
      schema_membership(input.schemas, attributes);
  // Column c from 0 here, as the classes count them.
  auto value = [&](std::size_t r, std::size_t c) {
    return in_schema[r * n + c] ? 0u : static_cast<std::uint32_t>(r + 1);
  };
  const std::vector<merging_dependency> merging =
      n <= 64 ? merging_by_left(input.dependencies, attributes.names)
              : merging_of(input.dependencies, attributes);

  symbol_classes classes(n, k);
  std::unordered_map<std::string, std::size_t> first_with;
  std::string key;
  for (bool merged = true; merged;) {
    merged = false;
    // Columns from 1 in the resolution, from 0 in the classes.
    for (const merging_dependency& d : merging) {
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
