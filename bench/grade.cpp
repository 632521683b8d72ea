// felbonto_grade_bench [ROWS] [RUNS]: grades a class of ROWS answers
// (10,000 by default) to the fixture class's exercise, a tenth of them to
// exercises of their own, and reports the median time of RUNS runs (5).
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "kit/grade_command.h"

namespace {

// Right and wrong answers of every task, in several notations.
constexpr const char* kRows[][2] = {
    {"lossless", "lossy"},
    {"lossless", "igen"},
    {"preserving", "no"},
    {"lost", "\"A,B->C; C->A\""},
    {"lost", "\"{A,B}\xE2\x86\x92{C}\""},
    {"keys", "\"{AB, BC}\""},
    {"keys", "\"A,B,C; B,C\""},
    {"nf:0", "none"},
    {"nf:2", "3nf"},
    {"cover", "\"A,B->C; C->A; C->D\""},
    {"cover",
     "\"F = {AB\xE2\x86\x92"
     "C, C\xE2\x86\x92"
     "AD}\""},
    {"3nf", "\"A,B,C; A,C,D\""},
    {"3nf", "\"A,C,D; B,C\""},
    {"bcnf", "\"R1(A,C,D), R2(B,C)\""},
    {"bcnf", "\"A,B,C; C,D\""},
    {"4nf", "acd; bc"},
};

// Opens the file in binary mode, so that no line ends are translated, and replaces any earlier
// content; the stream closes at the end of the statement.
void write(const std::filesystem::path& path, const std::string& text) {
  std::ofstream(path, std::ios::binary) << text;
}

}  // namespace

int main(int argc, char* argv[]) {
  const long rows = argc > 1 ? std::atol(argv[1]) : 10'000;
  const int runs = argc > 2 ? std::atoi(argv[2]) : 5;
  const std::filesystem::path dir =
      std::filesystem::temp_directory_path() / "felbonto_grade_bench";
  std::filesystem::create_directories(dir);
  // The class's exercise: two schemas and three dependencies, which the answers in kRows are
  // about.
  write(dir / "exercise.txt", "A,B\nB,C,D\n\nA,B->C\nC->A\nC->D\n");
  // Ten variants with a schema and a dependency of their own.
  for (int v = 0; v < 10; ++v) {
    // Variant v adds the schema D,E<v> and D->E<v>: variant 3 adds "D,E3" and D->E3.
    write(dir / ("variant" + std::to_string(v) + ".txt"),
          "A,B\nB,C,D\nD,E" + std::to_string(v) +
              "\n\nA,B->C\nC->A\nC->D\nD->E" + std::to_string(v) + "\n");
  }
  std::string answers = "student,task,answer,exercise\n";
  // Row i cycles through the 16 answers and goes to student i / 10, so each student has ten rows.
  // Only the tenth row names a variant, (i / 10) % 10: i = 19 is student1 with variant1.txt, and i
  // = 129 is student12 with variant2.txt.
  for (long i = 0; i < rows; ++i) {
    const auto& row = kRows[i % std::size(kRows)];
    const std::string exercise =
        i % 10 == 9 ? "variant" + std::to_string(i / 10 % 10) + ".txt" : "";
    answers += "student" + std::to_string(i / 10) + "," + row[0] + "," +
               row[1] + "," + exercise + "\n";
  }
  write(dir / "answers.csv", answers);

  std::vector<double> seconds;
  std::size_t bytes = 0;
  // Each run grades the same files again into memory streams, so the time covers reading the files
  // and grading, but no writes to the console.
  for (int r = 0; r < runs; ++r) {
    std::ostringstream out;
    std::ostringstream err;
    const auto start = std::chrono::steady_clock::now();
    const int status = run_grade(
        {(dir / "exercise.txt").string(), (dir / "answers.csv").string()}, out,
        err);
    const auto end = std::chrono::steady_clock::now();
    // A run fails if it returns a status other than zero or writes any text to err.
    if (status != 0 || !err.str().empty()) {
      std::fprintf(stderr, "grading failed (%d): %s\n", status,
                   err.str().c_str());
      return 1;
    }
    bytes = out.str().size();
    seconds.push_back(std::chrono::duration<double>(end - start).count());
  }
  std::sort(seconds.begin(), seconds.end());
  std::printf("%ld rows graded in %.3f s (median of %d), %zu bytes of CSV\n",
              rows, seconds[seconds.size() / 2], runs, bytes);
  std::filesystem::remove_all(dir);
  return 0;
}
