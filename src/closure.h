#ifndef FELBONTO_CLOSURE_H_
#define FELBONTO_CLOSURE_H_

#include <cstddef>
#include <vector>

#include "attribute_set.h"
#include "decomposition.h"
#include "tableau.h"

// The dependencies as the chase reads them, over the universe's columns
// (counted from 0 here). A left side that names an attribute outside the
// universe never lets two rows agree, so such a dependency never applies; a
// right-side name outside the universe has no column and is dropped.
struct resolved_dependency {
  // Position in the input's list, from 0.
  std::size_t position = 0;
  bool applicable = false;
  attribute_set left;
  attribute_set right;
};

class dependency_set {
 public:
  dependency_set(const decomposition& input, const universe& attributes);

  std::size_t width() const { return width_; }
  const std::vector<resolved_dependency>& all() const { return all_; }

  // One dependency firing in a closure: the columns it added.
  struct closure_step {
    std::size_t position = 0;
    attribute_set added;
  };

  // X+ under the applicable dependencies. `steps`, when given, receives the
  // derivation: the dependencies that added something, in the order they
  // fired. `work` grows by about one per column and left-side name visited.
  attribute_set closure(const attribute_set& start,
                        std::vector<closure_step>* steps,
                        std::size_t& work) const;

 private:
  std::size_t width_ = 0;
  std::vector<resolved_dependency> all_;
  // Per column, the applicable dependencies whose left side holds it.
  std::vector<std::vector<std::size_t>> users_;
  // Per applicable dependency, its left side's size; index into all_.
  std::vector<std::size_t> left_sizes_;
  std::vector<std::size_t> empty_left_;
};

// The set of the named columns; names outside the universe are skipped.
attribute_set columns_of(const name_list& names, const universe& attributes);

// The names of the columns, in universe order.
name_list names_of(const attribute_set& columns, const universe& attributes);

#endif  // FELBONTO_CLOSURE_H_
