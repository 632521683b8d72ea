#ifndef FELBONTO_ANALYSIS_LOST_INSTANCE_H_
#define FELBONTO_ANALYSIS_LOST_INSTANCE_H_

#include <cstddef>
#include <optional>
#include <vector>

#include "analysis/dependency_set.h"
#include "analysis/multivalued.h"
#include "analysis/work_budget.h"
#include "attribute_set.h"

// Why a lost dependency matters: a relation whose projection onto each
// schema satisfies the dependencies projected onto it, while the join of
// the projections breaks the lost one. Two rows that agree exactly on Z,
// where Z is what the preservation test reaches from X, will do: Z & Ri
// is closed within each Ri, so every projection is legal, X lies within Z
// and A does not, so the rows (which the join holds) break X -> A.
struct lost_instance {
  std::vector<tableau_row> rows;
  // Each schema's projection (its columns in ascending order), then their
  // join over the universe; no join when it would pass kMaxJoinRows.
  std::vector<std::vector<tableau_row>> projections;
  std::optional<std::vector<tableau_row>> join;
};

inline constexpr std::size_t kMaxJoinRows = 256;

// For X -> A that the schemas do not preserve, its closures taken through
// `closures` (over any set equivalent to the dependencies); none when the
// schemas preserve it.
std::optional<lost_instance> instance_for_lost(
    closure_cache& closures, const attribute_set& left, std::size_t right,
    const std::vector<attribute_set>& schemas, work_budget& budget);

// The rows' projection onto `schema` (its columns, ascending), without
// repeats, in the order the rows give them.
std::vector<tableau_row> project_rows(const std::vector<tableau_row>& rows,
                                      const attribute_set& schema);

// The natural join of the projections of `rows` onto `schemas`, over the
// universe (columns no schema holds stay 0), or none past `most` rows
// along the way.
std::optional<std::vector<tableau_row>> join_projections(
    const std::vector<tableau_row>& rows,
    const std::vector<attribute_set>& schemas, std::size_t most);

#endif  // FELBONTO_ANALYSIS_LOST_INSTANCE_H_
