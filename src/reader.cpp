#include "reader.h"

#include <string>

#include "line_writer.h"

namespace {

constexpr char kLineEnd = '\n';
constexpr char kComma = ',';
constexpr char kMinus = '-';
constexpr char kBeforeArrow[] = "nyilelott:";
constexpr char kAfterArrow[] = "nyilutan";

class reader {
 public:
  reader(std::istream& in, std::ostream& echo, line_writer& console,
         bool join_crlf, std::vector<relszetvagas>& relaciosemak,
         std::vector<fuggosegvec>& baloldalak,
         std::vector<fuggosegvec>& jobboldalak)
      : in_(in),
        echo_(echo),
        console_(console),
        join_crlf_(join_crlf),
        relaciosemak_(relaciosemak),
        baloldalak_(baloldalak),
        jobboldalak_(jobboldalak) {}

  // Returns true when the dependency section follows the schema section.
  bool read_schemas();
  void read_dependencies();

 private:
  bool read();
  void read_dependency_step();
  void read_right_side();

  std::istream& in_;
  std::ostream& echo_;
  line_writer& console_;
  const bool join_crlf_;
  std::vector<relszetvagas>& relaciosemak_;
  std::vector<fuggosegvec>& baloldalak_;
  std::vector<fuggosegvec>& jobboldalak_;

  char current_ = 0;
  bool at_end_ = false;
  std::string name_;
  relszetvagas schema_;
  fuggosegvec left_;
  fuggosegvec right_;
};

// The one read primitive: takes the next byte as the current character and
// echoes it before anything examines it. Returns false at the end of the
// file, which stays reached and echoes nothing.
bool reader::read() {
  if (at_end_) return false;
  const int c = in_.get();
  if (c == std::char_traits<char>::eof()) {
    at_end_ = true;
    return false;
  }
  if (join_crlf_ && c == '\r' && in_.peek() == kLineEnd) {
    in_.get();
    echo_.write("\r\n", 2);
    current_ = kLineEnd;
    return true;
  }
  current_ = static_cast<char>(c);
  echo_.put(current_);
  return true;
}

bool reader::read_schemas() {
  if (!read()) return false;
  for (;;) {
    // A line end at the start of a line, or right after a comma, ends the
    // section; a schema still open after a comma is dropped.
    if (current_ == kLineEnd) return true;
    name_.clear();
    while (current_ != kComma) {
      name_.push_back(current_);
      if (!read()) {
        schema_.berak(name_);
        relaciosemak_.push_back(schema_);
        return false;
      }
      if (current_ == kLineEnd) {
        schema_.berak(name_);
        relaciosemak_.push_back(schema_);
        schema_.torol();
        break;
      }
    }
    if (current_ == kComma) schema_.berak(name_);
    // A schema whose last character was a comma is dropped at the end.
    if (!read()) return false;
  }
}

void reader::read_dependencies() {
  if (!read()) return;
  for (;;) {
    // An empty line, or a line end right after a left-side comma, ends the
    // reading; whatever follows is neither read nor echoed.
    if (current_ == kLineEnd) return;
    read_dependency_step();
    if (at_end_ || !read()) return;
  }
}

// Reads one left-side name, and when the arrow follows it, the rest of the
// line. Leaves the current character at the comma after the name, or at the
// line end that ends the line.
void reader::read_dependency_step() {
  name_.clear();
  while (current_ != kComma) {
    name_.push_back(current_);
    if (!read()) {  // the last line ends inside a left-side name
      left_.torol();
      return;
    }
    if (current_ == kLineEnd) {  // a line with no arrow
      console_.text(name_);
      left_.torol();
      return;
    }
    // Only a minus sign inside a name begins the arrow; one that begins a
    // name was taken above as its first character.
    if (current_ == kMinus) break;
  }
  left_.berak(name_);
  console_.text(kBeforeArrow);
  console_.text(name_);
  if (current_ == kComma) return;

  // The arrow's second character is consumed unexamined: in a well-formed
  // line it is '>', but a line end there is taken just the same.
  if (!read()) {
    left_.torol();
    return;
  }
  baloldalak_.push_back(left_);
  left_.torol();
  console_.text(kAfterArrow);
  // Without a right side the line adds nothing: the left side stored at the
  // arrow is taken back, so both lists keep the same length.
  if (!read() || current_ == kLineEnd) {
    baloldalak_.pop_back();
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
      if (!read()) {
        right_.torol();
        baloldalak_.pop_back();
        return;
      }
      right_.berak(name_);
      name_.clear();
    }
    name_.push_back(current_);
    if (!read() || current_ == kLineEnd) {
      // Only the last name is traced; the ones before it are not printed.
      console_.text(name_);
      console_.end_line();
      right_.berak(name_);
      jobboldalak_.push_back(right_);
      right_.torol();
      return;
    }
  }
}

}  // namespace

void read_input(std::istream& in, std::ostream& echo, line_writer& console,
                bool join_crlf, std::vector<relszetvagas>& relaciosemak,
                std::vector<fuggosegvec>& baloldalak,
                std::vector<fuggosegvec>& jobboldalak) {
  reader r(in, echo, console, join_crlf, relaciosemak, baloldalak, jobboldalak);
  if (r.read_schemas()) r.read_dependencies();
}
