/*
 * Turns the results of the analyses into the JSON text the page reads. Each public function builds
 * one json_writer, opens an object, fills it through the file-local helpers and returns the text
 * with take(). The helpers write into whatever the caller has open, so each must come right after
 * a key() or inside an array, and every begin call needs its matching end call. A part that ran
 * past its budget or is unknown shows as null, or the whole document is {"status":"too_large"}.
 * Warning texts are cut to a fixed size, with one byte budget shared by the whole document.
 */
#include "page_documents.h"

#include <algorithm>
#include <cstddef>
#include <optional>
#include <string_view>
#include <utility>

#include "json_writer.h"
#include "reader.h"

namespace {

// A warning quotes at most this much of a name: the page shows no more,
// and a hundred warnings about a 10 MB name would not fit in memory.
constexpr std::size_t kQuotedNameBytes = 200;
// All the whole names and hints of one run's warnings together.
constexpr std::size_t kWholeNameBytes = 1 << 20;

// The name's start, cut where a UTF-8 character begins.
std::string_view shown_part(std::string_view name) {
  // Names of at most 200 bytes come back whole. A longer name is safe to index at position 200,
  // which is the first byte left out. The loop steps back over UTF-8 continuation bytes (10xxxxxx)
  // so that the cut falls where a character starts. For example, if a two-byte character begins at
  // byte 199, then byte 200 is its continuation byte, end drops to 199, and 199 bytes are shown.
  if (name.size() <= kQuotedNameBytes) return name;
  std::size_t end = kQuotedNameBytes;
  while (end > 0 && (static_cast<unsigned char>(name[end]) & 0xC0) == 0x80) {
    --end;
  }
  return name.substr(0, end);
}

// The names in list order, with no sorting or removal of duplicates.
void write_names(json_writer& j, const name_list& names) {
  j.begin_array();
  for (const std::string& name : names) j.string(name);
  j.end_array();
}

// The column numbers in the order members() yields them, which the page contract takes as
// ascending.
void write_columns(json_writer& j, const attribute_set& s) {
  j.begin_array();
  for (const std::size_t c : s.members()) j.number(c);
  j.end_array();
}

// The switch covers every enumerator; the return after it handles a value outside them.
const char* status_name(run_status s) {
  switch (s) {
    case run_status::complete:
      return "complete";
    case run_status::read_failed:
      return "read_failed";
    case run_status::out_of_memory:
      return "out_of_memory";
  }
  return "complete";
}

// A dependency's kind as every document spells it.
const char* kind_name(bool multivalued) { return multivalued ? "mvd" : "fd"; }

// Writes a key and its value, so it must be called inside an open object.
void write_kind(json_writer& j, bool multivalued) {
  j.key("kind").string(kind_name(multivalued));
}

// Each dependency becomes {"left","right","kind"}, with its sides as names rather than columns.
void write_dependencies(json_writer& j,
                        const std::vector<dependency>& dependencies) {
  j.key("dependencies").begin_array();
  for (const dependency& d : dependencies) {
    j.begin_object();
    j.key("left");
    write_names(j, d.left);
    j.key("right");
    write_names(j, d.right);
    write_kind(j, d.kind == dependency_kind::multivalued);
    j.end_object();
  }
  j.end_array();
}

// The input as the page reads it: "->>" is multivalued.
void write_input(json_writer& j, const run_log& log) {
  // When the input has multivalued arrows, its dependencies are read again with
  // read_multivalued_arrows, and the result is written in place of input.dependencies. That way
  // each entry carries the kind the page reads. The universe comes from the log's start, not from
  // the input.
  const decomposition& input = log.input();
  j.key("schemas").begin_array();
  for (const name_list& schema : input.schemas) write_names(j, schema);
  j.end_array();
  if (has_multivalued_arrows(input)) {
    write_dependencies(j, read_multivalued_arrows(input).dependencies);
  } else {
    write_dependencies(j, input.dependencies);
  }
  j.key("universe");
  write_names(j, log.start().attributes.names);
}

void write_warnings(json_writer& j, const run_log& log) {
  j.key("warningCount").number(log.warning_count());
  // Only the kinds the run reported: a long input's warnings of one kind
  // are drawn as one, with how many lines there are like it.
  j.key("warningKindCounts").begin_object();
  // The counts are indexed by the warning kind's number. Zero counts are skipped, so the object
  // holds only the kinds that occurred.
  const std::vector<std::size_t>& counts = log.warning_kind_counts();
  for (std::size_t k = 0; k < counts.size(); ++k) {
    if (counts[k] == 0) continue;
    j.key(warning_kind_name(static_cast<warning_kind>(k))).number(counts[k]);
  }
  j.end_object();
  j.key("warnings").begin_array();
  // One budget for the whole document, 1 MiB, taken down by each full text written. It is not
  // reset per warning.
  std::size_t whole_left = kWholeNameBytes;
  for (const input_warning& w : log.warnings()) {
    j.begin_object();
    j.key("kind").string(warning_kind_name(w.kind));
    j.key("line").number(w.line);
    j.key("otherLine").number(w.other_line);
    j.key("schemas").number(w.schemas);
    j.key("dependencies").number(w.dependencies);
    j.key("name").string(shown_part(w.name));
    j.key("hint").string(shown_part(w.hint));
    // A fix edits the whole name, so a cut one comes whole as well while
    // the document stays small; past that the warning has no fix.
    bool cut = false;
    // A text short enough to be shown whole gets no full copy. A text longer than what is left is
    // dropped and marks the warning "cut", but a later, smaller text can still fit. For example,
    // with 448 576 bytes left, a 500 000-byte name is dropped while a 300-byte hint on the same
    // warning needs no copy.
    for (const auto& [key, text] :
         {std::pair{"fullName", &w.name}, std::pair{"fullHint", &w.hint}}) {
      if (text->size() <= kQuotedNameBytes) continue;
      if (text->size() > whole_left) {
        cut = true;
        continue;
      }
      whole_left -= text->size();
      j.key(key).string(*text);
    }
    if (cut) j.key("cut").boolean(true);
    j.end_object();
  }
  j.end_array();
}

// Writes two keys, each null when there is no point.
void write_first_all_a(json_writer& j, const std::optional<all_a_point>& p) {
  j.key("firstAllA");
  if (p) {
    j.number(p->position);
  } else {
    j.null();
  }
  j.key("firstAllARow");
  if (p) {
    j.number(p->row);
  } else {
    j.null();
  }
}

// "found", or why not: the analysis does not explain this verdict, or it
// ran out of work.
const char* analysis_status(bool applies, bool found) {
  // The status strings mean: "not_applicable" when the verdict has no such explanation, "found"
  // when it was computed, and "too_large" when the work ran out.
  if (!applies) return "not_applicable";
  return found ? "found" : "too_large";
}

// An empty optional means the form is unknown and is written as null. The witness keys appear only
// when the form fails.
void write_form(json_writer& j, const std::optional<normal_form>& f) {
  if (!f) {
    j.null();
    return;
  }
  j.begin_object();
  j.key("holds").boolean(f->holds);
  if (!f->holds) {
    j.key("lhs");
    write_columns(j, f->witness_left);
    j.key("rhs").number(f->witness_right);
  }
  j.end_object();
}

// Keys and cover are null when unknown. An empty array instead means they are known to be empty.
void write_relation(json_writer& j, const relation_analysis& r) {
  j.begin_object();
  j.key("names");
  write_columns(j, r.names);
  j.key("keys");
  if (r.keys) {
    j.begin_array();
    for (const attribute_set& k : *r.keys) write_columns(j, k);
    j.end_array();
  } else {
    j.null();
  }
  j.key("cover");
  if (r.cover) {
    j.begin_array();
    for (const projected_dependency& p : *r.cover) {
      j.begin_object();
      j.key("left");
      write_columns(j, p.left);
      j.key("right");
      write_columns(j, p.right);
      j.end_object();
    }
    j.end_array();
  } else {
    j.null();
  }
  j.key("bcnf");
  write_form(j, r.bcnf);
  j.key("thirdNf");
  write_form(j, r.third);
  j.key("secondNf");
  write_form(j, r.second);
  j.end_object();
}

void write_fd(json_writer& j, const fd& f) {
  j.begin_object();
  j.key("left");
  write_columns(j, f.left);
  j.key("right");
  write_columns(j, f.right);
  j.key("position").number(f.position);
  j.end_object();
}

void write_fds(json_writer& j, const std::vector<fd>& fds) {
  j.begin_array();
  for (const fd& f : fds) write_fd(j, f);
  j.end_array();
}

// The preservation result is complete when it has an entry for every input dependency and, under
// multivalued dependencies, when preserving is also known.
void write_preservation(json_writer& j, const sheet& s) {
  const preservation_result& p = s.preservation;
  j.key("preservation").begin_object();
  // "preserving" covers the dependencies listed: all of them when complete.
  // Under multivalued dependencies it is complete only with the lost
  // members of the cover known too.
  j.key("complete")
      .boolean(p.dependencies.size() == s.input.dependencies.size() &&
               (!s.multivalued || p.preserving.has_value()));
  j.key("preserving").boolean(p.preserving.value_or(true));
  // The positions of the dependencies that lose a name, so that a page need
  // not walk every dependency to find them.
  j.key("lost").begin_array();
  // Only positions whose lost set is non-empty are listed, in the order of the result's entries.
  for (const dependency_preservation& d : p.dependencies) {
    if (!d.lost.empty()) j.number(d.position);
  }
  j.end_array();
  // lostImplied is present only for a multivalued sheet, so the page must not expect it otherwise.
  if (s.multivalued) {
    j.key("lostImplied");
    write_fds(j, p.lost_implied);
  }
  j.key("dependencies").begin_array();
  for (const dependency_preservation& d : p.dependencies) {
    j.begin_object();
    j.key("position").number(d.position);
    j.key("lost");
    write_columns(j, d.lost);
    j.key("reached");
    write_columns(j, d.reached);
    j.key("rounds").begin_array();
    for (const preservation_round& r : d.rounds) {
      j.begin_object();
      j.key("round").number(r.round);
      j.key("schema").number(r.schema);
      j.key("added");
      write_columns(j, r.added);
      j.end_object();
    }
    j.end_array();
    j.end_object();
  }
  j.end_array();
  j.end_object();
}

// Dependencies as three flat arrays, not one object each: a page holding
// two million of them then receives three buffers instead of millions of
// objects. Dependency i's left side is columns[starts[2i], starts[2i+1])
// and its right side columns[starts[2i+1], starts[2i+2]). `sides(d)` gives
// a member's two sets; taken twice, so that no set is held per member.
template <typename Member, typename Applicable, typename Sides>
void write_flat(json_writer& j, const std::vector<Member>& members,
                Applicable applicable, Sides sides) {
  // applicable is written as 1 or 0, one per member. starts holds 2n+1 running totals, beginning
  // at 0. For example, members with side sizes (2,1) and (1,3) give starts 0,2,3,4,7 and seven
  // columns. sides(d) is called once in each pass, so both passes must see the same sets for
  // starts to match columns.
  j.begin_object();
  j.key("applicable").begin_array();
  for (const Member& d : members) j.number(applicable(d) ? 1 : 0);
  j.end_array();
  j.key("starts").begin_array();
  // Kept as long long so that the running total fits the writer's number type.
  long long start = 0;
  j.number(start);
  for (const Member& d : members) {
    const auto [left, right] = sides(d);
    start += static_cast<long long>(left.size());
    j.number(start);
    start += static_cast<long long>(right.size());
    j.number(start);
  }
  j.end_array();
  j.key("columns").begin_array();
  for (const Member& d : members) {
    const auto [left, right] = sides(d);
    for (const std::size_t c : left.members()) j.number(c);
    for (const std::size_t c : right.members()) j.number(c);
  }
  j.end_array();
  j.end_object();
}

void write_resolved(json_writer& j, const sheet& s) {
  // The universe width turns each side's name positions into an attribute set over the universe
  // columns.
  const std::size_t width = s.input.width();
  j.key("resolved");
  write_flat(
      j, s.input.dependencies,
      [](const resolved_dependency& d) { return d.applicable; },
      [width](const resolved_dependency& d) {
        return std::make_pair(set_of(d.left, width), set_of(d.right, width));
      });
}

// Under multivalued dependencies, the functional dependencies every part
// is computed under, flat as "resolved", for the page's closures; null
// when unknown, and then so is every part.
void write_implied(json_writer& j, const sheet& s) {
  // Every implied dependency counts as applicable, so its applicable array is all 1s.
  j.key("implied");
  if (!s.implied) {
    j.null();
    return;
  }
  write_flat(
      j, s.implied->all(), [](const fd&) { return true; },
      [](const fd& f) { return std::make_pair(f.left, f.right); });
}

void write_schemas(json_writer& j, const std::vector<attribute_set>& schemas) {
  j.begin_array();
  for (const attribute_set& s : schemas) write_columns(j, s);
  j.end_array();
}

// The empty string is returned for a value outside the enumerators.
const char* cover_step_name(cover_step::kind k) {
  switch (k) {
    case cover_step::kind::split:
      return "split";
    case cover_step::kind::extraneous:
      return "extraneous";
    case cover_step::kind::duplicate:
      return "duplicate";
    case cover_step::kind::redundant:
      return "redundant";
  }
  // The page receives "" here, not a known step name.
  return "";
}

const char* synthesis_step_name(synthesis_step::kind k) {
  switch (k) {
    case synthesis_step::kind::from_cover:
      return "fromCover";
    case synthesis_step::kind::key_added:
      return "keyAdded";
    case synthesis_step::kind::contained_dropped:
      return "containedDropped";
  }
  return "";
}

// A null cover is unknown. The "name" key appears only on extraneous steps, where it gives the
// column removed.
void write_cover(json_writer& j, const std::optional<stepped_cover>& c) {
  if (!c) {
    j.null();
    return;
  }
  j.begin_object();
  j.key("steps").begin_array();
  for (const cover_step& step : c->steps) {
    j.begin_object();
    j.key("kind").string(cover_step_name(step.what));
    j.key("before");
    write_fd(j, step.before);
    if (step.what == cover_step::kind::extraneous) {
      j.key("name").number(step.name);
    }
    j.end_object();
  }
  j.end_array();
  j.key("minimal");
  write_fds(j, c->minimal.all());
  j.key("canonical");
  write_fds(j, c->canonical.all());
  j.end_object();
}

// Each step gives its kind, the schema it concerns and "other", followed by the final schemas.
void write_synthesis(json_writer& j, const std::optional<synthesis>& s) {
  if (!s) {
    j.null();
    return;
  }
  j.begin_object();
  j.key("steps").begin_array();
  for (const synthesis_step& step : s->steps) {
    j.begin_object();
    j.key("kind").string(synthesis_step_name(step.what));
    j.key("schema");
    write_columns(j, step.schema);
    j.key("other").number(step.other);
    j.end_object();
  }
  j.end_array();
  j.key("schemas");
  write_schemas(j, s->schemas);
  j.end_object();
}

// nodes, splits, schemas and lost are written in this order. first and second are numbers from the
// split, written as stored.
void write_bcnf(json_writer& j, const std::optional<bcnf_decomposition>& b) {
  if (!b) {
    j.null();
    return;
  }
  j.begin_object();
  j.key("nodes");
  write_schemas(j, b->nodes);
  j.key("splits").begin_array();
  for (const bcnf_split& split : b->splits) {
    j.begin_object();
    j.key("schema");
    write_columns(j, split.schema);
    j.key("left");
    write_columns(j, split.left);
    j.key("right").number(split.right);
    j.key("first").number(split.first);
    j.key("second").number(split.second);
    j.end_object();
  }
  j.end_array();
  j.key("schemas");
  write_schemas(j, b->schemas);
  j.key("lost");
  write_fds(j, b->lost);
  j.end_object();
}

void write_design(json_writer& j, const design_part& d) {
  j.key("design").begin_object();
  j.key("cover");
  write_cover(j, d.cover);
  j.key("synthesis");
  write_synthesis(j, d.third_normal_form);
  j.key("bcnf");
  write_bcnf(j, d.bcnf);
  j.end_object();
}

// none has no name, so it yields the empty string.
const char* limit_name(chase_limit limit) {
  switch (limit) {
    case chase_limit::none:
      break;
    case chase_limit::rows:
      return "rows";
    case chase_limit::cells:
      return "cells";
    case chase_limit::work:
      return "work";
  }
  return "";
}

}  // namespace

// The status is always "complete" here. The counts are those of the schemas and dependencies read.
std::string verdict_document(const verdict& v, const decomposition& input) {
  json_writer j;
  j.begin_object();
  j.key("status").string("complete");
  j.key("lossless").boolean(v.lossless);
  j.key("zeroRow").number(v.zero_row);
  j.key("schemas").number(input.schemas.size());
  j.key("dependencies").number(input.dependencies.size());
  j.end_object();
  return j.take();
}

// Fixed texts built without a writer. They must stay valid JSON by hand.
std::string too_large_document() { return "{\"status\":\"too_large\"}"; }

std::string utf16_document() { return "{\"status\":\"utf16_input\"}"; }

namespace {

// Step records (equates and rows added) and passes of a chase's records.
void write_record_counts(json_writer& j, const run_log& log) {
  // Every record other than a pass end counts as a step. The pass count is the highest pass number
  // seen, so a log with no records gives 0 passes and 0 steps.
  std::size_t steps = 0;
  std::int32_t passes = 0;
  for (const run_record& r : log.records()) {
    if (r.kind != run_record::kPassEnd) ++steps;
    passes = std::max(passes, r.pass);
  }
  j.key("passes").number(static_cast<std::size_t>(passes));
  j.key("steps").number(steps);
  j.key("recordsCut").boolean(log.records_cut());
}

// An unknown verdict is written as null. zeroRow falls back to 0 when there is no first all-a
// point.
void write_shown_verdict(json_writer& j, const page_chase& shown) {
  j.key("lossless");
  if (shown.lossless) {
    j.boolean(*shown.lossless);
  } else {
    j.null();
  }
  j.key("zeroRow").number(shown.first_all_a ? shown.first_all_a->row : 0);
  if (shown.log) {
    write_record_counts(j, *shown.log);
  } else {
    j.key("passes").number(0);
    j.key("steps").number(0);
    j.key("recordsCut").boolean(false);
  }
}

// The derivation comes with the chase under both kinds; it has no repair.
void write_shown_explanation(json_writer& j, const page_chase& shown) {
  j.key("derivation");
  // Comparing an optional with true is false when the optional is empty, so the derivation appears
  // only when the chase ran and lossless is known to be true.
  if (shown.log && shown.lossless == true) {
    j.begin_object();
    j.key("status").string("found");
    j.key("positions").begin_array();
    for (const std::size_t p : shown.derivation) j.number(p);
    j.end_array();
    j.end_object();
  } else {
    j.null();
  }
  j.key("repair").null();
  // chaseLimit is present only when there is no log, that is, when the chase was too large to run.
  if (!shown.log) j.key("chaseLimit").string(limit_name(shown.limit));
}

}  // namespace

// With shown, the verdict and counts come from that chase; otherwise they come from the console
// run's result.
std::string run_document(const run_result& result, const run_log& log,
                         bool transcript_cut, const page_chase* shown) {
  json_writer j;
  j.begin_object();
  j.key("status").string(status_name(result.status));
  if (shown) {
    write_shown_verdict(j, *shown);
  } else {
    j.key("lossless").boolean(result.outcome.lossless);
    j.key("zeroRow").number(result.outcome.zero_row);
    j.key("passes").number(result.chased.passes);
    j.key("steps").number(result.chased.steps);
    j.key("recordsCut").boolean(log.records_cut());
  }
  j.key("transcriptCut").boolean(transcript_cut);
  j.key("recordFields").begin_array();
  for (const record_field& f : kRecordFields) j.string(f.name);
  j.end_array();
  j.key("recordKinds").begin_object();
  j.key("step").number(run_record::kStep);
  j.key("passEnd").number(run_record::kPassEnd);
  j.key("added").number(run_record::kAdded);
  j.end_object();
  j.key("absentCell").number(run_record::kAbsentCell);
  // Every kind the library can report, so the page's tests can check that
  // each has its text. The kinds are numbered from 0 without gaps.
  j.key("warningKinds").begin_array();
  // Stops at the first kind whose name is empty. This relies on the kinds being numbered from 0
  // without gaps.
  for (int k = 0;; ++k) {
    const std::string_view name =
        warning_kind_name(static_cast<warning_kind>(k));
    if (name.empty()) break;
    j.string(name);
  }
  j.end_array();
  write_input(j, log);
  // Where the first all-a row appears is cheap and the stepper marks it;
  // the derivation and the repair come later, in the explanation.
  if (shown) {
    write_first_all_a(j, shown->first_all_a);
    write_shown_explanation(j, *shown);
  } else if (result.status == run_status::complete) {
    write_first_all_a(j, first_all_a(log));
  }
  write_warnings(j, log);
  j.end_object();
  return j.take();
}

// The derivation applies only when the verdict is lossless, and the repair only when it is lossy.
// Each status is then "found" or "too_large", depending on whether that result exists.
std::string explanation_document(const run_explanation& e) {
  json_writer j;
  j.begin_object();
  write_first_all_a(j, e.first_all_a);
  j.key("derivation").begin_object();
  j.key("status").string(analysis_status(e.lossless, e.derived.has_value()));
  j.key("positions").begin_array();
  if (e.derived) {
    for (const std::size_t p : e.derived->positions) j.number(p);
  }
  j.end_array();
  j.end_object();
  j.key("repair").begin_object();
  j.key("status").string(analysis_status(!e.lossless, e.repaired.has_value()));
  j.key("schema");
  // Without a repair, the schema is written as an empty array, not null.
  write_names(j, e.repaired.value_or(name_list{}));
  if (e.repaired) {
    j.key("input").string(e.repaired_input);
    j.key("lossless").boolean(e.repaired_input_lossless);
    // Whether it is the only minimal repair: null when unknown; when not,
    // a name another minimal repair leaves out.
    j.key("unique");
    if (e.repair_unique) {
      j.boolean(*e.repair_unique);
    } else {
      j.null();
    }
    // "without" appears only when uniqueness is known to be false. Both an unknown and a true
    // value leave it out.
    if (e.repair_unique == false) j.key("without").string(e.repair_without);
  }
  j.end_object();
  j.end_object();
  return j.take();
}

// implied is written only for a multivalued sheet and comes first, before resolved. The remaining
// keys follow in a fixed order.
std::string sheet_document(const sheet& s) {
  json_writer j;
  j.begin_object();
  if (s.multivalued) write_implied(j, s);
  write_resolved(j, s);
  write_preservation(j, s);
  j.key("whole");
  write_relation(j, s.whole);
  j.key("components").begin_array();
  for (const relation_analysis& r : s.components) write_relation(j, r);
  j.end_array();
  write_design(j, s.design);
  j.key("binary");
  if (s.binary) {
    j.begin_object();
    j.key("common");
    write_columns(j, s.binary->common);
    j.key("closure");
    write_columns(j, s.binary->common_closure);
    j.key("first").boolean(s.binary->determines_first);
    j.key("second").boolean(s.binary->determines_second);
    j.end_object();
  } else {
    j.null();
  }
  j.end_object();
  return j.take();
}

namespace {

// These are the defects whose witness includes a dependency. For them "dependency" and "inAnswer"
// are written.
bool has_dependency(answer_defect d) {
  return d == answer_defect::not_equivalent ||
         d == answer_defect::not_minimal || d == answer_defect::not_3nf ||
         d == answer_defect::not_bcnf || d == answer_defect::not_4nf ||
         d == answer_defect::not_preserving;
}

}  // namespace

std::string judgement_document(const std::optional<judgement>& j) {
  json_writer w;
  w.begin_object();
  // Each early return closes the object before take(), so the text stays balanced.
  if (!j) {
    w.key("status").string("too_large");
    w.end_object();
    return w.take();
  }
  // As an answer the page could not read: the same words for the student.
  if (j->defect == answer_defect::unreadable) {
    w.key("status").string("unreadable");
    w.end_object();
    return w.take();
  }
  w.key("status").string("judged");
  w.key("defect").string(answer_defect_name(j->defect));
  if (has_dependency(j->defect)) {
    w.key("dependency");
    write_fd(w, j->dependency);
    w.key("inAnswer").boolean(j->in_answer);
  }
  if (j->has_name) w.key("name").number(j->name);
  // Only the normal-form defects name the schema that fails.
  if (j->defect == answer_defect::not_3nf ||
      j->defect == answer_defect::not_bcnf ||
      j->defect == answer_defect::not_4nf) {
    w.key("schema").number(j->schema);
  }
  // Only a 4NF failure says whether its witness is an fd or an mvd.
  if (j->defect == answer_defect::not_4nf) {
    write_kind(w, j->multivalued);
  }
  w.end_object();
  return w.take();
}

namespace {

void write_row(json_writer& j, const tableau_row& row) {
  j.begin_array();
  for (const std::uint32_t v : row) j.number(v);
  j.end_array();
}

// The witness sides are written as column sets, with their kind, and only when the form fails.
void write_fourth_form(json_writer& j, const fourth_normal_form& f) {
  j.begin_object();
  j.key("holds").boolean(f.holds);
  if (!f.holds) {
    j.key("lhs");
    write_columns(j, f.left);
    j.key("rhs");
    write_columns(j, f.right);
    write_kind(j, f.multivalued);
  }
  j.end_object();
}

void write_fourth_decomposition(json_writer& j,
                                const fourth_nf_decomposition& d) {
  j.begin_object();
  j.key("schemas");
  write_schemas(j, d.schemas);
  j.key("splits").begin_array();
  for (const fourth_nf_split& s : d.splits) {
    j.begin_object();
    j.key("schema");
    write_columns(j, s.schema);
    j.key("witness");
    write_fourth_form(j, s.witness);
    j.key("first");
    write_columns(j, s.first);
    j.key("second");
    write_columns(j, s.second);
    j.end_object();
  }
  j.end_array();
  j.end_object();
}

}  // namespace

// Only the status, taken from whether a chase result exists.
std::string multivalued_document(const multivalued_sheet& m) {
  json_writer j;
  j.begin_object();
  j.key("status").string(m.chase ? "complete" : "too_large");
  j.end_object();
  return j.take();
}

// One entry per form in m's order (the whole relation first, per the header), with null for a form
// that is unknown.
std::string fourth_document(const multivalued_sheet& m) {
  json_writer j;
  j.begin_object();
  j.key("fourthNf").begin_array();
  for (const std::optional<fourth_normal_form>& f : m.forms) {
    if (f) {
      write_fourth_form(j, *f);
    } else {
      j.null();
    }
  }
  j.end_array();
  j.key("decomposition");
  if (m.decomposition) {
    write_fourth_decomposition(j, *m.decomposition);
  } else {
    j.null();
  }
  j.end_object();
  return j.take();
}

// A missing result means the check ran out of budget.
std::string implication_document(const std::optional<bool>& holds) {
  json_writer j;
  j.begin_object();
  if (holds) {
    j.key("status").string("judged");
    j.key("holds").boolean(*holds);
  } else {
    j.key("status").string("too_large");
  }
  j.end_object();
  return j.take();
}

std::string closure_document(const std::optional<attribute_set>& closure,
                             const std::vector<attribute_set>* basis) {
  json_writer j;
  j.begin_object();
  if (!closure) {
    j.key("status").string("too_large");
    j.end_object();
    return j.take();
  }
  j.key("status").string("judged");
  j.key("closure");
  write_columns(j, *closure);
  if (basis) {
    j.key("basis");
    write_schemas(j, *basis);
  }
  j.end_object();
  return j.take();
}

namespace {

void write_table(json_writer& j, const std::vector<tableau_row>& rows) {
  j.begin_array();
  for (const tableau_row& row : rows) write_row(j, row);
  j.end_array();
}

void write_lost(json_writer& j, const alternatives_sheet& a) {
  j.key("lost").begin_array();
  for (const lost_example& e : a.lost) {
    j.begin_object();
    j.key("position").number(e.position);
    j.key("left");
    write_columns(j, e.left);
    j.key("right").number(e.right);
    j.key("rows");
    write_table(j, e.instance.rows);
    j.key("projections").begin_array();
    for (const std::vector<tableau_row>& p : e.instance.projections) {
      write_table(j, p);
    }
    j.end_array();
    j.key("join");
    if (e.instance.join) {
      write_table(j, *e.instance.join);
    } else {
      j.null();
    }
    j.end_object();
  }
  j.end_array();
  j.key("lostComplete").boolean(a.lost_complete);
}

}  // namespace

std::string implication_document(const std::optional<bool>& holds,
                                 const std::optional<refutation>& rows) {
  json_writer j;
  j.begin_object();
  if (!holds) {
    j.key("status").string("too_large");
    j.end_object();
    return j.take();
  }
  j.key("status").string("judged");
  j.key("holds").boolean(*holds);
  // The counterexample key is written only when the dependency does not hold. It is null when no
  // rows came with the verdict, or when the refutation says the dependency follows after all.
  if (!*holds) {
    j.key("counterexample");
    if (rows && !rows->follows) {
      write_table(j, rows->rows);
    } else {
      j.null();
    }
  }
  j.end_object();
  return j.take();
}

std::string alternatives_document(const alternatives_sheet& a) {
  json_writer j;
  j.begin_object();
  write_lost(j, a);
  j.key("armstrong");
  if (a.armstrong) {
    write_table(j, *a.armstrong);
  } else {
    j.null();
  }
  j.key("covers").begin_object();
  j.key("list").begin_array();
  for (const std::vector<fd>& cover : a.covers.covers) {
    j.begin_array();
    for (const fd& f : cover) write_fd(j, f);
    j.end_array();
  }
  j.end_array();
  j.key("complete").boolean(a.covers.complete);
  j.end_object();
  j.key("bcnf").begin_object();
  j.key("list").begin_array();
  for (const std::vector<attribute_set>& d : a.bcnf.decompositions) {
    write_schemas(j, d);
  }
  j.end_array();
  j.key("complete").boolean(a.bcnf.complete);
  j.end_object();
  j.key("readable");
  if (a.readable) {
    j.begin_object();
    j.key("dependencies").begin_array();
    const std::vector<fd>& all = a.readable->dependencies;
    // At most kMaxReadableDependencies are written. "complete" compares the number written with
    // the reported total, so it is false whenever the list was shortened or the total differs from
    // the entries held.
    const std::size_t listed = std::min(all.size(), kMaxReadableDependencies);
    for (std::size_t i = 0; i < listed; ++i) write_fd(j, all[i]);
    j.end_array();
    j.key("total").number(a.readable->total);
    j.key("complete").boolean(listed == a.readable->total);
    j.end_object();
  } else {
    j.null();
  }
  j.end_object();
  return j.take();
}

// "equivalent" comes from e->equivalent(). Each witness says which set it came from, "given" or
// "typed".
std::string equivalence_document(const std::optional<equivalence>& e) {
  json_writer j;
  j.begin_object();
  if (!e) {
    j.key("status").string("too_large");
    j.end_object();
    return j.take();
  }
  j.key("status").string("judged");
  j.key("equivalent").boolean(e->equivalent());
  j.key("witnesses").begin_array();
  for (const equivalence_witness& w : e->witnesses) {
    j.begin_object();
    j.key("from").string(w.from_given ? "given" : "typed");
    j.key("dependency");
    write_fd(j, w.dependency);
    j.key("rows");
    write_table(j, w.rows);
    j.end_object();
  }
  j.end_array();
  j.end_object();
  return j.take();
}
