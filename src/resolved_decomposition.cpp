/*
 * Turns the reader's names into universe columns, counted from 1 with 0 for a name the universe
 * lacks, and into attribute_sets that hold column c as member c - 1. resolve builds the universe
 * from the schemas alone, then maps each schema to a set and each dependency to per-name column
 * lists; the helpers repeat the same lookup for single schemas, flat membership tables and name
 * lists.
 */
#include "resolved_decomposition.h"

#include <utility>

std::vector<resolved_dependency> resolve_dependencies(
    const std::vector<dependency>& dependencies, const universe& attributes) {
  std::vector<resolved_dependency> out;
  out.reserve(dependencies.size());
  for (const dependency& d : dependencies) {
    resolved_dependency r;
    r.multivalued = d.kind == dependency_kind::multivalued;
    r.left.reserve(d.left.size());
    for (const std::string& name : d.left) {
      const std::size_t c = attributes.columns.column(name);
      // The 0 is still pushed, so left keeps one entry per name in input order even when the
      // dependency can no longer apply.
      if (c == 0) r.applicable = false;
      r.left.push_back(c);
    }
    r.right.reserve(d.right.size());
    for (const std::string& name : d.right) {
      // Right-side names are never dropped, so right_index in a step matches the name's position
      // on the input line.
      r.right.push_back(attributes.columns.column(name));
    }
    out.push_back(std::move(r));
  }
  return out;
}

std::vector<bool> schema_membership(const std::vector<name_list>& schemas,
                                    const universe& attributes) {
  const std::size_t n = attributes.names.size();
  // Example: two schemas over three columns give six entries, and column 3 of schema 1 sits at 1 *
  // 3 + 3 - 1 = 5.
  std::vector<bool> out(schemas.size() * n, false);
  for (std::size_t r = 0; r < schemas.size(); ++r) {
    for (const std::string& name : schemas[r]) {
      const std::size_t c = attributes.columns.column(name);
      if (c != 0) out[r * n + c - 1] = true;
    }
  }
  return out;
}

attribute_set set_of(const std::vector<std::size_t>& columns,
                     std::size_t width) {
  attribute_set out(width);
  for (const std::size_t c : columns) {
    if (c != 0) out.insert(c - 1);
  }
  return out;
}

attribute_set resolved_decomposition::all_attributes() const {
  return attribute_set::full(width());
}

resolved_decomposition resolve(const decomposition& input) {
  resolved_decomposition out;
  // Only schemas feed the universe, so a name that appears in dependencies alone resolves to
  // column 0.
  out.attributes = collect_universe(input.schemas);
  out.schemas.reserve(input.schemas.size());
  for (const name_list& schema : input.schemas) {
    out.schemas.push_back(columns_of(schema, out.attributes));
  }
  out.dependencies = resolve_dependencies(input.dependencies, out.attributes);
  return out;
}

attribute_set columns_of(const name_list& names, const universe& attributes) {
  attribute_set out(attributes.names.size());
  for (const std::string& name : names) {
    const std::size_t c = attributes.columns.column(name);
    if (c != 0) out.insert(c - 1);
  }
  return out;
}

name_list names_of(const attribute_set& columns, const universe& attributes) {
  name_list out;
  for (const std::size_t c : columns.members()) {
    out.push_back(attributes.names[c]);
  }
  return out;
}
