#include "universe_index.h"

universe_index::universe_index(const std::vector<std::string>& attributumok) {
  columns_.reserve(attributumok.size());
  for (std::size_t i = 0; i < attributumok.size(); ++i) {
    columns_.emplace(attributumok[i], i + 1);
  }
}

std::size_t universe_index::column(const std::string& name) const {
  const auto it = columns_.find(name);
  return it == columns_.end() ? 0 : it->second;
}
