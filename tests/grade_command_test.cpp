/*
 * Runs run_grade in-process with string streams and checks its exit status, standard output and
 * standard error. The first two tests compare whole outputs with fixture files in the class
 * folder. The table test covers argument lists that must stop the run: it checks the status, that
 * standard output stays empty, that standard error begins with the expected message, and how many
 * lines it has. Only the start of the message is pinned, since the text after it is not fixed
 * here.
 */
#include "kit/grade_command.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace {

const std::string kDir = FELBONTO_KIT_DIR;
// Ends in a slash, so fixture file names are appended directly.
const std::string kClass = kDir + "/class/";

std::string read_text(const std::string& path) {
  // Binary mode keeps line ends byte for byte, so the comparison sees exactly what run_grade
  // wrote. A file that cannot be opened reads as an empty string and shows up as a mismatch.
  std::ifstream in(path, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

struct run {
  int status = 0;
  std::string out;
  std::string err;
};

run grade(const std::vector<std::string>& args) {
  // Fresh streams on each call, so no output carries over between cases.
  std::ostringstream out;
  std::ostringstream err;
  run r;
  r.status = run_grade(args, out, err);
  r.out = out.str();
  r.err = err.str();
  return r;
}

// One student right on every task, one per kind of mistake, one in
// textbook notation, one blank, malformed rows, rows with their own
// exercise, and at the end rows a spreadsheet left empty.
TEST(GradeCommand, GradesTheFixtureClass) {
  const run r = grade({kClass + "exercise.txt", kClass + "answers.csv"});
  // Malformed rows still give status 0; their reports go to standard error, which is pinned by its
  // own fixture.
  EXPECT_EQ(r.status, 0);
  EXPECT_EQ(r.out, read_text(kClass + "expected.csv"));
  EXPECT_EQ(r.err, read_text(kClass + "expected_stderr.txt"));
}

TEST(GradeCommand, ScoresEachStudent) {
  // The --scores switch comes before the two files; standard error matches the plain run.
  const run r =
      grade({"--scores", kClass + "exercise.txt", kClass + "answers.csv"});
  EXPECT_EQ(r.status, 0);
  EXPECT_EQ(r.out, read_text(kClass + "expected_scores.csv"));
  EXPECT_EQ(r.err, read_text(kClass + "expected_stderr.txt"));
}

TEST(GradeCommand, StopsOnlyWhereNothingCanBeGraded) {
  const std::string exercise = kClass + "exercise.txt";
  const std::string answers = kClass + "answers.csv";
  // Status 2 is for the wrong number of arguments or an unknown switch; status 1 is for files that
  // cannot be opened or read as a usable answer file.
  const struct {
    std::vector<std::string> args;
    int status;
    const char* message;
  } cases[] = {
      {{}, 2, "egy feladat es egy valaszfile kell\n"},
      {{exercise}, 2, "egy feladat es egy valaszfile kell\n"},
      {{"--pretty", exercise, answers}, 2, "ismeretlen kapcsolo: --pretty\n"},
      {{kDir + "/no_such.txt", answers}, 1, "a file nem nyithato meg: "},
      {{exercise, kDir + "/no_such.csv"}, 1, "a valaszfile nem nyithato meg: "},
      {{exercise, kDir + "/errors/unclosed_quote.csv"},
       1,
       "a valaszfile nem CSV: 2. sorban az idezojel nincs lezarva: "},
      {{exercise, kDir + "/errors/no_answer_column.csv"},
       1,
       "a valaszfile fejleceben nincs \"answer\" oszlop: "},
      {{exercise, kDir + "/errors/repeated_column.csv"},
       1,
       "a valaszfile fejleceben ketszer all \"task\" oszlop: "},
      {{exercise, kDir + "/errors/empty.csv"},
       1,
       "a valaszfile ures, nincs fejlec sora: "},
  };
  for (const auto& c : cases) {
    const run r = grade(c.args);
    EXPECT_EQ(r.status, c.status) << c.message;
    EXPECT_EQ(r.out, "") << c.message;
    // rfind from position 0 matches only at the start, so this is a prefix check.
    EXPECT_EQ(r.err.rfind(c.message, 0), 0u) << r.err;
    // One line, and for a usage error the usage after it.
    EXPECT_EQ(std::count(r.err.begin(), r.err.end(), '\n'),
              c.status == 2 ? 2 : 1)
        << r.err;
  }
}

}  // namespace
