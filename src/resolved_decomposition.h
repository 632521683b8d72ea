#ifndef FELBONTO_RESOLVED_DECOMPOSITION_H_
#define FELBONTO_RESOLVED_DECOMPOSITION_H_

#include <cstddef>
#include <vector>

#include "attribute_set.h"
#include "decomposition.h"
#include "tableau.h"

// The one place where names become columns. Everything after the reader
// (the chase, the fast verdict, the explanation and every analysis) works on
// what is resolved here, so the rules below hold the same everywhere.
//
// Columns are the matrices' columns, counted from 1; a name outside the
// universe has column 0. An attribute_set holds column c as member c - 1.

// One dependency, its names in input order.
struct resolved_dependency {
  // False when some left-side name has no column: no two rows ever agree
  // on an attribute the matrix lacks, so the dependency never applies, of
  // either kind.
  bool applicable = true;
  // The functional chase and the given functional dependencies leave a
  // multivalued one out; the chase under both kinds and the implied
  // functional dependencies take it.
  bool multivalued = false;

  // Whether it applies as a functional dependency.
  bool functional() const { return applicable && !multivalued; }
  // Per name, its column or 0. A right-side name with no column makes an
  // equate step that changes nothing.
  std::vector<std::size_t> left;
  std::vector<std::size_t> right;
};

std::vector<resolved_dependency> resolve_dependencies(
    const std::vector<dependency>& dependencies, const universe& attributes);

// Which schema holds which column, flat: entry r * n + c - 1 for schema r
// (from 0) and column c, n the universe's size. For hundreds of thousands
// of schemas, where a set per schema would cost an allocation each.
std::vector<bool> schema_membership(const std::vector<name_list>& schemas,
                                    const universe& attributes);

// The set of the given columns; 0 (no column) is skipped.
attribute_set set_of(const std::vector<std::size_t>& columns,
                     std::size_t width);

// A decomposition as sets over its universe, for the analyses.
struct resolved_decomposition {
  universe attributes;
  // One set per schema, in input order.
  std::vector<attribute_set> schemas;
  // One per dependency, in input order.
  std::vector<resolved_dependency> dependencies;

  std::size_t width() const { return attributes.names.size(); }
  attribute_set all_attributes() const;
};

resolved_decomposition resolve(const decomposition& input);

// The set of the named columns; names outside the universe are skipped.
attribute_set columns_of(const name_list& names, const universe& attributes);

// The names of the columns, in universe order.
name_list names_of(const attribute_set& columns, const universe& attributes);

#endif  // FELBONTO_RESOLVED_DECOMPOSITION_H_
