#include "analysis/explanation.h"

#include <algorithm>
#include <sstream>

#include "felbonto.h"
#include "input_source.h"
#include "resolved_decomposition.h"

namespace {

// Rows holding only 0, kept up to date as cells change. A cell never
// becomes nonzero again, so counting the nonzero cells of each row is
// enough.
class all_a_rows {
 public:
  explicit all_a_rows(const matrix& m) : nonzero_(m.rows() + 1, 0) {
    for (std::size_t r = 1; r <= m.rows(); ++r) {
      for (std::size_t c = 1; c <= m.columns(); ++c) {
        if (m.at(r, c) != 0) ++nonzero_[r];
      }
      if (nonzero_[r] == 0) ++count_;
    }
  }

  // Whether row r has just become all 0.
  bool became_zero(std::size_t r) {
    if (--nonzero_[r] != 0) return false;
    ++count_;
    return true;
  }
  bool any() const { return count_ > 0; }
  bool all_a(std::size_t r) const { return nonzero_[r] == 0; }
  // The lowest all-0 row, or 0.
  std::size_t first() const {
    for (std::size_t r = 1; r < nonzero_.size(); ++r) {
      if (nonzero_[r] == 0) return r;
    }
    return 0;
  }

 private:
  std::vector<std::size_t> nonzero_;
  std::size_t count_ = 0;
};

// The dependencies as columns, resolved once for all the replays of a
// derivation.
std::vector<resolved_dependency> resolved_of(const run_log& log) {
  return resolve_dependencies(log.input().dependencies, log.start().attributes);
}

// Replays chosen steps from the starting matrix, each tested afresh on the
// matrix it meets.
class step_replay {
 public:
  step_replay(const run_log& log,
              const std::vector<resolved_dependency>& dependencies)
      : m_(log.start().start), rows_(m_), dependencies_(dependencies) {}

  void apply(const run_record& r) {
    const auto r1 = static_cast<std::size_t>(r.row1);
    const auto r2 = static_cast<std::size_t>(r.row2);
    const auto c = static_cast<std::size_t>(r.column);
    for (const std::size_t l :
         dependencies_[static_cast<std::size_t>(r.dependency)].left) {
      if (m_.at(r1, l) != m_.at(r2, l)) return;
    }
    const std::int32_t x = m_.at(r1, c);
    const std::int32_t y = m_.at(r2, c);
    if (x == y) return;
    const std::int32_t larger = std::max(x, y);
    const std::int32_t smaller = std::min(x, y);
    for (std::size_t p = 1; p <= m_.rows(); ++p) {
      std::int32_t& cell = m_.row(p)[c];
      if (cell != larger) continue;
      cell = smaller;
      if (smaller == 0) rows_.became_zero(p);
    }
  }
  bool has_all_a(std::size_t row) const { return rows_.all_a(row); }

 private:
  matrix m_;
  all_a_rows rows_;
  const std::vector<resolved_dependency>& dependencies_;
};

bool replays_to_all_a(const run_log& log,
                      const std::vector<resolved_dependency>& dependencies,
                      const std::vector<std::size_t>& positions,
                      std::size_t row) {
  step_replay replay(log, dependencies);
  for (const std::size_t p : positions) {
    if (replay.has_all_a(row)) break;
    replay.apply(log.records()[p - 1]);
  }
  return replay.has_all_a(row);
}

std::size_t sum_of_sides(const decomposition& d) {
  std::size_t sum = 0;
  for (const dependency& dep : d.dependencies) {
    sum += dep.left.size() + dep.right.size() + 1;
  }
  return sum;
}

std::size_t saturating_mul(std::size_t a, std::size_t b) {
  if (a != 0 && b > static_cast<std::size_t>(-1) / a) {
    return static_cast<std::size_t>(-1);
  }
  return a * b;
}

}  // namespace

std::optional<all_a_point> first_all_a(const run_log& log) {
  all_a_rows rows(log.start().start);
  if (rows.any()) return all_a_point{0, rows.first()};
  const std::vector<run_record>& records = log.records();
  for (std::size_t i = 0; i < records.size(); ++i) {
    const run_record& r = records[i];
    if (r.kind != run_record::kStep || r.after != 0 || r.before == 0) continue;
    std::size_t row = 0;
    for (std::int32_t j = 0; j < r.changed_count; ++j) {
      const auto changed = static_cast<std::size_t>(
          log.changed_rows()[static_cast<std::size_t>(r.changed_begin + j)]);
      if (rows.became_zero(changed) && (row == 0 || changed < row)) {
        row = changed;
      }
    }
    if (row != 0) return all_a_point{i + 1, row};
  }
  return std::nullopt;
}

bool replays_to_all_a(const run_log& log,
                      const std::vector<std::size_t>& positions,
                      std::size_t row) {
  return replays_to_all_a(log, resolved_of(log), positions, row);
}

std::optional<derivation> derive_lossless(const run_log& log,
                                          work_budget& budget) {
  derivation out;
  const std::optional<all_a_point> first = first_all_a(log);
  if (!first) {
    // No rows at all is lossless with nothing to derive; otherwise the
    // records that would show the all-a row were not kept.
    if (log.start().start.rows() == 0) return out;
    return std::nullopt;
  }
  out.row = first->row;
  std::vector<std::size_t> kept;
  for (std::size_t p = 1; p <= first->position; ++p) {
    const run_record& r = log.records()[p - 1];
    if (r.kind == run_record::kStep && r.changed_count > 0) kept.push_back(p);
  }
  // Each trial copies the starting matrix and replays every kept step,
  // comparing its rows on the left side and renaming in its column; the
  // left sides are looked up once.
  const matrix& start = log.start().start;
  std::size_t widest_left = 0;
  for (const dependency& d : log.input().dependencies) {
    widest_left = std::max(widest_left, d.left.size());
  }
  const std::size_t trial =
      saturating_mul(start.rows(), start.columns() + 1) +
      saturating_mul(kept.size(), start.rows() + widest_left + 1);
  budget.spend(saturating_mul(trial, kept.size() + 1));
  budget.spend(sum_of_sides(log.input()));
  if (budget.exhausted()) return std::nullopt;
  const std::vector<resolved_dependency> dependencies = resolved_of(log);
  // Later steps first: what an early step built is more often needed.
  for (std::size_t i = kept.size(); i-- > 0;) {
    std::vector<std::size_t> without = kept;
    without.erase(without.begin() + static_cast<std::ptrdiff_t>(i));
    if (replays_to_all_a(log, dependencies, without, out.row)) {
      kept = std::move(without);
    }
  }
  out.positions = std::move(kept);
  return out;
}

bool is_lossless(const decomposition& input) {
  run_observer nobody;
  return run_decomposition(input, {}, nobody).outcome.lossless;
}

// What one test of the decomposition with one schema more costs, estimated
// from this run: every pass groups the rows by each dependency's left side
// and compares its right side, and every step renames in a column.
std::size_t cost_per_test(const run_log& log) {
  const matrix& start = log.start().start;
  const std::size_t rows = start.rows() + 1;
  std::size_t passes = 1;
  for (const run_record& r : log.records()) {
    if (r.kind == run_record::kPassEnd) ++passes;
  }
  return saturating_mul(log.records().size() + start.columns() + 1, rows) +
         saturating_mul(saturating_mul(passes, sum_of_sides(log.input())),
                        rows);
}

std::optional<name_list> find_repair(const run_log& log, work_budget& budget) {
  const matrix& start = log.start().start;
  // One test per name.
  budget.spend(saturating_mul(cost_per_test(log), start.columns() + 1));
  if (log.records_cut() || budget.exhausted()) return std::nullopt;
  decomposition trial = log.input();
  trial.schemas.push_back(log.start().attributes.names);
  for (std::size_t i = trial.schemas.back().size(); i-- > 0;) {
    name_list& added = trial.schemas.back();
    if (added.size() == 1) break;
    const std::string name = added[i];
    added.erase(added.begin() + static_cast<std::ptrdiff_t>(i));
    if (!is_lossless(trial)) {
      added.insert(added.begin() + static_cast<std::ptrdiff_t>(i), name);
    }
  }
  return trial.schemas.back();
}

std::optional<bool> repair_is_unique(const run_log& log,
                                     const name_list& repair,
                                     work_budget& budget,
                                     std::string& without) {
  budget.spend(saturating_mul(cost_per_test(log), repair.size() + 1));
  if (log.records_cut() || budget.exhausted()) return std::nullopt;
  decomposition trial = log.input();
  for (const std::string& name : repair) {
    name_list others;
    for (const std::string& n : log.start().attributes.names) {
      if (n != name) others.push_back(n);
    }
    trial.schemas.push_back(std::move(others));
    const bool repairs = is_lossless(trial);
    trial.schemas.pop_back();
    if (repairs) {
      without = name;
      return false;
    }
  }
  return true;
}

std::string input_with_schema(const decomposition& input,
                              const name_list& schema) {
  std::string out;
  const auto append = [&out](const name_list& names) {
    for (std::size_t i = 0; i < names.size(); ++i) {
      if (i > 0) out += ',';
      out += names[i];
    }
  };
  for (const name_list& s : input.schemas) {
    append(s);
    out += '\n';
  }
  append(schema);
  out += "\n\n";
  for (const dependency& d : input.dependencies) {
    append(d.left);
    out += "->";
    append(d.right);
    out += '\n';
  }
  return out;
}

run_explanation explain_run(const run_log& log, std::size_t budget) {
  run_explanation out;
  work_budget work(budget);
  out.lossless = log.outcome().lossless;
  out.first_all_a = first_all_a(log);
  if (out.lossless) {
    out.derived = derive_lossless(log, work);
    return out;
  }
  out.repaired = find_repair(log, work);
  if (!out.repaired) return out;
  out.repair_unique =
      repair_is_unique(log, *out.repaired, work, out.repair_without);
  out.repaired_input = input_with_schema(log.input(), *out.repaired);
  // Read back from the text, as a student who saves it would run it: a
  // name that reads otherwise in a file shows here, not as a false proof.
  std::istringstream text(out.repaired_input);
  input_source source(text);
  std::ostringstream ignored;
  run_observer nobody;
  out.repaired_input_lossless =
      run_felbonto(source, ignored, {}, nobody).outcome.lossless;
  return out;
}
