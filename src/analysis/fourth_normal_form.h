#ifndef FELBONTO_ANALYSIS_FOURTH_NORMAL_FORM_H_
#define FELBONTO_ANALYSIS_FOURTH_NORMAL_FORM_H_

#include <cstddef>
#include <optional>
#include <vector>

#include "analysis/multivalued.h"
#include "analysis/work_budget.h"
#include "attribute_set.h"

// Implication and 4NF under functional and multivalued dependencies by the
// dependency basis, polynomial where the chase may grow exponentially: the
// chase stays the independent check of it.

// The dependency basis of X: the blocks of U - X such that X ->> Y follows
// exactly when Y - X is a union of blocks. A functional V -> W counts as
// V ->> A for each A of W, which gives every multivalued dependency that
// follows from both kinds. Spends about one unit per word compared.
std::vector<attribute_set> dependency_basis(const mixed_dependencies& given,
                                            std::size_t width,
                                            const attribute_set& left,
                                            work_budget& budget);

// X+ under both kinds: X, and each A that is a block of its own in the
// basis and stands on the right of a functional dependency whose left side
// lacks it (coalescence).
attribute_set mixed_closure(const mixed_dependencies& given,
                            const attribute_set& left,
                            const std::vector<attribute_set>& basis);

// Whether left -> right (or left ->> right) follows. Unknown past the
// budget.
std::optional<bool> implies_by_basis(const mixed_dependencies& given,
                                     std::size_t width,
                                     const attribute_set& left,
                                     const attribute_set& right,
                                     bool multivalued, work_budget& budget);

// The functional dependencies that follow from both kinds, as a set the
// functional analyses (keys, BCNF, 3NF, 2NF) can take closures under: the
// given ones, and for every left side X, fewest names first, X -> X+ when
// they do not reach X+ already (what coalescence adds). Exponential in
// the universe: unknown past kMaxConsequenceNames names or the budget.
inline constexpr std::size_t kMaxConsequenceNames = 12;

std::optional<dependency_set> functional_consequences(
    const mixed_dependencies& given, std::size_t width, work_budget& budget);

// Whether a schema is in 4NF under the dependencies that hold on it (those
// that follow from all of them, projected: X ->> Y & S). Where it is not,
// the witness: a nontrivial dependency left -> right or left ->> right that
// holds on the schema, left not a superkey of it. Left sides are tried
// fewest names first; a functional witness is preferred for a left side
// that has one.
struct fourth_normal_form {
  bool holds = true;
  bool multivalued = false;
  attribute_set left;
  attribute_set right;
};

// Unknown past the budget (the left sides are the schema's subsets).
std::optional<fourth_normal_form> check_fourth_normal_form(
    const mixed_dependencies& given, std::size_t width,
    const attribute_set& schema, work_budget& budget);

// A 4NF decomposition of the universe by repeated splitting: a schema S
// that breaks 4NF by X ->> Z (Z within S) becomes X Z and S - Z, which
// keeps the join lossless; by X -> Z the same.
struct fourth_nf_split {
  attribute_set schema;
  fourth_normal_form witness;
  attribute_set first;
  attribute_set second;
};

struct fourth_nf_decomposition {
  std::vector<fourth_nf_split> splits;
  std::vector<attribute_set> schemas;
};

std::optional<fourth_nf_decomposition> decompose_fourth_normal_form(
    const mixed_dependencies& given, std::size_t width, work_budget& budget);

#endif  // FELBONTO_ANALYSIS_FOURTH_NORMAL_FORM_H_
