#include "reader.h"

#include <string>

#include "input_warnings.h"
#include "run_observer.h"

namespace {

constexpr char kLineEnd = '\n';
constexpr char kComma = ',';
constexpr char kMinus = '-';

class reader {
 public:
  reader(input_source& in, std::ostream& echo, line_ends ends,
         run_observer& observer)
      : in_(in),
        echo_(echo),
        join_crlf_(ends == line_ends::join_crlf),
        observer_(observer),
        warnings_(observer) {}

  void skip_byte_order_mark();
  // Returns true when the dependency section follows the schema section.
  bool read_schemas();
  void read_dependencies();
  decomposition take();

 private:
  bool read();
  void store_schema();
  void read_dependency_step();
  void read_right_side();
  void drop_line_without_right_side();

  input_source& in_;
  std::ostream& echo_;
  const bool join_crlf_;
  run_observer& observer_;
  input_warnings warnings_;
  decomposition out_;

  char current_ = 0;
  bool at_end_ = false;
  // The input line of the current character, and of the line being read.
  std::size_t line_ = 1;
  std::size_t line_begin_ = 1;
  bool after_line_end_ = false;
  bool first_line_empty_ = false;
  std::string name_;
  name_list schema_;
  dependency dependency_;
};

// The one read primitive: takes the next byte as the current character and
// echoes it before anything examines it. Returns false at the end of the
// file, which stays reached and echoes nothing.
bool reader::read() {
  if (at_end_) return false;
  const int c = in_.get();
  if (c == input_source::kEnd) {
    at_end_ = true;
    return false;
  }
  if (after_line_end_) ++line_;
  if (join_crlf_ && c == '\r' && in_.peek(1) == "\n") {
    in_.get();
    echo_.write("\r\n", 2);
    current_ = kLineEnd;
  } else {
    current_ = static_cast<char>(c);
    echo_.put(current_);
  }
  after_line_end_ = current_ == kLineEnd;
  return true;
}

// An editor's mark of UTF-8 would otherwise begin the first name, which then
// matches no other.
void reader::skip_byte_order_mark() {
  if (!starts_with_utf8_mark(in_.peek(3))) return;
  for (int i = 0; i < 3; ++i) echo_.put(static_cast<char>(in_.get()));
}

// A read error ends the run with no verdict: nothing more to warn about.
decomposition reader::take() {
  if (!in_.failed()) {
    warnings_.input_ended(out_.schemas.size(), out_.dependencies.size(),
                          first_line_empty_);
  }
  return std::move(out_);
}

void reader::store_schema() {
  schema_.push_back(name_);
  warnings_.schema_read(line_begin_, schema_);
  out_.schemas.push_back(std::move(schema_));
  schema_.clear();
}

bool reader::read_schemas() {
  if (!read()) return false;
  first_line_empty_ = current_ == kLineEnd;
  for (;;) {
    // A line end at the start of a line, or right after a comma, ends the
    // section; a schema still open after a comma is dropped.
    if (current_ == kLineEnd) {
      if (!schema_.empty()) warnings_.schema_dropped(line_begin_, schema_);
      return true;
    }
    if (schema_.empty()) line_begin_ = line_;
    name_.clear();
    while (current_ != kComma) {
      name_.push_back(current_);
      if (!read()) {
        store_schema();
        return false;
      }
      if (current_ == kLineEnd) {
        store_schema();
        break;
      }
    }
    if (current_ == kComma) schema_.push_back(name_);
    // A schema whose last character was a comma is dropped at the end.
    if (!read()) {
      if (!schema_.empty()) warnings_.schema_dropped(line_begin_, schema_);
      return false;
    }
  }
}

void reader::read_dependencies() {
  if (!read()) return;
  warnings_.dependencies_begin(line_, current_ == kLineEnd);
  for (;;) {
    // An empty line, or a line end right after a left-side comma, ends the
    // reading; whatever follows is neither read nor echoed. One byte is
    // looked at, unechoed, to tell the user that text was left unread; not
    // at a terminal, where that would wait for the user to type on.
    if (current_ == kLineEnd) {
      if (!dependency_.left.empty()) drop_line_without_right_side();
      if (!in_.interactive() && !in_.peek(1).empty()) {
        warnings_.text_after_end(line_ + 1);
      }
      return;
    }
    if (dependency_.left.empty()) line_begin_ = line_;
    read_dependency_step();
    if (at_end_ || !read()) {
      if (!dependency_.left.empty()) drop_line_without_right_side();
      return;
    }
  }
}

void reader::drop_line_without_right_side() {
  warnings_.no_right_side(line_begin_, dependency_.left);
  dependency_.left.clear();
}

// Reads one left-side name, and when the arrow follows it, the rest of the
// line. Leaves the current character at the comma after the name, or at the
// line end that ends the line.
void reader::read_dependency_step() {
  name_.clear();
  while (current_ != kComma) {
    name_.push_back(current_);
    if (!read()) {  // the last line ends inside a left-side name
      dependency_.left.push_back(name_);
      drop_line_without_right_side();
      return;
    }
    if (current_ == kLineEnd) {  // a line with no arrow
      observer_.line_without_arrow_traced(name_);
      dependency_.left.push_back(name_);
      drop_line_without_right_side();
      return;
    }
    // Only a minus sign inside a name begins the arrow; one that begins a
    // name was taken above as its first character.
    if (current_ == kMinus) break;
  }
  dependency_.left.push_back(name_);
  observer_.left_name_traced(name_);
  if (current_ == kComma) return;

  // The arrow's second character is consumed unexamined: in a well-formed
  // line it is '>', but a line end there is taken just the same.
  if (!read()) {
    drop_line_without_right_side();
    return;
  }
  warnings_.arrow_read(current_);
  observer_.arrow_traced();
  // Without a right side the line adds nothing.
  if (!read() || current_ == kLineEnd) {
    drop_line_without_right_side();
    return;
  }
  read_right_side();
}

void reader::read_right_side() {
  name_.clear();
  for (;;) {
    if (current_ == kComma) {
      // The character after a comma begins the next name whatever it is, a
      // comma or a line end included.
      const std::size_t comma_line = line_;
      if (!read()) {
        dependency_.right.clear();
        drop_line_without_right_side();
        return;
      }
      if (current_ == kLineEnd) warnings_.right_side_ends_in_comma(comma_line);
      dependency_.right.push_back(name_);
      name_.clear();
    }
    name_.push_back(current_);
    if (!read() || current_ == kLineEnd) {
      // Only the last name is traced; the ones before it are not printed.
      observer_.right_side_traced(name_);
      dependency_.right.push_back(name_);
      warnings_.dependency_read(line_begin_, dependency_);
      out_.dependencies.push_back(std::move(dependency_));
      dependency_ = {};
      return;
    }
  }
}

}  // namespace

decomposition read_input(input_source& in, std::ostream& echo, line_ends ends,
                         run_observer& observer) {
  reader r(in, echo, ends, observer);
  r.skip_byte_order_mark();
  if (r.read_schemas()) r.read_dependencies();
  return r.take();
}

namespace {

bool written_as_multivalued(const dependency& d) {
  return d.kind == dependency_kind::functional && !d.right.empty() &&
         !d.right.front().empty() && d.right.front()[0] == '>';
}

}  // namespace

bool has_multivalued_arrows(const decomposition& d) {
  for (const dependency& dep : d.dependencies) {
    if (written_as_multivalued(dep)) return true;
  }
  return false;
}

decomposition read_multivalued_arrows(const decomposition& d) {
  decomposition out = d;
  for (dependency& dep : out.dependencies) {
    if (!written_as_multivalued(dep)) continue;
    dep.kind = dependency_kind::multivalued;
    dep.right.front().erase(0, 1);
  }
  return out;
}
