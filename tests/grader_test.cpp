#include "kit/grader.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>

namespace {

solved_exercise solved(const std::string& input) {
  std::istringstream in(input);
  return solve_exercise(read_exercise(in).value);
}

// "right", or the reason and the witness.
std::string graded(const solved_exercise& s, const char* task,
                   const char* answer) {
  const grade g = grade_answer(s, task, answer);
  return g.correct ? "right" : g.reason + " " + g.witness;
}

// With "->>" 4NF is more than BCNF: a relation in 4NF is answered "4nf"
// only, one in BCNF and not in 4NF "bcnf", and the witness of a claim too
// high is the multivalued dependency that breaks 4NF.
TEST(Grader, TellsBcnfFrom4nfUnderMultivaluedDependencies) {
  const solved_exercise s = solved("C,T,B\nC,T\n\nC->>T\n");
  const struct {
    const char* task;
    const char* answer;
    const char* result;
  } cases[] = {
      {"nf:0", "bcnf", "right"},         {"nf:0", "4nf", "wrong-value C->>T"},
      {"nf:2", "4nf", "right"},          {"nf:2", "bcnf", "wrong-value "},
      {"nf:1", "bcnf", "right"},         {"4nf", "C,T; C,B", "right"},
      {"4nf", "C,T,B", "not-4nf C->>T"}, {"lossless", "yes", "right"},
      {"keys", "C,T,B", "right"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(graded(s, c.task, c.answer), c.result)
        << c.task << " " << c.answer;
  }
}

}  // namespace
