/*
 * Grades a CSV sheet of student answers against solved exercises, printing either one result row
 * per answer or one score per student. run_grade reads the given exercise and the answer file,
 * rejects UTF-16 and broken CSV, and finds the student, task, answer and optional exercise columns
 * in the header by folded name. Each non-blank data row goes through grade_record, which takes its
 * exercise from an exercise_cache shared by all rows. An unreadable row is warned about on `err`
 * and still yields a failing result. Argument problems exit with 2, input problems with 1,
 * everything else with 0.
 */
#include "kit/grade_command.h"

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <memory>
#include <optional>
#include <sstream>
#include <string_view>
#include <system_error>

#include "generator/exercise.h"
#include "input_source.h"
#include "kit/csv_reader.h"
#include "kit/grader.h"
#include "kit/options.h"
#include "kit/solved_exercise.h"

namespace {

constexpr char kUsage[] =
    "Hasznalat: felbonto-kit grade [--scores] <feladat> <valaszok.csv>\n";
constexpr char kUnknownOption[] = "ismeretlen kapcsolo: ";
constexpr char kFileCount[] = "egy feladat es egy valaszfile kell";
constexpr char kAnswersUnopened[] = "a valaszfile nem nyithato meg: ";
constexpr char kNotCsv[] = "a valaszfile nem CSV: ";
constexpr char kAnswersUtf16[] =
    "a valaszfile UTF-16 kodolasu, mentse UTF-8 kodolassal: ";
constexpr char kUnclosedQuote[] = ". sorban az idezojel nincs lezarva";
constexpr char kNulByte[] = ". sorban NUL bajt all";
constexpr char kNoHeader[] = "a valaszfile ures, nincs fejlec sora: ";
constexpr char kMissingColumn[] = "a valaszfile fejleceben nincs ";
constexpr char kRepeatedColumn[] = "a valaszfile fejleceben ketszer all ";
constexpr char kColumnAfter[] = " oszlop: ";
// Each unreadable row: "Figyelem: N. sor: " and why.
constexpr char kWarning[] = "Figyelem: ";
constexpr char kLine[] = ". sor: ";
constexpr char kMalformed[] = "hibas idezojel a mezoben";
constexpr char kFieldCountBefore[] = "a sorban ";
constexpr char kFieldCountMiddle[] = " mezo all, a fejlecben ";
constexpr char kUnknownTask[] = "ismeretlen feladat: ";
constexpr char kUnreadableAnswer[] = "a valasz nem olvashato: ";
constexpr char kExerciseBefore[] = "a feladat (";
constexpr char kExerciseAfter[] = ") nem olvashato: ";
constexpr char kBadGeneratorCode[] =
    "a SEED-LEVEL-TARGET alakban ismeretlen a szint vagy a cel";
constexpr char kExerciseOutside[] =
    "a valaszfile mappajan kivuli file nem lehet feladat";

constexpr char kRowsHeader[] = "student,task,correct,reason,witness\n";
constexpr char kScoresHeader[] = "student,right,total\n";

// Only spaces and tabs are stripped; a CR or any other blank stays part of the value.
std::string_view trimmed(std::string_view s) {
  while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) {
    s.remove_prefix(1);
  }
  while (!s.empty() && (s.back() == ' ' || s.back() == '\t')) {
    s.remove_suffix(1);
  }
  return s;
}

// Lowercases ASCII letters only, so "Task " and "task" fold alike, while letters outside A–Z
// compare as typed.
std::string folded(std::string_view s) {
  std::string out(trimmed(s));
  for (char& c : out) {
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  }
  return out;
}

// Field positions of the needed columns; count is the header's width, which every data row must
// match to be graded.
struct columns {
  std::size_t count = 0;
  std::size_t student = 0;
  std::size_t task = 0;
  std::size_t answer = 0;
  std::optional<std::size_t> exercise;
};

// The header's columns, or the line to say why it has not those needed.
// Other columns are allowed and left alone.
std::optional<columns> read_header(const csv_record& header,
                                   std::string& problem) {
  std::map<std::string, std::size_t> at;
  for (std::size_t i = 0; i < header.fields.size(); ++i) {
    const std::string name = folded(header.fields[i]);
    // Names are compared folded, so "Task" and " task" count as one column and are refused as a
    // repeat.
    if (!at.emplace(name, i).second) {
      problem = kRepeatedColumn + ("\"" + name + "\"");
      return std::nullopt;
    }
  }
  columns out;
  out.count = header.fields.size();
  for (const auto& [name, place] :
       {std::pair{"student", &out.student}, std::pair{"task", &out.task},
        std::pair{"answer", &out.answer}}) {
    const auto it = at.find(name);
    if (it == at.end()) {
      problem = kMissingColumn + ("\"" + std::string(name) + "\"");
      return std::nullopt;
    }
    *place = it->second;
  }
  if (const auto it = at.find("exercise"); it != at.end()) {
    out.exercise = it->second;
  }
  return out;
}

// A spreadsheet writes ",,," for a row left empty: it holds no answer to
// grade or to lose.
bool is_blank_row(const csv_record& r) {
  for (const std::string& f : r.fields) {
    if (!trimmed(f).empty()) return false;
  }
  return true;
}

// Columns out of range read as empty, because student and task are taken even from rows whose
// field count is wrong.
std::string field(const csv_record& r, std::size_t i) {
  return i < r.fields.size() ? r.fields[i] : std::string();
}

// A row's own exercise: a file beside the answers (or below them). A path
// that leads out of that folder is refused, so a sheet of answers cannot
// make the grader read and quote any file the teacher can read.
bool inside_folder(const std::filesystem::path& name) {
  // Any ".." component is refused wherever it stands, even in a/../b, which would stay inside.
  if (name.empty() || name.is_absolute() || name.has_root_name()) return false;
  for (const std::filesystem::path& part : name) {
    if (part == "..") return false;
  }
  return true;
}

// SEED-LEVEL-TARGET, as the generator names an exercise: digits, a dash,
// digits, a dash and the target's name.
bool is_generator_code(std::string_view cell) {
  // The lambdas consume `cell` through the reference, and && runs them left to right, so each sees
  // what the last one left. "12-2-lossy" passes, while "12--lossy" and "-2-lossy" fail.
  const auto digits = [&cell]() {
    std::size_t n = 0;
    while (n < cell.size() && cell[n] >= '0' && cell[n] <= '9') ++n;
    cell.remove_prefix(n);
    return n > 0;
  };
  const auto dash = [&cell]() {
    if (cell.empty() || cell.front() != '-') return false;
    cell.remove_prefix(1);
    return true;
  };
  // A slash, backslash or dot in the rest makes the cell a file name, so "1-2-x.txt" is read as a
  // file.
  return digits() && dash() && digits() && dash() && !cell.empty() &&
         cell.find_first_of("/\\.") == std::string_view::npos;
}

// The text of the exercise SEED-LEVEL-TARGET names, as the generator makes
// it; nullopt for a seed, level or target out of range.
std::optional<std::string> generated_text(std::string_view code) {
  // Relies on is_generator_code having held, so both dashes are found. For "7-2-Lossy" the parts
  // are seed 7, level 2 and, after lowercasing, target "lossy".
  const std::size_t first = code.find('-');
  const std::size_t second = code.find('-', first + 1);
  const std::optional<unsigned long long> seed =
      parse_number(std::string(code.substr(0, first)), 0, UINT32_MAX);
  const std::optional<unsigned long long> level =
      parse_number(std::string(code.substr(first + 1, second - first - 1)),
                   kMinLevel, kMaxLevel);
  std::string target(code.substr(second + 1));
  for (char& c : target) {
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  }
  const std::optional<exercise_target> named = target_named(target);
  if (!seed || !level || !named) return std::nullopt;
  return generate_exercise(static_cast<std::uint32_t>(*seed),
                           static_cast<int>(*level), *named)
      .text;
}

// Exercises solved once each, by their cell (the empty cell is the one
// given on the command line).
class exercise_cache {
 public:
  exercise_cache(std::filesystem::path folder, solved_exercise given)
      : folder_(std::move(folder)) {
    // The command-line exercise is stored under the empty cell with no problem recorded, so rows
    // with an absent or empty exercise cell use it without any file lookup.
    solved_.emplace("", std::make_unique<solved_exercise>(std::move(given)));
  }

  // The exercise of the cell, or null with why in `problem`.
  const solved_exercise* find(const std::string& cell, std::string& problem) {
    // A cell seen before returns its stored result, a null one included, together with its stored
    // problem. Each cell is thus generated or read at most once, however many rows name it.
    const auto it = solved_.find(cell);
    if (it != solved_.end()) {
      problem = problems_[cell];
      return it->second.get();
    }
    std::unique_ptr<solved_exercise> solved;
    const std::filesystem::path name(cell);
    // Generator codes are tested first, so a well-formed code never reaches the folder check or
    // the file system.
    if (is_generator_code(cell)) {
      if (const std::optional<std::string> text = generated_text(cell)) {
        std::istringstream in(*text);
        solved = std::make_unique<solved_exercise>(
            solve_exercise(read_exercise(in).value));
      } else {
        problem = kBadGeneratorCode;
      }
    } else if (!inside_folder(name)) {
      problem = kExerciseOutside;
    } else {
      // Paths are joined to the answer file's folder, not to the working directory.
      const exercise_reading read =
          read_exercise_file((folder_ / name).string());
      if (read.status == exercise_status::read) {
        solved = std::make_unique<solved_exercise>(solve_exercise(read.value));
      } else {
        problem = std::string(exercise_problem(read.status));
      }
    }
    problems_[cell] = problem;
    return solved_.emplace(cell, std::move(solved)).first->second.get();
  }

 private:
  std::filesystem::path folder_;
  std::map<std::string, std::unique_ptr<solved_exercise>> solved_;
  std::map<std::string, std::string> problems_;
};

struct graded_row {
  std::string student;
  std::string task;
  grade result;
};

// One data record graded; an unreadable one says why on `err`.
graded_row grade_record(const csv_record& r, const columns& c,
                        exercise_cache& exercises, std::ostream& err) {
  // Student and task are copied before any check, so even an unreadable row keeps them in the
  // output.
  graded_row out{field(r, c.student), field(r, c.task), {}};
  std::string problem;
  // Only the first problem is reported, checked in this order: quoting, field count, exercise,
  // then the grader's own status.
  if (r.malformed) {
    problem = kMalformed;
  } else if (r.fields.size() != c.count) {
    problem = kFieldCountBefore + std::to_string(r.fields.size()) +
              kFieldCountMiddle + std::to_string(c.count);
  } else {
    // A file name keeps its letter case; blanks around it are no part.
    const std::string cell =
        c.exercise ? std::string(trimmed(field(r, *c.exercise))) : "";
    std::string exercise_problem_text;
    const solved_exercise* s = exercises.find(cell, exercise_problem_text);
    if (s == nullptr) {
      problem = kExerciseBefore + cell + kExerciseAfter + exercise_problem_text;
    } else {
      out.result = grade_answer(*s, out.task, field(r, c.answer));
      if (out.result.status == grade_status::unknown_task) {
        problem = kUnknownTask + ("\"" + out.result.witness + "\"");
      } else if (out.result.status == grade_status::unreadable_answer) {
        problem = kUnreadableAnswer + ("\"" + out.result.witness + "\"");
      }
    }
  }
  if (!problem.empty()) {
    err << kWarning << r.line << kLine << problem << '\n';
    out.result.correct = false;
    out.result.reason = "unreadable";
    // A generator's name says more than the line: no exercise was made.
    const std::string cell =
        c.exercise && r.fields.size() == c.count && !r.malformed
            ? std::string(trimmed(field(r, *c.exercise)))
            : "";
    out.result.witness =
        is_generator_code(cell) ? cell : std::to_string(r.line);
  }
  return out;
}

void write_row(const graded_row& row, std::ostream& out) {
  // Columns follow kRowsHeader; text fields pass through csv_field, so commas or quotes in names
  // survive.
  out << csv_field(row.student) << ',' << csv_field(row.task) << ','
      << (row.result.correct ? "true" : "false") << ','
      << csv_field(row.result.reason) << ',' << csv_field(row.result.witness)
      << '\n';
}

// Per student, in the order they first appear; "Anna" and "anna " are one.
class score_table {
 public:
  // The folded name keys the index into scores_; the first spelling seen is the one written out.
  void add(const graded_row& row) {
    const std::string key = folded(row.student);
    auto it = at_.find(key);
    if (it == at_.end()) {
      it = at_.emplace(key, scores_.size()).first;
      scores_.push_back({row.student, 0, 0});
    }
    score& s = scores_[it->second];
    // Unreadable rows add to total but never to right.
    s.right += row.result.correct ? 1 : 0;
    ++s.total;
  }

  void write(std::ostream& out) const {
    out << kScoresHeader;
    for (const score& s : scores_) {
      out << csv_field(s.student) << ',' << s.right << ',' << s.total << '\n';
    }
  }

 private:
  struct score {
    std::string student;
    std::size_t right = 0;
    std::size_t total = 0;
  };
  std::map<std::string, std::size_t> at_;
  std::vector<score> scores_;
};

std::optional<std::string> read_file(const std::string& path) {
  // A folder opens as a stream on some platforms and reads as empty.
  std::error_code error;
  // The error_code form keeps a failed check from throwing; opening the stream below then decides.
  if (std::filesystem::is_directory(path, error)) return std::nullopt;
  // Binary mode hands CR LF to the CSV reader unchanged, and the reader treats it as a line end
  // itself.
  std::ifstream in(path, std::ios::binary);
  if (!in) return std::nullopt;
  std::ostringstream text;
  text << in.rdbuf();
  if (in.bad()) return std::nullopt;
  return text.str();
}

std::string csv_problem(const csv_document& csv) {
  // Called only after an error; any error other than an unclosed quote is reported as a NUL byte.
  // The line number comes first, for example "3" followed by the message.
  const char* what =
      csv.error == csv_error::unclosed_quote ? kUnclosedQuote : kNulByte;
  return std::to_string(csv.error_line) + what;
}

}  // namespace

int run_grade(const std::vector<std::string>& args, std::ostream& out,
              std::ostream& err) {
  bool scores = false;
  std::vector<std::string> files;
  // --scores may stand anywhere; any other word beginning with '-' is refused, but a lone "-"
  // counts as a file.
  for (const std::string& arg : args) {
    if (arg == "--scores") {
      scores = true;
    } else if (arg.size() > 1 && arg[0] == '-') {
      err << kUnknownOption << arg << '\n' << kUsage;
      return 2;
    } else {
      files.push_back(arg);
    }
  }
  // Exactly two files are taken: the exercise first, the answers second.
  if (files.size() != 2) {
    err << kFileCount << '\n' << kUsage;
    return 2;
  }
  const std::string& exercise_path = files[0];
  const std::string& answers_path = files[1];
  const exercise_reading given = read_exercise_file(exercise_path);
  if (given.status != exercise_status::read) {
    err << exercise_problem(given.status) << ": " << exercise_path << '\n';
    return 1;
  }
  const std::optional<std::string> text = read_file(answers_path);
  if (!text) {
    err << kAnswersUnopened << answers_path << '\n';
    return 1;
  }
  // A spreadsheet's "Unicode text" is UTF-16: say so, not "NUL byte".
  if (is_utf16(std::string_view(*text).substr(0, input_source::kMaxPeek))) {
    err << kAnswersUtf16 << answers_path << '\n';
    return 1;
  }
  const csv_document csv = read_csv(*text);
  if (csv.error != csv_error::none) {
    err << kNotCsv << csv_problem(csv) << ": " << answers_path << '\n';
    return 1;
  }
  if (csv.records.empty()) {
    err << kNoHeader << answers_path << '\n';
    return 1;
  }
  std::string problem;
  const std::optional<columns> c = read_header(csv.records[0], problem);
  if (!c) {
    err << problem << kColumnAfter << answers_path << '\n';
    return 1;
  }
  // The cache's folder is the one holding the answer file, so exercise cells are resolved beside
  // it.
  exercise_cache exercises(std::filesystem::path(answers_path).parent_path(),
                           solve_exercise(given.value));
  score_table table;
  // Without --scores the header goes out first and each row is written as it is graded, with
  // warnings on err in between.
  if (!scores) out << kRowsHeader;
  for (std::size_t i = 1; i < csv.records.size(); ++i) {
    if (is_blank_row(csv.records[i])) continue;
    const graded_row row = grade_record(csv.records[i], *c, exercises, err);
    if (scores) {
      table.add(row);
    } else {
      write_row(row, out);
    }
  }
  if (scores) table.write(out);
  // Unreadable rows still give 0; they show only as warnings and as failing results.
  return 0;
}
