#include "analysis/keys.h"

#include <algorithm>

namespace {

// Lucchesi and Osborn's method: from each key K and dependency X -> Y,
// X + (K - Y) is a superkey; a minimal one inside it is either known or
// new, and every key is reached this way. Work grows with the number of
// keys, which can be exponential.
class key_search {
 public:
  key_search(const dependency_set& fds, work_budget& budget)
      : fds_(fds),
        budget_(budget),
        full_(attribute_set::full(fds.width())),
        derivable_(fds.width()) {
    for (const fd& f : fds.all()) derivable_ |= f.right - f.left;
  }

  bool find(std::vector<attribute_set>& keys) {
    keys.push_back(minimize(full_));
    for (std::size_t i = 0; i < keys.size(); ++i) {
      for (const fd& f : fds_.all()) {
        if (budget_.exhausted()) return false;
        const attribute_set s = f.left | (keys[i] - f.right);
        budget_.spend(keys.size() * s.words());
        if (holds_a_key(keys, s)) continue;
        keys.push_back(minimize(s));
      }
    }
    return !budget_.exhausted();
  }

 private:
  // Only a name some dependency derives can leave a superkey.
  attribute_set minimize(attribute_set s) {
    for (const std::size_t c : (s & derivable_).members()) {
      if (budget_.exhausted()) break;
      s.erase(c);
      if (!fds_.implies(s, full_, budget_)) s.insert(c);
    }
    return s;
  }

  const dependency_set& fds_;
  work_budget& budget_;
  attribute_set full_;
  attribute_set derivable_;
};

}  // namespace

bool fewer_names_first(const attribute_set& a, const attribute_set& b) {
  const std::size_t na = a.size();
  const std::size_t nb = b.size();
  if (na != nb) return na < nb;
  return a.members() < b.members();
}

bool holds_a_key(const std::vector<attribute_set>& keys,
                 const attribute_set& s) {
  for (const attribute_set& k : keys) {
    if (k.is_subset_of(s)) return true;
  }
  return false;
}

std::optional<std::vector<attribute_set>> universe_keys(
    const dependency_set& fds, work_budget& budget) {
  std::vector<attribute_set> keys;
  key_search search(fds, budget);
  if (!search.find(keys)) return std::nullopt;
  std::sort(keys.begin(), keys.end(), fewer_names_first);
  return keys;
}

attribute_set prime_attributes(const std::vector<attribute_set>& keys,
                               std::size_t width) {
  attribute_set out(width);
  for (const attribute_set& k : keys) out |= k;
  return out;
}
