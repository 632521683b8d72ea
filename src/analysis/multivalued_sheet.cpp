#include "analysis/multivalued_sheet.h"

#include <utility>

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
  if (out.chase) {
    stop_at_first_all_a(*out.chase);
    out.derivation = all_a_derivation(*out.chase, out.given);
  }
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
  return out;
}
