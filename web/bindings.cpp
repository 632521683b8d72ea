// The browser's way into the same entry point the console program uses: the
// boundary to JavaScript and nothing more. The page's worker hands over the
// input's bytes; the run log comes back as flat arrays and one JSON text,
// which names the records' fields and the warnings' kinds, for the page to
// draw without parsing the transcript.
#include <emscripten/emscripten.h>

#include <cstddef>
#include <cstdint>
#include <iterator>
#include <memory>
#include <optional>
#include <sstream>
#include <streambuf>
#include <string>
#include <vector>

#include "console_printer.h"
#include "dependency_analysis.h"
#include "fast_verdict.h"
#include "felbonto.h"
#include "line_writer.h"
#include "reader.h"
#include "run_analysis.h"
#include "run_log.h"
#include "tee_observer.h"

namespace {

// Beyond these the browser would run out of memory or patience; the run
// still completes and gives its verdict, the rest is not kept.
constexpr std::size_t kMaxTranscriptBytes = 64u << 20;
constexpr std::size_t kMaxRecords = 2'000'000;
constexpr std::size_t kMaxChangedRows = 8'000'000;
constexpr std::size_t kMemoryLimit = 768u << 20;
// The module's owner decides what progress looks like (the worker posts
// it); a module without the hook runs silently.
// clang-format off
EM_JS(void, report_progress, (double records, double pass), {
  if (typeof Module.onProgress === "function") Module.onProgress(records, pass);
});
// clang-format on

// A string sink that fails once it holds `cap` bytes, so the console writer
// stops there.
class capped_buffer : public std::streambuf {
 public:
  explicit capped_buffer(std::size_t cap) : cap_(cap) {}
  std::string text;
  bool overflowed = false;

 protected:
  std::streamsize xsputn(const char* s, std::streamsize n) override {
    if (text.size() + static_cast<std::size_t>(n) > cap_) {
      overflowed = true;
      return 0;
    }
    text.append(s, static_cast<std::size_t>(n));
    return n;
  }
  int_type overflow(int_type c) override {
    if (traits_type::eq_int_type(c, traits_type::eof())) return 0;
    const char ch = traits_type::to_char_type(c);
    return xsputn(&ch, 1) == 1 ? c : traits_type::eof();
  }

 private:
  const std::size_t cap_;
};

void append_json_string(std::string_view s, std::string& out) {
  out.push_back('"');
  for (const char c : s) {
    const auto u = static_cast<unsigned char>(c);
    if (c == '"' || c == '\\') {
      out.push_back('\\');
      out.push_back(c);
    } else if (u < 0x20) {
      constexpr char kHex[] = "0123456789abcdef";
      out += "\\u00";
      out.push_back(kHex[u >> 4]);
      out.push_back(kHex[u & 0xF]);
    } else {
      // Other bytes go as they are; the page decodes the whole text as
      // UTF-8, as the names were most likely typed.
      out.push_back(c);
    }
  }
  out.push_back('"');
}

// A warning quotes at most this much of a name: the page shows no more,
// and a hundred warnings about a 10 MB name would not fit in memory.
constexpr std::size_t kQuotedNameBytes = 200;

// The name's start, cut where a UTF-8 character begins.
std::string_view shown_part(std::string_view name) {
  if (name.size() <= kQuotedNameBytes) return name;
  std::size_t end = kQuotedNameBytes;
  while (end > 0 && (static_cast<unsigned char>(name[end]) & 0xC0) == 0x80) {
    --end;
  }
  return name.substr(0, end);
}

void append_names(const name_list& names, std::string& out) {
  out.push_back('[');
  for (std::size_t i = 0; i < names.size(); ++i) {
    if (i > 0) out.push_back(',');
    append_json_string(names[i], out);
  }
  out.push_back(']');
}

void append_matrix(const matrix& m, std::vector<std::int32_t>& out) {
  for (std::size_t r = 1; r <= m.rows(); ++r) {
    out.insert(out.end(), m.row(r) + 1, m.row(r) + 1 + m.columns());
  }
}

}  // namespace

// What one run gives the page, read from JavaScript part by part through
// the table kParts below.
struct web_run {
  // Kept after the run for the analyses the page asks for after the steps.
  std::unique_ptr<run_log> log;
  bool complete = false;
  std::string json;
  std::string transcript;
  std::string output;
  std::vector<std::int32_t> records;
  std::vector<std::int32_t> changed_rows;
  std::vector<std::int32_t> start;
  std::vector<std::int32_t> final_cells;
  std::string explanation = "null";
  std::string sheet = "null";
};

namespace {

// The records, field by field in the order kRecordFields names them.
std::vector<std::int32_t> flat_records(const run_log& log) {
  std::vector<std::int32_t> out;
  out.reserve(log.records().size() * std::size(kRecordFields));
  for (const run_record& r : log.records()) {
    for (const record_field& f : kRecordFields) out.push_back(r.*f.member);
  }
  return out;
}

const char* analysis_name(analysis_status s) {
  switch (s) {
    case analysis_status::found:
      return "found";
    case analysis_status::not_applicable:
      return "not_applicable";
    case analysis_status::too_large:
      return "too_large";
  }
  return "not_applicable";
}

// Why the verdict holds, as the library explains it.
std::string describe_explanation(const run_explanation& e) {
  std::string j = "\"firstAllA\":";
  j += e.first_all_a ? std::to_string(e.first_all_a->position) : "null";
  j += ",\"firstAllARow\":";
  j += e.first_all_a ? std::to_string(e.first_all_a->row) : "null";
  j += ",\"derivation\":{\"status\":\"";
  j += analysis_name(e.derived.status);
  j += "\",\"positions\":[";
  for (const std::size_t p : e.derived.positions) {
    if (j.back() != '[') j += ',';
    j += std::to_string(p);
  }
  j += "]},\"repair\":{\"status\":\"";
  j += analysis_name(e.repaired.status);
  j += "\",\"schema\":";
  append_names(e.repaired.schema, j);
  if (e.repaired.status == analysis_status::found) {
    j += ",\"input\":";
    append_json_string(e.repaired_input, j);
    j += ",\"lossless\":";
    j += e.repaired_input_lossless ? "true" : "false";
  }
  j += '}';
  return j;
}

// Columns from 0, as the universe in the info part lists them.
void append_columns(const attribute_set& s, std::string& out) {
  out.push_back('[');
  for (const std::size_t c : s.members()) {
    if (out.back() != '[') out.push_back(',');
    out += std::to_string(c);
  }
  out.push_back(']');
}

void append_form(const normal_form& f, std::string& out) {
  if (!f.known) {
    out += "null";
    return;
  }
  out += f.holds ? "{\"holds\":true" : "{\"holds\":false,\"lhs\":";
  if (!f.holds) {
    append_columns(f.witness_left, out);
    out += ",\"rhs\":" + std::to_string(f.witness_right);
  }
  out.push_back('}');
}

void append_relation(const relation_analysis& r, std::string& out) {
  out += "{\"names\":";
  append_columns(r.names, out);
  out += ",\"keys\":";
  if (r.keys_known) {
    out.push_back('[');
    for (const attribute_set& k : r.keys) {
      if (out.back() != '[') out.push_back(',');
      append_columns(k, out);
    }
    out.push_back(']');
  } else {
    out += "null";
  }
  out += ",\"cover\":";
  if (r.cover_known) {
    out.push_back('[');
    for (const projected_dependency& p : r.cover) {
      if (out.back() != '[') out.push_back(',');
      out += "{\"left\":";
      append_columns(p.left, out);
      out += ",\"right\":";
      append_columns(p.right, out);
      out.push_back('}');
    }
    out.push_back(']');
  } else {
    out += "null";
  }
  out += ",\"bcnf\":";
  append_form(r.bcnf, out);
  out += ",\"thirdNf\":";
  append_form(r.third, out);
  out.push_back('}');
}

// Preservation, keys and normal forms; every set as universe columns.
std::string describe_sheet(const dependency_analysis& a) {
  std::string j = "{\"resolved\":[";
  for (const resolved_dependency& d : a.dependencies.all()) {
    if (j.back() != '[') j += ',';
    j += d.applicable ? "{\"applicable\":true" : "{\"applicable\":false";
    j += ",\"left\":";
    append_columns(d.left, j);
    j += ",\"right\":";
    append_columns(d.right, j);
    j += '}';
  }
  const preservation_result& p = a.preservation;
  j += "],\"preservation\":{\"complete\":";
  j += p.complete ? "true" : "false";
  j += ",\"preserving\":";
  j += p.preserving ? "true" : "false";
  j += ",\"dependencies\":[";
  for (const dependency_preservation& d : p.dependencies) {
    if (j.back() != '[') j += ',';
    j += "{\"position\":" + std::to_string(d.position);
    j += ",\"lost\":";
    append_columns(d.lost, j);
    j += ",\"reached\":";
    append_columns(d.reached, j);
    j += ",\"rounds\":[";
    for (const preservation_round& r : d.rounds) {
      if (j.back() != '[') j += ',';
      j += "{\"round\":" + std::to_string(r.round);
      j += ",\"schema\":" + std::to_string(r.schema);
      j += ",\"added\":";
      append_columns(r.added, j);
      j += '}';
    }
    j += "]}";
  }
  j += "]},\"whole\":";
  append_relation(a.whole, j);
  j += ",\"components\":[";
  for (const relation_analysis& r : a.components) {
    if (j.back() != '[') j += ',';
    append_relation(r, j);
  }
  j += "],\"binary\":";
  if (a.has_binary_test) {
    j += "{\"common\":";
    append_columns(a.binary.common, j);
    j += ",\"closure\":";
    append_columns(a.binary.common_closure, j);
    j += ",\"first\":";
    j += a.binary.determines_first ? "true" : "false";
    j += ",\"second\":";
    j += a.binary.determines_second ? "true" : "false";
    j += '}';
  } else {
    j += "null";
  }
  j += '}';
  return j;
}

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

std::string describe(const run_result& result, const run_log& log,
                     bool transcript_cut) {
  std::string j = "{\"status\":\"";
  j += status_name(result.status);
  j += "\",\"lossless\":";
  j += result.outcome.lossless ? "true" : "false";
  j += ",\"zeroRow\":" + std::to_string(result.outcome.zero_row);
  j += ",\"passes\":" + std::to_string(result.chased.passes);
  j += ",\"steps\":" + std::to_string(result.chased.steps);
  j += ",\"recordsCut\":";
  j += log.records_cut() ? "true" : "false";
  j += ",\"transcriptCut\":";
  j += transcript_cut ? "true" : "false";
  j += ",\"recordFields\":[";
  for (const record_field& f : kRecordFields) {
    if (j.back() != '[') j += ',';
    append_json_string(f.name, j);
  }
  j += "],\"recordKinds\":{\"step\":" + std::to_string(run_record::kStep);
  j += ",\"passEnd\":" + std::to_string(run_record::kPassEnd);
  // Every kind the library can report, so the page's tests can check that
  // each has its text. The kinds are numbered from 0 without gaps.
  j += "},\"warningKinds\":[";
  for (int k = 0;; ++k) {
    const std::string_view name =
        warning_kind_name(static_cast<warning_kind>(k));
    if (name.empty()) break;
    if (j.back() != '[') j += ',';
    append_json_string(name, j);
  }
  j += "],\"schemas\":[";
  const decomposition& input = log.input();
  for (std::size_t i = 0; i < input.schemas.size(); ++i) {
    if (i > 0) j += ',';
    append_names(input.schemas[i], j);
  }
  j += "],\"dependencies\":[";
  for (std::size_t i = 0; i < input.dependencies.size(); ++i) {
    if (i > 0) j += ',';
    j += "{\"left\":";
    append_names(input.dependencies[i].left, j);
    j += ",\"right\":";
    append_names(input.dependencies[i].right, j);
    j += '}';
  }
  j += "],\"universe\":";
  append_names(log.start().attributes.names, j);
  // Where the first all-a row appears is cheap and the stepper marks it;
  // the derivation and the repair come later (felbonto_explain).
  if (result.status == run_status::complete) {
    const std::optional<all_a_point> first = first_all_a(log);
    j += ",\"firstAllA\":";
    j += first ? std::to_string(first->position) : "null";
    j += ",\"firstAllARow\":";
    j += first ? std::to_string(first->row) : "null";
  }
  j += ",\"warningCount\":" + std::to_string(log.warning_count());
  j += ",\"warnings\":[";
  for (const input_warning& w : log.warnings()) {
    if (j.back() != '[') j += ',';
    j += "{\"kind\":";
    append_json_string(warning_kind_name(w.kind), j);
    j += ",\"line\":" + std::to_string(w.line);
    j += ",\"otherLine\":" + std::to_string(w.other_line);
    j += ",\"schemas\":" + std::to_string(w.schemas);
    j += ",\"dependencies\":" + std::to_string(w.dependencies);
    j += ",\"name\":";
    append_json_string(shown_part(w.name), j);
    j += ",\"hint\":";
    append_json_string(shown_part(w.hint), j);
    j += '}';
  }
  j += "]}";
  return j;
}

}  // namespace

extern "C" {

// The verdict alone, by the fast chase that records no steps, as a
// NUL-terminated JSON text that stays valid until the next call: the page
// shows it while the steps are built.
EMSCRIPTEN_KEEPALIVE const char* felbonto_verdict(const char* input, int size) {
  static std::string json;
  std::istringstream in(std::string(input, static_cast<std::size_t>(size)));
  input_source source(in);
  if (starts_with_utf16_mark(source.peek(2))) {
    json = "{\"status\":\"utf16_input\"}";
    return json.c_str();
  }
  std::ostream nowhere(nullptr);
  run_observer nobody;
  const decomposition d =
      read_input(source, nowhere, line_ends::join_crlf, nobody);
  const verdict v = fast_verdict(d);
  json = "{\"status\":\"complete\",\"lossless\":";
  json += v.lossless ? "true" : "false";
  json += ",\"zeroRow\":" + std::to_string(v.zero_row);
  json += ",\"schemas\":" + std::to_string(d.schemas.size());
  json += ",\"dependencies\":" + std::to_string(d.dependencies.size());
  json += '}';
  return json.c_str();
}

EMSCRIPTEN_KEEPALIVE web_run* felbonto_run(const char* input, int size) {
  auto* run = new web_run;
  std::istringstream in(std::string(input, static_cast<std::size_t>(size)));
  input_source source(in);
  // As the console program does: a file saved as UTF-16 is refused, not
  // read as junk.
  if (starts_with_utf16_mark(source.peek(2))) {
    run->json = "{\"status\":\"utf16_input\"}";
    return run;
  }
  std::ostringstream output;
  capped_buffer transcript(kMaxTranscriptBytes);
  std::ostringstream warnings;
  run_log_limits limits;
  limits.max_records = kMaxRecords;
  limits.max_changed_rows = kMaxChangedRows;
  limits.progress = [](std::size_t records, std::size_t pass) {
    report_progress(static_cast<double>(records), static_cast<double>(pass));
  };
  run->log = std::make_unique<run_log>(std::move(limits));
  run_log& log = *run->log;
  run_result result;
  {
    std::ostream console_stream(&transcript);
    line_writer console(console_stream, console_flush::in_blocks);
    console_printer printer(console, warnings);
    tee_observer observer(printer, log);
    run_options options;
    options.memory_limit = kMemoryLimit;
    result = run_felbonto(source, output, options, observer);
    console.flush();
    run->json = describe(result, log, console.failed());
  }
  run->transcript = std::move(transcript.text);
  run->output = output.str();
  run->records = flat_records(log);
  run->changed_rows = log.changed_rows();
  append_matrix(log.start().start, run->start);
  append_matrix(result.chased.final_matrix, run->final_cells);
  run->complete = result.status == run_status::complete;
  return run;
}

// Why the verdict of a complete run holds (its derivation or its repair),
// as the part "explanation", within the explanation's budget. The page asks
// for it after it has drawn the steps.
EMSCRIPTEN_KEEPALIVE void felbonto_explain(web_run* run) {
  if (!run->complete || !run->log) return;
  run->explanation = "{" + describe_explanation(explain_run(*run->log)) + "}";
}

// Preservation, keys and normal forms of a complete run's input, as the
// part "sheet", within their budgets.
EMSCRIPTEN_KEEPALIVE void felbonto_analyse(web_run* run) {
  if (!run->complete || !run->log) return;
  run->sheet = describe_sheet(analyse_dependencies(run->log->input()));
}

}  // extern "C"

namespace {

struct part_view {
  const void* data;
  std::size_t bytes;
};

template <typename T>
part_view view(const std::vector<T>& v) {
  return {v.data(), v.size() * sizeof(T)};
}

part_view view(const std::string& s) { return {s.data(), s.size()}; }

// The parts of a run, each named once here: the worker asks for the table
// and reads every part by its name and element type ("json", "bytes" or
// "int32"); matrices are row-major int32, k rows of n.
struct part_info {
  const char* name;
  const char* type;
  part_view (*get)(const web_run&);
};

constexpr part_info kParts[] = {
    {"info", "json", [](const web_run& r) { return view(r.json); }},
    {"transcript", "bytes",
     [](const web_run& r) { return view(r.transcript); }},
    {"output", "bytes", [](const web_run& r) { return view(r.output); }},
    {"records", "int32", [](const web_run& r) { return view(r.records); }},
    {"changedRows", "int32",
     [](const web_run& r) { return view(r.changed_rows); }},
    {"start", "int32", [](const web_run& r) { return view(r.start); }},
    {"final", "int32", [](const web_run& r) { return view(r.final_cells); }},
    {"explanation", "json",
     [](const web_run& r) { return view(r.explanation); }},
    {"sheet", "json", [](const web_run& r) { return view(r.sheet); }},
};
constexpr int kPartCount = static_cast<int>(std::size(kParts));

bool valid_part(int part) { return part >= 0 && part < kPartCount; }

}  // namespace

extern "C" {

EMSCRIPTEN_KEEPALIVE int felbonto_part_count() { return kPartCount; }

// The part's name and element type, as NUL-terminated ASCII.
EMSCRIPTEN_KEEPALIVE const char* felbonto_part_name(int part) {
  return valid_part(part) ? kParts[part].name : "";
}
EMSCRIPTEN_KEEPALIVE const char* felbonto_part_type(int part) {
  return valid_part(part) ? kParts[part].type : "";
}

EMSCRIPTEN_KEEPALIVE const void* felbonto_part(const web_run* run, int part) {
  return valid_part(part) ? kParts[part].get(*run).data : nullptr;
}

// The part's size in bytes.
EMSCRIPTEN_KEEPALIVE int felbonto_part_size(const web_run* run, int part) {
  return valid_part(part) ? static_cast<int>(kParts[part].get(*run).bytes) : 0;
}

EMSCRIPTEN_KEEPALIVE void felbonto_free(web_run* run) { delete run; }

}  // extern "C"
