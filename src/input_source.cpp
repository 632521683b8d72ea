/*
 * Fills the small look-ahead buffer that get drains first, and judges a file's first bytes for
 * byte-order marks and for UTF-16 written without one.
 */
#include "input_source.h"

#include <cstring>

std::string_view input_source::peek(std::size_t count) {
  if (count > kMaxPeek) count = kMaxPeek;
  // Moves the unread look-ahead bytes to the front so new ones fit; with begin 2 and end 3, the
  // one byte left moves to index 0.
  if (ahead_begin_ != 0) {
    std::memmove(ahead_, ahead_ + ahead_begin_, ahead_end_ - ahead_begin_);
    ahead_end_ -= ahead_begin_;
    ahead_begin_ = 0;
  }
  // Reads only up to the requested count, so an interactive source is never asked for bytes it
  // does not need.
  while (ahead_end_ < count) {
    const int c = in_.get();
    if (c == std::char_traits<char>::eof()) break;
    ahead_[ahead_end_++] = static_cast<char>(c);
  }
  return std::string_view(ahead_, ahead_end_ < count ? ahead_end_ : count);
}

bool starts_with_utf16_mark(std::string_view first_bytes) {
  // FF FE (little-endian, what Windows calls "Unicode") or FE FF.
  return first_bytes.size() >= 2 && (first_bytes.substr(0, 2) == "\xFF\xFE" ||
                                     first_bytes.substr(0, 2) == "\xFE\xFF");
}

bool starts_like_utf16(std::string_view first_bytes) {
  // Only whole pairs are judged: five bytes count as four.
  const std::size_t n = first_bytes.size() / 2 * 2;
  if (n == 0) return false;
  // parity 1: the high bytes of little-endian units; 0: of big-endian ones.
  for (const std::size_t parity : {std::size_t{1}, std::size_t{0}}) {
    bool nul_there = true;
    bool text_beside = false;
    for (std::size_t i = 0; i < n; ++i) {
      const bool nul = first_bytes[i] == '\0';
      if (i % 2 == parity) {
        nul_there = nul_there && nul;
      } else {
        text_beside = text_beside || !nul;
      }
    }
    // "A\0B\0" passes with parity 1: every odd byte is NUL and the even ones hold text.
    if (nul_there && text_beside) return true;
  }
  return false;
}

bool starts_with_utf8_mark(std::string_view first_bytes) {
  return first_bytes.substr(0, 3) == "\xEF\xBB\xBF";
}
