#ifndef FELBONTO_GENERATOR_EXERCISE_SET_H_
#define FELBONTO_GENERATOR_EXERCISE_SET_H_

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "generator/exercise.h"

// A teacher's set: the exercises, then their key on pages of its own, as
// a LaTeX document (texlive-latex-base alone compiles it), a printable
// HTML page (A4) or a Moodle XML quiz (per exercise a multiple-choice
// question for the verdict, one for each schema's highest normal form, and
// a short-answer question for the keys, written "{A,B}, {C}").

enum class set_format { latex, html, moodle };
enum class set_language { english, hungarian };

// "latex", "html", "moodle"; "en", "hu".
std::optional<set_format> set_format_named(std::string_view name);
std::optional<set_language> set_language_named(std::string_view name);

struct set_description {
  int level = kMinLevel;
  exercise_target target = exercise_target::any;
  // The seed of the first exercise; the others follow it.
  std::uint32_t first_seed = 0;
};

std::string write_set(const std::vector<exercise>& exercises,
                      const set_description& about, set_format format,
                      set_language language);

#endif  // FELBONTO_GENERATOR_EXERCISE_SET_H_
