#include "analysis/fourth_normal_form.h"

#include <algorithm>
#include <utility>

namespace {

// A rule of the basis: V ->> W, a functional V -> W counting as V ->> A
// for each A of W.
struct basis_rule {
  attribute_set left;
  attribute_set right;
};

// What making one set, or sorting by one, costs beyond its words: an
// allocation is worth some dozens of words read in order.
constexpr std::size_t kSetCost = 16;

// The rules of both kinds, trivial ones left out: they split nothing.
std::vector<basis_rule> basis_rules(const mixed_dependencies& given,
                                    std::size_t width) {
  std::vector<basis_rule> out;
  for (const mvd& m : given.mvds) {
    if (m.right.is_subset_of(m.left)) continue;
    out.push_back({m.left, m.right});
  }
  for (const fd& f : given.fds) {
    for (const std::size_t c : f.right.members()) {
      if (f.left.contains(c)) continue;
      out.push_back({f.left, attribute_set::only(c, width)});
    }
  }
  return out;
}

// Splits every block that a rule V ->> W cuts, V outside the block, until
// none does.
void refine(std::vector<attribute_set>& blocks, const basis_rule& rule,
            bool& changed, work_budget& budget) {
  for (std::size_t b = 0; b < blocks.size(); ++b) {
    // Three walks over the words, measured at about three units.
    budget.spend(3 * rule.left.words());
    if (blocks[b].intersects(rule.left) || !blocks[b].intersects(rule.right) ||
        blocks[b].is_subset_of(rule.right)) {
      continue;
    }
    budget.spend(kSetCost);
    attribute_set inside = blocks[b];
    inside &= rule.right;
    blocks[b] -= rule.right;
    blocks.push_back(std::move(inside));
    changed = true;
  }
}

std::vector<attribute_set> basis_of(const std::vector<basis_rule>& rules,
                                    std::size_t width,
                                    const attribute_set& left,
                                    work_budget& budget) {
  std::vector<attribute_set> blocks;
  budget.spend(kSetCost);
  attribute_set rest = attribute_set::full(width);
  rest -= left;
  if (!rest.empty()) blocks.push_back(std::move(rest));
  for (bool changed = true; changed && !budget.exhausted();) {
    changed = false;
    for (const basis_rule& rule : rules) refine(blocks, rule, changed, budget);
  }
  // In column order, so that a witness names the first block.
  budget.spend(blocks.size() * kSetCost);
  std::sort(blocks.begin(), blocks.end(),
            [](const attribute_set& a, const attribute_set& b) {
              return a.first() < b.first();
            });
  return blocks;
}

// Whether some rule splits U - X at all: the basis of X is the one block
// U - X otherwise, and X is no witness's left side.
bool splits_rest(const std::vector<basis_rule>& rules,
                 const attribute_set& left, work_budget& budget) {
  for (const basis_rule& rule : rules) {
    budget.spend(left.words());
    if (!rule.left.is_subset_of(left) || rule.right.is_subset_of(left)) {
      continue;
    }
    // X ->> W - X cuts U - X when some of it is outside W too.
    budget.spend(kSetCost);
    if ((left | rule.right).size() < left.width()) return true;
  }
  return false;
}

// Whether some rule separates two names of S outside its left side. If
// none does, no basis of a subset X of S ever splits S - X, and S is in
// 4NF: a trivial or unrelated dependency costs no subsets.
bool separates(const std::vector<basis_rule>& rules,
               const attribute_set& schema, work_budget& budget) {
  for (const basis_rule& rule : rules) {
    budget.spend(3 * schema.words() + kSetCost);
    attribute_set outside = schema - rule.left;
    const attribute_set inside = outside & rule.right;
    if (!inside.empty() && inside != outside) return true;
  }
  return false;
}

}  // namespace

std::vector<attribute_set> dependency_basis(const mixed_dependencies& given,
                                            std::size_t width,
                                            const attribute_set& left,
                                            work_budget& budget) {
  return basis_of(basis_rules(given, width), width, left, budget);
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

// The witness for left side `left` within `schema`, if it has one;
// `superkey` says whether `left` determines the schema.
std::optional<fourth_normal_form> witness_for(
    const mixed_dependencies& given, const std::vector<basis_rule>& rules,
    const attribute_set& schema, const attribute_set& left, bool& superkey,
    work_budget& budget) {
  superkey = false;
  const std::vector<attribute_set> basis =
      basis_of(rules, schema.width(), left, budget);
  // The closure looks for each single block among the functional
  // dependencies.
  budget.spend(basis.size() * (given.fds.size() + 1));
  attribute_set determined = mixed_closure(given, left, basis);
  if (schema.is_subset_of(determined)) {
    superkey = true;
    return std::nullopt;
  }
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
  const std::vector<basis_rule> rules = basis_rules(given, width);
  std::vector<std::size_t> all(width);
  for (std::size_t c = 0; c < width; ++c) all[c] = c;
  for (std::size_t size = 0; size < width; ++size) {
    each_subset(all, size, width, [&](const attribute_set& left) {
      const std::vector<attribute_set> basis =
          basis_of(rules, width, left, budget);
      // The closure looks for each single block among the functional
      // dependencies; the subset, its blocks and the closures are sets made
      // anew, and a derived dependency is indexed: measured, some hundreds
      // of units a subset.
      budget.spend(40 * kSetCost + basis.size() * (given.fds.size() + 1));
      const attribute_set mixed = mixed_closure(given, left, basis);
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
  const fourth_normal_form holds{true, false, attribute_set(width),
                                 attribute_set(width)};
  const std::vector<basis_rule> rules = basis_rules(given, width);
  if (!separates(rules, schema, budget)) return holds;
  const std::vector<std::size_t> members = schema.members();
  // Superkeys found so far, each minimal (fewest names come first): a
  // left side that holds one is a superkey too.
  std::vector<attribute_set> superkeys;
  std::optional<fourth_normal_form> found;
  for (std::size_t size = 0; size < members.size() && !found; ++size) {
    each_subset(members, size, width, [&](const attribute_set& left) {
      budget.spend(kSetCost + superkeys.size() * left.words());
      for (const attribute_set& key : superkeys) {
        if (key.is_subset_of(left)) return !budget.exhausted();
      }
      if (!splits_rest(rules, left, budget)) return !budget.exhausted();
      bool superkey = false;
      found = witness_for(given, rules, schema, left, superkey, budget);
      if (superkey) superkeys.push_back(left);
      return !found && !budget.exhausted();
    });
    if (budget.exhausted()) return std::nullopt;
  }
  if (found) return found;
  return holds;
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
