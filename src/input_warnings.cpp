#include "input_warnings.h"

#include <algorithm>

#include "run_observer.h"

namespace {

bool is_blank(char c) { return c == ' ' || c == '\t'; }

bool has_blank_edge(const std::string& name) {
  return !name.empty() && (is_blank(name.front()) || is_blank(name.back()));
}

std::string without_blank_edges(const std::string& name) {
  std::size_t begin = 0;
  std::size_t end = name.size();
  while (begin < end && is_blank(name[begin])) ++begin;
  while (end > begin && is_blank(name[end - 1])) --end;
  return name.substr(begin, end - begin);
}

}  // namespace

void input_warnings::schema_read(std::size_t line, const name_list& names) {
  check_edges(line, {&names});
  schema_names_.insert(names.begin(), names.end());
  name_list set = names;
  std::sort(set.begin(), set.end());
  set.erase(std::unique(set.begin(), set.end()), set.end());
  const auto [it, added] = schema_sets_.emplace(std::move(set), line);
  if (!added) {
    observer_.warning(
        {warning_kind::repeated_schema, line, "", "", it->second});
  }
}

void input_warnings::schema_dropped(std::size_t line, const name_list& names) {
  check_edges(line, {&names});
  observer_.warning({warning_kind::schema_ends_in_comma, line, "", ""});
}

void input_warnings::dependency_read(std::size_t line, const dependency& d) {
  check_edges(line, {&d.left, &d.right});
  check_known(line, d);
  if (std::find(d.left.begin(), d.left.end(), "") != d.left.end()) {
    observer_.warning({warning_kind::empty_name_on_left, line, "", ""});
  }
}

void input_warnings::no_right_side(std::size_t line, const name_list& left) {
  check_edges(line, {&left});
  observer_.warning({warning_kind::no_right_side, line, "", ""});
}

void input_warnings::right_side_ends_in_comma(std::size_t line) {
  observer_.warning({warning_kind::right_side_ends_in_comma, line, "", ""});
}

void input_warnings::text_after_end(std::size_t line) {
  observer_.warning({warning_kind::text_after_end, line, "", ""});
}

void input_warnings::check_edges(std::size_t line,
                               std::initializer_list<const name_list*> lists) {
  for (const name_list* names : lists) {
    for (const std::string& name : *names) {
      if (has_blank_edge(name)) {
        observer_.warning({warning_kind::blank_at_name_edge, line, name, ""});
        return;
      }
    }
  }
}

// The first unknown name of the line is reported; one that is known once its
// edge blanks are gone gets the trimmed name as a hint.
void input_warnings::check_known(std::size_t line, const dependency& d) {
  for (const name_list* side : {&d.left, &d.right}) {
    for (const std::string& name : *side) {
      if (schema_names_.count(name)) continue;
      std::string trimmed = without_blank_edges(name);
      if (trimmed == name || !schema_names_.count(trimmed)) trimmed.clear();
      observer_.warning(
          {warning_kind::name_outside_schemas, line, name, std::move(trimmed)});
      return;
    }
  }
}
