#ifndef FELBONTO_INPUT_SOURCE_H_
#define FELBONTO_INPUT_SOURCE_H_

#include <cstddef>
#include <istream>
#include <string_view>

// The input file's bytes, with the few bytes of look-ahead that a stream
// cannot promise: a pipe cannot seek back, and an encoding mark must be
// looked at before anything is read.
class input_source {
 public:
  static constexpr std::size_t kMaxPeek = 4;
  static constexpr int kEnd = -1;

  // Where the bytes come from. Someone typing at a terminal (or another
  // device) gives no end of input until asked: nothing may be read ahead
  // there beyond what the format needs.
  enum class origin { file, interactive };

  explicit input_source(std::istream& in, origin from = origin::file)
      : in_(in), from_(from) {}

  input_source(const input_source&) = delete;
  input_source& operator=(const input_source&) = delete;

  // Returns up to `count` (at most kMaxPeek) of the next bytes without
  // consuming them; fewer when the input ends sooner.
  std::string_view peek(std::size_t count);

  // Returns the next byte as 0..255, or kEnd at the end of the input or when
  // reading failed.
  int get() {
    if (ahead_begin_ != ahead_end_) {
      return static_cast<unsigned char>(ahead_[ahead_begin_++]);
    }
    return in_.get();
  }

  // True when a read failed for another reason than the end of the input:
  // what was read is then only part of the file.
  bool failed() const { return in_.bad(); }

  bool interactive() const { return from_ == origin::interactive; }

 private:
  std::istream& in_;
  const origin from_;
  char ahead_[kMaxPeek] = {};
  std::size_t ahead_begin_ = 0;
  std::size_t ahead_end_ = 0;
};

// The byte-order marks a text editor may put at the start of a file.
bool starts_with_utf16_mark(std::string_view first_bytes);
bool starts_with_utf8_mark(std::string_view first_bytes);

// UTF-16 without a mark, as `iconv -t UTF-16LE` writes it: among the first
// bytes (an even number of them, at least two), every other one is NUL and
// some other one is not. Each NUL would be a name character to the reader,
// and the verdict a meaningless one.
bool starts_like_utf16(std::string_view first_bytes);

// Either of the above: a file the console program refuses.
inline bool is_utf16(std::string_view first_bytes) {
  return starts_with_utf16_mark(first_bytes) || starts_like_utf16(first_bytes);
}

#endif  // FELBONTO_INPUT_SOURCE_H_
