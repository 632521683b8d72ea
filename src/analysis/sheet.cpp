#include "analysis/sheet.h"

#include <algorithm>
#include <utility>

#include "analysis/cover.h"
#include "analysis/implied_dependencies.h"

namespace {

binary_test run_binary_test(const dependency_set& basis,
                            const attribute_set& first,
                            const attribute_set& second) {
  binary_test out;
  out.common = first & second;
  // One closure: linear in the dependencies, so it always answers.
  work_budget unlimited(kUnlimitedWork);
  out.common_closure = basis.closure(out.common, unlimited);
  out.determines_first = (first - second).is_subset_of(out.common_closure);
  out.determines_second = (second - first).is_subset_of(out.common_closure);
  return out;
}

// How the sheet's budget is shared, in tenths of the whole. What a part
// leaves unused goes to the parts after it.
struct shares {
  // Reducing the dependencies to a closure basis pays for itself many
  // times over in every closure after it.
  static constexpr std::size_t kBasis = 1;
  // The functional dependencies both kinds imply: exponential in the
  // universe, and nothing else is known without them. Free without
  // multivalued dependencies.
  static constexpr std::size_t kImplied = 2;
  // Keys of the universe: exponential in the worst case.
  static constexpr std::size_t kUniverse = 2;
  // Polynomial: it gets more room.
  static constexpr std::size_t kPreservation = 4;
  // The minimal cover's steps are polynomial; the BCNF decomposition
  // projects, which is exponential in a schema's size.
  static constexpr std::size_t kCover = 1;
  static constexpr std::size_t kBcnf = 1;
  // Each schema's projection: exponential in its size. Many schemas share
  // the rest, so a long list still ends in time and each one that fits is
  // answered.
  static constexpr std::size_t kOneSchema = 1;

  static std::size_t of(std::size_t tenths, const work_budget& whole) {
    return whole.limit() / 10 * tenths;
  }
};

// The members of the cover the schemas lose that the given functional
// dependencies do not imply: a lost one they imply has a lost given one
// behind it, which the preservation list names already. Only dependencies
// of both kinds give such members.
std::optional<std::vector<fd>> lost_beyond_given(
    const dependency_set& given, const dependency_set& cover,
    const dependency_set& basis, const std::vector<attribute_set>& schemas,
    work_budget& budget) {
  std::optional<std::vector<fd>> lost = lost_dependencies(
      cover, basis, schemas, static_cast<std::size_t>(-1), budget);
  if (!lost) return std::nullopt;
  std::vector<fd> out;
  for (fd& f : *lost) {
    if (!given.implies(f.left, f.right, budget)) out.push_back(std::move(f));
  }
  if (budget.exhausted()) return std::nullopt;
  return out;
}

// A BCNF decomposition's losses named as preservation names them: the
// given functional dependencies lost, then the cover's lost members that
// they do not imply. Unknown without the cover or past the budget.
std::optional<bcnf_decomposition> with_stated_losses(
    bcnf_decomposition d, const sheet& out, const dependency_set& basis,
    work_budget& budget) {
  if (!out.design.cover) return std::nullopt;
  const dependency_set given = given_fds(out.input);
  std::optional<std::vector<fd>> lost = lost_dependencies(
      given, basis, d.schemas, static_cast<std::size_t>(-1), budget);
  const std::optional<std::vector<fd>> beyond = lost_beyond_given(
      given, out.design.cover->minimal, basis, d.schemas, budget);
  if (!lost || !beyond) return std::nullopt;
  lost->insert(lost->end(), beyond->begin(), beyond->end());
  d.lost = std::move(*lost);
  return d;
}

// Everything that depends on the functional dependencies, under `implied`.
void analyse_under(const dependency_set& implied, sheet& out,
                   work_budget& whole) {
  dependency_set basis;
  {
    work_budget share = whole.share(shares::of(shares::kBasis, whole));
    basis = closure_basis(implied, share);
  }
  {
    work_budget share = whole.share(shares::of(shares::kUniverse, whole));
    out.whole = analyse_universe(implied, basis, share);
  }
  {
    work_budget share = whole.share(shares::of(shares::kPreservation, whole));
    out.preservation = check_preservation(out.input, basis, share);
  }
  {
    work_budget share = whole.share(shares::of(shares::kCover, whole));
    out.design.cover = minimal_cover_with_steps(implied, share);
  }
  if (out.design.cover) {
    out.design.third_normal_form =
        synthesize_third_normal_form(out.design.cover->canonical, basis);
  }
  if (out.multivalued) {
    work_budget share = whole.share(shares::of(shares::kPreservation, whole));
    std::optional<std::vector<fd>> lost;
    if (out.design.cover) {
      lost = lost_beyond_given(given_fds(out.input), out.design.cover->minimal,
                               basis, out.input.schemas, share);
    }
    preservation_result& p = out.preservation;
    if (!lost) {
      if (p.preserving == true) p.preserving.reset();
    } else {
      p.lost_implied = std::move(*lost);
      if (!p.lost_implied.empty()) p.preserving = false;
    }
  }
  {
    work_budget share = whole.share(shares::of(shares::kBcnf, whole));
    out.design.bcnf = decompose_bcnf(implied, basis, share);
    if (out.multivalued && out.design.bcnf) {
      out.design.bcnf =
          with_stated_losses(std::move(*out.design.bcnf), out, basis, share);
    }
  }
  for (const attribute_set& schema : out.input.schemas) {
    work_budget share = whole.share(shares::of(shares::kOneSchema, whole));
    out.components.push_back(analyse_schema(basis, schema, share));
  }
  if (out.input.schemas.size() == 2) {
    out.binary =
        run_binary_test(basis, out.input.schemas[0], out.input.schemas[1]);
  }
}

// Every part unknown, each as it says so when its own budget runs out.
void leave_unknown(sheet& out) {
  out.whole.names = out.input.all_attributes();
  for (const attribute_set& schema : out.input.schemas) {
    relation_analysis r;
    r.names = schema;
    out.components.push_back(std::move(r));
  }
}

}  // namespace

sheet analyse_sheet(const decomposition& input, std::size_t budget) {
  sheet out;
  out.input = resolve(input);
  out.budget = budget;
  out.multivalued = has_multivalued(out.input);
  work_budget whole(budget);
  {
    work_budget share = whole.share(shares::of(shares::kImplied, whole));
    out.implied = implied_functional(out.input, share);
  }
  if (out.implied) {
    analyse_under(*out.implied, out, whole);
  } else {
    leave_unknown(out);
  }
  out.work = whole.spent();
  return out;
}
