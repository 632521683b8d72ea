#ifndef FELBONTO_ANALYSIS_SYNTHESIS_H_
#define FELBONTO_ANALYSIS_SYNTHESIS_H_

#include <cstddef>
#include <vector>

#include "analysis/dependency_set.h"
#include "attribute_set.h"

// 3NF synthesis from a canonical cover (analysis/cover.h): one schema per
// left side with everything it determines in the cover; a key schema when
// no schema holds a key; then every schema contained in another dropped.
// The result is in 3NF, lossless (a schema holds a key) and preserves the
// cover, so every given dependency. Polynomial: it always answers.
struct synthesis_step {
  enum class kind { from_cover, key_added, contained_dropped };
  kind what = kind::from_cover;
  attribute_set schema;
  // from_cover: the cover's member (by index); contained_dropped: the
  // schema (in the final list, by index) that holds the dropped one.
  std::size_t other = 0;
};

struct synthesis {
  std::vector<synthesis_step> steps;
  // In the order the steps made them.
  std::vector<attribute_set> schemas;
};

// `basis` is any set equivalent to the cover, for the closures.
synthesis synthesize_third_normal_form(const dependency_set& canonical,
                                       const dependency_set& basis);

// One key of the universe, by dropping each name that the rest determines:
// polynomial, where all the keys may not be.
attribute_set one_key(const dependency_set& basis);

#endif  // FELBONTO_ANALYSIS_SYNTHESIS_H_
