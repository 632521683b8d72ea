#include "dependency_analysis.h"

#include <algorithm>
#include <utility>

namespace {

binary_test run_binary_test(const dependency_set& deps,
                            const attribute_set& first,
                            const attribute_set& second) {
  binary_test out;
  out.common = first & second;
  std::size_t work = 0;
  out.common_closure = deps.closure(out.common, nullptr, work);
  out.determines_first = (first - second).is_subset_of(out.common_closure);
  out.determines_second = (second - first).is_subset_of(out.common_closure);
  return out;
}

}  // namespace

dependency_analysis analyse_dependencies(const decomposition& input,
                                         std::size_t budget) {
  universe attributes = collect_universe(input.schemas);
  dependency_set deps(input, attributes);
  dependency_analysis out{
      std::move(attributes), std::move(deps), {}, {}, {}, {}, false, {}};
  for (const name_list& schema : input.schemas) {
    out.schemas.push_back(columns_of(schema, out.attributes));
  }
  // Preservation and the binary test are polynomial: they get more room.
  out.preservation =
      check_preservation(out.dependencies, out.schemas, budget * 10);
  out.whole = analyse_universe(out.dependencies, budget);
  // Many schemas share a few budgets' worth, so a long list of them still
  // ends in time; each one that fits is answered.
  std::size_t left = budget * 4;
  for (const attribute_set& schema : out.schemas) {
    out.components.push_back(
        analyse_schema(out.dependencies, schema, std::min(budget, left)));
    left -= std::min(left, out.components.back().work);
  }
  if (out.schemas.size() == 2) {
    out.has_binary_test = true;
    out.binary =
        run_binary_test(out.dependencies, out.schemas[0], out.schemas[1]);
  }
  return out;
}
