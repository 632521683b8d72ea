#include "input_warnings.h"

#include <algorithm>
#include <utility>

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

bool is_upper_letter(char c) { return c >= 'A' && c <= 'Z'; }

std::string folded(const std::string& name) {
  std::string out = name;
  for (char& c : out) {
    if (is_upper_letter(c)) c = static_cast<char>(c - 'A' + 'a');
  }
  return out;
}

// Arrows that look like "->" (or "->>", the multivalued arrow): typed on
// another keyboard or pasted from slides (a Unicode arrow, a dash, a minus
// sign).
struct lookalike_arrow {
  const char* arrow;
  const char* meant;
};
constexpr lookalike_arrow kLookalikeArrows[] = {
    // First: the single arrows below are parts of them.
    {"\xE2\x86\x92\xE2\x86\x92", "->>"},  // →→
    {"\xE2\x87\x89", "->>"},              // ⇉
    {"\xE2\x86\x92", "->"},               // →
    {"\xE2\x87\x92", "->"},               // ⇒
    {"\xE2\x9F\xB6", "->"},               // ⟶
    {"\xE2\x86\xA0", "->>"},              // ↠
    {"\xE2\x80\x93>", "->"},              // –>
    {"\xE2\x80\x94>", "->"},              // —>
    {"\xE2\x88\x92>", "->"},              // −>
    {"=>", "->"},
    // Last: the longer arrows above end in it too.
    {">", "->"},
};

constexpr char kNoBreakSpace[] = "\xC2\xA0";

// Whether `name` holds an arrow of any kind but a bare ">", which a schema
// name can hold for other reasons.
bool holds_arrow(const std::string& name) {
  if (name.find("->") != std::string::npos) return true;
  for (const auto& [arrow, meant] : kLookalikeArrows) {
    if (arrow[0] != '>' && name.find(arrow) != std::string::npos) return true;
  }
  return false;
}

bool only_blanks(const std::string& name) {
  return std::all_of(name.begin(), name.end(), is_blank);
}

// The blank-separated parts of a name, empty ones left out.
std::vector<std::string> blank_separated(const std::string& name) {
  std::vector<std::string> parts;
  std::string part;
  for (const char c : name) {
    if (!is_blank(c)) {
      part.push_back(c);
    } else if (!part.empty()) {
      parts.push_back(std::move(part));
      part.clear();
    }
  }
  if (!part.empty()) parts.push_back(std::move(part));
  return parts;
}

std::string joined(const std::vector<std::string>& parts, const char* by) {
  std::string out;
  for (const std::string& part : parts) {
    if (!out.empty()) out += by;
    out += part;
  }
  return out;
}

std::string with_ordinary_blanks(const std::string& name) {
  std::string out;
  for (std::size_t i = 0; i < name.size(); ++i) {
    if (name.compare(i, 2, kNoBreakSpace) == 0) {
      out.push_back(' ');
      ++i;
    } else {
      out.push_back(name[i]);
    }
  }
  return without_blank_edges(out);
}

// Splitting a name tries every cut: beyond this length it is not worth it.
constexpr std::size_t kLongestSplitName = 64;

// The relation's own line as textbooks write it: "R(A,B,C)", "R = (A,B,C)"
// or "R = {A,B,C}", read as the names "R(A", "B" and "C)". `open` is where
// the first name's bracket stands.
bool relation_form(const name_list& names, std::size_t& open) {
  if (names.empty()) return false;
  open = names.front().find_first_of("({");
  if (open == std::string::npos) return false;
  std::string before = names.front().substr(0, open);
  while (!before.empty() && (is_blank(before.back()) || before.back() == '=')) {
    before.pop_back();
  }
  const std::string last = without_blank_edges(names.back());
  return !without_blank_edges(before).empty() &&
         before.find_first_of("(){}") == std::string::npos && !last.empty() &&
         (last.back() == ')' || last.back() == '}');
}

// A name as the textbook's line meant it: without the "R1(" or "R1 = {"
// before the first name, the ")" after the last, braces, and blanks at the
// edges.
std::string without_notation(std::string name) {
  const std::size_t equals = name.find('=');
  if (equals != std::string::npos) name.erase(0, equals + 1);
  const std::size_t open = name.find_first_of("({");
  if (open != std::string::npos) name.erase(0, open + 1);
  name.erase(std::remove_if(name.begin(), name.end(),
                            [](char c) { return c == ')' || c == '}'; }),
             name.end());
  return without_blank_edges(name);
}

// "F = {A->B, C->D}": the dependencies of a set written on one line, one
// to an element, or none when where one ends is not clear. A comma and a
// blank end a dependency when every part so cut holds one arrow;
// otherwise a dependency ends only where the next part holds an arrow and
// no part between two arrows is left to guess about (in A->B,C,D->E, C
// could belong to either).
std::vector<std::string> dependency_list(const std::string& body) {
  const auto trimmed = [](const std::string& s) {
    return without_blank_edges(s);
  };
  const auto arrows = [](const std::string& s) {
    std::size_t n = 0;
    for (std::size_t at = s.find("->"); at != std::string::npos;
         at = s.find("->", at + 2)) {
      ++n;
    }
    return n;
  };
  std::vector<std::string> parts;
  std::size_t start = 0;
  for (std::size_t at = 0; at < body.size(); ++at) {
    if (body[at] == ',' && at + 1 < body.size() && is_blank(body[at + 1])) {
      parts.push_back(trimmed(body.substr(start, at - start)));
      start = at + 1;
    }
  }
  parts.push_back(trimmed(body.substr(start)));
  if (parts.size() > 1 &&
      std::all_of(parts.begin(), parts.end(),
                  [&](const std::string& p) { return arrows(p) == 1; })) {
    return parts;
  }
  std::vector<std::string> tokens;
  start = 0;
  for (std::size_t at = 0; at <= body.size(); ++at) {
    if (at == body.size() || body[at] == ',') {
      tokens.push_back(trimmed(body.substr(start, at - start)));
      start = at + 1;
    }
  }
  std::vector<std::string> out;
  std::string current;
  bool current_has_arrow = false;
  std::vector<std::string> pending;
  const auto add = [](std::string& to, const std::string& token) {
    if (!to.empty()) to += ",";
    to += token;
  };
  for (const std::string& token : tokens) {
    if (arrows(token) == 0) {
      if (current_has_arrow) {
        pending.push_back(token);
      } else {
        add(current, token);
      }
      continue;
    }
    if (current_has_arrow) {
      if (!pending.empty()) return {};
      out.push_back(current);
      current.clear();
    }
    for (const std::string& p : pending) add(current, p);
    pending.clear();
    add(current, token);
    current_has_arrow = true;
  }
  for (const std::string& p : pending) add(current, p);
  out.push_back(current);
  return out;
}

// Splits `text` at the commas outside brackets, each part without the
// blanks at its edges.
std::vector<std::string> top_level_parts(const std::string& text) {
  std::vector<std::string> parts;
  int depth = 0;
  std::size_t start = 0;
  for (std::size_t at = 0; at <= text.size(); ++at) {
    const char c = at < text.size() ? text[at] : ',';
    if (c == '(' || c == '{') ++depth;
    if (c == ')' || c == '}') --depth;
    if (c == ',' && depth == 0) {
      parts.push_back(without_blank_edges(text.substr(start, at - start)));
      start = at + 1;
    }
  }
  return parts;
}

bool is_letter_run(const std::string& part) {
  return !part.empty() &&
         std::all_of(part.begin(), part.end(), is_upper_letter);
}

// One schema of a decomposition written on one line: "AB", "(A,B)",
// "{A,B}", "R1(A,B)" or "R1 = {A,B}"; its names separated by commas, or
// empty when the part is none of those.
std::string schema_of_part(const std::string& part, bool bracketed) {
  if (!bracketed) {
    std::string letters;
    for (const char c : part) {
      if (!letters.empty()) letters += ',';
      letters += c;
    }
    return is_letter_run(part) ? letters : "";
  }
  const std::size_t open = part.find_first_of("({");
  if (open == std::string::npos ||
      part.back() != (part[open] == '(' ? ')' : '}')) {
    return "";
  }
  const std::string label = part.substr(0, open);
  const std::string body = part.substr(open + 1, part.size() - open - 2);
  if (label.find_first_of("(){}") != std::string::npos ||
      body.find_first_of("(){}") != std::string::npos) {
    return "";
  }
  std::vector<std::string> names;
  for (const std::string& name : top_level_parts(body)) {
    if (name.empty()) return "";
    names.push_back(name);
  }
  return joined(names, ",");
}

// A decomposition as textbooks write it on one line: "ρ = {AB, BC}",
// "D = (R1(A,B), R2(B,C))", "{{A,B}, {B,C}}" or "{AB, BC}". Its schemas,
// one to an element, or none when the line is not one. Letters run
// together count as a schema of one-letter names only where every element
// has two, so that "R = {A,B,C}", the relation's line, is none.
std::vector<std::string> decomposition_list(const std::string& line) {
  const std::string text = without_blank_edges(line);
  const std::size_t open = text.find_first_of("({");
  if (open == std::string::npos || text.size() < open + 2) return {};
  const char close = text[open] == '(' ? ')' : '}';
  if (text.back() != close) return {};
  const std::string before = without_blank_edges(text.substr(0, open));
  // "R(A,B)" is a schema's line; "ρ = (…)" and "{…}" are sets.
  if (!before.empty() &&
      (before.back() != '=' ||
       without_blank_edges(before.substr(0, before.size() - 1)).empty())) {
    return {};
  }
  if (before.empty() && text[open] != '{') return {};
  const std::string body = text.substr(open + 1, text.size() - open - 2);
  const std::vector<std::string> parts = top_level_parts(body);
  if (parts.size() < 2) return {};
  const bool bracketed = body.find_first_of("({") != std::string::npos;
  if (!bracketed &&
      !std::all_of(parts.begin(), parts.end(),
                   [](const std::string& p) { return p.size() >= 2; })) {
    return {};
  }
  std::vector<std::string> schemas;
  for (const std::string& part : parts) {
    std::string schema = schema_of_part(part, bracketed);
    if (schema.empty()) return {};
    schemas.push_back(std::move(schema));
  }
  return schemas;
}

}  // namespace

void input_warnings::schema_read(std::size_t line, const name_list& names) {
  if (check_decomposition_line(line, names)) return;
  const auto arrow = std::find_if(names.begin(), names.end(), holds_arrow);
  // A line with an arrow is a dependency line that came too early: its
  // names are no schema's, and its blanks and braces are the
  // dependencies' to judge once it stands where it belongs.
  const bool dependency_line = arrow != names.end();
  remember_relation_line(line, names, dependency_line);
  if (std::all_of(names.begin(), names.end(), only_blanks) &&
      !(names.size() == 1 && names[0].empty())) {
    observer_.warning({warning_kind::blank_separator_line, line, "", ""});
    blank_separator_seen_ = ended_early_ = true;
  } else if (!dependency_line) {
    check_edges(line, {&names});
  }
  // Carriage returns explain a line that holds what looks like several: an
  // arrow among them is no missing empty line.
  const bool cr = check_carriage_return(line, {&names});
  // After a line that looks empty, "the empty line is missing" would
  // contradict what the student sees; that line's warning says why.
  if (dependency_line && !blank_separator_seen_ && !cr) {
    observer_.warning({warning_kind::arrow_in_schema, line, *arrow, ""});
  }
  if (!dependency_line) check_notation(line, {&names});
  check_no_break_space(line, {&names});
  for (const std::string& name : names) {
    ++name_uses_[name];
    if (!schema_names_.insert(name).second) continue;
    first_schema_line_.emplace(name, line);
    remember_blank_separated(name);
    folded_names_.emplace(folded(name), name);
    longest_name_ = std::max(longest_name_, name.size());
    const std::size_t minus = name.find('-');
    // A minus that begins a name is part of it on a left side too.
    if (minus != std::string::npos && minus > 0) {
      remember_minus(name, minus);
    }
  }
  if (names.size() == 1 && names[0].size() >= 2 &&
      std::all_of(names[0].begin(), names[0].end(), is_upper_letter)) {
    run_together_schemas_.push_back(names[0]);
  }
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
  check_notation(line, {&names});
  observer_.warning({warning_kind::schema_ends_in_comma, line, "", ""});
  comma_dropped_line_ = line;
}

void input_warnings::dependencies_begin(std::size_t line, bool empty) {
  check_relation_line();
  dependencies_line_ = line;
  dependencies_start_empty_ = empty;
  if (comma_dropped_line_ == 0 || empty) return;
  input_warning w{warning_kind::comma_ends_schema_list, comma_dropped_line_, "",
                  ""};
  w.other_line = line;
  observer_.warning(w);
  ended_early_ = true;
}

// Notation from elsewhere or a minus that cut a schema name explains the
// names no schema has on that line: those are not reported on their own.
void input_warnings::dependency_read(std::size_t line, const dependency& d) {
  const char second = std::exchange(arrow_second_, 0);
  // " ->B": the minus after the blanks began the arrow.
  if (d.left.size() == 1 && only_blanks(d.left.front())) {
    observer_.warning({warning_kind::empty_left_side, line, "", ""});
    return;
  }
  // "X->>Y" is the multivalued X ->> Y: its names are checked as the page
  // reads them, without the ">" the reader leaves on the right side.
  const bool multivalued = second == '>' && !d.right.empty() &&
                           !d.right.front().empty() &&
                           d.right.front()[0] == '>';
  dependency meant = d;
  if (multivalued) meant.right.front().erase(0, 1);
  for (const name_list* side : {&meant.left, &meant.right}) {
    for (const std::string& name : *side) {
      const auto uses = name_uses_.find(name);
      if (uses != name_uses_.end()) ++uses->second;
    }
  }
  check_edges(line, {&meant.left, &meant.right});
  if (multivalued) {
    observer_.warning(
        {warning_kind::multivalued_dependency, line,
         joined(d.left, ",") + "-" + second + joined(d.right, ","), ""});
  }
  const bool notation = check_dependency_set(line, d) ||
                        check_notation(line, {&meant.left, &meant.right});
  const bool minus = check_minus_in_schema_name(line, d, second);
  const bool arrow = !minus && (check_double_arrow(line, meant, second) ||
                                check_arrow(line, d, second));
  const bool space = check_no_break_space(line, {&meant.left, &meant.right});
  const bool cr = check_carriage_return(line, {&meant.left, &meant.right});
  if (!notation && !minus && !arrow && !space && !cr) check_known(line, meant);
  if (std::find(d.left.begin(), d.left.end(), "") != d.left.end()) {
    observer_.warning({warning_kind::empty_name_on_left, line, "", ""});
  }
}

void input_warnings::no_right_side(std::size_t line, const name_list& left) {
  // "->B" and "->>B": a minus that begins a name is part of it, so the
  // line reads as one name with no arrow.
  if (left.size() == 1 &&
      without_blank_edges(left.front()).compare(0, 2, "->") == 0) {
    arrow_second_ = 0;
    observer_.warning({warning_kind::empty_left_side, line, "", ""});
    return;
  }
  // "F = {A→B, B→C}": the braces are the set's, which the arrows' fix
  // makes a line the set's own warning speaks of.
  const bool lookalike =
      std::any_of(left.begin(), left.end(),
                  [](const std::string& name) { return holds_arrow(name); });
  check_edges(line, {&left});
  if (!lookalike) check_notation(line, {&left});
  check_no_break_space(line, {&left});
  check_carriage_return(line, {&left});
  if (check_arrow(line, {left, {}}, std::exchange(arrow_second_, 0))) {
    observer_.warning({warning_kind::no_right_side, line, "", ""});
    return;
  }
  if (left.size() >= 2 && left.back().compare(0, 2, "->") == 0) {
    const std::vector<std::string> before(left.begin(), left.end() - 1);
    observer_.warning({warning_kind::comma_before_arrow, line, ",->",
                       joined(before, ",") + left.back()});
    observer_.warning({warning_kind::no_right_side, line, "", ""});
    return;
  }
  for (const std::string& name : left) {
    for (const auto& [arrow, meant] : kLookalikeArrows) {
      if (name.find(arrow) == std::string::npos) continue;
      observer_.warning({warning_kind::lookalike_arrow, line, arrow, meant});
      observer_.warning({warning_kind::no_right_side, line, "", ""});
      return;
    }
  }
  observer_.warning({warning_kind::no_right_side, line, "", ""});
}

void input_warnings::right_side_ends_in_comma(std::size_t line) {
  observer_.warning({warning_kind::right_side_ends_in_comma, line, "", ""});
}

void input_warnings::text_after_end(std::size_t line) {
  if (dependencies_start_empty_ && comma_dropped_line_ == 0 &&
      line == dependencies_line_ + 1) {
    observer_.warning(
        {warning_kind::two_empty_lines, dependencies_line_, "", ""});
  }
  observer_.warning({warning_kind::text_after_end, line, "", ""});
  ended_early_ = true;
}

void input_warnings::input_ended(std::size_t schemas, std::size_t dependencies,
                                 bool starts_with_empty_line) {
  check_relation_line();
  check_schema_letter_case();
  if (ended_early_ && schemas > 0) {
    input_warning w{warning_kind::lists_ended_early, 0, "", ""};
    w.schemas = schemas;
    w.dependencies = dependencies;
    observer_.warning(w);
  }
  if (schemas > 0) return;
  observer_.warning({warning_kind::no_schema, 0, "", ""});
  if (starts_with_empty_line) {
    observer_.warning({warning_kind::starts_with_empty_line, 1, "", ""});
  }
}

void input_warnings::check_edges(
    std::size_t line, std::initializer_list<const name_list*> lists) {
  for (const name_list* names : lists) {
    for (const std::string& name : *names) {
      if (has_blank_edge(name)) {
        observer_.warning({warning_kind::blank_at_name_edge, line, name, ""});
        return;
      }
    }
  }
}

bool input_warnings::check_notation(
    std::size_t line, std::initializer_list<const name_list*> lists) {
  bool semicolon = false;
  bool bracket = false;
  for (const name_list* names : lists) {
    for (const std::string& name : *names) {
      if (!semicolon && name.find(';') != std::string::npos) {
        semicolon = true;
        observer_.warning({warning_kind::semicolon_in_name, line, name, ""});
      }
      if (!bracket && name.find_first_of("(){}") != std::string::npos) {
        bracket = true;
        observer_.warning({warning_kind::textbook_notation, line, name, ""});
      }
    }
  }
  return semicolon || bracket;
}

// "Kod-ID->Nev" reads as the left side Kod, an arrow whose second character
// is the I, and the right side "D->Nev": the last left-side name is the
// schema name's part before its minus, and the right side begins with the
// part after the character the arrow took.
bool input_warnings::check_minus_in_schema_name(std::size_t line,
                                                const dependency& d,
                                                char second) {
  if (d.left.empty() || d.right.empty()) return false;
  const std::string& prefix = d.left.back();
  if (!minus_prefixes_.count(prefix)) return false;
  // The schema name is the prefix, the minus, the character the arrow took
  // and a start of the right side; or the prefix and a minus that ends it.
  std::size_t best = static_cast<std::size_t>(-1);
  const std::string* found = nullptr;
  auto consider = [&](const std::string& candidate) {
    const auto it = minus_order_.find(candidate);
    if (it == minus_order_.end() || it->second >= best) return;
    best = it->second;
    found = &it->first;
  };
  consider(prefix + '-');
  const std::string start = prefix + '-' + second;
  const auto tails = minus_tails_.find(start);
  if (tails != minus_tails_.end()) {
    const std::string& right = d.right.front();
    for (const std::size_t length : tails->second) {
      if (length <= right.size()) consider(start + right.substr(0, length));
    }
  }
  if (found == nullptr) return false;
  observer_.warning({warning_kind::minus_in_schema_name, line, *found, ""});
  return true;
}

void input_warnings::remember_minus(const std::string& name,
                                    std::size_t minus) {
  minus_prefixes_.insert(name.substr(0, minus));
  minus_order_.emplace(name, minus_order_.size());
  const std::size_t start = std::min(minus + 2, name.size());
  std::vector<std::size_t>& lengths = minus_tails_[name.substr(0, start)];
  const std::size_t tail = name.size() - start;
  if (std::find(lengths.begin(), lengths.end(), tail) == lengths.end()) {
    lengths.push_back(tail);
  }
}

// The reader takes a minus and the character after it as the arrow, which
// is what "-->" and "A-B" trip over. The arrow is only looked at once per
// line.
bool input_warnings::check_arrow(std::size_t line, const dependency& d,
                                 char second) {
  // A line end there is another slip: the line has no right side.
  if (second == 0 || second == '>' || second == '\n' || second == '\r') {
    return false;
  }
  if (second == '-') {
    observer_.warning({warning_kind::long_arrow, line, "-->", "->"});
    return true;
  }
  // "Kod-ID->Nev" with the schema name Kod-ID has its own warning.
  if (!d.left.empty() && minus_prefixes_.count(d.left.back())) return false;
  observer_.warning(
      {warning_kind::minus_as_arrow, line, std::string("-") + second, "->"});
  return true;
}

// "ρ = {AB, BC}" read as one schema: said with the schemas meant, one to a
// line (in `hint`, separated by line ends). The meant names are the schema
// names the dependencies are checked against, and the schemas the
// relation's line is judged by.
bool input_warnings::check_decomposition_line(std::size_t line,
                                              const name_list& names) {
  const std::string text = joined(names, ",");
  const std::vector<std::string> schemas = decomposition_list(text);
  if (schemas.empty()) return false;
  observer_.warning(
      {warning_kind::decomposition_line, line, text, joined(schemas, "\n")});
  for (const std::string& schema : schemas) {
    name_list meant;
    std::size_t start = 0;
    for (std::size_t at = 0; at <= schema.size(); ++at) {
      if (at < schema.size() && schema[at] != ',') continue;
      meant.push_back(schema.substr(start, at - start));
      start = at + 1;
    }
    ++schema_lines_;
    for (const std::string& name : meant) {
      other_schema_names_.insert(name);
      if (!schema_names_.insert(name).second) continue;
      first_schema_line_.emplace(name, line);
      folded_names_.emplace(folded(name), name);
      longest_name_ = std::max(longest_name_, name.size());
    }
  }
  return true;
}

// "-->>" reads as the arrow "--" and the right side ">>Y"; "->->" as the
// arrow and the right side "->Y". Both mean the multivalued arrow.
bool input_warnings::check_double_arrow(std::size_t line, const dependency& d,
                                        char second) {
  if (d.right.empty()) return false;
  const std::string& first = d.right.front();
  std::string typed;
  if (second == '-' && first.compare(0, 2, ">>") == 0) typed = "-->>";
  if (second == '>' && first.compare(0, 2, "->") == 0) typed = "->->";
  if (typed.empty()) return false;
  observer_.warning({warning_kind::double_arrow, line, typed, "->>"});
  return true;
}

bool input_warnings::check_no_break_space(
    std::size_t line, std::initializer_list<const name_list*> lists) {
  for (const name_list* names : lists) {
    for (const std::string& name : *names) {
      if (name.find(kNoBreakSpace) == std::string::npos) continue;
      observer_.warning({warning_kind::no_break_space, line, name,
                         with_ordinary_blanks(name)});
      return true;
    }
  }
  return false;
}

bool input_warnings::check_carriage_return(
    std::size_t line, std::initializer_list<const name_list*> lists) {
  for (const name_list* names : lists) {
    for (const std::string& name : *names) {
      if (name.find('\r') == std::string::npos) continue;
      observer_.warning({warning_kind::carriage_return, line, name, ""});
      return true;
    }
  }
  return false;
}

void input_warnings::remember_blank_separated(const std::string& name) {
  const std::vector<std::string> parts = blank_separated(name);
  if (parts.size() < 2) return;
  const std::string with_commas = joined(parts, ",");
  for (const std::string& part : parts) blank_parts_.emplace(part, with_commas);
}

// The name's blank-separated parts joined by commas when there are several
// and each is a schema name; empty otherwise.
std::string input_warnings::split_at_blanks(const std::string& name) const {
  const std::vector<std::string> parts = blank_separated(name);
  if (parts.size() < 2) return "";
  for (const std::string& part : parts) {
    if (!schema_names_.count(part)) return "";
  }
  return joined(parts, ",");
}

// The first unknown name of the line is reported, with what it probably
// meant where one of the schema names is likely.
void input_warnings::check_known(std::size_t line, const dependency& d) {
  for (const name_list* side : {&d.left, &d.right}) {
    for (const std::string& name : *side) {
      if (schema_names_.count(name)) continue;
      report_unknown(line, name);
      return;
    }
  }
}

void input_warnings::report_unknown(std::size_t line, const std::string& name) {
  const std::string trimmed = without_blank_edges(name);
  if (trimmed != name && schema_names_.count(trimmed)) {
    observer_.warning(
        {warning_kind::name_outside_schemas, line, name, trimmed});
    return;
  }
  // Blanks at the edges are no part of what the name was meant to be: " b"
  // beside the schema name B is a letter-case slip as "b" is.
  std::string split = split_into_known(trimmed);
  if (!split.empty()) {
    observer_.warning({warning_kind::names_run_together, line, name, split});
    return;
  }
  const auto same_but_case = folded_names_.find(folded(trimmed));
  if (same_but_case != folded_names_.end()) {
    observer_.warning(
        {warning_kind::letter_case, line, name, same_but_case->second});
    return;
  }
  const auto part = blank_parts_.find(trimmed);
  const std::string blanks =
      part != blank_parts_.end() ? part->second : split_at_blanks(name);
  if (!blanks.empty()) {
    observer_.warning(
        {warning_kind::names_separated_by_blanks, line, name, blanks});
    return;
  }
  if (trimmed.size() == 1 && is_upper_letter(trimmed[0])) {
    for (const std::string& schema : run_together_schemas_) {
      if (schema.find(trimmed[0]) == std::string::npos) continue;
      observer_.warning(
          {warning_kind::letters_without_commas, line, name, schema});
      return;
    }
  }
  observer_.warning({warning_kind::name_outside_schemas, line, name, ""});
}

// The name as two or more schema names written together, joined by commas
// ("XY" -> "X,Y"); empty when it is not one.
std::string input_warnings::split_into_known(const std::string& name) const {
  const std::size_t size = name.size();
  if (size < 2 || size > kLongestSplitName) return "";
  // cut[i]: where the last known name ending at i begins, or npos when no
  // run of known names reaches i.
  constexpr std::size_t kNone = std::string::npos;
  std::vector<std::size_t> cut(size + 1, kNone);
  cut[0] = 0;
  for (std::size_t i = 1; i <= size; ++i) {
    const std::size_t shortest = i > longest_name_ ? i - longest_name_ : 0;
    for (std::size_t j = shortest; j < i && cut[i] == kNone; ++j) {
      // The whole name is no schema name: at least two parts.
      if (cut[j] == kNone || (j == 0 && i == size)) continue;
      if (schema_names_.count(name.substr(j, i - j))) cut[i] = j;
    }
  }
  if (cut[size] == kNone) return "";
  std::vector<std::string> parts;
  for (std::size_t i = size; i > 0; i = cut[i]) {
    parts.push_back(name.substr(cut[i], i - cut[i]));
  }
  std::string out;
  for (auto it = parts.rbegin(); it != parts.rend(); ++it) {
    if (!out.empty()) out += ',';
    out += *it;
  }
  return out;
}

void input_warnings::remember_relation_line(std::size_t line,
                                            const name_list& names,
                                            bool dependency_line) {
  if (dependency_line) return;
  ++schema_lines_;
  std::size_t open = 0;
  if (schema_lines_ == 1) {
    if (!relation_form(names, open)) return;
    relation_line_ = line;
    relation_text_ = joined(names, ",");
    for (const std::string& name : names) {
      relation_names_.push_back(without_notation(name));
    }
    return;
  }
  for (const std::string& name : names) {
    other_schema_names_.insert(without_notation(name));
  }
}

// Once the schemas are read: a first line in the relation's form whose
// names hold every other schema's is the relation itself, not one of its
// schemas. Its names that no other schema holds are said, since then the
// schemas are no decomposition of it.
void input_warnings::check_relation_line() {
  if (relation_line_ == 0 || relation_checked_ || schema_lines_ < 2) return;
  relation_checked_ = true;
  const std::unordered_set<std::string> relation(relation_names_.begin(),
                                                 relation_names_.end());
  // R(A,B,C) above AB and BC: one-letter names run together, as textbooks
  // write schemas.
  const bool letters =
      std::all_of(relation_names_.begin(), relation_names_.end(),
                  [](const std::string& name) { return name.size() == 1; });
  const auto all_letters = [&](const std::string& name) {
    return std::all_of(name.begin(), name.end(), [&](char c) {
      return relation.count(std::string(1, c)) > 0;
    });
  };
  std::unordered_set<std::string> covered;
  std::vector<input_warning> run_together;
  for (const std::string& name : other_schema_names_) {
    if (relation.count(name) > 0) {
      covered.insert(name);
      continue;
    }
    if (!letters || name.size() < 2 || !all_letters(name)) return;
    std::vector<std::string> split;
    for (const char c : name) split.emplace_back(1, c);
    covered.insert(split.begin(), split.end());
    const auto line = first_schema_line_.find(name);
    if (line != first_schema_line_.end()) {
      run_together.push_back({warning_kind::schema_letters_run_together,
                              line->second, name, joined(split, ",")});
    }
  }
  std::vector<std::string> missing;
  for (const std::string& name : relation_names_) {
    if (covered.count(name) == 0 &&
        std::find(missing.begin(), missing.end(), name) == missing.end()) {
      missing.push_back(name);
    }
  }
  observer_.warning({warning_kind::relation_line, relation_line_,
                     relation_text_, joined(missing, ",")});
  report_in_line_order(run_together);
}

// Schema names that differ only in letter case ("b" beside "B"): the form
// the input uses most (the first read, of equals) is the meant one, and
// each other form is said on the first schema line that holds it. Said at
// the end, when every use is counted.
void input_warnings::check_schema_letter_case() {
  std::unordered_map<std::string, std::vector<std::string>> forms;
  for (const std::string& name : schema_names_) {
    forms[folded(name)].push_back(name);
  }
  std::vector<input_warning> found;
  for (auto& [key, names] : forms) {
    if (names.size() < 2) continue;
    const std::string& first = folded_names_.at(key);
    std::string meant = first;
    for (const std::string& name : names) {
      if (name_uses_.at(name) > name_uses_.at(meant)) meant = name;
    }
    for (const std::string& name : names) {
      if (name == meant) continue;
      found.push_back({warning_kind::schema_letter_case,
                       first_schema_line_.at(name), name, meant});
    }
  }
  report_in_line_order(found);
}

// "F = {A->B, C->D}" read as one dependency: said with the dependencies
// meant, one to a line (in `hint`, separated by line ends), when where
// each ends is clear.
bool input_warnings::check_dependency_set(std::size_t line,
                                          const dependency& d) {
  if (d.left.empty() || d.right.empty()) return false;
  const std::string& first = d.left.front();
  const std::size_t equals = first.find('=');
  const std::size_t brace = first.find('{');
  if (equals == std::string::npos || brace == std::string::npos ||
      brace < equals || without_blank_edges(first.substr(0, equals)).empty() ||
      !without_blank_edges(first.substr(equals + 1, brace - equals - 1))
           .empty()) {
    return false;
  }
  const std::string last = without_blank_edges(d.right.back());
  if (last.empty() || last.back() != '}') return false;
  const std::string text = joined(d.left, ",") + "->" + joined(d.right, ",");
  const std::size_t open = text.find('{');
  const std::size_t close = text.rfind('}');
  const std::vector<std::string> meant =
      dependency_list(text.substr(open + 1, close - open - 1));
  if (meant.empty()) return false;
  observer_.warning(
      {warning_kind::dependency_set_line, line, text, joined(meant, "\n")});
  return true;
}

// Warnings found at the end, reported by line (and name within a line),
// as those found while reading are.
void input_warnings::report_in_line_order(std::vector<input_warning>& found) {
  std::sort(found.begin(), found.end(),
            [](const input_warning& a, const input_warning& b) {
              return a.line != b.line ? a.line < b.line : a.name < b.name;
            });
  for (const input_warning& w : found) observer_.warning(w);
}
