/*
 * Holds one fixed exercise for each pairing of level 1 to 3 with a target, written in the reader's
 * own text format, and rebuilds it on request by sending that text through the same reading path a
 * user's file takes. Each entry lists its schemas one to a line, then an empty line, then
 * dependencies written X->Y or, for multivalued ones, X->>Y.
 */
#include "generator/known_exercises.h"

#include <sstream>
#include <string_view>

#include "input_source.h"
#include "reader.h"
#include "run_observer.h"

namespace {

// One table row: the level and target it answers, and its input text, which is stored unparsed and
// read anew on every call.
struct known_entry {
  int level;
  exercise_target target;
  std::string_view text;
};

// clang-format off
constexpr known_entry kKnown[] = {
    {1, exercise_target::lossless, "B,C,D\nA,D,E\n\nD->C\nC->B\nB->C\nD->A\n"},
    {1, exercise_target::lossy, "A,C,E\nB,D,E\n\nA,C->E\nA,D->B\nB->D\n"},
    {1, exercise_target::lossless_two_passes, "A,B,D\nB,C\n\nD->C\nB->D\nC->A\nD->B\n"},
    {1, exercise_target::lossy_unique_repair, "B,D\nA,C,D\n\nB,D->C\nA->B\n"},
    {1, exercise_target::lost_dependency, "C,D,E\nA,B,C,D\n\nC,E->B\nD->E\nA->D\n"},
    {1, exercise_target::third_not_bcnf, "A,B,C\nB,C,D\n\nA,B->C\nB->A\nA->B\nC,D->B\n"},
    {1, exercise_target::not_second, "A,B,C,D\nC,D,E\n\nC->D\nA->E\nB,C->A\n"},
    {1, exercise_target::two_keys, "B,C,D\nA,C,D\n\nC->D\nA,D->C\n"},
    {1, exercise_target::multivalued_not_fourth, "B,C,D,E\nA,C,D,E\n\nC,D->>B\nA->D\n"},
    {1, exercise_target::any, "A,B,E\nB,C,D\n\nA,E->B\nC->B\nB,D->C\nB->D\n"},
    {2, exercise_target::lossless, "B,C,F,G\nA,D,E,F,G\n\nA,C->E\nC,F->D\nG->D\nF,G->A,E\n"},
    {2, exercise_target::lossy, "B,G\nA,C,D,E,F\n\nD,F->A\nB,G->F\nF->B\nG->C\nG->B\nB,E->G\n"},
    {2, exercise_target::lossless_two_passes, "C,E\nA,D,E\nA,B,C\n\nC->E\nA,B->C\nA,D->C\nB,E->C\nA,E->B\nD,E->A\n"},
    {2, exercise_target::lossy_unique_repair, "A,B,E,F\nB,C,D,G\n\nC,F->A,D\nF->E\nC,E->B\nA,D->G\nB->D\n"},
    {2, exercise_target::lost_dependency, "A,B,C,E,F,G\nB,D,G\n\nF->A\nC,E->F\nE->D\nB->A,D\nE,F->A,G\nC->B\n"},
    {2, exercise_target::third_not_bcnf, "B,D,F\nA,E,F\nA,B,C,D\n\nC->E\nA,B->D\nB->A\nF->B,D\nD->F\nA,E->F\nA,D->E,F\n"},
    {2, exercise_target::not_second, "B,C,D,F\nA,B,C,D,E\n\nD->C\nD->F\nC->B,D\nC->A\n"},
    {2, exercise_target::two_keys, "A,B,D,E\nA,C,E,F\n\nE,F->B\nA->F\nA->D,E\nE->A\n"},
    {2, exercise_target::multivalued_not_fourth, "A,B,D,F\nA,B,C\nC,D,E\n\nC->>D\nA,E->>B,C\nC,D->A\nA->C\n"},
    {2, exercise_target::any, "A,C,E\nA,B,D,G\nD,E,F\n\nC,E->A\nB,D->E,G\nD->A\nD,E->F\nF->E,G\n"},
    {3, exercise_target::lossless, "B,C,D,G\nA,B,E,F,G\nC,D,E,F\nB,C,F\n\nB,E,F->G\nC,G->A\nG->D\nD,G->F\nF->B,C\nC,D->B,G\nD,E->B\nD,F->C,E\n"},
    {3, exercise_target::lossy, "B,C\nA,D\nC,D,E,F,G\n\nD->E\nG->B\nB->C\nC,G->D,E\nC->A\nB,D->G\nD->A\n"},
    {3, exercise_target::lossless_two_passes, "C,D,E,F\nE,G\nA,B,D\n\nB->A\nC,E,F->D\nF->B\nE->G\nD->C\nD->B\n"},
    {3, exercise_target::lossy_unique_repair, "D,E,F\nA,F,G\nB,C\n\nE,G->C\nE->D\nC,E->A,G\nB->D,G\nF,G->A\nC->B\n"},
    {3, exercise_target::lost_dependency, "C,D,E,F\nA,B,F,G\nC,F,G\n\nC,F->D\nC,D,F->E,G\nA,E->G\nG->C\nF->G\nB,G->E\n"},
    {3, exercise_target::third_not_bcnf, "A,F,G,H\nA,B,C,E,F,H\nA,B,C,E,F,G\nA,D,E,G,H\n\nE->B,H\nB,F->A\nC,G->B\nB->D,F\nC,E->D,G\nD,G->C\nA,B,H->C\nA,F,G->B,E\nG->H\nC,H->F\n"},
    {3, exercise_target::not_second, "A,B,C,E,G\nB,D\nF,G\n\nC,D->A,B\nF,G->C\nB->G\nE->F\nD->B\nF->G\n"},
    {3, exercise_target::two_keys, "A,B,C,D,E\nA,C,F,G\nC,D,F,G\n\nC->F\nB,C,F->D,G\nA,F,G->C\nE->D\nB,F,G->D\nA,C,E->B\nD,F,G->C\n"},
    {3, exercise_target::multivalued_not_fourth, "D,F,G,H\nA,B,D,E,G\nA,C,F,I\n\nA,E->B\nC,E->H\nC,I->A\nB,I->H\nF->>G\nD,G->B\n"},
    {3, exercise_target::any, "A,B,D,G\nD,F\nC,E,F,G\n\nB->G\nB->A,E\nD,G->B\nC->G\nA->B\nD->F\nC->D\nA,B->F\nE,F,G->C\n"},
};
// clang-format on

}  // namespace

// Scans the table in order; each level and target pair appears exactly once among the thirty rows,
// so the first match is the only one. A level outside 1..3, such as 4, matches no row and falls
// through to an empty decomposition.
decomposition known_decomposition(int level, exercise_target target) {
  for (const known_entry& e : kKnown) {
    if (e.level == level && e.target == target) {
      // The view is copied into a string because the stream keeps text of its own; the table
      // itself is never touched.
      std::istringstream text{std::string(e.text)};
      input_source in(text);
      // The echoed text and whatever the reader reports to this observer stay local and are
      // dropped on return; only the parsed decomposition leaves the function.
      std::ostringstream echo;
      run_observer nobody;
      return read_multivalued_arrows(
          read_input(in, echo, line_ends::join_crlf, nobody));
    }
  }
  return {};
}
