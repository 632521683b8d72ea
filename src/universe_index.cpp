/*
 * Maps attribute names to 1-based columns in order of first addition.
 */
#include "universe_index.h"

universe_index::universe_index(const std::vector<std::string>& attributumok) {
  columns_.reserve(attributumok.size());
  for (const std::string& name : attributumok) add(name);
}

bool universe_index::add(const std::string& name) {
  // size() is read before inserting, so the first name gets 1; a repeated name keeps its column.
  return columns_.emplace(name, columns_.size() + 1).second;
}

std::size_t universe_index::column(const std::string& name) const {
  const auto it = columns_.find(name);
  return it == columns_.end() ? 0 : it->second;
}
