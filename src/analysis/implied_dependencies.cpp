#include "analysis/implied_dependencies.h"

#include <algorithm>

#include "analysis/fourth_normal_form.h"
#include "analysis/multivalued.h"

bool has_multivalued(const resolved_decomposition& input) {
  return std::any_of(
      input.dependencies.begin(), input.dependencies.end(),
      [](const resolved_dependency& d) { return d.multivalued; });
}

std::optional<dependency_set> implied_functional(
    const resolved_decomposition& input, work_budget& budget) {
  if (!has_multivalued(input)) return given_fds(input);
  const mixed_dependencies given = given_mixed(input);
  // A multivalued dependency whose left side names no column never
  // applies: with none left, the functional ones are the whole theory.
  if (given.mvds.empty()) return given_fds(input);
  return functional_consequences(given, input.width(), budget);
}
