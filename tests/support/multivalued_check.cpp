#include "multivalued_check.h"

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "analysis/fourth_normal_form.h"
#include "analysis/judge.h"
#include "analysis/mixed_chase_events.h"
#include "analysis/multivalued.h"
#include "analysis/sheet.h"
#include "chase.h"
#include "dependency_check.h"
#include "resolved_decomposition.h"
#include "run_log.h"
#include "tableau.h"

namespace {

constexpr std::size_t kMaxWidth = 6;
// Per chase: enough for every chase of two rows over six columns.
constexpr std::size_t kChaseWork = 50'000'000;

struct checker {
  const resolved_decomposition& input;
  mixed_dependencies given;
  std::string failure;
  std::vector<std::optional<std::vector<tableau_row>>> chased;

  std::size_t width() const { return input.width(); }

  attribute_set subset(std::size_t bits) const {
    attribute_set out(width());
    for (std::size_t c = 0; c < width(); ++c) {
      if (bits >> c & 1u) out.insert(c);
    }
    return out;
  }

  // Whether the basis agrees with the chase of two rows, `rows`, on
  // left -> right or left ->> right.
  void compare(const std::vector<tableau_row>& rows, const attribute_set& left,
               const attribute_set& right, bool multivalued) {
    if (!failure.empty() || rows.empty()) return;
    const bool chased = multivalued ? multidetermines(rows, left, right)
                                    : determines(rows, right);
    work_budget budget(kUnlimitedWork);
    const std::optional<bool> basis =
        implies_by_basis(given, width(), left, right, multivalued, budget);
    if (basis == chased) return;
    failure = "implication of " + names_text(left, input.attributes) +
              (multivalued ? "->>" : "->") +
              names_text(right, input.attributes) + ": the chase says " +
              (chased ? "yes" : "no") + ", the basis otherwise";
  }

  void check_implication() {
    for (std::size_t bits = 0; bits < (1u << width()); ++bits) {
      const attribute_set left = subset(bits);
      const std::vector<tableau_row>& rows = chase_two(left);
      for (std::size_t c = 0; c < width(); ++c) {
        compare(rows, left, attribute_set::only(c, width()), false);
        compare(rows, left, attribute_set::only(c, width()), true);
      }
      for (const mvd& m : given.mvds) compare(rows, left, m.right, true);
    }
  }

  // The functional consequences reach, from every left side, exactly the
  // names the chase determines.
  void check_consequences() {
    if (!failure.empty()) return;
    work_budget budget(kUnlimitedWork);
    const std::optional<dependency_set> implied =
        functional_consequences(given, width(), budget);
    if (!implied) {
      failure = "functional consequences: unknown";
      return;
    }
    for (std::size_t bits = 0; bits < (1u << width()); ++bits) {
      const attribute_set left = subset(bits);
      const std::vector<tableau_row>& rows = chase_two(left);
      if (rows.empty()) continue;
      attribute_set determined(width());
      for (std::size_t c = 0; c < width(); ++c) {
        if (!own_symbol(rows, c)) determined.insert(c);
      }
      if (implied->closure(left, budget) == determined) continue;
      failure = "functional consequences: the closure of " +
                names_text(left, input.attributes) + " is not the chase's";
      return;
    }
  }

  void check_binary() {
    if (!failure.empty() || input.schemas.size() != 2) return;
    attribute_set common = input.schemas[0];
    common &= input.schemas[1];
    work_budget budget(kChaseWork);
    const std::optional<mixed_chase> c =
        chase_decomposition(input.schemas, given, width(), budget);
    const std::vector<tableau_row>& rows = chase_two(common);
    if (!c || c->cut || rows.empty()) return;
    if (c->lossless == multidetermines(rows, common, input.schemas[0])) return;
    failure = "two schemas: the chase says lossless is " +
              std::string(c->lossless ? "yes" : "no") +
              ", R1 & R2 ->> R1 otherwise";
  }

  // A row of a only found from the rows' a's is one the chase finds too.
  void check_patterns() {
    if (!failure.empty()) return;
    work_budget budget(kChaseWork);
    const std::optional<mixed_chase> c = chase_decomposition(
        input.schemas, given, width(), budget, max_chase_rows(width()));
    work_budget patterns(kChaseWork);
    if (!c || c->lossless ||
        !all_a_by_patterns(input.schemas, given, width(), patterns)) {
      return;
    }
    failure = "the rows' a's give an all-a row, the chase does not";
  }

  // The chase of two rows that agree exactly on `left`, written apart from
  // the library's implication: the first all a, the second c + 1 in each
  // other column c. Empty when past the budget.
  // Each left side is chased once: the checks ask for it many times.
  const std::vector<tableau_row>& chase_two(const attribute_set& left) {
    std::size_t bits = 0;
    for (const std::size_t c : left.members()) bits |= std::size_t{1} << c;
    if (chased.empty()) chased.resize(std::size_t{1} << width());
    if (!chased[bits]) chased[bits] = chase_afresh(left);
    return *chased[bits];
  }

  std::vector<tableau_row> chase_afresh(const attribute_set& left) {
    std::vector<tableau_row> rows(2, tableau_row(width(), 0));
    for (std::size_t c = 0; c < width(); ++c) {
      if (!left.contains(c)) rows[1][c] = static_cast<std::uint32_t>(c + 1);
    }
    work_budget budget(kChaseWork);
    if (!chase_with_mvds(given, rows, budget)) rows.clear();
    return rows;
  }

  // Whether the second row still holds its own symbol in column c.
  static bool own_symbol(const std::vector<tableau_row>& rows, std::size_t c) {
    for (const tableau_row& row : rows) {
      if (row[c] == c + 1) return true;
    }
    return false;
  }

  bool determines(const std::vector<tableau_row>& rows,
                  const attribute_set& right) const {
    for (const std::size_t c : right.members()) {
      if (own_symbol(rows, c)) return false;
    }
    return true;
  }

  bool multidetermines(const std::vector<tableau_row>& rows,
                       const attribute_set& left,
                       const attribute_set& right) const {
    tableau_row wanted(width());
    for (std::size_t c = 0; c < width(); ++c) {
      const bool first = left.contains(c) || right.contains(c);
      wanted[c] = first || !own_symbol(rows, c) ? 0 : c + 1;
    }
    for (const tableau_row& row : rows) {
      if (row == wanted) return true;
    }
    return false;
  }

  // Whether some X ->> Z, X within `schema`, projects to a nontrivial
  // dependency on it (Z & S neither empty nor all of S - X) with X no
  // superkey of it. Unknown chases count as no violation.
  bool violated(const attribute_set& schema) {
    for (std::size_t x = 0; x < (1u << width()); ++x) {
      const attribute_set left = subset(x);
      if (!left.is_subset_of(schema)) continue;
      const std::vector<tableau_row>& rows = chase_two(left);
      if (rows.empty() || determines(rows, schema)) continue;
      attribute_set rest = schema;
      rest -= left;
      for (std::size_t z = 1; z < (1u << width()); ++z) {
        attribute_set trace = subset(z);
        if (!multidetermines(rows, left, trace)) continue;
        trace &= rest;
        if (!trace.empty() && trace != rest) return true;
      }
    }
    return false;
  }

  // A witness holds on the schema, is nontrivial there, and its left side
  // is no superkey of it.
  bool breaks(const attribute_set& schema, const fourth_normal_form& w) {
    attribute_set rest = schema;
    rest -= w.left;
    if (!w.left.is_subset_of(schema) || w.right.empty() ||
        !w.right.is_subset_of(rest)) {
      return false;
    }
    if (w.multivalued && w.right == rest) return false;
    const std::vector<tableau_row>& rows = chase_two(w.left);
    if (rows.empty() || determines(rows, schema)) return false;
    if (!w.multivalued) return determines(rows, w.right);
    // Some X ->> Z with Z & S the witness's right side.
    for (std::size_t z = 1; z < (1u << width()); ++z) {
      attribute_set trace = subset(z);
      if (!multidetermines(rows, w.left, trace)) continue;
      trace &= rest;
      if (trace == w.right) return true;
    }
    return false;
  }

  void check_form(const attribute_set& schema) {
    if (!failure.empty()) return;
    work_budget budget(kUnlimitedWork);
    const std::optional<fourth_normal_form> form =
        check_fourth_normal_form(given, width(), schema, budget);
    const std::string where = "4NF of " + names_text(schema, input.attributes);
    if (!form) {
      failure = where + ": unknown";
      return;
    }
    if (form->holds) {
      if (violated(schema)) failure = where + ": holds, but is broken";
      return;
    }
    if (!breaks(schema, *form)) {
      failure = where + ": a witness that does not break it";
    }
  }

  void check_decomposition() {
    if (!failure.empty()) return;
    work_budget budget(kUnlimitedWork);
    const std::optional<fourth_nf_decomposition> d =
        decompose_fourth_normal_form(given, width(), budget);
    if (!d) {
      failure = "4NF decomposition: unknown";
      return;
    }
    // The judge's chase of the schemas may grow large: past its budget it
    // says nothing.
    work_budget judging(kChaseWork);
    const std::optional<judgement> j =
        judge_fourth_normal_form(input, d->schemas, judging);
    if (j && j->defect != answer_defect::none) {
      failure = "4NF decomposition: the judge refuses it";
    }
  }

  // The design half under the functional dependencies both kinds imply:
  // the judge takes each of the sheet's own answers as right, and every
  // key determines the universe by the chase while no key less one name
  // does.
  void check_design(const sheet& s) {
    if (!failure.empty()) return;
    if (!s.implied) {
      failure = "implied functional dependencies: unknown";
      return;
    }
    const auto judged = [&](const char* what, std::optional<judgement> j) {
      if (failure.empty() && j && j->defect != answer_defect::none) {
        failure = std::string("the judge refuses the sheet's own ") + what;
      }
    };
    if (s.design.cover) {
      work_budget budget(kChaseWork);
      judged("cover", judge_cover(input, s.design.cover->canonical, budget));
    }
    if (s.design.third_normal_form) {
      work_budget budget(kChaseWork);
      judged("3NF synthesis",
             judge_decomposition(design_target::third_normal_form, input,
                                 s.design.third_normal_form->schemas, budget));
    }
    if (s.design.bcnf) {
      work_budget budget(kChaseWork);
      judged("BCNF decomposition",
             judge_decomposition(design_target::bcnf, input,
                                 s.design.bcnf->schemas, budget));
    }
    if (!failure.empty() || !s.whole.keys) return;
    const attribute_set all = input.all_attributes();
    for (const attribute_set& key : *s.whole.keys) {
      const std::vector<tableau_row>& rows = chase_two(key);
      if (!rows.empty() && !determines(rows, all)) {
        failure = "key " + names_text(key, input.attributes) +
                  " does not determine the universe";
        return;
      }
      for (const std::size_t c : key.members()) {
        attribute_set less = key;
        less.erase(c);
        const std::vector<tableau_row>& fewer = chase_two(less);
        if (!fewer.empty() && determines(fewer, all)) {
          failure =
              "key " + names_text(key, input.attributes) + " is not minimal";
          return;
        }
      }
    }
  }
};

// A run log that checks, at every event of the chase under both kinds,
// that replaying its records gives the matrix the chase shows.
class replay_check : public run_log {
 public:
  std::string failure;

  void equate_step_done(const equate_step& s, const matrix& m) override {
    run_log::equate_step_done(s, m);
    compare(m);
  }
  void row_added(const added_row& a, const matrix& m) override {
    run_log::row_added(a, m);
    compare(m);
  }
  void pass_ended(const pass_end& e, const matrix& m) override {
    run_log::pass_ended(e, m);
    compare(m);
  }

 private:
  void compare(const matrix& m) {
    if (failure.empty() && replay(records().size()) != m) {
      failure = "record " + std::to_string(records().size()) +
                " replays to another matrix than the chase shows";
    }
  }
};

// The chase the page steps through, as records: each replays to the
// matrix the chase shows, the last to its final rows, and a lossless one
// ends at the record that builds its first all-a row.
std::string check_chase_records(const resolved_decomposition& input,
                                const mixed_dependencies& given) {
  work_budget budget(kChaseWork);
  std::optional<mixed_chase> chase =
      chase_decomposition(input.schemas, given, input.width(), budget);
  if (!chase) return "";
  stop_at_first_all_a(*chase);
  replay_check log;
  const std::vector<std::size_t> positions =
      report_mixed_chase(*chase, input, log);
  if (!log.failure.empty()) return log.failure;
  const matrix last = log.replay(log.records().size());
  for (std::size_t r = 1; r <= last.rows(); ++r) {
    for (std::size_t c = 1; c <= last.columns(); ++c) {
      if (r > chase->rows.size() ||
          last.at(r, c) !=
              static_cast<std::int32_t>(chase->rows[r - 1][c - 1])) {
        return "the records end with another matrix than the chase";
      }
    }
  }
  if (chase->lossless && chase->first_all_a > 0 &&
      positions[chase->first_all_a - 1] != log.records().size()) {
    return "a lossless chase's records go on past its first all-a row";
  }
  if (log.outcome().lossless != chase->lossless) {
    return "the records' verdict differs from the chase's";
  }
  return "";
}

}  // namespace

std::string check_multivalued_analysis(const decomposition& input) {
  const resolved_decomposition resolved = resolve(input);
  if (resolved.width() > kMaxWidth) return "";
  checker c{resolved, given_mixed(resolved), "", {}};
  c.check_implication();
  c.check_consequences();
  c.check_patterns();
  c.check_binary();
  c.check_form(resolved.all_attributes());
  for (const attribute_set& s : resolved.schemas) c.check_form(s);
  c.check_decomposition();
  c.check_design(analyse_sheet(input, kUnlimitedWork));
  if (!c.failure.empty()) return c.failure;
  return check_chase_records(resolved, c.given);
}

std::string check_chase_agreement(const decomposition& input) {
  tableau start;
  start.attributes = collect_universe(input.schemas);
  start.start = starting_matrix(input.schemas, start.attributes);
  run_observer nobody;
  const matrix functional =
      run_chase(start, input.dependencies, pair_search::grouped, nobody)
          .final_matrix;
  const resolved_decomposition resolved = resolve(input);
  work_budget budget(kUnlimitedWork);
  const std::optional<mixed_chase> both = chase_decomposition(
      resolved.schemas, given_mixed(resolved), resolved.width(), budget);
  if (!both) return "the chase under both kinds gave no answer";
  if (both->rows.size() != functional.rows()) {
    return "the chase under both kinds ends with another number of rows";
  }
  bool functional_lossless = functional.rows() == 0;
  for (std::size_t r = 1; r <= functional.rows(); ++r) {
    bool all_a = true;
    for (std::size_t c = 1; c <= functional.columns(); ++c) {
      const std::uint32_t cell = both->rows[r - 1][c - 1];
      if (static_cast<std::int64_t>(cell) != functional.at(r, c)) {
        return "row " + std::to_string(r) + ", column " + std::to_string(c) +
               " differs from the functional chase's final matrix";
      }
      all_a = all_a && cell == 0;
    }
    functional_lossless = functional_lossless || all_a;
  }
  if (both->lossless != functional_lossless) {
    return "the chase under both kinds gives another verdict";
  }
  return "";
}
