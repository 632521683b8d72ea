#include "analysis/multivalued_sheet.h"

#include <utility>

#include "analysis/cover.h"

namespace {

// Keys and the lower forms as the functional analyses find them, under the
// functional dependencies that follow from both kinds.
void analyse_consequences(multivalued_sheet& out, work_budget& budget) {
  const std::size_t width = out.input.width();
  const std::optional<dependency_set> implied =
      functional_consequences(out.given, width, budget);
  if (!implied) return;
  const dependency_set basis = closure_basis(*implied, budget);
  {
    work_budget share = budget.share(budget.left() / 2);
    out.whole = analyse_universe(*implied, basis, share);
  }
  const std::size_t count = out.input.schemas.size();
  for (std::size_t i = 0; i < count; ++i) {
    work_budget share = budget.share(budget.left() / (count - i));
    out.components.push_back(
        analyse_schema(basis, out.input.schemas[i], share));
  }
}

}  // namespace

multivalued_sheet analyse_multivalued(const decomposition& input,
                                      std::size_t budget) {
  multivalued_sheet out;
  out.input = resolve(input);
  out.given = given_mixed(out.input);
  const std::size_t width = out.input.width();
  work_budget total(budget);
  mixed_lossless lossless =
      decide_lossless(out.input.schemas, out.given, width, total);
  out.chase = std::move(lossless.chase);
  out.proven_lossless = lossless.proven_lossless;
  out.limit = lossless.limit;
  // The forms are exponential in a schema's size: each has an equal part of
  // a quarter, and what one leaves goes to the rest.
  std::vector<attribute_set> relations{out.input.all_attributes()};
  relations.insert(relations.end(), out.input.schemas.begin(),
                   out.input.schemas.end());
  {
    work_budget forms = total.share(total.left() / 2);
    for (std::size_t i = 0; i < relations.size(); ++i) {
      work_budget share = forms.share(forms.left() / (relations.size() - i));
      out.forms.push_back(
          check_fourth_normal_form(out.given, width, relations[i], share));
    }
  }
  {
    work_budget share = total.share(total.left() / 2);
    out.decomposition = decompose_fourth_normal_form(out.given, width, share);
  }
  analyse_consequences(out, total);
  return out;
}
