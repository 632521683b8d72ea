/*
 * Builds a relation that shows why a lost dependency matters. instance_for_lost asks the
 * preservation test what X reaches and takes rows agreeing on that; project_rows cuts those rows
 * down to each schema, and join_projections joins the projections back together, stopping once the
 * join would pass kMaxJoinRows.
 */
#include "analysis/lost_instance.h"

#include <set>
#include <utility>

#include "analysis/counterexample_rows.h"
#include "analysis/preservation.h"

std::optional<lost_instance> instance_for_lost(
    closure_cache& closures, const attribute_set& left, std::size_t right,
    const std::vector<attribute_set>& schemas, work_budget& budget) {
  // The single column A of X -> A, in a set as wide as `left`.
  const attribute_set target = attribute_set::only(right, left.width());
  const dependency_preservation p =
      preserve_dependency(closures, left, target, schemas, budget);
  // Nothing was lost, so the schemas preserve X -> A and no instance exists.
  if (p.lost.empty()) return std::nullopt;
  lost_instance out;
  out.rows = rows_agreeing_on(p.reached);
  for (const attribute_set& s : schemas) {
    out.projections.push_back(project_rows(out.rows, s));
  }
  // Past kMaxJoinRows the instance keeps its rows and projections but has no join.
  out.join = join_projections(out.rows, schemas, kMaxJoinRows);
  return out;
}

std::vector<tableau_row> project_rows(const std::vector<tableau_row>& rows,
                                      const attribute_set& schema) {
  const std::vector<std::size_t> columns = schema.members();
  std::vector<tableau_row> out;
  // `seen` drops repeats while `out` keeps the order parts first appear in: rows (0,1,5) and
  // (0,1,7) projected onto columns {0,1} give the single part (0,1).
  std::set<tableau_row> seen;
  for (const tableau_row& row : rows) {
    tableau_row part;
    for (const std::size_t c : columns) part.push_back(row[c]);
    if (seen.insert(part).second) out.push_back(std::move(part));
  }
  return out;
}

std::optional<std::vector<tableau_row>> join_projections(
    const std::vector<tableau_row>& rows,
    const std::vector<attribute_set>& schemas, std::size_t most) {
  // No rows join to no rows, which is an answer and not the empty optional that means the cap was
  // passed.
  if (rows.empty()) return std::vector<tableau_row>{};
  const std::size_t width = rows.front().size();
  // Partial rows over the columns joined so far.
  attribute_set joined(width);
  // A single all-zero partial row seeds the join, so the first schema's parts are copied in
  // unchanged and columns no schema holds keep 0.
  std::vector<tableau_row> out{tableau_row(width, 0)};
  for (const attribute_set& s : schemas) {
    const std::vector<std::size_t> columns = s.members();
    std::vector<tableau_row> next;
    std::set<tableau_row> seen;
    for (const tableau_row& partial : out) {
      for (const tableau_row& part : project_rows(rows, s)) {
        bool fits = true;
        tableau_row combined = partial;
        for (std::size_t i = 0; i < columns.size() && fits; ++i) {
          const std::size_t c = columns[i];
          // Only columns an earlier schema filled must match; a column new to this schema takes
          // the part's value. Rows (0,0,0) and (0,1,1) with schemas {0,1} and {0,2} give partials
          // (0,0,0) and (0,1,0), then four rows, two of them not among the input rows.
          if (joined.contains(c) && partial[c] != part[i]) fits = false;
          combined[c] = part[i];
        }
        if (!fits || !seen.insert(combined).second) continue;
        // The check comes before the push, so the first distinct row past `most`, even in an
        // intermediate join, gives none.
        if (next.size() == most) return std::nullopt;
        next.push_back(std::move(combined));
      }
    }
    out = std::move(next);
    joined |= s;
  }
  return out;
}
