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

// About a quarter of a second in a browser at most: the page spends it
// twice (the early verdict and the run), and the whole result, the sheet
// and the explanation included, is to take about a second.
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
  // The whole relation first, then each schema.
  std::vector<std::optional<fourth_normal_form>> forms;
  std::optional<fourth_nf_decomposition> decomposition;
};

// `input` as the page reads it (read_multivalued_arrows).
multivalued_sheet analyse_multivalued(const decomposition& input,
                                      std::size_t budget = kMultivaluedBudget);

#endif  // FELBONTO_ANALYSIS_MULTIVALUED_SHEET_H_
