/*
 * Turns parsed command-line options into an exercise_request, checking each value in a fixed
 * order: first that the three required options are present, then level, target, seed and the
 * optional count. The first failure sets `error` to a message ending with the value as typed, or
 * with the option's name if it is missing, and returns at once. Fields after that failure keep
 * their defaults, so callers must test `error`, not the result.
 */
#include "kit/exercise_request.h"

namespace {

constexpr char kMissingOption[] = "hianyzo kapcsolo: --";
constexpr char kBadLevel[] = "rossz szint (1, 2 vagy 3): ";
constexpr char kUnknownTarget[] = "ismeretlen cel: ";
constexpr char kBadSeed[] = "rossz mag (0 es 4294967295 kozott): ";
constexpr char kBadCount[] = "rossz darabszam (1 es 10000 kozott): ";
constexpr char kSeedsPastEnd[] =
    "a darabszam tul nagy: a magok 4294967295 fole ernenek: ";

constexpr std::uint64_t kMaxSeed = 0xFFFFFFFFu;

}  // namespace

const std::vector<std::string>& request_option_names() {
  static const std::vector<std::string> names = {"level", "target", "seed",
                                                 "count"};
  return names;
}

exercise_request read_request(const parsed_options& options,
                              std::string& error) {
  exercise_request out;
  for (const char* name : {"level", "target", "seed"}) {
    if (!options.has(name)) {
      error = kMissingOption + std::string(name);
      return out;
    }
  }
  const std::string level = *options.get("level");
  const auto level_number = parse_number(level, kMinLevel, kMaxLevel);
  if (!level_number) {
    error = kBadLevel + level;
    return out;
  }
  out.level = static_cast<int>(*level_number);
  const std::string target = *options.get("target");
  const auto named = target_named(target);
  if (!named) {
    error = kUnknownTarget + target;
    return out;
  }
  out.target = *named;
  const std::string seed = *options.get("seed");
  const auto seed_number = parse_number(seed, 0, kMaxSeed);
  if (!seed_number) {
    error = kBadSeed + seed;
    return out;
  }
  out.seed = static_cast<std::uint32_t>(*seed_number);
  if (const auto count = options.get("count")) {
    const auto count_number = parse_number(*count, 1, kMaxCount);
    if (!count_number) {
      error = kBadCount + *count;
      return out;
    }
    // The parsed values are unsigned long long, so the sum cannot wrap: seed 4294967290 with count
    // 6 ends at 4294967295 and passes, while count 7 reaches 4294967296 and fails.
    if (*seed_number + *count_number - 1 > kMaxSeed) {
      error = kSeedsPastEnd + *count;
      return out;
    }
    out.count = static_cast<std::uint32_t>(*count_number);
  }
  return out;
}
