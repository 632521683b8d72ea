#ifndef FELBONTO_ANALYSIS_JUDGE_H_
#define FELBONTO_ANALYSIS_JUDGE_H_

#include <cstddef>
#include <optional>
#include <vector>

#include "analysis/dependency_set.h"
#include "analysis/work_budget.h"
#include "attribute_set.h"
#include "resolved_decomposition.h"

// A student's answer judged by its properties, never by comparison with
// the library's own answer: covers and decompositions are not unique.
// A wrong answer gets its first defect and a witness.
enum class answer_defect {
  none,
  // Cover: `dependency` has no left side, which no line of an answer may
  // leave out.
  unreadable,
  // Cover: `dependency` follows from one side and not from the other.
  not_equivalent,
  // Cover: `dependency` is trivial or redundant, or (with `name`) keeps an
  // extraneous left-side name.
  not_minimal,
  // Decomposition: the schemas miss the universe's column `name`.
  not_covering,
  // Decomposition: schema `schema` breaks the form by `dependency`.
  not_3nf,
  not_bcnf,
  // Decomposition: schema `schema` breaks 4NF by `dependency`, multivalued
  // when `multivalued`.
  not_4nf,
  // Decomposition: the chase does not reach an all-a row.
  lossy,
  // Decomposition: the given `dependency` is not preserved.
  not_preserving,
};

// The defect's name as the page and the grader write it ("none",
// "not-3nf", ...).
const char* answer_defect_name(answer_defect d);

struct judgement {
  answer_defect defect = answer_defect::none;
  fd dependency;
  // not_equivalent: `dependency` is the answer's and F does not imply it
  // (otherwise it is F's and the answer does not imply it).
  bool in_answer = false;
  bool multivalued = false;
  bool has_name = false;
  std::size_t name = 0;
  std::size_t schema = 0;
};

// A cover: every member with a left side, equivalent to the given
// dependencies and minimal (single-name right sides after splitting, none
// trivial, empty on the right or redundant, no extraneous left-side name).
// Unknown past the budget.
std::optional<judgement> judge_cover(const dependency_set& given,
                                     const dependency_set& answer,
                                     work_budget& budget);

// The same against the implied functional dependencies of `input`
// (implied_functional): unknown where they are.
std::optional<judgement> judge_cover(const resolved_decomposition& input,
                                     const dependency_set& answer,
                                     work_budget& budget);

enum class design_target { third_normal_form, bcnf };

// A decomposition of the universe of `input` under its implied functional
// dependencies (implied_functional): covering the universe, every schema in
// the target form under its projected dependencies, lossless under both
// kinds, and for 3NF preserving every implied functional dependency (each
// follows from the union of the projections). Unknown past the budget
// (projections are exponential).
std::optional<judgement> judge_decomposition(
    design_target target, const resolved_decomposition& input,
    const std::vector<attribute_set>& schemas, work_budget& budget);

// A 4NF decomposition of the universe of `input` under its functional and
// multivalued dependencies: covering the universe, every schema in 4NF
// under the dependencies that hold on it, lossless by the chase under both
// kinds. Unknown past the budget.
std::optional<judgement> judge_fourth_normal_form(
    const resolved_decomposition& input,
    const std::vector<attribute_set>& schemas, work_budget& budget);

#endif  // FELBONTO_ANALYSIS_JUDGE_H_
