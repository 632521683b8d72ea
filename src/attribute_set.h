#ifndef FELBONTO_ATTRIBUTE_SET_H_
#define FELBONTO_ATTRIBUTE_SET_H_

#include <cstddef>
#include <cstdint>
#include <vector>

// A set of columns of the attribute universe, counted from 0, as one bit
// each: closures over thousands of names stay a few words per set.
class attribute_set {
 public:
  attribute_set() = default;
  explicit attribute_set(std::size_t width)
      : width_(width), words_((width + 63) / 64, 0) {}

  // Every column of a universe of `width`, and one column alone.
  static attribute_set full(std::size_t width) {
    attribute_set out(width);
    for (std::size_t c = 0; c < width; ++c) out.insert(c);
    return out;
  }
  static attribute_set only(std::size_t column, std::size_t width) {
    attribute_set out(width);
    out.insert(column);
    return out;
  }

  std::size_t width() const { return width_; }

  bool contains(std::size_t c) const {
    return (words_[c / 64] >> (c % 64)) & 1u;
  }
  void insert(std::size_t c) { words_[c / 64] |= std::uint64_t{1} << (c % 64); }
  void erase(std::size_t c) {
    words_[c / 64] &= ~(std::uint64_t{1} << (c % 64));
  }

  std::size_t size() const {
    std::size_t n = 0;
    for (const std::uint64_t w : words_) n += __builtin_popcountll(w);
    return n;
  }
  bool empty() const {
    for (const std::uint64_t w : words_) {
      if (w != 0) return false;
    }
    return true;
  }

  // Both sets must have the same width.
  bool is_subset_of(const attribute_set& other) const {
    for (std::size_t i = 0; i < words_.size(); ++i) {
      if (words_[i] & ~other.words_[i]) return false;
    }
    return true;
  }
  bool intersects(const attribute_set& other) const {
    for (std::size_t i = 0; i < words_.size(); ++i) {
      if (words_[i] & other.words_[i]) return true;
    }
    return false;
  }
  attribute_set& operator|=(const attribute_set& other) {
    for (std::size_t i = 0; i < words_.size(); ++i)
      words_[i] |= other.words_[i];
    return *this;
  }
  attribute_set& operator&=(const attribute_set& other) {
    for (std::size_t i = 0; i < words_.size(); ++i)
      words_[i] &= other.words_[i];
    return *this;
  }
  // Removes the members of `other`.
  attribute_set& operator-=(const attribute_set& other) {
    for (std::size_t i = 0; i < words_.size(); ++i)
      words_[i] &= ~other.words_[i];
    return *this;
  }
  bool operator==(const attribute_set& other) const {
    return width_ == other.width_ && words_ == other.words_;
  }
  bool operator!=(const attribute_set& other) const {
    return !(*this == other);
  }

  // Words of 64 members each, the lowest first: the unit in which the
  // analyses count their work.
  std::size_t words() const { return words_.size(); }

  std::size_t hash() const {
    std::uint64_t h = 0x9E3779B97F4A7C15u ^ width_;
    for (const std::uint64_t w : words_) {
      h = (h ^ w) * 0xFF51AFD7ED558CCDu;
      h ^= h >> 29;
    }
    return static_cast<std::size_t>(h);
  }

  // The lowest member; width() when there is none.
  std::size_t first() const {
    for (std::size_t i = 0; i < words_.size(); ++i) {
      if (words_[i] != 0) {
        return i * 64 + static_cast<std::size_t>(__builtin_ctzll(words_[i]));
      }
    }
    return width_;
  }

  // The members in ascending order.
  std::vector<std::size_t> members() const {
    std::vector<std::size_t> out;
    for (std::size_t i = 0; i < words_.size(); ++i) {
      for (std::uint64_t w = words_[i]; w != 0; w &= w - 1) {
        out.push_back(i * 64 + static_cast<std::size_t>(__builtin_ctzll(w)));
      }
    }
    return out;
  }

 private:
  std::size_t width_ = 0;
  std::vector<std::uint64_t> words_;
};

struct attribute_set_hash {
  std::size_t operator()(const attribute_set& s) const { return s.hash(); }
};

inline attribute_set operator|(attribute_set a, const attribute_set& b) {
  return a |= b;
}
inline attribute_set operator&(attribute_set a, const attribute_set& b) {
  return a &= b;
}
inline attribute_set operator-(attribute_set a, const attribute_set& b) {
  return a -= b;
}

#endif  // FELBONTO_ATTRIBUTE_SET_H_
