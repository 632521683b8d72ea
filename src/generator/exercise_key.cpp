/*
 * Works out the teacher's key for one decomposition. It first decides the join verdict under both
 * kinds of dependency. From the functional dependencies implied by the input it then finds the
 * keys of the whole relation, each schema's keys and highest form, and the lost dependencies. It
 * adds a minimal cover with its 3NF synthesis, a BCNF decomposition and, under "->>", a 4NF one.
 * All the analyses share one budget of kKeyBudget. When the implied dependencies cannot be
 * computed, the key keeps only the multivalued flag and the verdict, with every other field at its
 * default.
 */
#include "generator/exercise_key.h"

#include <algorithm>
#include <optional>

#include "analysis/bcnf_decomposition.h"
#include "analysis/cover.h"
#include "analysis/fourth_normal_form.h"
#include "analysis/implied_dependencies.h"
#include "analysis/keys.h"
#include "analysis/multivalued.h"
#include "analysis/normal_forms.h"
#include "analysis/preservation.h"
#include "analysis/synthesis.h"
#include "resolved_decomposition.h"

namespace {

// Far beyond what an exercise of level 3 needs.
constexpr std::size_t kKeyBudget = 1'000'000'000;

// Sorts the names as strings, so the text does not depend on column order: a set of B and A gives
// "A,B".
std::string set_text(const attribute_set& s, const universe& u) {
  name_list names = names_of(s, u);
  std::sort(names.begin(), names.end());
  std::string out;
  for (std::size_t i = 0; i < names.size(); ++i) {
    if (i != 0) out += ',';
    out += names[i];
  }
  return out;
}

std::string fd_text(const attribute_set& left, const attribute_set& right,
                    const universe& u) {
  return set_text(left, u) + "->" + set_text(right, u);
}

// Fewest names first, then alphabetically, whatever the column order.
std::string keys_text(const std::optional<std::vector<attribute_set>>& keys,
                      const universe& u) {
  // An unknown key list prints as "?". Example: keys B,C and A and B sort to "{A}, {B}, {B,C}",
  // because shorter texts come first.
  if (!keys) return "?";
  std::vector<std::string> texts;
  for (const attribute_set& k : *keys) texts.push_back(set_text(k, u));
  std::sort(texts.begin(), texts.end(),
            [](const std::string& a, const std::string& b) {
              return a.size() != b.size() ? a.size() < b.size() : a < b;
            });
  std::string out;
  for (std::size_t i = 0; i < texts.size(); ++i) {
    if (i != 0) out += ", ";
    out += "{" + texts[i] + "}";
  }
  return out;
}

std::vector<std::string> sets_text(const std::vector<attribute_set>& sets,
                                   const universe& u) {
  std::vector<std::string> out;
  for (const attribute_set& s : sets) out.push_back(set_text(s, u));
  return out;
}

// An unknown BCNF, 3NF or 2NF result gives "?". 4NF is reported only when it was checked and
// holds, and it outranks the BCNF answer.
std::string highest_form(const relation_analysis& a,
                         const std::optional<bool>& fourth) {
  if (!a.bcnf || !a.third || !a.second) return "?";
  if (fourth && *fourth) return "4NF";
  if (a.bcnf->holds) return "BCNF";
  if (a.third->holds) return "3NF";
  if (a.second->holds) return "2NF";
  return "1NF";
}

}  // namespace

std::vector<std::string> normal_form_choices(bool multivalued) {
  std::vector<std::string> out = {"1NF", "2NF", "3NF", "BCNF"};
  if (multivalued) out.push_back("4NF");
  return out;
}

exercise_key make_key(const decomposition& input) {
  exercise_key key;
  const resolved_decomposition r = resolve(input);
  const universe& u = r.attributes;
  const mixed_dependencies given = given_mixed(r);
  key.multivalued = !given.mvds.empty();
  work_budget budget(kKeyBudget);
  // An undecided verdict is shown as lossy.
  key.lossless = decide_lossless(r.schemas, given, r.width(), budget)
                     .verdict()
                     .value_or(false);
  const std::optional<dependency_set> implied = implied_functional(r, budget);
  if (!implied) return key;
  key.keys = keys_text(universe_keys(*implied, budget), u);
  for (const attribute_set& s : r.schemas) {
    const relation_analysis a = analyse_schema(*implied, s, budget);
    std::optional<bool> fourth;
    if (key.multivalued) {
      const auto f = check_fourth_normal_form(given, r.width(), s, budget);
      if (f) fourth = f->holds;
    }
    key.schemas.push_back(
        {set_text(s, u), keys_text(a.keys, u), highest_form(a, fourth)});
  }
  const preservation_result p = check_preservation(r, *implied, budget);
  key.preserving = p.preserving.value_or(false);
  // Each lost right-side name of a given dependency becomes its own line: A->B,C losing both B and
  // C gives A->B and A->C.
  for (const dependency_preservation& d : p.dependencies) {
    const resolved_dependency& given_one = r.dependencies[d.position];
    const attribute_set left = set_of(given_one.left, r.width());
    for (const std::size_t c : d.lost.members()) {
      key.lost.push_back(fd_text(left, attribute_set::only(c, r.width()), u));
    }
  }
  // The synthesis is built only when a cover is found; otherwise both lists stay empty.
  if (const auto cover = minimal_cover(*implied, budget)) {
    for (const fd& f : cover->all()) {
      key.minimal_cover.push_back(fd_text(f.left, f.right, u));
    }
    key.synthesis =
        sets_text(synthesize_third_normal_form(*cover, *implied).schemas, u);
  }
  const dependency_set functional = given_fds(r);
  // Under "->>" the BCNF split starts from the implied set, otherwise from the given functional
  // dependencies alone; the implied set is passed as the second argument in both cases.
  if (const auto bcnf = decompose_bcnf(key.multivalued ? *implied : functional,
                                       *implied, budget)) {
    key.bcnf = sets_text(bcnf->schemas, u);
  }
  if (key.multivalued) {
    if (const auto fourth =
            decompose_fourth_normal_form(given, r.width(), budget)) {
      key.fourth = sets_text(fourth->schemas, u);
    }
  }
  return key;
}
