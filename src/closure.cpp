/*
 * Resolves the input's named dependencies to column sets over the universe and computes attribute
 * closures from them. The constructor does the resolving once and builds the indexes closure
 * reads: per column, the applicable dependencies using it on the left; each dependency's left-side
 * size; and those with an empty left side.
 */
#include "closure.h"

attribute_set columns_of(const name_list& names, const universe& attributes) {
  attribute_set out(attributes.names.size());
  for (const std::string& name : names) {
    const std::size_t c = attributes.columns.column(name);
    // Universe column numbers count from 1, with 0 for an unknown name, while the set counts from
    // 0, so column 1 becomes member 0.
    if (c != 0) out.insert(c - 1);
  }
  return out;
}

name_list names_of(const attribute_set& columns, const universe& attributes) {
  name_list out;
  for (const std::size_t c : columns.members()) {
    out.push_back(attributes.names[c]);
  }
  return out;
}

dependency_set::dependency_set(const decomposition& input,
                               const universe& attributes)
    : width_(attributes.names.size()), users_(width_) {
  const std::vector<dependency>& deps = input.dependencies;
  all_.reserve(deps.size());
  left_sizes_.resize(deps.size(), 0);
  for (std::size_t i = 0; i < deps.size(); ++i) {
    resolved_dependency d;
    d.position = i;
    d.applicable = true;
    for (const std::string& name : deps[i].left) {
      // One unknown left-side name makes the dependency inapplicable, though columns_of below
      // still resolves its known names.
      if (attributes.columns.column(name) == 0) d.applicable = false;
    }
    d.left = columns_of(deps[i].left, attributes);
    d.right = columns_of(deps[i].right, attributes);
    // An inapplicable dependency keeps a left size of 0 but is in neither users_ nor empty_left_,
    // so closure never fires it.
    if (d.applicable) {
      const std::vector<std::size_t> left = d.left.members();
      left_sizes_[i] = left.size();
      for (const std::size_t c : left) users_[c].push_back(i);
      if (left.empty()) empty_left_.push_back(i);
    }
    all_.push_back(std::move(d));
  }
}

// Linear-time closure: each dependency counts the left-side columns not yet
// reached and fires when the count reaches zero, so every dependency and
// every left-side name is visited once.
attribute_set dependency_set::closure(const attribute_set& start,
                                      std::vector<closure_step>* steps,
                                      std::size_t& work) const {
  attribute_set reached = start;
  std::vector<std::size_t> pending = reached.members();
  std::vector<std::size_t> missing = left_sizes_;
  work += width_ / 64 + missing.size() / 16 + 1;

  auto fire = [&](std::size_t d) {
    const attribute_set added = all_[d].right - reached;
    work += added.width() / 64 + 1;
    if (added.empty()) return;
    reached |= added;
    for (const std::size_t c : added.members()) pending.push_back(c);
    if (steps != nullptr) steps->push_back({all_[d].position, added});
  };

  for (const std::size_t d : empty_left_) fire(d);
  for (std::size_t next = 0; next < pending.size(); ++next) {
    for (const std::size_t d : users_[pending[next]]) {
      ++work;
      if (--missing[d] == 0) fire(d);
    }
  }
  return reached;
}
