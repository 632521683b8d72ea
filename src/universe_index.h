#ifndef FELBONTO_UNIVERSE_INDEX_H_
#define FELBONTO_UNIVERSE_INDEX_H_

#include <cstddef>
#include <string>
#include <unordered_map>

// Finds a name's column in the attribute universe: one more than its
// position. The universe holds no name twice, so this is the first equal
// entry.
class universe_index {
 public:
  // Gives the name the next column unless it has one. Returns true when the
  // name was new.
  bool add(const std::string& name) {
    return columns_.emplace(name, columns_.size() + 1).second;
  }

  // Returns the name's column, or 0 when the name is not in the universe.
  std::size_t column(const std::string& name) const {
    const auto it = columns_.find(name);
    return it == columns_.end() ? 0 : it->second;
  }

 private:
  std::unordered_map<std::string, std::size_t> columns_;
};

#endif  // FELBONTO_UNIVERSE_INDEX_H_
