#ifndef FELBONTO_ANALYSIS_MULTIVALUED_SHEET_H_
#define FELBONTO_ANALYSIS_MULTIVALUED_SHEET_H_

#include <cstddef>
#include <optional>
#include <vector>

#include "analysis/fourth_normal_form.h"
#include "analysis/multivalued.h"
#include "decomposition.h"
#include "resolved_decomposition.h"

// The page's part for an input with multivalued dependencies: the matrix
// test under both kinds step by step, 4NF of the whole relation and of each
// schema with a witness, and a 4NF decomposition of the universe. Keys and
// the lower forms are the sheet's (analysis/sheet.h), under the functional
// dependencies both kinds imply.

// About a quarter of a second in a browser at most: the page spends it once
// per request (its early verdict and its steps share one chase), and the
// whole result, the sheet and the explanation included, is to take about a
// second.
inline constexpr std::size_t kMultivaluedBudget = 100'000'000;

struct multivalued_sheet {
  resolved_decomposition input;
  mixed_dependencies given;
  // Each is unknown past its share of the budget. A lossless chase ends at
  // its first all-a row (stop_at_first_all_a).
  std::optional<mixed_chase> chase;
  // The steps that build the first all-a row (all_a_derivation).
  std::vector<std::size_t> derivation;
  // Where the chase is too large: a row of a only found from the rows' a's
  // alone (all_a_by_patterns), which proves the join lossless.
  bool proven_lossless = false;
  // What stopped the chase short of its fixpoint: rows, cells or work.
  chase_limit limit = chase_limit::none;
  // What the chase spent of the budget: 4NF has what it left.
  std::size_t chase_spent = 0;
  // The whole relation first, then each schema; empty until 4NF is added.
  std::vector<std::optional<fourth_normal_form>> forms;
  std::optional<fourth_nf_decomposition> decomposition;
};

// `input` as the page reads it (read_multivalued_arrows): the chase and
// 4NF, as chase_multivalued and then add_fourth_normal_forms find them.
multivalued_sheet analyse_multivalued(const decomposition& input,
                                      std::size_t budget = kMultivaluedBudget);

// The chase alone, forms and decomposition left empty: the page shows it,
// and the verdict it decides, before 4NF is known.
multivalued_sheet chase_multivalued(const decomposition& input,
                                    std::size_t budget = kMultivaluedBudget);

// Adds 4NF to a sheet chase_multivalued found with the same `budget`,
// within what its chase left of it.
void add_fourth_normal_forms(multivalued_sheet& m,
                             std::size_t budget = kMultivaluedBudget);

#endif  // FELBONTO_ANALYSIS_MULTIVALUED_SHEET_H_
