/*
 * Generates lossless-join exercises over single capital-letter names, either drawn at random or
 * taken from a known exercise under a random renaming. A seed, level and target fix one random
 * stream, so the same triple always yields the same exercise. Each candidate draws its sizes from
 * the level's shape, then a set of dependencies, then schemas built around those dependencies.
 * Each candidate is accepted only when certify_exercise holds, and after kMaxCandidates failures
 * the known exercise stands in. exercise_text writes the result as schema lines, an empty line,
 * then dependency lines.
 */
#include "generator/exercise.h"

#include <algorithm>
#include <vector>

#include "generator/exercise_check.h"
#include "generator/known_exercises.h"
#include "generator/random_source.h"
#include "tableau.h"

namespace {

// One shape per level; shape_of_level indexes it by level - 1, so levels run from 1 to 3.
constexpr level_shape kLevels[] = {
    {4, 5, 2, 2, 2, 4},
    {5, 7, 2, 3, 4, 7},
    {7, 9, 3, 4, 6, 10},
};

struct target_entry {
  exercise_target target;
  std::string_view name;
};

constexpr target_entry kTargetNames[] = {
    {exercise_target::lossless, "lossless"},
    {exercise_target::lossy, "lossy"},
    {exercise_target::lossless_two_passes, "lossless-two-passes"},
    {exercise_target::lossy_unique_repair, "lossy-unique-repair"},
    {exercise_target::lost_dependency, "lost-dependency"},
    {exercise_target::third_not_bcnf, "3nf-not-bcnf"},
    {exercise_target::not_second, "not-2nf"},
    {exercise_target::two_keys, "two-keys"},
    {exercise_target::multivalued_not_fourth, "mvd-not-4nf"},
    {exercise_target::any, "any"},
};

// The letter for index i is 'A' + i, so renamed and draw_schemas can recover the index as name[0]
// - 'A'.
std::string letter(std::size_t i) {
  return std::string(1, static_cast<char>('A' + i));
}

// `count` distinct letters among the first `n`, none of `taken`, in
// alphabetical order. Requires enough letters free.
std::vector<std::size_t> draw_letters(random_source& rng, std::size_t n,
                                      std::size_t count,
                                      const std::vector<bool>& taken) {
  // The candidates: every index below n not marked in taken.
  std::vector<std::size_t> free;
  for (std::size_t i = 0; i < n; ++i) {
    if (!taken[i]) free.push_back(i);
  }
  // The first `count` of a partial Fisher-Yates shuffle.
  for (std::size_t i = 0; i < count; ++i) {
    // Position i swaps with a uniform pick from i to the end, so the first count entries are a
    // uniform sample. For example, n = 5, taken = {1}, count = 2: free is {0,2,3,4} and two of
    // these are kept.
    const std::size_t j =
        rng.between(static_cast<std::uint32_t>(i),
                    static_cast<std::uint32_t>(free.size() - 1));
    std::swap(free[i], free[j]);
  }
  free.resize(count);
  // Sorted so that every name list reads alphabetically.
  std::sort(free.begin(), free.end());
  return free;
}

name_list names_of_letters(const std::vector<std::size_t>& letters) {
  name_list out;
  for (const std::size_t i : letters) out.push_back(letter(i));
  return out;
}

// Whether the dependencies alone make a textbook exercise: checked over
// one schema of every name, which nothing else about the schemas affects.
bool dependencies_fit(const std::vector<dependency>& dependencies,
                      std::size_t n) {
  // The trial holds one schema of all n letters and the dependencies under test.
  decomposition trial;
  std::vector<std::size_t> all(n);
  for (std::size_t i = 0; i < n; ++i) all[i] = i;
  trial.schemas.push_back(names_of_letters(all));
  trial.dependencies = dependencies;
  return is_textbook_exercise(trial);
}

dependency draw_dependency(random_source& rng, std::size_t n, int level,
                           dependency_kind kind) {
  // The left side has one name with chance 3/5, otherwise two; at level 3 it becomes three with
  // chance 1/10.
  std::size_t left_size = rng.chance(3, 5) ? 1 : 2;
  if (level == 3 && rng.chance(1, 10)) left_size = 3;
  const std::size_t right_size = level > 1 && rng.chance(1, 4) ? 2 : 1;
  std::vector<bool> taken(n, false);
  // The right side is drawn only from letters not on the left, so no drawn dependency is trivial
  // by overlap. The level must leave n at least left plus right letters.
  const std::vector<std::size_t> left = draw_letters(rng, n, left_size, taken);
  for (const std::size_t i : left) taken[i] = true;
  dependency d;
  d.left = names_of_letters(left);
  d.right = names_of_letters(draw_letters(rng, n, right_size, taken));
  d.kind = kind;
  return d;
}

// Each dependency drawn is kept only when the set stays free of trivial
// and implied members; a bounded number of draws.
std::vector<dependency> draw_dependencies(random_source& rng, std::size_t n,
                                          std::size_t count,
                                          std::size_t multivalued, int level) {
  // Marks up to `multivalued` random positions; the same position can be drawn twice, so fewer may
  // end up multivalued.
  std::vector<dependency_kind> kinds(count, dependency_kind::functional);
  for (std::size_t i = 0; i < multivalued && i < count; ++i) {
    kinds[rng.between(0, static_cast<std::uint32_t>(count - 1))] =
        dependency_kind::multivalued;
  }
  std::vector<dependency> out;
  for (std::size_t tries = 0; out.size() < count && tries < 8 * count;
       ++tries) {
    // The kind is read at out.size(), so a rejected draw is retried with the same kind. The loop
    // allows at most 8 * count draws, and the result can have fewer than count members.
    out.push_back(draw_dependency(rng, n, level, kinds[out.size()]));
    if (!dependencies_fit(out, n)) out.pop_back();
  }
  return out;
}

// Schemas either at random or, guided, each around a dependency's names
// (as textbook decompositions are made); names left out go to a random
// schema.
std::vector<name_list> draw_schemas(random_source& rng, std::size_t n,
                                    std::size_t count,
                                    const std::vector<dependency>& deps) {
  // Schemas follow the dependencies with chance 2/3, and only when there are dependencies.
  const bool guided = !deps.empty() && rng.chance(2, 3);
  std::vector<std::vector<bool>> members(count, std::vector<bool>(n, false));
  for (std::vector<bool>& schema : members) {
    if (guided) {
      const dependency& d =
          deps[rng.between(0, static_cast<std::uint32_t>(deps.size() - 1))];
      for (const name_list* side : {&d.left, &d.right}) {
        for (const std::string& name : *side) {
          // The dependency's names go into the schema by index, taken back from their single
          // letter.
          schema[static_cast<std::size_t>(name[0] - 'A')] = true;
        }
      }
      // X ->> Y breaks 4NF only on a schema with a name outside X Y.
      if (d.kind == dependency_kind::multivalued || rng.chance(1, 2)) {
        // One random letter is added, which may already be a member.
        schema[rng.between(0, static_cast<std::uint32_t>(n - 1))] = true;
      }
    } else {
      const std::vector<bool> none(n, false);
      // An unguided schema has between 2 and n - 1 letters.
      const std::size_t size =
          rng.between(2, static_cast<std::uint32_t>(n - 1));
      for (const std::size_t i : draw_letters(rng, n, size, none)) {
        schema[i] = true;
      }
    }
  }
  // Each letter no schema holds joins one random schema, so the schemas together cover all n
  // names.
  for (std::size_t i = 0; i < n; ++i) {
    const bool covered =
        std::any_of(members.begin(), members.end(),
                    [i](const std::vector<bool>& s) { return s[i]; });
    if (!covered) {
      members[rng.between(0, static_cast<std::uint32_t>(count - 1))][i] = true;
    }
  }
  std::vector<name_list> out;
  for (const std::vector<bool>& schema : members) {
    std::vector<std::size_t> letters;
    for (std::size_t i = 0; i < n; ++i) {
      if (schema[i]) letters.push_back(i);
    }
    out.push_back(names_of_letters(letters));
  }
  return out;
}

decomposition draw_candidate(random_source& rng, int level,
                             exercise_target target) {
  const level_shape& shape = shape_of_level(level);
  const auto draw = [&rng](std::size_t low, std::size_t high) {
    return static_cast<std::size_t>(rng.between(
        static_cast<std::uint32_t>(low), static_cast<std::uint32_t>(high)));
  };
  // The name count, schema count and dependency count are each drawn from the level's inclusive
  // range.
  const std::size_t n = draw(shape.min_names, shape.max_names);
  const std::size_t schemas = draw(shape.min_schemas, shape.max_schemas);
  const std::size_t count =
      draw(shape.min_dependencies, shape.max_dependencies);
  // Only the multivalued target asks for multivalued dependencies: exactly one at level 1, one or
  // two above it.
  const std::size_t multivalued =
      target == exercise_target::multivalued_not_fourth
          ? draw(1, level == 1 ? 1 : 2)
          : 0;
  decomposition out;
  out.dependencies = draw_dependencies(rng, n, count, multivalued, level);
  out.schemas = draw_schemas(rng, n, schemas, out.dependencies);
  return out;
}

// The stream of a seed, level and target: distinct for every triple.
std::uint64_t stream_of(std::uint32_t seed, int level, exercise_target target) {
  // The seed sits above bit 16, the level in bits 8 to 15 and the target in the low byte. For
  // example, seed 1 and level 2 give 0x10200 ORed with the target. The triples stay distinct while
  // level and target fit in a byte.
  return (std::uint64_t{seed} << 16) |
         (static_cast<std::uint64_t>(level) << 8) |
         static_cast<std::uint64_t>(target);
}

exercise made(decomposition input) {
  exercise out;
  // The text is made before the input is moved into the result.
  out.text = exercise_text(input);
  out.input = std::move(input);
  return out;
}

// Every name through `rename`, each line's names in alphabetical order
// again.
decomposition renamed(const decomposition& input,
                      const std::vector<std::size_t>& rename) {
  const auto map = [&rename](const name_list& names) {
    std::vector<std::size_t> letters;
    for (const std::string& name : names) {
      // Each letter maps through the permutation; sorting restores alphabetical order within each
      // line.
      letters.push_back(rename[static_cast<std::size_t>(name[0] - 'A')]);
    }
    std::sort(letters.begin(), letters.end());
    return names_of_letters(letters);
  };
  decomposition out;
  for (const name_list& schema : input.schemas)
    out.schemas.push_back(map(schema));
  for (const dependency& d : input.dependencies) {
    out.dependencies.push_back({map(d.left), map(d.right), d.kind});
  }
  return out;
}

std::string joined(const name_list& names) {
  std::string out;
  for (std::size_t i = 0; i < names.size(); ++i) {
    // Names are joined by commas, with none before the first.
    if (i != 0) out += ',';
    out += names[i];
  }
  return out;
}

}  // namespace

const level_shape& shape_of_level(int level) { return kLevels[level - 1]; }

std::string_view target_name(exercise_target target) {
  for (const target_entry& e : kTargetNames) {
    if (e.target == target) return e.name;
  }
  // An empty view for a target the table lacks.
  return {};
}

std::optional<exercise_target> target_named(std::string_view name) {
  for (const target_entry& e : kTargetNames) {
    if (e.name == name) return e.target;
  }
  // The reverse of target_name; an unknown name gives no value.
  return std::nullopt;
}

std::string exercise_text(const decomposition& input) {
  std::string out;
  // For example, schemas {A,B} and {B,C} with B->C give "A,B\nB,C\n\nB->C\n".
  for (const name_list& schema : input.schemas) out += joined(schema) + '\n';
  out += '\n';
  for (const dependency& d : input.dependencies) {
    out += joined(d.left);
    out += d.kind == dependency_kind::multivalued ? "->>" : "->";
    out += joined(d.right) + '\n';
  }
  return out;
}

exercise known_exercise(std::uint32_t seed, int level, exercise_target target) {
  const decomposition known = known_decomposition(level, target);
  const std::size_t n = collect_universe(known.schemas).names.size();
  // The stream is XORed with a fixed constant, so the renaming draws differ from
  // generate_exercise's draws for the same triple.
  random_source rng(stream_of(seed, level, target) ^ 0x5EED5EED5EED5EEDu);
  std::vector<std::size_t> rename(n);
  for (std::size_t i = 0; i < n; ++i) rename[i] = i;
  // A Fisher-Yates shuffle from the end gives a uniform permutation of the n letters.
  for (std::size_t i = n; i > 1; --i) {
    std::swap(rename[i - 1],
              rename[rng.between(0, static_cast<std::uint32_t>(i - 1))]);
  }
  decomposition out = renamed(known, rename);
  // A renaming keeps every property checked; the check is cheap insurance
  // that the known one is what is returned if it somehow did not.
  if (!certify_exercise(out, level, target)) return made(known);
  return made(std::move(out));
}

exercise generate_exercise(std::uint32_t seed, int level,
                           exercise_target target) {
  random_source rng(stream_of(seed, level, target));
  // candidates records how many draws it took; the known fallback leaves it at its default.
  for (std::size_t i = 0; i < kMaxCandidates; ++i) {
    decomposition candidate = draw_candidate(rng, level, target);
    if (certify_exercise(candidate, level, target)) {
      exercise out = made(std::move(candidate));
      out.candidates = i + 1;
      return out;
    }
  }
  return known_exercise(seed, level, target);
}

std::vector<exercise> generate_exercises(std::uint32_t seed,
                                         std::uint32_t count, int level,
                                         exercise_target target) {
  std::vector<exercise> out;
  for (std::uint32_t i = 0; i < count; ++i) {
    // Exercise i uses seed + i; the unsigned addition wraps past the largest seed.
    out.push_back(generate_exercise(seed + i, level, target));
  }
  return out;
}
