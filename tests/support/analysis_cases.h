#ifndef FELBONTO_TESTS_SUPPORT_ANALYSIS_CASES_H_
#define FELBONTO_TESTS_SUPPORT_ANALYSIS_CASES_H_

#include <optional>
#include <string>
#include <vector>

#include "analysis/dependency_set.h"
#include "analysis/normal_forms.h"
#include "decomposition.h"
#include "resolved_decomposition.h"
#include "tableau.h"

// How the analyses' tables of cases write what they expect, shared by the
// tests in tests/analysis/: sets and dependencies as names_text and fd_text
// write them (dependency_check.h).
using strings = std::vector<std::string>;

strings listed(const std::vector<fd>& fds, const universe& u);
strings listed(const dependency_set& fds, const universe& u);
strings listed(const std::vector<attribute_set>& sets, const universe& u);

// The relation's keys, or {"unknown"} past the budget.
strings keys_text(const relation_analysis& r, const universe& u);
// "X->A" for a form that fails, "" when it holds, "unknown" past the
// budget.
std::string witness_text(const std::optional<normal_form>& f,
                         const universe& u);

// The columns of `names` in `d`'s universe.
attribute_set columns(const resolved_decomposition& d, const name_list& names);

// The input as the console program reads it, resolved.
resolved_decomposition resolved(const std::string& text);

// The input as the page reads it: "->>" makes a multivalued dependency.
decomposition page_reading(const std::string& text);
resolved_decomposition page_input(const std::string& text);

#endif  // FELBONTO_TESTS_SUPPORT_ANALYSIS_CASES_H_
