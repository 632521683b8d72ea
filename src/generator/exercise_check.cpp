/*
 * Judges whether a generated decomposition is acceptable. meets_level checks the name, schema and
 * dependency counts and, at level 1, how early the chase decides. meets_target runs the analysis
 * that the chosen property needs. is_textbook_exercise rejects schemas contained in others and
 * trivial or redundant dependencies. certify_exercise chains the three and stops at the first
 * failure. Each check makes its own work_budget of kCheckBudget, and an analysis that returns no
 * result makes that check fail. Functional-only inputs are judged through the chase recorded in a
 * run_log; inputs with "->>" go through the mixed chase and the dependency basis.
 */
#include "generator/exercise_check.h"

#include <algorithm>
#include <cstddef>
#include <string>
#include <vector>

#include "analysis/explanation.h"
#include "analysis/fourth_normal_form.h"
#include "analysis/implied_dependencies.h"
#include "analysis/keys.h"
#include "analysis/multivalued.h"
#include "analysis/normal_forms.h"
#include "analysis/preservation.h"
#include "felbonto.h"
#include "run_log.h"

namespace {

// Chooses which chase applies; in meets_target it also decides which target an input may meet.
bool has_multivalued(const decomposition& input) {
  for (const dependency& d : input.dependencies) {
    if (d.kind == dependency_kind::multivalued) return true;
  }
  return false;
}

// The pass (from 1) in which the chase of the console first shows an
// all-a row, 0 when the starting matrix has one; and the passes that
// changed a cell.
struct functional_passes {
  // Empty when no all-a row appears, that is, when the chase ends lossy.
  std::optional<std::size_t> all_a_pass;
  // Stays 0 when no pass changed a cell.
  std::size_t last_changing_pass = 0;
};

// Reads the pass-end records, and the last one that changed a cell gives last_changing_pass. The
// all-a pass is the pass of the record just before the first all-a point, so a point at position 0
// (the starting matrix) gives pass 0.
functional_passes chase_passes(const run_log& log) {
  functional_passes out;
  for (const run_record& r : log.records()) {
    if (r.kind == run_record::kPassEnd && r.pass_changed != 0) {
      out.last_changing_pass = static_cast<std::size_t>(r.pass);
    }
  }
  if (const auto point = first_all_a(log)) {
    out.all_a_pass =
        point->position == 0
            ? 0
            : static_cast<std::size_t>(log.records()[point->position - 1].pass);
  }
  return out;
}

// Gives the same result from the mixed chase: the last step's pass is taken as the last changing
// pass, and the step before first_all_a gives the pass of the all-a row.
functional_passes mixed_passes(const mixed_chase& chase) {
  functional_passes out;
  for (const mixed_step& s : chase.steps) out.last_changing_pass = s.pass;
  if (chase.lossless) {
    out.all_a_pass =
        chase.first_all_a == 0 ? 0 : chase.steps[chase.first_all_a - 1].pass;
  }
  return out;
}

// Runs the functional chase into a fresh log and returns that log, whose outcome and records the
// target checks read.
run_log chased(const decomposition& input) {
  run_log log;
  // The repair's trials start from the input the log holds.
  log.input_read(input);
  run_decomposition(input, {}, log);
  return log;
}

// The level 1 rule. With an all-a row, the row must come by pass 2. Without one, no pass after the
// first may change a cell. Example: changes in passes 1 and 2 with no all-a row give
// last_changing_pass 2, so the result is false. Under "->>" a chase that returns nothing or is cut
// counts as undecided and fails.
bool decided_in_two_passes(const decomposition& input) {
  functional_passes passes;
  if (has_multivalued(input)) {
    const resolved_decomposition r = resolve(input);
    work_budget budget(kCheckBudget);
    const auto chase = chase_decomposition(r.schemas, given_mixed(r), r.width(),
                                           budget, max_chase_rows(r.width()));
    if (!chase || chase->cut) return false;
    passes = mixed_passes(*chase);
  } else {
    passes = chase_passes(chased(input));
  }
  if (passes.all_a_pass) return *passes.all_a_pass <= 2;
  return passes.last_changing_pass <= 1;
}

// True as soon as one schema's analysis under the implied dependencies satisfies `holds`; false
// when there are no schemas.
bool some_schema(const resolved_decomposition& r,
                 bool (*holds)(const relation_analysis&),
                 const dependency_set& implied, work_budget& budget) {
  for (const attribute_set& s : r.schemas) {
    const relation_analysis a = analyse_schema(implied, s, budget);
    if (holds(a)) return true;
  }
  return false;
}

// Both analyses must have run, because an empty optional means the form is unknown, and an unknown
// form never counts.
bool third_but_not_bcnf(const relation_analysis& a) {
  return a.third && a.bcnf && a.third->holds && !a.bcnf->holds;
}

// An unknown 2NF result does not count as breaking 2NF.
bool breaks_second(const relation_analysis& a) {
  return a.second && !a.second->holds;
}

// Calls `visit` with every nonempty proper subset of `s` until it returns
// false; returns whether it never did.
template <typename Visit>
bool each_proper_subset(const attribute_set& s, Visit visit) {
  // Bit i of `bits` picks members[i]. The loop runs bits from 1 to count - 2, which skips the
  // empty set (0) and the whole set (all ones). Example: three members give count 8 and the
  // subsets for bits 1 to 6.
  const std::vector<std::size_t> members = s.members();
  const std::size_t count = std::size_t{1} << members.size();
  for (std::size_t bits = 1; bits + 1 < count; ++bits) {
    attribute_set x(s.width());
    for (std::size_t i = 0; i < members.size(); ++i) {
      if ((bits >> i) & 1u) x.insert(members[i]);
    }
    if (!visit(x)) return false;
  }
  return true;
}

// Keeps the schemas that fail 4NF, then drops those that fail the cheap per-schema BCNF test. Only
// after that does it compute the implied functional dependencies and confirm BCNF with the full
// analysis. Any empty result along the way ends in false.
bool multivalued_not_fourth(const decomposition& input) {
  if (!has_multivalued(input)) return false;
  const resolved_decomposition r = resolve(input);
  work_budget budget(kCheckBudget);
  const mixed_dependencies given = given_mixed(r);
  // 4NF first: the implied functional dependencies cost a basis per
  // subset of the universe, and most schemas are in 4NF.
  std::vector<attribute_set> not_fourth;
  for (const attribute_set& s : r.schemas) {
    const auto fourth = check_fourth_normal_form(given, r.width(), s, budget);
    if (fourth && !fourth->holds) not_fourth.push_back(s);
  }
  // BCNF of each by the closures under both kinds of its own subsets, a
  // basis each: what holds on a schema S is X -> X+ & S for X within S.
  // A schema that fails here fails under the implied set too, which costs
  // a basis per subset of the whole universe.
  const auto in_bcnf = [&](const attribute_set& s) {
    // The dependency x -> reached & s holds on s. It is trivial when reached & s is x itself, and
    // x is a superkey of s when s lies within reached. Any other x breaks BCNF and stops the walk.
    // Example: s = ABC and x = A reaching AB give AB & ABC = AB, which is not A, and ABC is not
    // within AB, so s is not in BCNF.
    return each_proper_subset(s, [&](const attribute_set& x) {
      const attribute_set reached = mixed_closure(
          given, x, dependency_basis(given, r.width(), x, budget));
      return (reached & s) == x || s.is_subset_of(reached);
    });
  };
  // Removes the schemas that fail this BCNF test and keeps the order of the rest.
  not_fourth.erase(
      std::remove_if(not_fourth.begin(), not_fourth.end(),
                     [&](const attribute_set& s) { return !in_bcnf(s); }),
      not_fourth.end());
  if (not_fourth.empty()) return false;
  const auto implied = implied_functional(r, budget);
  if (!implied) return false;
  for (const attribute_set& s : not_fourth) {
    const relation_analysis a = analyse_schema(*implied, s, budget);
    if (a.bcnf && a.bcnf->holds) return true;
  }
  return false;
}

// A lossy log's repair must be found and reported unique; an unknown uniqueness counts as not
// unique.
bool unique_repair(const run_log& log) {
  work_budget budget(kCheckBudget);
  const auto repair = find_repair(log, budget);
  if (!repair) return false;
  std::string without;
  const auto unique = repair_is_unique(log, *repair, budget, without);
  return unique && *unique;
}

// True only when the preservation check decided and found some dependency not preserved; an
// undecided check counts as false.
bool loses_a_dependency(const decomposition& input) {
  const resolved_decomposition r = resolve(input);
  work_budget budget(kCheckBudget);
  const auto implied = implied_functional(r, budget);
  if (!implied) return false;
  const preservation_result p = check_preservation(r, *implied, budget);
  return p.preserving && !*p.preserving;
}

// Needs at least two keys of the whole universe under the implied functional dependencies;
// undecided keys count as false.
bool has_two_keys(const decomposition& input) {
  const resolved_decomposition r = resolve(input);
  work_budget budget(kCheckBudget);
  const auto implied = implied_functional(r, budget);
  if (!implied) return false;
  const auto keys = universe_keys(*implied, budget);
  return keys && keys->size() >= 2;
}

bool some_schema_is(const decomposition& input,
                    bool (*holds)(const relation_analysis&)) {
  const resolved_decomposition r = resolve(input);
  work_budget budget(kCheckBudget);
  const auto implied = implied_functional(r, budget);
  return implied && some_schema(r, holds, *implied, budget);
}

}  // namespace

// The counts come from the universe of the schemas, so a name that appears only in a dependency is
// not counted. A column of 0 means the name is absent. With 5 names the names must therefore be
// exactly A to E. The pass rule runs last and only at level 1, because it needs a chase.
bool meets_level(const decomposition& input, int level) {
  const level_shape& l = shape_of_level(level);
  const universe u = collect_universe(input.schemas);
  const std::size_t n = u.names.size();
  if (n < l.min_names || n > l.max_names) return false;
  const std::size_t k = input.schemas.size();
  if (k < l.min_schemas || k > l.max_schemas) return false;
  const std::size_t m = input.dependencies.size();
  if (m < l.min_dependencies || m > l.max_dependencies) return false;
  for (std::size_t i = 0; i < n; ++i) {
    if (u.columns.column(std::string(1, static_cast<char>('A' + i))) == 0) {
      return false;
    }
  }
  return level != 1 || decided_in_two_passes(input);
}

// A column of 0 in a resolved dependency marks a name that no schema has. A multivalued dependency
// whose two sides cover every name is trivial. The count check rejects an input whose given_mixed
// split holds a different number of dependencies than the input, because otherwise the redundancy
// loops below would not see each of them.
bool is_textbook_exercise(const decomposition& input) {
  const resolved_decomposition r = resolve(input);
  const std::size_t width = r.width();
  // Pairs are tried both ways, so two equal schemas are also rejected.
  for (std::size_t i = 0; i < r.schemas.size(); ++i) {
    for (std::size_t j = 0; j < r.schemas.size(); ++j) {
      if (i != j && r.schemas[i].is_subset_of(r.schemas[j])) return false;
    }
  }
  mixed_dependencies all;
  for (const resolved_dependency& d : r.dependencies) {
    for (const std::size_t c : d.left) {
      if (c == 0) return false;
    }
    for (const std::size_t c : d.right) {
      if (c == 0) return false;
    }
    const attribute_set left = set_of(d.left, width);
    const attribute_set right = set_of(d.right, width);
    if (right.empty() || left.intersects(right)) return false;
    if (d.multivalued && (left | right) == attribute_set::full(width)) {
      return false;
    }
  }
  const mixed_dependencies given = given_mixed(r);
  if (given.fds.size() + given.mvds.size() != r.dependencies.size()) {
    return false;
  }
  work_budget budget(kCheckBudget);
  // Each dependency against the others: the given ones in input order,
  // functional and multivalued apart, the one tested left out.
  for (std::size_t i = 0; i < given.fds.size(); ++i) {
    mixed_dependencies others = given;
    others.fds.erase(others.fds.begin() + static_cast<std::ptrdiff_t>(i));
    const auto implied = implies_by_basis(others, width, given.fds[i].left,
                                          given.fds[i].right, false, budget);
    if (!implied || *implied) return false;
  }
  for (std::size_t i = 0; i < given.mvds.size(); ++i) {
    mixed_dependencies others = given;
    others.mvds.erase(others.mvds.begin() + static_cast<std::ptrdiff_t>(i));
    const auto implied = implies_by_basis(others, width, given.mvds[i].left,
                                          given.mvds[i].right, true, budget);
    if (!implied || *implied) return false;
  }
  return true;
}

// Only the multivalued_not_fourth target takes "->>" dependencies, and it requires them. Every
// other target, "any" included, therefore rejects an input that has one. lossless_two_passes needs
// the all-a row at exactly pass 2, so a row at pass 0 or 1 fails.
bool meets_target(const decomposition& input, exercise_target target) {
  const bool multivalued = has_multivalued(input);
  if (multivalued != (target == exercise_target::multivalued_not_fourth)) {
    return false;
  }
  switch (target) {
    case exercise_target::lossless:
      return chased(input).outcome().lossless;
    case exercise_target::lossy:
      return !chased(input).outcome().lossless;
    case exercise_target::lossless_two_passes: {
      const auto pass = chase_passes(chased(input)).all_a_pass;
      return pass && *pass == 2;
    }
    case exercise_target::lossy_unique_repair: {
      const run_log log = chased(input);
      return !log.outcome().lossless && unique_repair(log);
    }
    case exercise_target::lost_dependency:
      return chased(input).outcome().lossless && loses_a_dependency(input);
    case exercise_target::third_not_bcnf:
      return some_schema_is(input, third_but_not_bcnf);
    case exercise_target::not_second:
      return some_schema_is(input, breaks_second);
    case exercise_target::two_keys:
      return has_two_keys(input);
    case exercise_target::multivalued_not_fourth:
      return multivalued_not_fourth(input);
    case exercise_target::any:
      return true;
  }
  // Reached only for a value outside the enumerators.
  return false;
}

bool certify_exercise(const decomposition& input, int level,
                      exercise_target target) {
  // Cheapest and most often failing first.
  return meets_level(input, level) && meets_target(input, target) &&
         is_textbook_exercise(input);
}
