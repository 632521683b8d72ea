/*
 * Builds sets of functional dependencies equivalent to a given one: a merged set with no trivial
 * parts and one member per left side, a smaller basis for taking closures, a minimal cover, and a
 * minimal cover with every step recorded. `merged` feeds `closure_basis`, which keeps only the
 * right-side parts that earlier, smaller-left members do not imply. Both cover builders
 * left-reduce against that basis and split right sides to single names. They then drop implied
 * members through `redundant_members` and merge by left side. All of them draw on one shared
 * `work_budget`; the covers give no answer once it runs out, while the basis falls back to the
 * merged set.
 */
#include "analysis/cover.h"

#include <algorithm>
#include <numeric>
#include <unordered_map>
#include <utility>

namespace {

// Orders by left-side size, then by the left sides' column lists compared element by element, so
// {0,3} comes before {1,2}; equal left sides compare equal and keep their order under the stable
// sort.
bool fewer_names_first(const fd& a, const fd& b) {
  const std::size_t na = a.left.size();
  const std::size_t nb = b.left.size();
  if (na != nb) return na < nb;
  return a.left.members() < b.left.members();
}

// Drops, in order, each member the members not dropped imply: what stays
// is irredundant and implies the rest. Unknown past the budget.
std::optional<std::vector<bool>> redundant_members(
    const dependency_set& candidates, work_budget& budget) {
  std::vector<bool> dropped(candidates.size(), false);
  for (std::size_t i = 0; i < candidates.size(); ++i) {
    if (budget.exhausted()) return std::nullopt;
    // The member is marked dropped before its own closure so it cannot imply itself; the
    // assignment below replaces the mark with the real answer.
    dropped[i] = true;
    dependency_set::closure_options options;
    options.stop_at = &candidates[i].right;
    options.dropped = &dropped;
    // Members dropped earlier stay left out, so each test is against the ones still kept; which
    // members go depends on the order, and each one that goes is implied by kept ones.
    dropped[i] = candidates[i].right.is_subset_of(
        candidates.closure(candidates[i].left, budget, options));
  }
  return dropped;
}

// The members' order with fewer left-side names first, stable otherwise.
std::vector<std::size_t> by_left_size(const dependency_set& s) {
  std::vector<std::size_t> order(s.size());
  std::iota(order.begin(), order.end(), 0);
  std::stable_sort(order.begin(), order.end(),
                   [&s](std::size_t a, std::size_t b) {
                     return s[a].left.size() < s[b].left.size();
                   });
  return order;
}

}  // namespace

dependency_set merged(const dependency_set& given) {
  std::vector<fd> members;
  std::unordered_map<attribute_set, std::size_t, attribute_set_hash> by_left;
  for (const fd& f : given.all()) {
    // Trivial names go first: A -> AB becomes A -> B, and A -> A is skipped entirely.
    attribute_set right = f.right - f.left;
    if (right.empty()) continue;
    // The first member with a left side fixes its entry and position; later ones only add their
    // right sides, so A -> B at 0 and A -> C at 1 become A -> BC at 0.
    const auto [it, added] = by_left.emplace(f.left, members.size());
    if (added) {
      members.push_back({f.left, std::move(right), f.position});
    } else {
      members[it->second].right |= right;
    }
  }
  dependency_set out(given.width());
  for (fd& f : members) out.add(std::move(f));
  return out;
}

dependency_set closure_basis(const dependency_set& given, work_budget& budget) {
  dependency_set all = merged(given);
  dependency_set kept(given.width());
  for (const std::size_t i : by_left_size(all)) {
    // The merged set is still equivalent to the given one, only larger.
    if (budget.exhausted()) return all;
    dependency_set::closure_options options;
    options.stop_at = &all[i].right;
    // Closure under the members kept so far; kept only grows, so every removed part stays implied.
    // Example: from A -> B, B -> C, AB -> C the first two are kept, then AB+ is ABC, so AB -> C
    // goes entirely.
    attribute_set rest =
        all[i].right - kept.closure(all[i].left, budget, options);
    if (!rest.empty())
      kept.add({all[i].left, std::move(rest), all[i].position});
  }
  return kept;
}

std::optional<dependency_set> minimal_cover(const dependency_set& given,
                                            work_budget& budget) {
  const dependency_set basis = closure_basis(given, budget);
  // Left-reduce against the basis, which implies what the given set does;
  // then split the right sides, so that redundancy is judged per name.
  std::vector<fd> single;
  for (const fd& f : basis.all()) {
    attribute_set left = f.left;
    // Each name is tried on the left as already shrunk; it goes back when the shorter left no
    // longer implies the whole right side.
    for (const std::size_t c : f.left.members()) {
      if (budget.exhausted()) return std::nullopt;
      left.erase(c);
      if (!basis.implies(left, f.right, budget)) left.insert(c);
    }
    for (const std::size_t c : f.right.members()) {
      single.push_back(
          {left, attribute_set::only(c, given.width()), f.position});
    }
  }
  // Redundancy is tested in this order, so members with fewer left-side names are tested, and may
  // go, first.
  std::stable_sort(single.begin(), single.end(), fewer_names_first);
  dependency_set candidates(given.width());
  for (fd& f : single) candidates.add(std::move(f));

  const std::optional<std::vector<bool>> dropped =
      redundant_members(candidates, budget);
  if (!dropped) return std::nullopt;
  dependency_set kept(given.width());
  for (std::size_t i = 0; i < candidates.size(); ++i) {
    if (!(*dropped)[i]) kept.add(candidates[i]);
  }
  // The last closure may have used up the budget, so no cover is reported.
  if (budget.exhausted()) return std::nullopt;
  return merged(kept);
}

std::optional<stepped_cover> minimal_cover_with_steps(
    const dependency_set& given, work_budget& budget) {
  const std::size_t width = given.width();
  stepped_cover out;
  using kind = cover_step::kind;
  std::vector<fd> members;
  for (const fd& f : given.all()) {
    // Every member is split, but a step is recorded only for right sides of two or more names.
    if (f.right.size() > 1) out.steps.push_back({kind::split, f, 0});
    for (const std::size_t a : f.right.members()) {
      members.push_back({f.left, attribute_set::only(a, width), f.position});
    }
  }
  // Every closure below is under a set equivalent to the current one.
  const dependency_set basis = closure_basis(given, budget);
  std::vector<fd> kept;
  for (fd& f : members) {
    const std::size_t a = f.right.members().front();
    // A trivial member is recorded as a redundant step; no separate kind exists for it.
    if (f.left.contains(a)) {
      out.steps.push_back({kind::redundant, f, 0});
      continue;
    }
    // Each name is tested against the left as already reduced, and the step records the member
    // before that removal, so ABC -> D losing B then C gives two steps, the second showing AC ->
    // D.
    for (const std::size_t b : f.left.members()) {
      if (budget.exhausted()) return std::nullopt;
      attribute_set smaller = f.left;
      smaller.erase(b);
      if (!basis.implies(smaller, f.right, budget)) continue;
      out.steps.push_back({kind::extraneous, f, b});
      f.left = std::move(smaller);
    }
    kept.push_back(std::move(f));
  }
  std::vector<fd> distinct;
  std::unordered_map<attribute_set, std::vector<std::size_t>,
                     attribute_set_hash>
      seen;
  for (fd& f : kept) {
    // Keyed by the reduced left side, so AB -> C reduced to A -> C next to an A -> C counts the
    // later one as the duplicate.
    std::vector<std::size_t>& rights = seen[f.left];
    const std::size_t a = f.right.members().front();
    if (std::find(rights.begin(), rights.end(), a) != rights.end()) {
      out.steps.push_back({kind::duplicate, f, 0});
      continue;
    }
    rights.push_back(a);
    distinct.push_back(std::move(f));
  }
  dependency_set candidates(width);
  for (const fd& f : distinct) candidates.add(f);
  // Tested in the order the steps left the members, not sorted as in `minimal_cover`, so the given
  // order decides which of two mutually implied members goes.
  const std::optional<std::vector<bool>> dropped =
      redundant_members(candidates, budget);
  if (!dropped) return std::nullopt;
  out.minimal = dependency_set(width);
  for (std::size_t i = 0; i < candidates.size(); ++i) {
    if ((*dropped)[i]) {
      out.steps.push_back({kind::redundant, candidates[i], 0});
      continue;
    }
    out.minimal.add(candidates[i]);
  }
  // Its members are not trivial, so merging drops nothing but repeats.
  out.canonical = merged(out.minimal);
  if (budget.exhausted()) return std::nullopt;
  return out;
}
