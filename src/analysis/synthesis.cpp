#include "analysis/synthesis.h"

#include "analysis/work_budget.h"

attribute_set one_key(const dependency_set& basis) {
  work_budget unlimited(kUnlimitedWork);
  const attribute_set full = attribute_set::full(basis.width());
  // A name on no right side is in every key: only the others are tried,
  // which spares a closure per name of a wide relation with few
  // dependencies.
  attribute_set derivable(basis.width());
  for (const fd& f : basis.all()) derivable |= f.right - f.left;
  attribute_set key = full;
  const std::vector<std::size_t> candidates = derivable.members();
  for (auto c = candidates.rbegin(); c != candidates.rend(); ++c) {
    key.erase(*c);
    if (!basis.implies(key, full, unlimited)) key.insert(*c);
  }
  return key;
}

synthesis synthesize_third_normal_form(const dependency_set& canonical,
                                       const dependency_set& basis) {
  using kind = synthesis_step::kind;
  const std::size_t width = basis.width();
  synthesis out;
  std::vector<attribute_set> made;
  for (std::size_t i = 0; i < canonical.size(); ++i) {
    const attribute_set schema = canonical[i].left | canonical[i].right;
    out.steps.push_back({kind::from_cover, schema, i});
    made.push_back(schema);
  }
  // Polynomial: each closure is linear in the basis.
  work_budget unlimited(kUnlimitedWork);
  const attribute_set full = attribute_set::full(width);
  bool has_key = false;
  for (const attribute_set& schema : made) {
    has_key = has_key || basis.implies(schema, full, unlimited);
  }
  if (!has_key && width > 0) {
    const attribute_set key = one_key(basis);
    out.steps.push_back({kind::key_added, key, 0});
    made.push_back(key);
  }
  // A schema within another goes; of two equal ones, the later.
  std::vector<bool> dropped(made.size(), false);
  for (std::size_t i = 0; i < made.size(); ++i) {
    for (std::size_t j = 0; j < made.size() && !dropped[i]; ++j) {
      if (i == j || dropped[j] || !made[i].is_subset_of(made[j])) continue;
      if (made[i] == made[j] && j > i) continue;
      dropped[i] = true;
    }
  }
  std::vector<std::size_t> final_index(made.size(), 0);
  for (std::size_t i = 0; i < made.size(); ++i) {
    if (dropped[i]) continue;
    final_index[i] = out.schemas.size();
    out.schemas.push_back(made[i]);
  }
  for (std::size_t i = 0; i < made.size(); ++i) {
    if (!dropped[i]) continue;
    for (std::size_t j = 0; j < made.size(); ++j) {
      if (!dropped[j] && made[i].is_subset_of(made[j])) {
        out.steps.push_back({kind::contained_dropped, made[i], final_index[j]});
        break;
      }
    }
  }
  return out;
}
