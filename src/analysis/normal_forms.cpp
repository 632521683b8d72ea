/*
 * Judges BCNF, 3NF and 2NF of the whole universe or of one schema, giving for each failed form the
 * first witness X -> A found. analyse_universe scans the given dependencies with closures over the
 * basis, and analyse_schema scans the left-reduced dependencies of the projection onto the schema.
 * Both then pass the keys they found to second_normal_form, and a part the budget leaves undecided
 * stays std::nullopt.
 */
#include "analysis/normal_forms.h"

#include "analysis/keys.h"

std::optional<normal_form> second_normal_form(
    const dependency_set& basis, const attribute_set& relation,
    const std::vector<attribute_set>& keys, work_budget& budget) {
  const attribute_set primes = prime_attributes(keys, relation.width());
  for (const attribute_set& key : keys) {
    for (const std::size_t b : key.members()) {
      if (budget.exhausted()) return std::nullopt;
      attribute_set part = key;
      part.erase(b);
      // Example: with key {A,B}, A -> C and C in no key, dropping B gives part {A}, closure {A,C}
      // and gained {C}, so A -> C is the witness.
      const attribute_set gained =
          (basis.closure(part, budget) & relation) - part - primes;
      if (gained.empty()) continue;
      const std::size_t a = gained.members().front();
      const attribute_set target = attribute_set::only(a, relation.width());
      // One pass suffices for a minimal left side: dropping each name and restoring it when A no
      // longer follows works because a name needed once stays needed as part only shrinks.
      for (const std::size_t c : part.members()) {
        part.erase(c);
        if (!basis.implies(part, target, budget)) part.insert(c);
      }
      return normal_form{false, part, a};
    }
  }
  return normal_form{};
}

relation_analysis analyse_universe(const dependency_set& given,
                                   const dependency_set& basis,
                                   work_budget& budget) {
  relation_analysis out;
  const std::size_t before = budget.spent();
  const std::size_t width = basis.width();
  out.names = attribute_set::full(width);
  out.keys = universe_keys(basis, budget);

  // Many given dependencies share a left side: each is judged once.
  closure_cache closures(basis);
  const attribute_set primes =
      prime_attributes(out.keys.value_or(std::vector<attribute_set>{}), width);
  normal_form bcnf;
  normal_form third;
  bool out_of_work = false;
  for (const fd& d : given.all()) {
    const attribute_set derived = d.right - d.left;
    if (derived.empty()) continue;
    if (budget.exhausted()) {
      out_of_work = true;
      break;
    }
    if (closures.closure(d.left, budget) == out.names) continue;
    if (bcnf.holds) bcnf = {false, d.left, derived.members().front()};
    // Without keys the primes are unknown, so after the first BCNF witness nothing more can be
    // judged.
    if (!out.keys) break;
    const attribute_set non_prime = derived - primes;
    if (!non_prime.empty()) {
      // A 3NF witness also breaks BCNF, so a BCNF witness is already set and the scan can stop.
      third = {false, d.left, non_prime.members().front()};
      break;
    }
  }
  // Past the budget only a witness already found still stands.
  if (!out_of_work || !bcnf.holds) out.bcnf = bcnf;
  if (out.keys && (!out_of_work || !third.holds)) out.third = third;
  if (out.keys) {
    out.second = second_normal_form(basis, out.names, *out.keys, budget);
  }
  out.work = budget.spent() - before;
  return out;
}

relation_analysis analyse_schema(const dependency_set& basis,
                                 const attribute_set& schema,
                                 work_budget& budget) {
  relation_analysis out;
  out.names = schema;
  const std::size_t before = budget.spent();
  std::optional<projection> p = project(basis, schema, budget);
  out.work = budget.spent() - before;
  if (!p) return out;
  out.keys = p->keys;
  const attribute_set primes = prime_attributes(p->keys, basis.width());
  normal_form bcnf;
  normal_form third;
  for (const projected_dependency& f : p->left_reduced) {
    if (holds_a_key(p->keys, f.left)) continue;
    const std::size_t a = f.right.members().front();
    if (bcnf.holds) bcnf = {false, f.left, a};
    if (!primes.contains(a)) {
      third = {false, f.left, a};
      break;
    }
  }
  out.bcnf = bcnf;
  out.third = third;
  out.second = second_normal_form(basis, schema, p->keys, budget);
  out.cover = std::move(p->cover);
  out.work = budget.spent() - before;
  return out;
}
