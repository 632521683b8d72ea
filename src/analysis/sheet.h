#ifndef FELBONTO_ANALYSIS_SHEET_H_
#define FELBONTO_ANALYSIS_SHEET_H_

#include <cstddef>
#include <optional>
#include <vector>

#include "analysis/bcnf_decomposition.h"
#include "analysis/cover.h"
#include "analysis/normal_forms.h"
#include "analysis/preservation.h"
#include "analysis/synthesis.h"
#include "attribute_set.h"
#include "decomposition.h"
#include "resolved_decomposition.h"

// The rest of an exercise sheet about one decomposition, over the universe
// and the dependencies exactly as the chase reads them: dependency
// preservation, keys and normal forms of the whole relation and of each
// schema, and for two schemas the binary lossless test. Every part is
// computed under the implied functional dependencies (implied_functional):
// on an input without multivalued dependencies the given ones.

// The sheet's work in all: about a third of a second in a browser at most,
// so that the whole result takes about a second. How it is shared among
// the parts is named in analyse_sheet.
inline constexpr std::size_t kSheetBudget = 120'000'000;

struct binary_test {
  attribute_set common;
  attribute_set common_closure;
  // R1 & R2 -> R1 - R2, and R1 & R2 -> R2 - R1.
  bool determines_first = false;
  bool determines_second = false;
};

// The design half of the sheet, for the whole relation: a minimal cover
// with its steps, the 3NF synthesis from it, and a BCNF decomposition.
// Each is unknown (empty) past its share of the budget; the synthesis is
// known whenever the cover is. Under multivalued dependencies the BCNF
// decomposition's lost list names the given functional dependencies lost,
// then the cover's lost members they do not imply, as preservation does.
struct design_part {
  std::optional<stepped_cover> cover;
  std::optional<synthesis> third_normal_form;
  std::optional<bcnf_decomposition> bcnf;
};

struct sheet {
  resolved_decomposition input;
  // Whether the input has multivalued dependencies, and the functional
  // dependencies every part is computed under (implied_functional): when
  // they are unknown (past the budget), so is every part.
  bool multivalued = false;
  std::optional<dependency_set> implied;
  preservation_result preservation;
  relation_analysis whole;
  std::vector<relation_analysis> components;
  // Only for exactly two schemas.
  std::optional<binary_test> binary;
  design_part design;
  // The work units spent, of `budget`.
  std::size_t work = 0;
  std::size_t budget = 0;
};

sheet analyse_sheet(const decomposition& input,
                    std::size_t budget = kSheetBudget);

#endif  // FELBONTO_ANALYSIS_SHEET_H_
