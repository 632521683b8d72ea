/*
 * Judges a student's cover or decomposition by its properties and reports only the first defect
 * found, with a witness, or nullopt when the work budget runs out. A cover is checked in a fixed
 * order: every left side present, then equivalence with the given set in both directions (right
 * sides split to single names), then minimality, taken from the steps minimal_cover_with_steps
 * would still take. A decomposition is checked for covering the universe, then each schema's form
 * in schema order, then a lossless join, and for 3NF preservation. Functional checks run under
 * implied_functional's set; with a multivalued dependency, losslessness comes from decide_lossless
 * under both kinds.
 */
#include "analysis/judge.h"

#include <utility>

#include "analysis/cover.h"
#include "analysis/fourth_normal_form.h"
#include "analysis/implied_dependencies.h"
#include "analysis/normal_forms.h"
#include "analysis/preservation.h"
#include "fast_verdict.h"

namespace {

// The first member of `from` that `to` does not imply, split to one name.
std::optional<fd> first_not_implied(const dependency_set& from,
                                    const dependency_set& to,
                                    work_budget& budget) {
  // Members are scanned in from.all() order, so the witness is the earliest failing one. For
  // example, given A -> BC against an answer holding only A -> B, A -> B is implied and A -> C is
  // returned.
  for (const fd& f : from.all()) {
    for (const std::size_t a : f.right.members()) {
      const attribute_set right = attribute_set::only(a, from.width());
      if (!to.implies(f.left, right, budget)) {
        // The witness keeps the position of the member it was split from, so the page can point at
        // that line.
        return fd{f.left, right, f.position};
      }
    }
  }
  return std::nullopt;
}

// Fills only the defect and its dependency. Callers set in_answer, has_name, name, schema or
// multivalued afterwards where those apply.
judgement wrong(answer_defect defect, fd dependency) {
  judgement out;
  out.defect = defect;
  out.dependency = std::move(dependency);
  return out;
}

// The first step a student would still have to take, if any besides
// splitting right sides: the answer is then no minimal cover.
std::optional<judgement> minimality(const dependency_set& answer,
                                    work_budget& budget) {
  // Splitting drops a member with nothing on the right, so the steps
  // would never name it: it is trivial all the same.
  for (const fd& f : answer.all()) {
    // Checked before the steps are asked for, because splitting would silently drop such a member.
    if (f.right.empty()) return wrong(answer_defect::not_minimal, f);
  }
  const std::optional<stepped_cover> steps =
      minimal_cover_with_steps(answer, budget);
  if (!steps) return std::nullopt;
  for (const cover_step& step : steps->steps) {
    // Splitting right sides is allowed in a minimal cover, so only the first step of another kind
    // counts as a defect.
    if (step.what == cover_step::kind::split) continue;
    judgement out = wrong(answer_defect::not_minimal, step.before);
    // Only an extraneous-name step names a column. A redundant or trivial step leaves has_name
    // false and sets name from the step all the same.
    out.has_name = step.what == cover_step::kind::extraneous;
    out.name = step.name;
    return out;
  }
  // A default judgement carries answer_defect::none: the answer passed every check.
  return judgement{};
}

// Names for the chase, which reads a decomposition as the input states it.
decomposition as_names(const resolved_decomposition& input,
                       const std::vector<attribute_set>& schemas,
                       const dependency_set& given) {
  decomposition out;
  for (const attribute_set& s : schemas) {
    out.schemas.push_back(names_of(s, input.attributes));
  }
  for (const fd& f : given.all()) {
    out.dependencies.push_back({names_of(f.left, input.attributes),
                                names_of(f.right, input.attributes)});
  }
  return out;
}

// Lossless under every given dependency: a split may be lossless only by a
// multivalued one. Unknown when the chase under both kinds is too large.
std::optional<bool> lossless(const resolved_decomposition& input,
                             const std::vector<attribute_set>& schemas,
                             work_budget& budget) {
  // Without multivalued dependencies the given functional ones decide the join, read as names by
  // fast_verdict.
  if (!has_multivalued(input)) {
    return fast_verdict(as_names(input, schemas, given_fds(input))).lossless;
  }
  return decide_lossless(schemas, given_mixed(input), input.width(), budget)
      .verdict();
}

}  // namespace

std::optional<judgement> judge_cover(const resolved_decomposition& input,
                                     const dependency_set& answer,
                                     work_budget& budget) {
  const std::optional<dependency_set> implied =
      implied_functional(input, budget);
  if (!implied) return std::nullopt;
  return judge_cover(*implied, answer, budget);
}

std::optional<judgement> judge_cover(const dependency_set& given,
                                     const dependency_set& answer,
                                     work_budget& budget) {
  // Checked before equivalence, so an answer with a line missing its left side is never judged on
  // what it implies.
  for (const fd& f : answer.all()) {
    if (f.left.empty()) return wrong(answer_defect::unreadable, f);
  }
  // Direction matters for in_answer: here the given member is not implied by the answer, so
  // in_answer stays false.
  if (auto missing = first_not_implied(given, answer, budget)) {
    return wrong(answer_defect::not_equivalent, std::move(*missing));
  }
  if (auto extra = first_not_implied(answer, given, budget)) {
    judgement out = wrong(answer_defect::not_equivalent, std::move(*extra));
    out.in_answer = true;
    return out;
  }
  // If the budget ran out during the implication tests, passing them is not taken as a result. The
  // whole judgement is unknown instead.
  if (budget.exhausted()) return std::nullopt;
  return minimality(answer, budget);
}

namespace {

// A judgement naming the first universe column the schemas miss, if any.
std::optional<judgement> not_covering(
    const resolved_decomposition& input,
    const std::vector<attribute_set>& schemas) {
  attribute_set covered(input.width());
  for (const attribute_set& s : schemas) covered |= s;
  const attribute_set missing = input.all_attributes() - covered;
  if (missing.empty()) return std::nullopt;
  judgement out;
  out.defect = answer_defect::not_covering;
  out.has_name = true;
  // The lowest missing column index is reported, since members() of a set comes first by column.
  out.name = missing.members().front();
  return out;
}

}  // namespace

std::optional<judgement> judge_decomposition(
    design_target target, const resolved_decomposition& input,
    const std::vector<attribute_set>& schemas, work_budget& budget) {
  const std::size_t width = input.width();
  // Covering is decided before implied_functional runs, so this defect is reported even when the
  // implied set would be unknown.
  if (auto missing = not_covering(input, schemas)) return missing;
  const std::optional<dependency_set> implied =
      implied_functional(input, budget);
  if (!implied) return std::nullopt;
  const dependency_set& given = *implied;
  // One closure basis serves every schema's analysis and the preservation test below.
  const dependency_set basis = closure_basis(given, budget);
  for (std::size_t i = 0; i < schemas.size(); ++i) {
    const relation_analysis r = analyse_schema(basis, schemas[i], budget);
    // The schema reports both forms, and the target picks which one is read. A missing form means
    // the analysis ran past the budget.
    const std::optional<normal_form>& form =
        target == design_target::bcnf ? r.bcnf : r.third;
    if (!form) return std::nullopt;
    if (form->holds) continue;
    // The witness is rebuilt as left -> one name at position 0, since the form names a single
    // right-hand column.
    judgement out =
        wrong(target == design_target::bcnf ? answer_defect::not_bcnf
                                            : answer_defect::not_3nf,
              {form->witness_left,
               attribute_set::only(form->witness_right, width), 0});
    out.schema = i;
    return out;
  }
  // The join is tested only after every schema is in form, so a lossy verdict is reported only for
  // answers that pass the form checks.
  const std::optional<bool> joins = lossless(input, schemas, budget);
  if (!joins) return std::nullopt;
  if (!*joins) {
    judgement out;
    out.defect = answer_defect::lossy;
    return out;
  }
  // BCNF decompositions are not required to preserve dependencies; only the 3NF target checks
  // them.
  if (target == design_target::third_normal_form) {
    const std::optional<std::vector<fd>> lost =
        lost_dependencies(given, basis, schemas, 1, budget);
    if (!lost) return std::nullopt;
    if (!lost->empty()) {
      return wrong(answer_defect::not_preserving, std::move(lost->front()));
    }
  }
  // As in judge_cover, a pass reached with the budget exhausted is reported as unknown.
  if (budget.exhausted()) return std::nullopt;
  return judgement{};
}

std::optional<judgement> judge_fourth_normal_form(
    const resolved_decomposition& input,
    const std::vector<attribute_set>& schemas, work_budget& budget) {
  if (auto missing = not_covering(input, schemas)) return missing;
  // The given dependencies of both kinds are used here, not implied_functional: 4NF is checked by
  // the dependency basis, which also handles the functional ones.
  const mixed_dependencies given = given_mixed(input);
  for (std::size_t i = 0; i < schemas.size(); ++i) {
    const std::optional<fourth_normal_form> form =
        check_fourth_normal_form(given, input.width(), schemas[i], budget);
    if (!form) return std::nullopt;
    if (form->holds) continue;
    // The witness's whole right side is kept, not split, since a multivalued witness names a set
    // of columns.
    judgement out = wrong(answer_defect::not_4nf, {form->left, form->right, 0});
    out.multivalued = form->multivalued;
    out.schema = i;
    return out;
  }
  const std::optional<bool> joins =
      decide_lossless(schemas, given, input.width(), budget).verdict();
  if (!joins) return std::nullopt;
  if (!*joins) {
    judgement out;
    out.defect = answer_defect::lossy;
    return out;
  }
  return judgement{};
}

const char* answer_defect_name(answer_defect d) {
  switch (d) {
    case answer_defect::none:
      return "none";
    case answer_defect::unreadable:
      return "unreadable";
    case answer_defect::not_equivalent:
      return "not-equivalent";
    case answer_defect::not_minimal:
      return "not-minimal";
    case answer_defect::not_covering:
      return "not-covering";
    case answer_defect::not_3nf:
      return "not-3nf";
    case answer_defect::not_bcnf:
      return "not-bcnf";
    case answer_defect::not_4nf:
      return "not-4nf";
    case answer_defect::lossy:
      return "lossy";
    case answer_defect::not_preserving:
      return "not-preserving";
  }
  return "";
}
