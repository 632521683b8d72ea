/*
 * Enumerates BCNF decompositions by a recursive search memoised on each schema's member list. Each
 * distinct left side of a left-reduced projected dependency that holds no key gives one split;
 * both parts are searched recursively and their decompositions are combined pairwise.
 * all_bcnf_decompositions starts from the full set of names, lists the shown decomposition first
 * and appends the new ones. When the budget or `most` runs out at any depth, nullopt propagates up
 * and the search answers nothing beyond the shown decomposition.
 */
#include "analysis/bcnf_alternatives.h"

#include <algorithm>
#include <map>
#include <optional>
#include <set>
#include <utility>

#include "analysis/keys.h"
#include "analysis/projection.h"

namespace {

using schema_list = std::vector<attribute_set>;

bool column_order(const attribute_set& a, const attribute_set& b) {
  // Compares member lists lexicographically: {0,1} comes before {0,2}, and {0} before {0,1}.
  return a.members() < b.members();
}

// Each schema once, in column order.
schema_list normalised(schema_list schemas) {
  std::sort(schemas.begin(), schemas.end(), column_order);
  // After sorting, equal schemas sit side by side, so unique drops the repeats.
  schemas.erase(std::unique(schemas.begin(), schemas.end()), schemas.end());
  return schemas;
}

struct list_order {
  // Orders whole decompositions schema by schema, so that the seen set can reject repeats.
  bool operator()(const schema_list& a, const schema_list& b) const {
    return std::lexicographical_compare(a.begin(), a.end(), b.begin(), b.end(),
                                        column_order);
  }
};

class bcnf_search {
 public:
  bcnf_search(const dependency_set& basis, std::size_t most,
              work_budget& budget)
      : basis_(basis), most_(most), budget_(budget) {}

  // Every decomposition of `schema`, or none when the budget or `most`
  // cut the search short.
  std::optional<std::vector<schema_list>> of(const attribute_set& schema) {
    const auto known = memo_.find(schema.members());
    // Only complete answers are memoised, because every nullopt returns before the emplace.
    if (known != memo_.end()) return known->second;
    const std::optional<projection> p = project(basis_, schema, budget_);
    if (!p) return std::nullopt;
    std::vector<schema_list> out;
    std::set<schema_list, list_order> seen;
    std::set<std::vector<std::size_t>> tried;
    for (const projected_dependency& f : p->left_reduced) {
      // A left side that holds a key of the schema is no violation, so it gives no split.
      if (holds_a_key(p->keys, f.left)) continue;
      // The split depends only on the left side, so several dependencies sharing one are followed
      // once.
      if (!tried.insert(f.left.members()).second) continue;
      const attribute_set reach = basis_.closure(f.left, budget_) & schema;
      const auto first = of(reach);
      if (!first) return std::nullopt;
      // With R = ABC and A -> B, reach is AB and this part is A | C = AC.
      const auto second = of(f.left | (schema - reach));
      if (!second) return std::nullopt;
      for (const schema_list& a : *first) {
        for (const schema_list& b : *second) {
          schema_list both = a;
          both.insert(both.end(), b.begin(), b.end());
          both = normalised(std::move(both));
          if (!seen.insert(both).second) continue;
          // Reaching `most` makes the whole answer unknown rather than returning a cut-short list.
          if (out.size() >= most_) return std::nullopt;
          out.push_back(std::move(both));
        }
      }
      if (budget_.exhausted()) return std::nullopt;
    }
    // No split was tried, so the schema is already in BCNF and is its own only decomposition.
    if (tried.empty()) out.push_back({schema});
    memo_.emplace(schema.members(), out);
    return out;
  }

 private:
  const dependency_set& basis_;
  const std::size_t most_;
  work_budget& budget_;
  std::map<std::vector<std::size_t>, std::vector<schema_list>> memo_;
};

}  // namespace

bcnf_alternatives all_bcnf_decompositions(const dependency_set& basis,
                                          std::vector<attribute_set> shown,
                                          std::size_t most,
                                          work_budget& budget) {
  bcnf_alternatives out;
  // Normalising the shown decomposition lets the std::find below match it against the search's
  // normalised results.
  if (!shown.empty())
    out.decompositions.push_back(normalised(std::move(shown)));
  bcnf_search search(basis, most, budget);
  const std::optional<std::vector<schema_list>> all =
      search.of(attribute_set::full(basis.width()));
  // An unknown search leaves complete false, with only the shown decomposition listed.
  if (!all) return out;
  for (const schema_list& d : *all) {
    if (std::find(out.decompositions.begin(), out.decompositions.end(), d) ==
        out.decompositions.end()) {
      out.decompositions.push_back(d);
    }
  }
  // Complete only when the search ended with budget still left.
  out.complete = !budget.exhausted();
  return out;
}
