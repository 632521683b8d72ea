#ifndef FELBONTO_KIT_GRADER_H_
#define FELBONTO_KIT_GRADER_H_

#include <string>
#include <string_view>

#include "kit/solved_exercise.h"

// One student's answer to one task of an exercise, judged by its
// properties, never by comparison with the library's own answer: a cover
// or a decomposition is right when it has what the task asks of it.
//
// Tasks (read regardless of letter case):
//   lossless     lossless, lossy, yes, no, igen, nem, vesztesegmentes,
//                nem vesztesegmentes
//   preserving   yes, no (igen, nem)
//   lost         the lost parts of the given dependencies, ';' between
//                them; none when none is lost
//   keys         the candidate keys of the whole relation
//   nf:N         the highest normal form of relation N, 0 the whole one,
//                then the schemas from 1: 4nf, bcnf, 3nf, 2nf, none
//   cover        a minimal cover
//   3nf, bcnf, 4nf   a decomposition into that form
enum class grade_status { graded, unknown_task, unreadable_answer };

struct grade {
  grade_status status = grade_status::graded;
  bool correct = false;
  // Empty when correct. Otherwise the design checker's defect
  // ("not-equivalent", "not-minimal", "not-covering", "not-3nf",
  // "not-bcnf", "not-4nf", "lossy", "not-preserving"), "wrong-value",
  // "missing", "extra", or "too-large" when the exercise is too large to
  // tell within the budget.
  std::string reason;
  // The dependency, key, schema or name that shows it, as the input file
  // writes it (A,B->C); for an unreadable answer what could not be read.
  std::string witness;
};

grade grade_answer(const solved_exercise& s, std::string_view task,
                   std::string_view answer);

#endif  // FELBONTO_KIT_GRADER_H_
