#include "analysis/fourth_normal_form.h"

#include <algorithm>
#include <utility>

namespace {

// Splits every block that a dependency V ->> W cuts, V outside the block,
// until none does.
void refine(std::vector<attribute_set>& blocks, const attribute_set& left,
            const attribute_set& right, bool& changed, work_budget& budget) {
  for (std::size_t b = 0; b < blocks.size(); ++b) {
    budget.spend(3 * left.words());
    if (blocks[b].intersects(left) || !blocks[b].intersects(right) ||
        blocks[b].is_subset_of(right)) {
      continue;
    }
    attribute_set inside = blocks[b];
    inside &= right;
    blocks[b] -= right;
    blocks.push_back(std::move(inside));
    changed = true;
  }
}

}  // namespace

std::vector<attribute_set> dependency_basis(const mixed_dependencies& given,
                                            std::size_t width,
                                            const attribute_set& left,
                                            work_budget& budget) {
  std::vector<attribute_set> blocks;
  attribute_set rest = attribute_set::full(width);
  rest -= left;
  if (!rest.empty()) blocks.push_back(std::move(rest));
  for (bool changed = true; changed && !budget.exhausted();) {
    changed = false;
    for (const mvd& m : given.mvds) {
      refine(blocks, m.left, m.right, changed, budget);
    }
    for (const fd& f : given.fds) {
      for (const std::size_t c : f.right.members()) {
        refine(blocks, f.left, attribute_set::only(c, width), changed, budget);
      }
    }
  }
  // In column order, so that a witness names the first block.
  std::sort(blocks.begin(), blocks.end(),
            [](const attribute_set& a, const attribute_set& b) {
              return a.members().front() < b.members().front();
            });
  return blocks;
}

attribute_set mixed_closure(const mixed_dependencies& given,
                            const attribute_set& left,
                            const std::vector<attribute_set>& basis) {
  attribute_set out = left;
  for (const attribute_set& block : basis) {
    if (block.size() != 1) continue;
    const std::size_t c = block.members().front();
    for (const fd& f : given.fds) {
      if (f.right.contains(c) && !f.left.contains(c)) {
        out.insert(c);
        break;
      }
    }
  }
  return out;
}

std::optional<bool> implies_by_basis(const mixed_dependencies& given,
                                     std::size_t width,
                                     const attribute_set& left,
                                     const attribute_set& right,
                                     bool multivalued, work_budget& budget) {
  const std::vector<attribute_set> basis =
      dependency_basis(given, width, left, budget);
  if (budget.exhausted()) return std::nullopt;
  if (!multivalued) {
    return right.is_subset_of(mixed_closure(given, left, basis));
  }
  for (const attribute_set& block : basis) {
    attribute_set inside = block;
    inside &= right;
    if (!inside.empty() && inside != block) return false;
  }
  return true;
}

namespace {

// The witness for left side `left` within `schema`, if it has one.
std::optional<fourth_normal_form> witness_for(const mixed_dependencies& given,
                                              std::size_t width,
                                              const attribute_set& schema,
                                              const attribute_set& left,
                                              work_budget& budget) {
  const std::vector<attribute_set> basis =
      dependency_basis(given, width, left, budget);
  // The closure looks for each single block among the functional
  // dependencies.
  budget.spend(basis.size() * (given.fds.size() + 1));
  attribute_set determined = mixed_closure(given, left, basis);
  if (schema.is_subset_of(determined)) return std::nullopt;  // a superkey
  determined &= schema;
  determined -= left;
  if (!determined.empty())
    return fourth_normal_form{false, false, left, determined};
  // Left ->> Z holds on the schema for Z a union of the blocks' traces on
  // it; two traces make one of them a nontrivial dependency.
  std::optional<attribute_set> first;
  for (const attribute_set& block : basis) {
    attribute_set trace = block;
    trace &= schema;
    if (trace.empty()) continue;
    if (first) return fourth_normal_form{false, true, left, *first};
    first = std::move(trace);
  }
  return std::nullopt;
}

// Calls `visit` with each subset of `members` of `size` names, in
// lexicographic order, until it returns false; false then.
template <typename Visit>
bool each_subset(const std::vector<std::size_t>& members, std::size_t size,
                 std::size_t width, Visit visit) {
  std::vector<std::size_t> at(size);
  for (std::size_t i = 0; i < size; ++i) at[i] = i;
  while (true) {
    attribute_set subset(width);
    for (const std::size_t i : at) subset.insert(members[i]);
    if (!visit(subset)) return false;
    std::size_t i = size;
    while (i > 0 && at[i - 1] == members.size() - size + i - 1) --i;
    if (i == 0) return true;
    ++at[i - 1];
    for (std::size_t j = i; j < size; ++j) at[j] = at[j - 1] + 1;
  }
}

}  // namespace

std::optional<dependency_set> functional_consequences(
    const mixed_dependencies& given, std::size_t width, work_budget& budget) {
  if (width > kMaxConsequenceNames) return std::nullopt;
  dependency_set out(width);
  for (const fd& f : given.fds) out.add(f);
  // A derived dependency stands for the multivalued ones it comes from.
  const std::size_t position =
      given.mvds.empty() ? 0 : given.mvds.front().position;
  std::vector<std::size_t> all(width);
  for (std::size_t c = 0; c < width; ++c) all[c] = c;
  for (std::size_t size = 0; size < width; ++size) {
    each_subset(all, size, width, [&](const attribute_set& left) {
      const attribute_set mixed = mixed_closure(
          given, left, dependency_basis(given, width, left, budget));
      const attribute_set reached = out.closure(left, budget);
      if (!mixed.is_subset_of(reached))
        out.add({left, mixed - reached, position});
      return !budget.exhausted();
    });
    if (budget.exhausted()) return std::nullopt;
  }
  return out;
}

std::optional<fourth_normal_form> check_fourth_normal_form(
    const mixed_dependencies& given, std::size_t width,
    const attribute_set& schema, work_budget& budget) {
  const std::vector<std::size_t> members = schema.members();
  std::optional<fourth_normal_form> found;
  for (std::size_t size = 0; size < members.size() && !found; ++size) {
    each_subset(members, size, width, [&](const attribute_set& left) {
      found = witness_for(given, width, schema, left, budget);
      return !found && !budget.exhausted();
    });
    if (budget.exhausted()) return std::nullopt;
  }
  if (found) return found;
  return fourth_normal_form{true, false, attribute_set(width),
                            attribute_set(width)};
}

std::optional<fourth_nf_decomposition> decompose_fourth_normal_form(
    const mixed_dependencies& given, std::size_t width, work_budget& budget) {
  fourth_nf_decomposition out;
  // Depth first, the first part before the second, so that the schemas
  // come out in the order the splits name them.
  std::vector<attribute_set> pending{attribute_set::full(width)};
  while (!pending.empty()) {
    attribute_set schema = std::move(pending.back());
    pending.pop_back();
    const std::optional<fourth_normal_form> form =
        check_fourth_normal_form(given, width, schema, budget);
    if (!form) return std::nullopt;
    if (form->holds) {
      out.schemas.push_back(std::move(schema));
      continue;
    }
    fourth_nf_split split{schema, *form, form->left, schema};
    split.first |= form->right;
    split.second -= form->right;
    pending.push_back(split.second);
    pending.push_back(split.first);
    out.splits.push_back(std::move(split));
  }
  return out;
}
