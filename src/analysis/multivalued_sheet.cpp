/*
 * Builds the multivalued page's result in two stages over one work budget: the chase decides
 * losslessness and keeps its steps up to the first all-a row, then 4NF of the universe, 4NF of
 * each schema and a 4NF decomposition spend what remains. add_fourth_normal_forms rebuilds that
 * remainder from chase_spent, so it needs the same budget the chase was given.
 */
#include "analysis/multivalued_sheet.h"

#include <utility>

multivalued_sheet analyse_multivalued(const decomposition& input,
                                      std::size_t budget) {
  multivalued_sheet out = chase_multivalued(input, budget);
  add_fourth_normal_forms(out, budget);
  return out;
}

multivalued_sheet chase_multivalued(const decomposition& input,
                                    std::size_t budget) {
  multivalued_sheet out;
  out.input = resolve(input);
  out.given = given_mixed(out.input);
  work_budget total(budget);
  mixed_lossless lossless =
      decide_lossless(out.input.schemas, out.given, out.input.width(), total);
  out.chase = std::move(lossless.chase);
  if (out.chase) {
    stop_at_first_all_a(*out.chase);
    out.derivation = all_a_derivation(*out.chase, out.given);
  }
  out.proven_lossless = lossless.proven_lossless;
  out.limit = lossless.limit;
  out.chase_spent = total.spent();
  return out;
}

void add_fourth_normal_forms(multivalued_sheet& m, std::size_t budget) {
  const std::size_t width = m.input.width();
  work_budget total(budget);
  // Charging what the chase spent leaves total where the chase's budget ended, so 4NF never gets
  // more than the chase left.
  total.spend(m.chase_spent);
  // The forms are exponential in a schema's size: each has an equal part of
  // a quarter, and what one leaves goes to the rest.
  std::vector<attribute_set> relations{m.input.all_attributes()};
  relations.insert(relations.end(), m.input.schemas.begin(),
                   m.input.schemas.end());
  m.forms.clear();
  {
    work_budget forms = total.share(total.left() / 2);
    for (std::size_t i = 0; i < relations.size(); ++i) {
      // Dividing by the relations still to check splits the forms' half evenly: of three, the
      // first gets a third of what is left, the second half of what is then left, and the last the
      // rest.
      work_budget share = forms.share(forms.left() / (relations.size() - i));
      m.forms.push_back(
          check_fourth_normal_form(m.given, width, relations[i], share));
    }
  }
  {
    work_budget share = total.share(total.left() / 2);
    m.decomposition = decompose_fourth_normal_form(m.given, width, share);
  }
}
