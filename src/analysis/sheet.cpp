#include "analysis/sheet.h"

#include <algorithm>
#include <utility>

#include "analysis/cover.h"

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

}  // namespace

sheet analyse_sheet(const decomposition& input, std::size_t budget) {
  sheet out;
  out.input = resolve(input);
  out.budget = budget;
  work_budget whole(budget);
  const dependency_set given = given_fds(out.input);
  dependency_set basis;
  {
    work_budget share = whole.share(shares::of(shares::kBasis, whole));
    basis = closure_basis(given, share);
  }
  {
    work_budget share = whole.share(shares::of(shares::kUniverse, whole));
    out.whole = analyse_universe(given, basis, share);
  }
  {
    work_budget share = whole.share(shares::of(shares::kPreservation, whole));
    out.preservation = check_preservation(out.input, basis, share);
  }
  {
    work_budget share = whole.share(shares::of(shares::kCover, whole));
    out.design.cover = minimal_cover_with_steps(given, share);
  }
  if (out.design.cover) {
    out.design.third_normal_form =
        synthesize_third_normal_form(out.design.cover->canonical, basis);
  }
  {
    work_budget share = whole.share(shares::of(shares::kBcnf, whole));
    out.design.bcnf = decompose_bcnf(given, basis, share);
  }
  for (const attribute_set& schema : out.input.schemas) {
    work_budget share = whole.share(shares::of(shares::kOneSchema, whole));
    out.components.push_back(analyse_schema(basis, schema, share));
  }
  if (out.input.schemas.size() == 2) {
    out.binary =
        run_binary_test(basis, out.input.schemas[0], out.input.schemas[1]);
  }
  out.work = whole.spent();
  return out;
}
