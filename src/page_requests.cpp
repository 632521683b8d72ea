/*
 * Answers each page request by running the analysis on the decomposition and handing the result to
 * a document writer from page_documents. An input with "->>" is chased once by chase_request. That
 * one optional multivalued_sheet is then read by the verdict and the "multivalued" part, and
 * extended in place by the "fourth" part. Requests that take a typed answer resolve the page,
 * decode flat integer arrays with read_set and read_dependencies, and spend a work_budget.
 */
#include "page_requests.h"

#include <memory>
#include <optional>
#include <utility>
#include <vector>

#include "analysis/alternatives_sheet.h"
#include "analysis/counterexample_rows.h"
#include "analysis/equivalence.h"
#include "analysis/fourth_normal_form.h"
#include "analysis/implied_dependencies.h"
#include "analysis/judge.h"
#include "analysis/mixed_chase_events.h"
#include "analysis/multivalued.h"
#include "analysis/multivalued_sheet.h"
#include "analysis/sheet.h"
#include "fast_verdict.h"
#include "page_documents.h"
#include "reader.h"
#include "resolved_decomposition.h"

namespace {

constexpr const char* kUnreadable = "{\"status\":\"unreadable\"}";

// A judgement may project every schema of the answer: a quarter of what
// the sheet may spend. A query of one dependency or closure has a quarter
// of the multivalued part's.
constexpr std::size_t kJudgeBudget = kSheetBudget / 4;
constexpr std::size_t kQueryBudget = kMultivaluedBudget / 4;

// Reads a count and that many columns of `from` at `at` into a set of
// `width`, or fails on a column outside it or a count past the end.
bool read_set(const std::int32_t* from, std::size_t count, std::size_t& at,
              std::size_t width, attribute_set& out) {
  // The count must fit in what follows it: with from = [2, 0, 3] and at 0, count - at - 1 is 2, so
  // two columns may follow; a count of 3 fails here instead of reading past the end.
  if (at >= count || from[at] < 0 ||
      static_cast<std::size_t>(from[at]) > count - at - 1) {
    return false;
  }
  const std::size_t n = static_cast<std::size_t>(from[at++]);
  // The set is replaced before any column is read, so after a failure `out` may hold part of a
  // set; on success `at` ends just past the last column read.
  out = attribute_set(width);
  for (std::size_t i = 0; i < n; ++i, ++at) {
    if (from[at] < 0 || static_cast<std::size_t>(from[at]) >= width) {
      return false;
    }
    out.insert(static_cast<std::size_t>(from[at]));
  }
  return true;
}

// Reads [left, right] per dependency, as a cover answer is sent, into
// `out` (of `width`), numbered from 0; fails as read_set does.
bool read_dependencies(const std::int32_t* from, std::size_t count,
                       std::size_t width, dependency_set& out) {
  out = dependency_set(width);
  // Each pass consumes one left and one right set: an empty array gives an empty dependency set
  // and succeeds, and a left with no right after it fails.
  for (std::size_t at = 0; at < count;) {
    fd f;
    f.position = out.size();
    if (!read_set(from, count, at, width, f.left) ||
        !read_set(from, count, at, width, f.right)) {
      return false;
    }
    out.add(std::move(f));
  }
  return true;
}

}  // namespace

std::optional<multivalued_sheet> chase_request(const decomposition& as_read) {
  if (!has_multivalued_arrows(as_read)) return std::nullopt;
  return chase_multivalued(read_multivalued_arrows(as_read));
}

std::string verdict_request(const decomposition& as_read,
                            const std::optional<multivalued_sheet>& chased) {
  // Without "->>" no chase was made and the fast verdict decides; a chase that ran decides with
  // its own outcome and all-a row.
  if (!chased) return verdict_document(fast_verdict(as_read), as_read);
  if (chased->chase) {
    return verdict_document({chased->chase->lossless, chased->chase->all_a_row},
                            as_read);
  }
  // No chase but a proof of losslessness gives a lossless verdict with row 0; neither means
  // nothing was decided within the budget.
  if (chased->proven_lossless) return verdict_document({true, 0}, as_read);
  return too_large_document();
}

namespace {

void show_chase(const multivalued_sheet& m, page_chase& shown) {
  shown.limit = m.limit;
  if (!m.chase) {
    if (m.proven_lossless) shown.lossless = true;
    return;
  }
  const mixed_chase& c = *m.chase;
  shown.lossless = c.lossless;
  shown.log = std::make_unique<run_log>();
  // The returned positions map chase steps, counted from 1, into the log: step k is shown at
  // positions[k - 1].
  const std::vector<std::size_t> positions =
      report_mixed_chase(c, m.input, *shown.log);
  if (c.lossless && c.all_a_row != 0) {
    // A first_all_a of 0 does not index positions and is shown at position 0.
    const std::size_t at =
        c.first_all_a == 0 ? 0 : positions[c.first_all_a - 1];
    shown.first_all_a = all_a_point{at, c.all_a_row};
  }
  for (const std::size_t step : m.derivation) {
    shown.derivation.push_back(positions[step - 1]);
  }
}

}  // namespace

std::string multivalued_request(const std::optional<multivalued_sheet>& chased,
                                page_chase* shown) {
  if (!chased) return "null";
  if (shown) show_chase(*chased, *shown);
  return multivalued_document(*chased);
}

std::string fourth_request(std::optional<multivalued_sheet>& chased) {
  if (!chased) return "null";
  // Writes the 4NF results into the caller's sheet, which is why `chased` is not const here.
  add_fourth_normal_forms(*chased);
  return fourth_document(*chased);
}

std::string sheet_request(const decomposition& as_read) {
  return sheet_request(page_sheet(as_read));
}

sheet page_sheet(const decomposition& as_read) {
  // With "->>" the sheet is analysed on what read_multivalued_arrows makes of the input, otherwise
  // on the input itself.
  return analyse_sheet(has_multivalued_arrows(as_read)
                           ? read_multivalued_arrows(as_read)
                           : as_read);
}

std::string sheet_request(const sheet& analysed) {
  return sheet_document(analysed);
}

std::string alternatives_request(const sheet& analysed) {
  return alternatives_document(alternatives_of_sheet(analysed));
}

std::string judge_request(const decomposition& page, const std::string& task,
                          const std::int32_t* answer, std::size_t count) {
  const resolved_decomposition input = resolve(page);
  const std::size_t width = input.width();
  work_budget budget(kJudgeBudget);
  std::size_t at = 0;
  // A cover answer is a list of dependencies; the other tasks send a list of schemas.
  if (task == "cover") {
    dependency_set cover(width);
    if (!read_dependencies(answer, count, width, cover)) return kUnreadable;
    return judgement_document(judge_cover(input, cover, budget));
  }
  if (task != "3nf" && task != "bcnf" && task != "4nf") return kUnreadable;
  std::vector<attribute_set> schemas;
  // Sets follow one another to the end of the array: an empty array gives no schemas, and one
  // malformed set rejects the whole answer.
  while (at < count) {
    attribute_set s;
    if (!read_set(answer, count, at, width, s)) return kUnreadable;
    schemas.push_back(std::move(s));
  }
  if (task == "4nf") {
    return judgement_document(judge_fourth_normal_form(input, schemas, budget));
  }
  const design_target target =
      task == "3nf" ? design_target::third_normal_form : design_target::bcnf;
  return judgement_document(
      judge_decomposition(target, input, schemas, budget));
}

std::string implication_request(const decomposition& page,
                                const std::int32_t* dependency,
                                std::size_t count) {
  const resolved_decomposition input = resolve(page);
  // dependency[0] is the kind flag, so the sets start at 1. For [1, 1, 0, 1, 2] this reads a
  // multivalued {0} ->> {2} and leaves `at` at 5, equal to count; a trailing value fails the at !=
  // count test.
  std::size_t at = 1;
  attribute_set left;
  attribute_set right;
  if (count < 1 || !read_set(dependency, count, at, input.width(), left) ||
      !read_set(dependency, count, at, input.width(), right) || at != count) {
    return kUnreadable;
  }
  work_budget budget(kQueryBudget);
  const mixed_dependencies given = given_mixed(input);
  const bool multivalued = dependency[0] != 0;
  const std::optional<bool> holds =
      implies_by_basis(given, input.width(), left, right, multivalued, budget);
  // Both an undecided answer (budget spent) and a dependency that holds are answered without rows;
  // only a refuted one goes on to look for a witness relation.
  if (!holds || *holds) return implication_document(holds);
  // The relation is shown when it can be found within what is left.
  std::optional<refutation> rows;
  // Only a functional question on an input with no multivalued dependency uses the two-row
  // witness; every other case chases. Either search spends what the implication test left of the
  // same budget.
  if (given.mvds.empty() && !multivalued) {
    rows = refute_functional(given_fds(input), left, right, budget);
  } else {
    rows =
        refute_by_chase(given, input.width(), left, right, multivalued, budget);
  }
  // A closure cut short would give rows that break a given dependency.
  if (budget.exhausted()) rows.reset();
  return implication_document(holds, rows);
}

std::string closure_request(const decomposition& page, const std::int32_t* left,
                            std::size_t count) {
  const resolved_decomposition input = resolve(page);
  const std::size_t width = input.width();
  attribute_set x(width);
  for (std::size_t i = 0; i < count; ++i) {
    if (left[i] < 0 || static_cast<std::size_t>(left[i]) >= width) {
      return kUnreadable;
    }
    x.insert(static_cast<std::size_t>(left[i]));
  }
  work_budget budget(kQueryBudget);
  if (!has_multivalued(input)) {
    return closure_document(given_fds(input).closure(x, budget), nullptr);
  }
  const mixed_dependencies given = given_mixed(input);
  const std::vector<attribute_set> basis =
      dependency_basis(given, width, x, budget);
  // A basis cut short by the budget is not closed over; the document then carries no closure.
  if (budget.exhausted()) return closure_document(std::nullopt, nullptr);
  return closure_document(mixed_closure(given, x, basis), &basis);
}

std::string equivalence_request(const decomposition& page,
                                const std::int32_t* typed, std::size_t count) {
  const resolved_decomposition input = resolve(page);
  dependency_set other(input.width());
  if (!read_dependencies(typed, count, input.width(), other))
    return kUnreadable;
  work_budget budget(kJudgeBudget);
  const std::optional<dependency_set> implied =
      implied_functional(input, budget);
  // When the implied functional set cannot be built within the budget no comparison is made;
  // otherwise the comparison spends what remains.
  if (!implied) return equivalence_document(std::nullopt);
  return equivalence_document(compare_dependency_sets(*implied, other, budget));
}
