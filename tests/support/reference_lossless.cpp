/*
 * Decides losslessness apart from the library. reference_lossless chases a tableau kept as fixed
 * cells plus, for each column, union-find classes over symbol 0 and one symbol per row.
 * two_schema_lossless instead takes the attribute closure of the schemas' shared names. The chase
 * repeats full rounds over every dependency and row pair until a round merges nothing, then looks
 * for a row whose every cell's class is rooted at 0.
 */
#include "reference_lossless.h"

#include <algorithm>
#include <map>
#include <set>

namespace {

// Symbol 0 of every column is the distinguished one; symbol r+1 is row r's.
class column_classes {
 public:
  explicit column_classes(std::size_t symbols) : parent_(symbols) {
    for (std::size_t i = 0; i < symbols; ++i) parent_[i] = i;
  }
  std::size_t find(std::size_t s) {
    while (parent_[s] != s) s = parent_[s] = parent_[parent_[s]];
    return s;
  }
  // Returns true when two classes became one.
  bool merge(std::size_t a, std::size_t b) {
    a = find(a);
    b = find(b);
    if (a == b) return false;
    if (b < a) std::swap(a, b);
    parent_[b] = a;  // the smaller root, so 0 stays a root
    return true;
  }

 private:
  std::vector<std::size_t> parent_;
};

}  // namespace

bool reference_lossless(const std::vector<name_set>& schemas,
                        const std::vector<reference_dependency>& dependencies) {
  std::map<std::string, std::size_t> attribute;
  for (const name_set& schema : schemas) {
    for (const std::string& name : schema) {
      // The index is read before insertion, so each new name gets the next number and a repeated
      // name keeps its first.
      attribute.emplace(name, attribute.size());
    }
  }
  const std::size_t rows = schemas.size();
  // cell[r][a]: the symbol of row r in attribute a's column.
  std::vector<std::vector<std::size_t>> cell(
      rows, std::vector<std::size_t>(attribute.size()));
  for (std::size_t r = 0; r < rows; ++r) {
    const std::set<std::string> own(schemas[r].begin(), schemas[r].end());
    for (const auto& [name, a] : attribute)
      cell[r][a] = own.count(name) ? 0 : r + 1;
  }
  // Each column has rows + 1 symbols: 0 plus one per row.
  std::vector<column_classes> columns(attribute.size(),
                                      column_classes(rows + 1));
  for (bool merged = true; merged;) {
    merged = false;
    for (const reference_dependency& d : dependencies) {
      for (std::size_t i = 0; i < rows; ++i) {
        for (std::size_t j = i + 1; j < rows; ++j) {
          const bool agree = std::all_of(
              d.first.begin(), d.first.end(), [&](const std::string& name) {
                const std::size_t a = attribute.at(name);
                return columns[a].find(cell[i][a]) ==
                       columns[a].find(cell[j][a]);
              });
          if (!agree) continue;
          for (const std::string& name : d.second) {
            const auto it = attribute.find(name);
            // A right-side name outside the universe has no column and is skipped.
            if (it == attribute.end()) continue;
            const std::size_t a = it->second;
            merged |= columns[a].merge(cell[i][a], cell[j][a]);
          }
        }
      }
    }
  }
  for (std::size_t r = 0; r < rows; ++r) {
    bool distinguished = true;
    for (std::size_t a = 0; a < attribute.size(); ++a) {
      distinguished &= columns[a].find(cell[r][a]) == 0;
    }
    if (distinguished) return true;
  }
  // With no rows there is nothing to join, which counts as lossless.
  return rows == 0;
}

bool two_schema_lossless(
    const name_set& first, const name_set& second,
    const std::vector<reference_dependency>& dependencies) {
  const std::set<std::string> a(first.begin(), first.end());
  const std::set<std::string> b(second.begin(), second.end());
  std::set<std::string> closure;
  // Closure starts from the shared names; e.g. {A,B} and {B,C} with B -> C reach {B,C}, which
  // holds the second schema, so the pair is lossless.
  for (const std::string& name : a) {
    if (b.count(name)) closure.insert(name);
  }
  for (bool grew = true; grew;) {
    grew = false;
    for (const reference_dependency& d : dependencies) {
      const bool applies =
          std::all_of(d.first.begin(), d.first.end(),
                      [&](const std::string& n) { return closure.count(n); });
      if (!applies) continue;
      for (const std::string& n : d.second) grew |= closure.insert(n).second;
    }
  }
  const auto holds = [&](const std::set<std::string>& s) {
    return std::includes(closure.begin(), closure.end(), s.begin(), s.end());
  };
  return holds(a) || holds(b);
}
