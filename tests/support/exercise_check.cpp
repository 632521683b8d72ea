/*
 * Checks a generated exercise using only its text, and returns the first failure as text or an
 * empty string when every check passes. check_made_exercise first reads the text back and compares
 * it with the stored input, then rejects inputs that are not textbook exercises. It runs the
 * console in memory while recording a run_log, and compares the console's verdict with the
 * reference chase when every dependency is functional. It takes the chase passes from that log, or
 * from the mixed chase when the text has "->>" arrows. check_level then checks the level's counts,
 * letters and pass rule, and the sheet decides whether the target holds.
 */
#include "exercise_check.h"

#include <algorithm>
#include <set>
#include <vector>

#include "analysis/explanation.h"
#include "analysis/multivalued.h"
#include "analysis/multivalued_sheet.h"
#include "analysis/sheet.h"
#include "dependency_check.h"
#include "in_memory_run.h"
#include "reader.h"
#include "reference_lossless.h"
#include "run_log.h"

namespace {

using letters = std::set<std::string>;

letters as_set(const name_list& names) {
  return letters(names.begin(), names.end());
}

// Schemas are compared as whole vectors, and dependencies pairwise in order on left, right and
// kind, so the same dependencies in another order count as different.
bool same_decomposition(const decomposition& a, const decomposition& b) {
  if (a.schemas != b.schemas) return false;
  if (a.dependencies.size() != b.dependencies.size()) return false;
  for (std::size_t i = 0; i < a.dependencies.size(); ++i) {
    const dependency& x = a.dependencies[i];
    const dependency& y = b.dependencies[i];
    if (x.left != y.left || x.right != y.right || x.kind != y.kind) {
      return false;
    }
  }
  return true;
}

// The closure of `start` under functional dependencies, the plain way.
letters closure(letters start, const std::vector<dependency>& fds) {
  // Full passes repeat until one adds no name, and each dependency whose left side is within the
  // set adds its right side. Example: start {A} with B->C listed before A->B gives {A,B} in the
  // first pass, {A,B,C} in the second, and a third pass that adds nothing and ends.
  for (bool grew = true; grew;) {
    grew = false;
    for (const dependency& d : fds) {
      const letters left = as_set(d.left);
      if (!std::includes(start.begin(), start.end(), left.begin(),
                         left.end())) {
        continue;
      }
      for (const std::string& a : d.right) grew |= start.insert(a).second;
    }
  }
  return start;
}

// Drops dependency i from a copy and asks whether the rest imply it. With functional dependencies
// only, the check is whether the closure of its left side covers its right side; otherwise the
// library's chase under both kinds decides.
bool implied_by_others(const decomposition& input, std::size_t i,
                       const resolved_decomposition& r) {
  const dependency& d = input.dependencies[i];
  decomposition others = input;
  others.dependencies.erase(others.dependencies.begin() +
                            static_cast<std::ptrdiff_t>(i));
  const bool mixed =
      std::any_of(input.dependencies.begin(), input.dependencies.end(),
                  [](const dependency& x) {
                    return x.kind == dependency_kind::multivalued;
                  });
  if (!mixed) {
    const letters reached = closure(as_set(d.left), others.dependencies);
    const letters right = as_set(d.right);
    return std::includes(reached.begin(), reached.end(), right.begin(),
                         right.end());
  }
  work_budget budget(kUnlimitedWork);
  const auto implied = implies_by_chase(
      given_mixed(resolve(others)), r.width(), columns_of(d.left, r.attributes),
      columns_of(d.right, r.attributes), d.kind == dependency_kind::multivalued,
      budget);
  // A chase with no answer counts as implied, so doubt rejects the exercise instead of passing it.
  return !implied || *implied;
}

std::string check_textbook(const decomposition& input) {
  const resolved_decomposition r = resolve(input);
  for (std::size_t i = 0; i < input.schemas.size(); ++i) {
    for (std::size_t j = 0; j < input.schemas.size(); ++j) {
      const letters a = as_set(input.schemas[i]);
      const letters b = as_set(input.schemas[j]);
      // Two equal schemas also fail, since each includes the other.
      if (i != j && std::includes(b.begin(), b.end(), a.begin(), a.end())) {
        return "a schema within another";
      }
    }
  }
  letters all;
  for (const name_list& s : input.schemas) all.insert(s.begin(), s.end());
  for (std::size_t i = 0; i < input.dependencies.size(); ++i) {
    const dependency& d = input.dependencies[i];
    letters sides = as_set(d.left);
    for (const std::string& a : d.right) {
      // The right side's names go into the left side's set, so a name on both sides, or repeated
      // on the right, makes the dependency trivial.
      if (!sides.insert(a).second) return "a trivial dependency";
    }
    if (!std::includes(all.begin(), all.end(), sides.begin(), sides.end())) {
      return "a name in no schema";
    }
    // A multivalued dependency whose two sides together cover every name in the schemas is
    // trivial.
    if (d.kind == dependency_kind::multivalued && sides == all) {
      return "a trivial multivalued dependency";
    }
    if (implied_by_others(input, i, r)) {
      // Dependencies are numbered from 1 in the message.
      return "dependency " + std::to_string(i + 1) + " follows from the others";
    }
  }
  return {};
}

// The pass of the console's chase in which the first all-a row appears (0
// at the start), and the last pass that changed a cell.
struct passes {
  std::optional<std::size_t> all_a;
  std::size_t last_change = 0;
};

passes console_passes(const run_log& log) {
  passes out;
  for (const run_record& r : log.records()) {
    if (r.kind == run_record::kPassEnd && r.pass_changed) {
      out.last_change = static_cast<std::size_t>(r.pass);
    }
  }
  // Position 0 means the all-a row is there before any record, which is pass 0; otherwise the pass
  // is that of the record just before the position.
  if (const auto p = first_all_a(log)) {
    out.all_a = p->position == 0 ? 0 : log.records()[p->position - 1].pass;
  }
  return out;
}

passes mixed_passes(const mixed_chase& chase) {
  passes out;
  // The last step's pass, or 0 when there are no steps; first_all_a is read only for a lossless
  // chase, with the same convention as the console log.
  for (const mixed_step& s : chase.steps) out.last_change = s.pass;
  if (chase.lossless) {
    out.all_a =
        chase.first_all_a == 0 ? 0 : chase.steps[chase.first_all_a - 1].pass;
  }
  return out;
}

std::string check_level(const decomposition& input, int level,
                        const passes& p) {
  const level_shape& shape = shape_of_level(level);
  letters all;
  for (const name_list& s : input.schemas) all.insert(s.begin(), s.end());
  std::size_t n = 0;
  // The sorted names must be exactly A, B, C, ... with no gap: {A,B,D} fails at D, where C is
  // expected.
  for (const std::string& a : all) {
    if (a != std::string(1, static_cast<char>('A' + n))) {
      return "names are not A, B, C, ...";
    }
    ++n;
  }
  if (n < shape.min_names || n > shape.max_names) return "names out of range";
  const std::size_t k = input.schemas.size();
  if (k < shape.min_schemas || k > shape.max_schemas) {
    return "schemas out of range";
  }
  const std::size_t m = input.dependencies.size();
  if (m < shape.min_dependencies || m > shape.max_dependencies) {
    return "dependencies out of range";
  }
  if (level == 1) {
    // At level 1 a lossless chase must build its all-a row by pass 2, and a lossy one must change
    // no cell after pass 1. An all-a row in pass 3 fails; no all-a row with the last change in
    // pass 1 passes.
    const bool decided = p.all_a ? *p.all_a <= 2 : p.last_change <= 1;
    if (!decided) return "not decided by the end of the second pass";
  }
  return {};
}

// The reference chase takes only functional dependencies, as left and right lists.
std::vector<reference_dependency> functional_of(const decomposition& input) {
  std::vector<reference_dependency> out;
  for (const dependency& d : input.dependencies) {
    if (d.kind == dependency_kind::functional) out.push_back({d.left, d.right});
  }
  return out;
}

}  // namespace

std::string check_made_exercise(const exercise& made, int level,
                                exercise_target target) {
  // Multivalued arrows are turned into multivalued dependencies before the comparison with the
  // stored input.
  const decomposition input =
      read_multivalued_arrows(read_decomposition(made.text));
  if (!same_decomposition(input, made.input)) {
    return "the text does not read back as the exercise";
  }
  if (std::string failed = check_textbook(input); !failed.empty()) {
    return failed;
  }
  // Arrows are detected on the plain parse; only the multivalued target may have them, and it must
  // have them.
  const bool mixed = has_multivalued_arrows(read_decomposition(made.text));
  if (mixed != (target == exercise_target::multivalued_not_fourth)) {
    return "\"->>\" where the target wants none, or none where it does";
  }
  run_log log;
  const in_memory_run run = run_in_memory(made.text, {}, log);
  const bool console_lossless = run.result.outcome.lossless;
  // The reference chase knows no multivalued dependencies, so the verdicts are compared only
  // without them.
  if (!mixed && console_lossless !=
                    reference_lossless(input.schemas, functional_of(input))) {
    return "the console's verdict differs from the reference chase";
  }
  passes p = console_passes(log);
  std::optional<multivalued_sheet> mv;
  // With arrows the passes come from the mixed chase instead of the console log, and an unknown
  // chase fails the check.
  if (mixed) {
    mv = analyse_multivalued(input);
    if (!mv->chase) return "the chase under both kinds is unknown";
    p = mixed_passes(*mv->chase);
  }
  if (std::string failed = check_level(input, level, p); !failed.empty()) {
    return failed;
  }
  const sheet s = analyse_sheet(input);
  const auto some_component = [&s](auto holds) {
    return std::any_of(s.components.begin(), s.components.end(), holds);
  };
  bool met = true;
  switch (target) {
    case exercise_target::lossless:
      met = console_lossless;
      break;
    case exercise_target::lossy:
      met = !console_lossless;
      break;
    case exercise_target::lossless_two_passes:
      // The all-a row must appear in exactly pass 2; a lossy run has no all_a and fails.
      met = p.all_a && *p.all_a == 2;
      break;
    case exercise_target::lossy_unique_repair: {
      const run_explanation e = explain_run(log);
      // The repair's uniqueness is optional and must be known and true, and the repaired input
      // must be lossless.
      met = !console_lossless && e.repaired && e.repair_unique &&
            *e.repair_unique && e.repaired_input_lossless;
      break;
    }
    case exercise_target::lost_dependency:
      // Preservation must be known and false on a lossless exercise.
      met = console_lossless && s.preservation.preserving &&
            !*s.preservation.preserving;
      break;
    case exercise_target::third_not_bcnf:
      met = some_component([](const relation_analysis& a) {
        return a.third && a.third->holds && a.bcnf && !a.bcnf->holds;
      });
      break;
    case exercise_target::not_second:
      met = some_component([](const relation_analysis& a) {
        return a.second && !a.second->holds;
      });
      break;
    case exercise_target::two_keys:
      met = s.whole.keys && s.whole.keys->size() >= 2;
      break;
    case exercise_target::multivalued_not_fourth: {
      met = false;
      // The sheet's schemas are judged under the implied set.
      for (std::size_t i = 0; i < s.components.size(); ++i) {
        // mv is set here, because this target is reached only when arrows were found earlier. A
        // schema meets the target when its 4NF check is known and fails while its BCNF holds.
        const auto& fourth = mv->forms[i + 1];
        const relation_analysis& a = s.components[i];
        if (fourth && !fourth->holds && a.bcnf && a.bcnf->holds) met = true;
      }
      break;
    }
    case exercise_target::any:
      break;
  }
  if (!met) return "the target does not hold";
  return {};
}
