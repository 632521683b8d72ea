/*
 * Grades one answer to one named task of a solved exercise. grade_answer lowercases the task name,
 * checks it against the known tasks, treats a blank answer as missing and passes the answer to one
 * grader per task. Each grader first parses the answer with word_of, yes_or_no, form_named or the
 * answer readers. It then either compares the answer with the solved exercise's results or hands
 * it, under a fresh work budget, to the design checker's judge functions. An unreadable answer is
 * reported before any too-large verdict, and a result the solved exercise lacks (an empty
 * optional) becomes "too-large". Witnesses are built with names_text and dependency_text in the
 * A,B->C form.
 */
#include "kit/grader.h"

#include <cstddef>
#include <optional>
#include <utility>
#include <vector>

#include "analysis/judge.h"
#include "analysis/preservation.h"
#include "kit/answer_reader.h"

namespace {

// A student's answer may take a quarter of the sheet's work, as the page's
// design checker gives it.
constexpr std::size_t kAnswerBudget = kSheetBudget / 4;

// Lower case, blanks at the edges gone and runs of blanks made one, the
// accented e of "vesztesegmentes" as typed with or without its accent.
std::string word_of(std::string_view answer) {
  // Blanks are not copied at once: a blank only arms `blank`, and a single space is written before
  // the next non-blank character. So leading and trailing blanks vanish and any run becomes one
  // space, e.g. "  Nem \t Vesztesegmentes " gives "nem vesztesegmentes".
  std::string out;
  bool blank = false;
  for (std::size_t i = 0; i < answer.size(); ++i) {
    char c = answer[i];
    if (c == ' ' || c == '\t' || c == '\r' || c == '\n') {
      // Armed only once something has been written, which is what drops the leading blanks.
      blank = !out.empty();
      continue;
    }
    // The accented e, in either case, arrives as a two-byte UTF-8 sequence; both bytes are
    // consumed and a plain 'e' is written instead.
    if (c == '\xC3' && i + 1 < answer.size() &&
        (answer[i + 1] == '\xA9' || answer[i + 1] == '\x89')) {
      c = 'e';
      ++i;
    }
    if (blank) out.push_back(' ');
    blank = false;
    // Only ASCII letters are lowered; every other byte passes unchanged.
    out.push_back(c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c);
  }
  return out;
}

// Expects a word already passed through word_of. The lossless and lossy words, in both languages,
// count only when `lossless_words` is set, which only the lossless task does; anything else is
// nullopt, which the callers read as unreadable.
std::optional<bool> yes_or_no(const std::string& word, bool lossless_words) {
  if (word == "yes" || word == "igen") return true;
  if (word == "no" || word == "nem") return false;
  if (lossless_words) {
    if (word == "lossless" || word == "vesztesegmentes") return true;
    if (word == "lossy" || word == "nem vesztesegmentes") return false;
  }
  return std::nullopt;
}

// Joins the names with bare commas and no blanks, e.g. {A, B} gives "A,B"; an empty set gives "".
std::string names_text(const attribute_set& s, const universe& u) {
  std::string out;
  for (const std::string& name : names_of(s, u)) {
    if (!out.empty()) out.push_back(',');
    out += name;
  }
  return out;
}

// Example: left {A,B} and right {C} give "A,B->C", or "A,B->>C" for a multivalued one.
std::string dependency_text(const attribute_set& left,
                            const attribute_set& right, bool multivalued,
                            const universe& u) {
  return names_text(left, u) + (multivalued ? "->>" : "->") +
         names_text(right, u);
}

grade right() {
  grade out;
  out.correct = true;
  return out;
}

grade wrong(std::string reason, std::string witness = "") {
  grade out;
  out.reason = std::move(reason);
  out.witness = std::move(witness);
  return out;
}

// Keeps `what` verbatim, not normalized, so the witness shows the exact text that could not be
// read.
grade unreadable(grade_status status, std::string_view what) {
  grade out;
  out.status = status;
  out.reason = "unreadable";
  out.witness = std::string(what);
  return out;
}

grade too_large() { return wrong("too-large"); }

// The answer is read before the truth is consulted, so an unreadable answer is reported even when
// the verdict is unknown; an unknown verdict (s.lossless empty) is "too-large".
grade grade_lossless(const solved_exercise& s, std::string_view answer) {
  const std::optional<bool> said = yes_or_no(word_of(answer), true);
  if (!said) return unreadable(grade_status::unreadable_answer, answer);
  if (!s.lossless) return too_large();
  if (*said == *s.lossless) return right();
  // The schema whose row becomes all a shows the join lossless.
  if (*s.lossless && s.all_a_schema) {
    // Only a wrong "lossy" answer gets this witness, the names of that schema; a wrong "lossless"
    // gets none.
    return wrong("wrong-value", names_text(s.input().schemas[*s.all_a_schema],
                                           s.input().attributes));
  }
  return wrong("wrong-value");
}

// The lost parts of the given dependencies, X -> A each, in input order,
// then the lost implied ones.
struct lost_part {
  // The left side as a set over the whole universe.
  attribute_set left;
  // Column index of the single lost name on the right.
  std::size_t name = 0;
};

// Returns nullopt when the preservation result covers a different number of dependencies than the
// input lists, so a partial list is never taken for all lost parts. A given A->B,C that loses both
// B and C yields two parts, A->B and A->C.
std::optional<std::vector<lost_part>> lost_parts(const solved_exercise& s) {
  const preservation_result& p = s.functional.preservation;
  if (p.dependencies.size() != s.input().dependencies.size()) {
    return std::nullopt;
  }
  std::vector<lost_part> out;
  for (const dependency_preservation& d : p.dependencies) {
    // `d.position` indexes the input's dependency list, so the left side is rebuilt from the
    // dependency as given.
    const attribute_set left =
        set_of(s.input().dependencies[d.position].left, s.input().width());
    for (const std::size_t name : d.lost.members()) out.push_back({left, name});
  }
  // Under multivalued dependencies, implied ones no lost given one
  // accounts for.
  for (const fd& f : p.lost_implied) {
    for (const std::size_t name : f.right.members()) {
      out.push_back({f.left, name});
    }
  }
  return out;
}

grade grade_preserving(const solved_exercise& s, std::string_view answer) {
  // Only the yes and no words are accepted here, not the lossless ones.
  const std::optional<bool> said = yes_or_no(word_of(answer), false);
  if (!said) return unreadable(grade_status::unreadable_answer, answer);
  const std::optional<bool> truth = s.functional.preservation.preserving;
  if (!truth) return too_large();
  if (*said == *truth) return right();
  const std::optional<std::vector<lost_part>> lost = lost_parts(s);
  // A witness is given only when the schemas do not preserve the dependencies and the student said
  // they do: the first lost part, a given dependency's when there is one. When the lost list is
  // partial or empty, only "wrong-value".
  if (*truth || !lost || lost->empty()) return wrong("wrong-value");
  const universe& u = s.input().attributes;
  const lost_part& first = lost->front();
  return wrong("wrong-value",
               dependency_text(first.left,
                               attribute_set::only(first.name, u.names.size()),
                               false, u));
}

// A listed part X -> A is right when it follows from the (implied
// functional) dependencies and the schemas do not preserve it; a lost part of a
// given dependency is answered by a listed one with the same right side and an
// equivalent left side.
grade grade_lost(const solved_exercise& s, std::string_view answer) {
  const universe& u = s.input().attributes;
  const std::size_t width = s.input().width();
  std::vector<lost_part> listed;
  // The whole-answer word decides whether the student claimed nothing is lost; "None" or " nincs "
  // both count, and then `listed` stays empty.
  const std::string word = word_of(answer);
  if (word != "none" && word != "nincs") {
    const dependency_list_answer read = read_dependency_list(answer, u);
    if (!read.readable) {
      return unreadable(grade_status::unreadable_answer, read.unread);
    }
    for (const fd& f : read.dependencies) {
      for (const std::size_t name : f.right.members()) {
        // Names already on the left are dropped as trivial, so A,B->A,C lists only A,B->C.
        if (!f.left.contains(name)) listed.push_back({f.left, name});
      }
    }
  }
  const std::optional<std::vector<lost_part>> lost = lost_parts(s);
  // The answer is parsed first, so an unreadable answer wins over too-large here as well.
  if (!lost || !s.functional.implied) return too_large();
  // One closure cache and one budget serve every check below, so the budget limits the whole
  // answer, not each listed part.
  closure_cache closures(*s.functional.implied);
  work_budget budget(kAnswerBudget);
  const auto text = [&](const lost_part& p) {
    return dependency_text(p.left, attribute_set::only(p.name, width), false,
                           u);
  };
  for (const lost_part& p : listed) {
    const attribute_set right = attribute_set::only(p.name, width);
    // Each listed part must be implied and also lost; failing either makes it "extra". If the
    // budget ran out, the part may have failed only for lack of work, so the grade becomes
    // "too-large" instead.
    const bool follows = closures.closure(p.left, budget).contains(p.name);
    if (!follows ||
        preserve_dependency(closures, p.left, right, s.input().schemas, budget)
            .lost.empty()) {
      return budget.exhausted() ? too_large() : wrong("extra", text(p));
    }
  }
  // Every lost part must be matched by a listed part with the same right name and a left side of
  // equal closure: if A->B and B->A hold, a lost A->C is answered by a listed B->C.
  for (const lost_part& p : *lost) {
    const attribute_set closure = closures.closure(p.left, budget);
    bool answered = false;
    // Once a match is found, the || skips the remaining closure computations.
    for (const lost_part& q : listed) {
      answered = answered || (q.name == p.name &&
                              closures.closure(q.left, budget) == closure);
    }
    if (!answered) return wrong("missing", text(p));
  }
  // A right grade is given only if no step ran out of budget.
  return budget.exhausted() ? too_large() : right();
}

grade grade_keys(const solved_exercise& s, std::string_view answer) {
  const universe& u = s.input().attributes;
  const set_list_answer read = read_set_list(answer, u);
  if (!read.readable) {
    return unreadable(grade_status::unreadable_answer, read.unread);
  }
  // forms[0] is the whole relation, so these are its candidate keys; unknown keys give too-large,
  // but only after the answer was read.
  const std::optional<std::vector<attribute_set>>& keys = s.forms[0].keys;
  if (!keys) return too_large();
  const auto is_key = [&](const attribute_set& set) {
    for (const attribute_set& k : *keys) {
      if (k == set) return true;
    }
    return false;
  };
  // The first listed set that is not a key decides: a proper superset of a key is "not-minimal",
  // anything else is "extra". A key listed twice passes both times.
  for (const attribute_set& set : read.sets) {
    if (is_key(set)) continue;
    bool superkey = false;
    for (const attribute_set& k : *keys) {
      superkey = superkey || k.is_subset_of(set);
    }
    return wrong(superkey ? "not-minimal" : "extra", names_text(set, u));
  }
  // Then every key must appear; the first absent one is the witness of "missing".
  for (const attribute_set& k : *keys) {
    bool listed = false;
    for (const attribute_set& set : read.sets) listed = listed || set == k;
    if (!listed) return wrong("missing", names_text(k, u));
  }
  return right();
}

// Expects a word_of result; "1nf", "none" and "nincs" all give highest_form::none.
std::optional<highest_form> form_named(const std::string& word) {
  if (word == "4nf") return highest_form::fourth;
  if (word == "bcnf") return highest_form::bcnf;
  if (word == "3nf") return highest_form::third;
  if (word == "2nf") return highest_form::second;
  if (word == "none" || word == "1nf" || word == "nincs") {
    return highest_form::none;
  }
  return std::nullopt;
}

// The dependency that breaks the form just above `truth`.
std::string witness_above(highest_form truth, const relation_forms& r,
                          const universe& u) {
  // Yields empty text when the form is unknown or holds, so no witness then.
  const auto functional = [&](const std::optional<normal_form>& f) {
    if (!f || f->holds) return std::string();
    return dependency_text(
        f->witness_left, attribute_set::only(f->witness_right, u.names.size()),
        false, u);
  };
  // Each case names the form one step above the true one: a relation in 2NF but not 3NF is shown
  // the dependency that breaks 3NF. For 4NF there is nothing higher to show.
  switch (truth) {
    case highest_form::none:
      return functional(r.second);
    case highest_form::second:
      return functional(r.third);
    case highest_form::third:
      return functional(r.bcnf);
    case highest_form::bcnf:
      if (!r.fourth || r.fourth->holds) return "";
      return dependency_text(r.fourth->left, r.fourth->right,
                             r.fourth->multivalued, u);
    case highest_form::fourth:
      break;
  }
  return "";
}

// Relation `index` of nf:N, when N is a number of one.
std::optional<std::size_t> relation_index(const solved_exercise& s,
                                          std::string_view digits) {
  // At most nine digits, so `n` cannot overflow even a 32-bit size_t. An empty or non-digit
  // suffix, or an index past the last relation, is nullopt: with three entries in s.forms, "nf:2"
  // gives 2 and "nf:3" gives nullopt.
  if (digits.empty() || digits.size() > 9) return std::nullopt;
  std::size_t n = 0;
  for (const char c : digits) {
    if (c < '0' || c > '9') return std::nullopt;
    n = n * 10 + static_cast<std::size_t>(c - '0');
  }
  if (n >= s.forms.size()) return std::nullopt;
  return n;
}

grade grade_form(const solved_exercise& s, std::size_t index,
                 std::string_view answer) {
  const std::optional<highest_form> said = form_named(word_of(answer));
  if (!said) return unreadable(grade_status::unreadable_answer, answer);
  const relation_forms& r = s.forms[index];
  const std::optional<highest_form> truth = highest_of(r);
  if (!truth) return too_large();
  if (*said == *truth) return right();
  // Without multivalued dependencies BCNF is 4NF: either name is right.
  if (!s.multivalued && *truth == highest_form::fourth &&
      *said == highest_form::bcnf) {
    return right();
  }
  // A claim the comparison ranks above the truth gets the dependency breaking the next form up; a
  // claim below the truth gets no witness.
  if (*said > *truth) {
    return wrong("wrong-value", witness_above(*truth, r, s.input().attributes));
  }
  return wrong("wrong-value");
}

// An absent judgement becomes too-large and the defect's name becomes the reason. not-covering
// names the attribute, a column index into the universe; lossy carries nothing; every other defect
// carries the offending dependency.
grade from_judgement(const std::optional<judgement>& j, const universe& u) {
  if (!j) return too_large();
  if (j->defect == answer_defect::none) return right();
  std::string witness;
  switch (j->defect) {
    case answer_defect::not_covering:
      witness = u.names[j->name];
      break;
    case answer_defect::lossy:
    case answer_defect::none:
    case answer_defect::unreadable:
      break;
    default:
      witness = dependency_text(j->dependency.left, j->dependency.right,
                                j->multivalued, u);
      break;
  }
  return wrong(answer_defect_name(j->defect), std::move(witness));
}

grade grade_cover(const solved_exercise& s, std::string_view answer) {
  const universe& u = s.input().attributes;
  const dependency_list_answer read = read_dependency_list(answer, u);
  if (!read.readable) {
    return unreadable(grade_status::unreadable_answer, read.unread);
  }
  // The cover is built over the input's width, so the answer's dependencies live in the same
  // universe as the exercise.
  dependency_set cover(s.input().width());
  for (const fd& f : read.dependencies) cover.add(f);
  // A fresh budget for each answer.
  work_budget budget(kAnswerBudget);
  return from_judgement(judge_cover(s.input(), cover, budget), u);
}

enum class design_task { third, bcnf, fourth };

grade grade_design(const solved_exercise& s, design_task task,
                   std::string_view answer) {
  const universe& u = s.input().attributes;
  const set_list_answer read = read_set_list(answer, u);
  if (!read.readable) {
    return unreadable(grade_status::unreadable_answer, read.unread);
  }
  work_budget budget(kAnswerBudget);
  // 4NF has its own judge; 3NF and BCNF share judge_decomposition and differ only in the target.
  if (task == design_task::fourth) {
    return from_judgement(
        judge_fourth_normal_form(s.input(), read.sets, budget), u);
  }
  const design_target target = task == design_task::third
                                   ? design_target::third_normal_form
                                   : design_target::bcnf;
  return from_judgement(
      judge_decomposition(target, s.input(), read.sets, budget), u);
}

}  // namespace

grade grade_answer(const solved_exercise& s, std::string_view task,
                   std::string_view answer) {
  // The task name goes through word_of too, so " NF:1 " and "nf:1" name the same task.
  const std::string name = word_of(task);
  std::optional<std::size_t> relation;
  if (name.rfind("nf:", 0) == 0) {
    relation = relation_index(s, std::string_view(name).substr(3));
    // A malformed or out-of-range nf index is an unknown task, not an unreadable answer.
    if (!relation) return unreadable(grade_status::unknown_task, task);
  } else if (name != "lossless" && name != "preserving" && name != "lost" &&
             name != "keys" && name != "cover" && name != "3nf" &&
             name != "bcnf" && name != "4nf") {
    return unreadable(grade_status::unknown_task, task);
  }
  // No answer is a wrong one, not an unreadable one.
  if (word_of(answer).empty()) return wrong("missing");
  if (relation) return grade_form(s, *relation, answer);
  if (name == "lossless") return grade_lossless(s, answer);
  if (name == "preserving") return grade_preserving(s, answer);
  if (name == "lost") return grade_lost(s, answer);
  if (name == "keys") return grade_keys(s, answer);
  if (name == "cover") return grade_cover(s, answer);
  if (name == "3nf") return grade_design(s, design_task::third, answer);
  if (name == "bcnf") return grade_design(s, design_task::bcnf, answer);
  // After the check above, only 4nf is left.
  return grade_design(s, design_task::fourth, answer);
}
