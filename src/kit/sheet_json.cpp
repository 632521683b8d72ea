/*
 * Writes a solved exercise as one JSON object: the input as read, its warnings, the lossless
 * verdict, the keys, each relation's normal forms, dependency preservation and the designed
 * decompositions. Every name goes through as_utf8, so the document is valid UTF-8 whatever bytes
 * the input had. Unknown verdicts, keys and decompositions are written as null rather than left
 * out. indented_json re-lays the compact text and keeps arrays of names on one line.
 */
#include "kit/sheet_json.h"

#include <algorithm>
#include <cstddef>
#include <optional>
#include <vector>

#include "console_printer.h"
#include "json_writer.h"
#include "reader.h"
#include "run_log.h"

namespace {

// The length of the well-formed UTF-8 character at the start of `s`, or 0.
std::size_t utf8_length(std::string_view s) {
  // Expects a non-empty `s`. The allowed range of the second byte narrows for the lead bytes that
  // would give overlong forms, surrogates or code points past U+10FFFF; e.g. "\xC3\xA9" gives 2,
  // while a lead of 0xC0 or 0xF5 gives 0.
  const auto byte = [&s](std::size_t i) {
    return static_cast<unsigned char>(s[i]);
  };
  const unsigned char first = byte(0);
  if (first < 0x80) return 1;
  std::size_t length = 0;
  unsigned char low = 0x80;
  unsigned char high = 0xBF;
  if (first >= 0xC2 && first <= 0xDF) {
    length = 2;
  } else if (first >= 0xE0 && first <= 0xEF) {
    length = 3;
    if (first == 0xE0) low = 0xA0;   // no overlong form
    if (first == 0xED) high = 0x9F;  // no surrogate
  } else if (first >= 0xF0 && first <= 0xF4) {
    length = 4;
    if (first == 0xF0) low = 0x90;
    if (first == 0xF4) high = 0x8F;  // nothing past U+10FFFF
  } else {
    return 0;
  }
  // The size test comes first, so a sequence cut off by the end of the string gives 0 without
  // reading past it.
  if (s.size() < length || byte(1) < low || byte(1) > high) return 0;
  // Each byte after the second must be a continuation byte, 0x80 to 0xBF.
  for (std::size_t i = 2; i < length; ++i) {
    if (byte(i) < 0x80 || byte(i) > 0xBF) return 0;
  }
  return length;
}

// JSON is UTF-8, but a name is any bytes: a file saved in a Windows code
// page has bytes no UTF-8 decoder takes. Each such byte becomes U+FFFD, so
// that every parser reads the document.
std::string as_utf8(std::string_view s) {
  // Bad input is replaced one byte at a time, and the next byte is tried afresh as a start: a lone
  // 0xE9 before "x" becomes U+FFFD and then "x".
  std::string out;
  out.reserve(s.size());
  while (!s.empty()) {
    const std::size_t n = utf8_length(s);
    if (n == 0) {
      out += "\xEF\xBF\xBD";
      s.remove_prefix(1);
    } else {
      out.append(s.substr(0, n));
      s.remove_prefix(n);
    }
  }
  return out;
}

void write_names(json_writer& j, const name_list& names) {
  j.begin_array();
  for (const std::string& name : names) j.string(as_utf8(name));
  j.end_array();
}

void write_set(json_writer& j, const attribute_set& s, const universe& u) {
  write_names(j, names_of(s, u));
}

void write_sets(json_writer& j, const std::vector<attribute_set>& sets,
                const universe& u) {
  j.begin_array();
  for (const attribute_set& s : sets) write_set(j, s, u);
  j.end_array();
}

// A side as written: the names in column order, then those outside the
// universe in input order, each once.
name_list side_names(const name_list& side, const universe& u) {
  // columns_of puts the names in the universe in column order; a name whose column is 0 lies
  // outside the universe and follows them once, in written order. E.g. side C,X,A over universe
  // A,B,C gives A,C,X.
  name_list out = names_of(columns_of(side, u), u);
  for (const std::string& name : side) {
    if (u.columns.column(name) == 0 &&
        std::find(out.begin(), out.end(), name) == out.end()) {
      out.push_back(name);
    }
  }
  return out;
}

void write_dependency(json_writer& j, const attribute_set& left,
                      const attribute_set& right, bool multivalued,
                      const universe& u) {
  j.begin_object();
  j.key("lhs");
  write_set(j, left, u);
  j.key("rhs");
  write_set(j, right, u);
  j.key("kind").string(multivalued ? "mvd" : "fd");
  j.end_object();
}

void write_input(json_writer& j, const exercise_input& e,
                 const solved_exercise& s) {
  const universe& u = s.input().attributes;
  j.key("universe");
  write_names(j, u.names);
  j.key("schemas");
  write_sets(j, s.input().schemas, u);
  // The dependencies come from the text as read, not from the resolved input, so names outside the
  // universe still appear; with multivalued dependencies the page is re-read so that their arrows
  // are recognized.
  const decomposition page =
      s.multivalued ? read_multivalued_arrows(e.as_read) : e.as_read;
  j.key("dependencies").begin_array();
  for (const dependency& d : page.dependencies) {
    j.begin_object();
    j.key("lhs");
    write_names(j, side_names(d.left, u));
    j.key("rhs");
    write_names(j, side_names(d.right, u));
    j.key("kind").string(d.kind == dependency_kind::multivalued ? "mvd" : "fd");
    j.end_object();
  }
  j.end_array();
}

void write_warnings(json_writer& j, const exercise_input& e) {
  j.key("warnings").begin_array();
  for (const input_warning& w : e.warnings) {
    j.begin_object();
    j.key("line");
    // Line 0: about the whole input.
    if (w.line != 0) {
      j.number(static_cast<long long>(w.line));
    } else {
      j.null();
    }
    j.key("kind").string(warning_kind_name(w.kind));
    j.key("text").string(as_utf8(format_warning(w)));
    j.end_object();
  }
  j.end_array();
}

void write_keys(json_writer& j,
                const std::optional<std::vector<attribute_set>>& keys,
                const universe& u) {
  // null when the keys are unknown.
  if (keys) {
    write_sets(j, *keys, u);
  } else {
    j.null();
  }
}

void write_holds(json_writer& j, const char* name,
                 const std::optional<bool>& holds) {
  j.key(name);
  if (holds) {
    j.boolean(*holds);
  } else {
    j.null();
  }
}

// Reduces an optional form to its holds flag, and to nullopt when the form was not decided.
template <typename Form>
std::optional<bool> holds(const std::optional<Form>& f) {
  if (!f) return std::nullopt;
  return f->holds;
}

void write_functional_witness(json_writer& j, const char* name,
                              const std::optional<normal_form>& f,
                              const universe& u) {
  // A witness is written only for a form that was decided and fails, so the witnesses object has
  // no key for a form that holds or is unknown.
  if (!f || f->holds) return;
  j.key(name);
  write_dependency(j, f->witness_left,
                   attribute_set::only(f->witness_right, u.names.size()), false,
                   u);
}

void write_forms(json_writer& j, const solved_exercise& s) {
  const universe& u = s.input().attributes;
  j.key("forms").begin_array();
  // In s.forms order; sheet_json reads the front entry as the whole relation.
  for (const relation_forms& r : s.forms) {
    j.begin_object();
    j.key("schema");
    write_set(j, r.names, u);
    j.key("keys");
    write_keys(j, r.keys, u);
    write_holds(j, "bcnf", holds(r.bcnf));
    write_holds(j, "3nf", holds(r.third));
    write_holds(j, "2nf", holds(r.second));
    write_holds(j, "4nf", holds(r.fourth));
    j.key("witnesses").begin_object();
    write_functional_witness(j, "bcnf", r.bcnf, u);
    write_functional_witness(j, "3nf", r.third, u);
    write_functional_witness(j, "2nf", r.second, u);
    // The 4NF witness may be multivalued, so it keeps the form's own flag.
    if (r.fourth && !r.fourth->holds) {
      j.key("4nf");
      write_dependency(j, r.fourth->left, r.fourth->right,
                       r.fourth->multivalued, u);
    }
    j.end_object();
    j.end_object();
  }
  j.end_array();
}

void write_preservation(json_writer& j, const solved_exercise& s) {
  const resolved_decomposition& input = s.input();
  const universe& u = input.attributes;
  const preservation_result& p = s.functional.preservation;
  j.key("preservation").begin_object();
  write_holds(j, "preserving", p.preserving);
  j.key("lost");
  // A partial list would read as complete.
  if (p.dependencies.size() != input.dependencies.size()) {
    j.null();
  } else {
    j.begin_array();
    // One entry per lost name, with the left side rebuilt from the input dependency at
    // `d.position`.
    for (const dependency_preservation& d : p.dependencies) {
      const attribute_set left =
          set_of(input.dependencies[d.position].left, input.width());
      for (const std::size_t lost : d.lost.members()) {
        j.begin_object();
        j.key("lhs");
        write_set(j, left, u);
        j.key("rhs");
        write_names(j, {u.names[lost]});
        j.end_object();
      }
    }
    j.end_array();
  }
  // Under multivalued dependencies: lost implied ones that no lost given
  // one accounts for, a name on the right each.
  j.key("lost_implied").begin_array();
  // Written as an array even when "lost" is null.
  for (const fd& f : p.lost_implied) {
    for (const std::size_t name : f.right.members()) {
      write_dependency(j, f.left, attribute_set::only(name, input.width()),
                       false, u);
    }
  }
  j.end_array();
  j.end_object();
}

void write_design(json_writer& j, const solved_exercise& s) {
  const universe& u = s.input().attributes;
  const design_part& d = s.functional.design;
  j.key("cover");
  if (d.cover) {
    j.begin_array();
    for (const fd& f : d.cover->minimal.all()) {
      write_dependency(j, f.left, f.right, false, u);
    }
    j.end_array();
  } else {
    j.null();
  }
  j.key("synthesis");
  if (d.third_normal_form) {
    write_sets(j, d.third_normal_form->schemas, u);
  } else {
    j.null();
  }
  j.key("bcnf_decomposition");
  if (d.bcnf) {
    write_sets(j, d.bcnf->schemas, u);
  } else {
    j.null();
  }
  j.key("fourth_nf_decomposition");
  // A mixed result without a decomposition gives null here, not the BCNF schemas.
  if (s.mixed && s.mixed->decomposition) {
    write_sets(j, s.mixed->decomposition->schemas, u);
  } else if (!s.mixed && d.bcnf) {
    // Without multivalued dependencies 4NF is BCNF.
    write_sets(j, d.bcnf->schemas, u);
  } else {
    j.null();
  }
}

// Each depth level is two spaces.
void new_line(std::string& out, std::size_t depth) {
  out.push_back('\n');
  out.append(depth * 2, ' ');
}

// Where the array opened at `open` ends, when it holds no array or object:
// such an array (a set of names) stays on one line.
std::size_t flat_array_end(std::string_view json, std::size_t open) {
  // Brackets inside strings are skipped, escapes included. The first nested [ or { gives npos, as
  // does an array with no closing bracket, and the caller then indents that array like any other.
  bool in_string = false;
  for (std::size_t i = open + 1; i < json.size(); ++i) {
    const char c = json[i];
    if (in_string) {
      if (c == '\\') {
        ++i;
      } else if (c == '"') {
        in_string = false;
      }
    } else if (c == '"') {
      in_string = true;
    } else if (c == '[' || c == '{') {
      return std::string_view::npos;
    } else if (c == ']') {
      return i;
    }
  }
  return std::string_view::npos;
}

// A flat array's text with a blank after each comma between elements.
void append_flat(std::string_view array, std::string& out) {
  // Commas inside strings are left alone: ["a,b","c"] becomes ["a,b", "c"].
  bool in_string = false;
  for (std::size_t i = 0; i < array.size(); ++i) {
    const char c = array[i];
    out.push_back(c);
    if (in_string) {
      if (c == '\\') {
        // The escaped character is copied unexamined, so \" does not end the string.
        out.push_back(array[++i]);
      } else if (c == '"') {
        in_string = false;
      }
    } else if (c == '"') {
      in_string = true;
    } else if (c == ',') {
      out.push_back(' ');
    }
  }
}

}  // namespace

std::string sheet_json(const exercise_input& e, const solved_exercise& s) {
  json_writer j;
  j.begin_object();
  write_input(j, e, s);
  write_warnings(j, e);
  j.key("verdict");
  // null when the verdict is unknown.
  if (s.lossless) {
    j.string(*s.lossless ? "lossless" : "lossy");
  } else {
    j.null();
  }
  j.key("keys");
  write_keys(j, s.forms.front().keys, s.input().attributes);
  write_forms(j, s);
  write_preservation(j, s);
  write_design(j, s);
  j.end_object();
  return j.take();
}

std::string indented_json(std::string_view compact) {
  std::string out;
  std::size_t depth = 0;
  bool in_string = false;
  // Example: {"a":[1,2],"b":{}} becomes an opening brace, then the lines "a": [1, 2], and "b": {}
  // indented by two spaces, then a closing brace on its own line.
  for (std::size_t i = 0; i < compact.size(); ++i) {
    const char c = compact[i];
    out.push_back(c);
    if (in_string) {
      if (c == '\\') {
        // The escaped character is copied at once, so a \" never ends the string.
        out.push_back(compact[++i]);
      } else if (c == '"') {
        in_string = false;
      }
      continue;
    }
    switch (c) {
      case '"':
        in_string = true;
        break;
      case '[':
        if (const std::size_t end = flat_array_end(compact, i);
            end != std::string_view::npos) {
          // The '[' just pushed is taken back because append_flat copies the whole array, brackets
          // included; i then jumps to its closing bracket.
          out.pop_back();
          append_flat(compact.substr(i, end - i + 1), out);
          i = end;
          break;
        }
        // An array holding arrays or objects is laid out like an object.
        [[fallthrough]];
      case '{':
        // An empty object or array stays as {} or [] on the same line, without changing the depth.
        if (i + 1 < compact.size() &&
            (compact[i + 1] == '}' || compact[i + 1] == ']')) {
          out.push_back(compact[++i]);
        } else {
          new_line(out, ++depth);
        }
        break;
      case '}':
      case ']':
        // The closing bracket was already pushed; it is taken back so that it goes on a new line
        // one level out.
        out.pop_back();
        new_line(out, --depth);
        out.push_back(c);
        break;
      case ',':
        // The comma stays at the end of the line, and the next element starts a new line at the
        // same depth.
        new_line(out, depth);
        break;
      case ':':
        // A blank follows each key's colon; colons inside strings never reach this switch.
        out.push_back(' ');
        break;
      default:
        break;
    }
  }
  return out;
}
