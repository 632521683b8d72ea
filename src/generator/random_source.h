#ifndef FELBONTO_GENERATOR_RANDOM_SOURCE_H_
#define FELBONTO_GENERATOR_RANDOM_SOURCE_H_

#include <cstdint>

// splitmix64: the same numbers from the same seed on every platform and
// compiler, natively and in the browser, which the standard library's
// distributions do not promise. Every draw is integer arithmetic only.
class random_source {
 public:
  explicit random_source(std::uint64_t seed) : state_(seed) {}

  std::uint64_t next() {
    std::uint64_t z = (state_ += 0x9E3779B97F4A7C15u);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9u;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBu;
    return z ^ (z >> 31);
  }

  // A number in [low, high], both included; requires low <= high. The
  // modulo's bias is below 2^-50 for the small ranges drawn here.
  std::uint32_t between(std::uint32_t low, std::uint32_t high) {
    return low + static_cast<std::uint32_t>(next() % (high - low + 1u));
  }

  // True with probability numerator / denominator.
  bool chance(std::uint32_t numerator, std::uint32_t denominator) {
    return next() % denominator < numerator;
  }

 private:
  std::uint64_t state_;
};

#endif  // FELBONTO_GENERATOR_RANDOM_SOURCE_H_
