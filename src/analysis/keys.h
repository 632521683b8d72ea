#ifndef FELBONTO_ANALYSIS_KEYS_H_
#define FELBONTO_ANALYSIS_KEYS_H_

#include <optional>
#include <vector>

#include "analysis/dependency_set.h"
#include "analysis/work_budget.h"
#include "attribute_set.h"

// Candidate keys: minimal sets whose closure holds the whole relation.
// There can be exponentially many, so every search here has a budget and
// gives no answer past it.

// Fewest names first, then in column order: the order keys are listed in.
bool fewer_names_first(const attribute_set& a, const attribute_set& b);

// The keys of the whole universe under `fds` (any set equivalent to the
// given one: a closure basis is fastest).
std::optional<std::vector<attribute_set>> universe_keys(
    const dependency_set& fds, work_budget& budget);

// Whether some key lies within `s`.
bool holds_a_key(const std::vector<attribute_set>& keys,
                 const attribute_set& s);

// The union of the keys: the prime attributes.
attribute_set prime_attributes(const std::vector<attribute_set>& keys,
                               std::size_t width);

#endif  // FELBONTO_ANALYSIS_KEYS_H_
