#ifndef FELBONTO_DEPENDENCY_ANALYSIS_H_
#define FELBONTO_DEPENDENCY_ANALYSIS_H_

#include <cstddef>
#include <vector>

#include "attribute_set.h"
#include "closure.h"
#include "decomposition.h"
#include "normal_forms.h"
#include "preservation.h"
#include "tableau.h"

// The rest of an exercise sheet about one decomposition, over the universe
// and the dependencies exactly as the chase reads them: dependency
// preservation, keys and normal forms of the whole relation and of each
// schema, and for two schemas the binary lossless test.

// About a second of work in a browser for each part that can take long.
inline constexpr std::size_t kDependencyAnalysisBudget = 20'000'000;

struct binary_test {
  attribute_set common;
  attribute_set common_closure;
  // R1 & R2 -> R1 - R2, and R1 & R2 -> R2 - R1.
  bool determines_first = false;
  bool determines_second = false;
};

struct dependency_analysis {
  universe attributes;
  dependency_set dependencies;
  std::vector<attribute_set> schemas;
  preservation_result preservation;
  relation_analysis whole;
  std::vector<relation_analysis> components;
  // Only for exactly two schemas.
  bool has_binary_test = false;
  binary_test binary;
};

dependency_analysis analyse_dependencies(
    const decomposition& input, std::size_t budget = kDependencyAnalysisBudget);

#endif  // FELBONTO_DEPENDENCY_ANALYSIS_H_
