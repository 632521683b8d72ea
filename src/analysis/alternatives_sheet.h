#ifndef FELBONTO_ANALYSIS_ALTERNATIVES_SHEET_H_
#define FELBONTO_ANALYSIS_ALTERNATIVES_SHEET_H_

#include <cstddef>
#include <optional>
#include <vector>

#include "analysis/bcnf_alternatives.h"
#include "analysis/dependency_set.h"
#include "analysis/lost_instance.h"
#include "analysis/minimal_covers.h"
#include "analysis/multivalued.h"
#include "analysis/readable_closure.h"
#include "analysis/sheet.h"
#include "resolved_decomposition.h"

// The page's instances and alternatives for one decomposition, under a set
// of functional dependencies: a relation for each lost dependency, the
// Armstrong relation, every minimal cover, the BCNF decompositions of
// other split orders, and F+ in its readable form. Each part is unknown
// (or incomplete) past its share of the budget.

// About half a second in the page's module for all of them, at
// most, so that they too come within a second of Run after the sheet: a
// unit costs about 11 ns there (measured on 16 names with 30 dependencies),
// about 1 ns natively.
inline constexpr std::size_t kAlternativesBudget = 50'000'000;

// The most of each list the page is given.
inline constexpr std::size_t kMaxCovers = 1'000;
inline constexpr std::size_t kMaxBcnfDecompositions = 100;
inline constexpr std::size_t kMaxReadableDependencies = 500;

struct lost_example {
  // The dependency's position in the input, its left side and the name it
  // loses: the instance depends on the left side and the name alone.
  std::size_t position = 0;
  attribute_set left;
  std::size_t right = 0;
  lost_instance instance;
};

struct alternatives_sheet {
  // In the order of `lost_from`: by dependency, then by name.
  std::vector<lost_example> lost;
  // Whether every lost dependency has its instance.
  bool lost_complete = false;
  std::optional<std::vector<tableau_row>> armstrong;
  cover_alternatives covers;
  bcnf_alternatives bcnf;
  // Every member, however many: the page is given kMaxReadableDependencies.
  std::optional<readable_closure> readable;
  // The work units spent.
  std::size_t work = 0;
};

// `fds` the dependencies every part works under, `lost_from` those whose
// lost names get an instance (the given ones and the lost members of the
// cover that preservation lists),
// `shown` the minimal cover the page shows (single-name right sides) and
// `shown_bcnf` its BCNF decomposition (empty when unknown), `schemas` the
// decomposition.
alternatives_sheet analyse_alternatives(
    const dependency_set& fds, const dependency_set& lost_from,
    const std::vector<fd>& shown, const std::vector<attribute_set>& shown_bcnf,
    const std::vector<attribute_set>& schemas,
    std::size_t budget = kAlternativesBudget);

// The same for an analysed sheet, under the functional dependencies it is
// computed under (its implied set), from the cover and the BCNF
// decomposition it shows; every part unknown when that set is. The
// Armstrong relation speaks of functional dependencies alone: an input
// with multivalued ones has none.
alternatives_sheet alternatives_of_sheet(
    const sheet& s, std::size_t budget = kAlternativesBudget);

#endif  // FELBONTO_ANALYSIS_ALTERNATIVES_SHEET_H_
