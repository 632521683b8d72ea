#ifndef FELBONTO_UNIVERSE_INDEX_H_
#define FELBONTO_UNIVERSE_INDEX_H_

#include <cstddef>
#include <string>
#include <unordered_map>
#include <vector>

// Finds a name's column in the attribute universe: one more than its
// position. The universe holds no name twice, so this is the first equal
// entry.
class universe_index {
 public:
  universe_index() = default;
  explicit universe_index(const std::vector<std::string>& attributumok);

  // Gives the name the next column unless it has one. Returns true when the
  // name was new.
  bool add(const std::string& name);

  // Returns the name's column, or 0 when the name is not in the universe.
  std::size_t column(const std::string& name) const;

 private:
  std::unordered_map<std::string, std::size_t> columns_;
};

#endif  // FELBONTO_UNIVERSE_INDEX_H_
