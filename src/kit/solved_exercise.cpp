/*
 * Reads an exercise file the way the console program does and solves it into every answer the
 * sheet shows. read_exercise_file opens the file in binary and passes the stream to read_exercise.
 * read_exercise peeks for UTF-16 before any reading, throws away the reader's echo and keeps its
 * warnings. solve_exercise works from whether the input has multivalued arrows: without them
 * fast_verdict decides losslessness, with them the chase of analyse_multivalued does. add_forms
 * then fills the per-relation forms, which highest_of reads.
 */
#include "kit/solved_exercise.h"

#include <fstream>
#include <ostream>
#include <utility>

#include "fast_verdict.h"
#include "input_source.h"
#include "reader.h"

namespace {

constexpr std::string_view kUnopened = "a file nem nyithato meg";
constexpr std::string_view kUtf16 =
    "a file UTF-16 kodolasu, mentse ANSI vagy UTF-8 kodolassal";
constexpr std::string_view kReadFailed = "a file olvasasa nem sikerult";

// Appends each warning the reader reports to the referenced list, so that list must outlive the
// collector.
class warning_collector : public run_observer {
 public:
  explicit warning_collector(std::vector<input_warning>& out) : out_(out) {}
  void warning(const input_warning& w) override { out_.push_back(w); }

 private:
  std::vector<input_warning>& out_;
};

// Takes holds and the left witness from BCNF; the right side is an empty set of the given width,
// and gets witness_right only when BCNF fails.
std::optional<fourth_normal_form> as_fourth(
    const std::optional<normal_form>& bcnf, std::size_t width) {
  if (!bcnf) return std::nullopt;
  fourth_normal_form out;
  out.holds = bcnf->holds;
  out.left = bcnf->witness_left;
  out.right = attribute_set(width);
  if (!bcnf->holds) out.right.insert(bcnf->witness_right);
  return out;
}

relation_forms forms_from(const relation_analysis& r) {
  relation_forms out;
  out.names = r.names;
  out.keys = r.keys;
  out.bcnf = r.bcnf;
  out.third = r.third;
  out.second = r.second;
  return out;
}

// The sheet's keys and lower forms (under the functional dependencies both
// kinds imply), with 4NF from the multivalued part where there is one.
void add_forms(solved_exercise& out) {
  const std::size_t width = out.input().width();
  out.forms.push_back(forms_from(out.functional.whole));
  for (const relation_analysis& r : out.functional.components) {
    out.forms.push_back(forms_from(r));
  }
  for (std::size_t i = 0; i < out.forms.size(); ++i) {
    relation_forms& f = out.forms[i];
    // With multivalued arrows, 4NF comes from the mixed analysis at the same index; otherwise it
    // is derived from BCNF.
    f.fourth = out.mixed ? out.mixed->forms[i] : as_fourth(f.bcnf, width);
  }
}

}  // namespace

exercise_reading read_exercise(std::istream& in) {
  exercise_reading out;
  input_source source(in);
  if (is_utf16(source.peek(input_source::kMaxPeek))) {
    out.status = exercise_status::utf16;
    return out;
  }
  // A stream with no buffer drops every write, so only the decomposition and the warnings survive
  // the read.
  std::ostream nowhere(nullptr);
  warning_collector collector(out.value.warnings);
  out.value.as_read =
      read_input(source, nowhere, line_ends::join_crlf, collector);
  // A read error is reported even though as_read keeps whatever was read before it.
  if (source.failed()) out.status = exercise_status::read_failed;
  return out;
}

exercise_reading read_exercise_file(const std::string& path) {
  // Binary: the reader itself joins CR LF, as it does for the page.
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    exercise_reading out;
    out.status = exercise_status::unopened;
    return out;
  }
  return read_exercise(in);
}

std::string_view exercise_problem(exercise_status status) {
  switch (status) {
    case exercise_status::read:
      return "";
    case exercise_status::unopened:
      return kUnopened;
    case exercise_status::utf16:
      return kUtf16;
    case exercise_status::read_failed:
      return kReadFailed;
  }
  // Reached only for a value outside the four named statuses.
  return "";
}

std::optional<highest_form> highest_of(const relation_forms& r) {
  if (r.fourth && r.fourth->holds) return highest_form::fourth;
  if (!r.bcnf) return std::nullopt;
  if (r.bcnf->holds) {
    // BCNF without 4NF known either way says no more than "not 4NF or
    // unknown": only a known failure of 4NF makes BCNF the highest.
    if (!r.fourth) return std::nullopt;
    return highest_form::bcnf;
  }
  // For example, failed BCNF with 3NF known to hold gives third, but with 3NF unknown the answer
  // stays open.
  if (!r.third) return std::nullopt;
  if (r.third->holds) return highest_form::third;
  if (!r.second) return std::nullopt;
  return r.second->holds ? highest_form::second : highest_form::none;
}

solved_exercise solve_exercise(const exercise_input& e) {
  solved_exercise out;
  const decomposition& as_read = e.as_read;
  out.multivalued = has_multivalued_arrows(as_read);
  const decomposition page =
      out.multivalued ? read_multivalued_arrows(as_read) : as_read;
  out.functional = analyse_sheet(page);
  if (!out.multivalued) {
    const verdict v = fast_verdict(as_read);
    out.lossless = v.lossless;
    // zero_row counts from 1, and 0 means no row became all a; zero_row 2 gives schema 1.
    if (v.zero_row != 0) out.all_a_schema = v.zero_row - 1;
    add_forms(out);
    return out;
  }
  out.mixed = analyse_multivalued(page);
  const multivalued_sheet& m = *out.mixed;
  if (m.chase) {
    out.lossless = m.chase->lossless;
    // Only a starting row stands for a schema; an added row stands for none.
    const std::size_t row = m.chase->all_a_row;
    // For example, with 3 schemas, row 4 is a row the chase added, so all_a_schema stays unknown.
    if (row != 0 && row <= out.input().schemas.size()) {
      out.all_a_schema = row - 1;
    }
  } else if (m.proven_lossless) {
    out.lossless = true;
  }
  add_forms(out);
  return out;
}
