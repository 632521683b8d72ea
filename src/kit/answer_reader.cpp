#include "kit/answer_reader.h"

#include <algorithm>
#include <cstddef>
#include <string>
#include <unordered_map>
#include <utility>

namespace {

constexpr std::size_t kNone = static_cast<std::size_t>(-1);
constexpr std::size_t kAmbiguous = kNone - 1;

bool is_blank(char c) { return c == ' ' || c == '\t' || c == '\r'; }
bool is_open(char c) { return c == '{' || c == '(' || c == '['; }
bool is_close(char c) { return c == '}' || c == ')' || c == ']'; }

std::string_view trimmed(std::string_view s) {
  while (!s.empty() && is_blank(s.front())) s.remove_prefix(1);
  while (!s.empty() && is_blank(s.back())) s.remove_suffix(1);
  return s;
}

// ASCII letters only: a name's other bytes are compared as typed.
std::string folded(std::string_view s) {
  std::string out(s);
  for (char& c : out) {
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  }
  return out;
}

void replace_all(std::string& s, std::string_view from, std::string_view to) {
  for (std::size_t at = s.find(from); at != std::string::npos;
       at = s.find(from, at + to.size())) {
    s.replace(at, from.size(), to);
  }
}

// Arrows as typed on other keyboards become "->", line ends item
// separators, and the empty set's sign nothing.
std::string normalized(std::string_view text) {
  std::string out(text);
  replace_all(out, "\xE2\x86\x92", "->");  // U+2192
  replace_all(out, "\xE2\x9F\xB6", "->");  // U+27F6
  replace_all(out, "\xE2\x88\x85", "");    // U+2205
  std::replace(out.begin(), out.end(), '\n', ';');
  return out;
}

// The position of the bracket that closes the one at `open`, or npos.
std::size_t matching_close(std::string_view s, std::size_t open) {
  int depth = 0;
  for (std::size_t i = open; i < s.size(); ++i) {
    if (is_open(s[i])) ++depth;
    if (is_close(s[i]) && --depth == 0) return i;
  }
  return std::string_view::npos;
}

// Without the brackets that wrap the whole text: {AB, BC} -> AB, BC.
std::string_view unwrapped(std::string_view s) {
  s = trimmed(s);
  while (!s.empty() && is_open(s.front()) &&
         matching_close(s, 0) == s.size() - 1) {
    s = trimmed(s.substr(1, s.size() - 2));
  }
  return s;
}

// Without a label such as "F =" or "rho =" before the list.
std::string_view without_label(std::string_view s) {
  const std::size_t equals = s.find('=');
  if (equals == std::string_view::npos) return s;
  const std::string_view label = s.substr(0, equals);
  if (label.find_first_of("{([,;>") != std::string_view::npos) return s;
  return s.substr(equals + 1);
}

std::vector<std::string_view> split(std::string_view s, char at) {
  std::vector<std::string_view> out;
  for (;;) {
    const std::size_t end = s.find(at);
    out.push_back(s.substr(0, end));
    if (end == std::string_view::npos) return out;
    s.remove_prefix(end + 1);
  }
}

std::vector<std::string_view> non_empty(std::vector<std::string_view> parts) {
  parts.erase(
      std::remove_if(parts.begin(), parts.end(),
                     [](std::string_view p) { return trimmed(p).empty(); }),
      parts.end());
  return parts;
}

// The universe's names, found as typed or regardless of letter case.
class name_matcher {
 public:
  explicit name_matcher(const universe& names) : names_(names) {
    for (std::size_t c = 0; c < names.names.size(); ++c) {
      const std::string& name = names.names[c];
      if (name.empty()) continue;
      const auto [it, added] = folded_.emplace(folded(name), c);
      if (!added) it->second = kAmbiguous;
      if (std::find(lengths_.begin(), lengths_.end(), name.size()) ==
          lengths_.end()) {
        lengths_.push_back(name.size());
      }
    }
    std::sort(lengths_.rbegin(), lengths_.rend());
  }

  std::size_t width() const { return names_.names.size(); }

  // The column of the one name `word` is, or kNone.
  std::size_t column(std::string_view word) const {
    if (word.empty()) return kNone;
    const std::size_t c = names_.columns.column(std::string(word));
    if (c != 0) return c - 1;
    const auto it = folded_.find(folded(word));
    if (it == folded_.end() || it->second == kAmbiguous) return kNone;
    return it->second;
  }

  // The names of one comma-separated token added to `out`: how many, or
  // kNone when the token is no name, no blank-separated names and no names
  // run together.
  std::size_t add_token(std::string_view token, attribute_set& out) const {
    token = trimmed(token);
    if (const std::size_t c = column(token); c != kNone) {
      out.insert(c);
      return 1;
    }
    std::string bare;
    for (const char ch : token) {
      if (!is_open(ch) && !is_close(ch)) bare.push_back(ch);
    }
    const std::string_view word = trimmed(bare);
    if (word.empty()) return 0;
    if (const std::size_t c = column(word); c != kNone) {
      out.insert(c);
      return 1;
    }
    std::size_t added = 0;
    for (const std::string_view part : split(word, ' ')) {
      if (trimmed(part).empty()) continue;
      const std::size_t n = add_run(trimmed(part), out);
      if (n == kNone) return kNone;
      added += n;
    }
    return added;
  }

  // Every name of a comma-separated piece added to `out`; false with the
  // token that is none in `unread`.
  bool add_names(std::string_view piece, attribute_set& out,
                 std::string& unread) const {
    for (const std::string_view token : split(piece, ',')) {
      if (add_token(token, out) == kNone) {
        unread = std::string(trimmed(token));
        return false;
      }
    }
    return true;
  }

 private:
  // `word` as names run together, the longest name first where several
  // fit: how many, or kNone.
  std::size_t add_run(std::string_view word, attribute_set& out) const {
    if (const std::size_t c = column(word); c != kNone) {
      out.insert(c);
      return 1;
    }
    // from[i]: the start and column of the name that ends at i.
    std::vector<std::pair<std::size_t, std::size_t>> from(word.size() + 1,
                                                          {kNone, kNone});
    from[0] = {0, kNone};
    for (std::size_t i = 0; i < word.size(); ++i) {
      if (from[i].first == kNone) continue;
      for (const std::size_t length : lengths_) {
        if (length > word.size() - i || from[i + length].first != kNone) {
          continue;
        }
        const std::size_t c = column(word.substr(i, length));
        if (c != kNone) from[i + length] = {i, c};
      }
    }
    if (from[word.size()].first == kNone) return kNone;
    std::size_t added = 0;
    for (std::size_t end = word.size(); end != 0; end = from[end].first) {
      out.insert(from[end].second);
      ++added;
    }
    return added;
  }

  const universe& names_;
  std::unordered_map<std::string, std::size_t> folded_;
  // The names' distinct lengths in bytes, longest first.
  std::vector<std::size_t> lengths_;
};

bool is_separator(char c) { return c == ',' || c == ';' || is_blank(c); }

// Text between groups: separators, then at most a label that names the
// group after it (R1 in R1(A,B)), never a list of its own.
bool is_label(std::string_view between, bool group_follows) {
  while (!between.empty() && is_separator(between.front())) {
    between.remove_prefix(1);
  }
  if (between.empty()) return true;
  if (!group_follows) return false;
  for (const char c : between) {
    if (is_separator(c) && !is_blank(c)) return false;
  }
  return true;
}

// The contents of each bracketed group at the top level: R1(A,B), R2(B,C).
// Empty when a bracket does not close or text stands between groups.
std::vector<std::string_view> groups(std::string_view s) {
  std::vector<std::string_view> out;
  std::size_t after = 0;
  for (std::size_t at = 0; at < s.size(); ++at) {
    if (!is_open(s[at])) continue;
    const std::size_t close = matching_close(s, at);
    if (close == std::string_view::npos ||
        !is_label(s.substr(after, at - after), true)) {
      return {};
    }
    out.push_back(s.substr(at + 1, close - at - 1));
    at = close;
    after = close + 1;
  }
  if (!is_label(s.substr(std::min(after, s.size())), false)) return {};
  return out;
}

std::vector<std::string_view> set_items(std::string_view text,
                                        const name_matcher& names) {
  const std::string_view s = unwrapped(without_label(text));
  if (s.find_first_of("{([") != std::string_view::npos) return groups(s);
  const std::vector<std::string_view> pieces = non_empty(split(s, ';'));
  if (pieces.size() != 1) return pieces;
  // One piece: commas separate items when some item has several names,
  // as in AB, BC; otherwise they separate the names of one.
  const std::vector<std::string_view> tokens = non_empty(split(s, ','));
  for (const std::string_view token : tokens) {
    attribute_set scratch(names.width());
    const std::size_t n = names.add_token(token, scratch);
    if (n != kNone && n > 1) return tokens;
  }
  return pieces;
}

// The "->" arrows of a piece.
std::vector<std::size_t> arrows(std::string_view s) {
  std::vector<std::size_t> out;
  for (std::size_t at = s.find("->"); at != std::string_view::npos;
       at = s.find("->", at + 2)) {
    out.push_back(at);
  }
  return out;
}

// A piece with several arrows, cut at the last comma before each arrow
// after the first: AB->C, CD->E. Empty when there is no such comma.
std::vector<std::string_view> dependency_items(std::string_view piece) {
  const std::vector<std::size_t> at = arrows(piece);
  if (at.size() < 2) return {piece};
  std::vector<std::string_view> out;
  std::size_t begin = 0;
  for (std::size_t k = 1; k < at.size(); ++k) {
    const std::string_view between =
        piece.substr(at[k - 1] + 2, at[k] - at[k - 1] - 2);
    const std::size_t comma = between.rfind(',');
    if (comma == std::string_view::npos) return {};
    const std::size_t cut = at[k - 1] + 2 + comma;
    out.push_back(piece.substr(begin, cut - begin));
    begin = cut + 1;
  }
  out.push_back(piece.substr(begin));
  return out;
}

}  // namespace

set_list_answer read_set_list(std::string_view text, const universe& names) {
  set_list_answer out;
  const name_matcher matcher(names);
  const std::string typed = normalized(text);
  const std::vector<std::string_view> items = set_items(typed, matcher);
  if (items.empty()) {
    out.unread = std::string(trimmed(text));
    return out;
  }
  for (const std::string_view item : items) {
    attribute_set set(matcher.width());
    if (!matcher.add_names(item, set, out.unread)) return out;
    if (set.empty()) {
      out.unread = std::string(trimmed(item));
      return out;
    }
    out.sets.push_back(std::move(set));
  }
  out.readable = true;
  return out;
}

dependency_list_answer read_dependency_list(std::string_view text,
                                            const universe& names) {
  dependency_list_answer out;
  const name_matcher matcher(names);
  const std::string typed = normalized(text);
  const std::string_view s = unwrapped(without_label(typed));
  for (const std::string_view piece : non_empty(split(s, ';'))) {
    const std::vector<std::string_view> items = dependency_items(piece);
    if (items.empty()) {
      out.unread = std::string(trimmed(piece));
      return out;
    }
    for (const std::string_view item : items) {
      const std::size_t arrow = item.find("->");
      const std::string_view right =
          arrow == std::string_view::npos ? "" : item.substr(arrow + 2);
      // No arrow, an empty right side, or "->>": no functional dependency.
      if (trimmed(right).empty() || trimmed(right).front() == '>') {
        out.unread = std::string(trimmed(item));
        return out;
      }
      fd f;
      f.left = attribute_set(matcher.width());
      f.right = attribute_set(matcher.width());
      f.position = out.dependencies.size();
      if (!matcher.add_names(item.substr(0, arrow), f.left, out.unread) ||
          !matcher.add_names(right, f.right, out.unread)) {
        return out;
      }
      if (f.right.empty()) {
        out.unread = std::string(trimmed(item));
        return out;
      }
      out.dependencies.push_back(std::move(f));
    }
  }
  if (out.dependencies.empty()) {
    out.unread = std::string(trimmed(text));
    return out;
  }
  out.readable = true;
  return out;
}
