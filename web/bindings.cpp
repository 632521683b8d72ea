// The browser's way into the same entry point the console program uses: the
// boundary to JavaScript and nothing more. The page's worker hands over the
// input's bytes; the run log comes back as flat arrays and JSON documents
// (page_documents.h), which name the records' fields and the warnings'
// kinds, for the page to draw without parsing the transcript.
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

#include "analysis/explanation.h"
#include "console_printer.h"
#include "felbonto.h"
#include "generator/exercise.h"
#include "generator/exercise_set.h"
#include "line_writer.h"
#include "page_documents.h"
#include "page_requests.h"
#include "reader.h"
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
// How many records between two reports: the owner's progressEvery, so that
// a test sees progress on a small input; 0 for the log's own default.
EM_JS(double, progress_every, (), {
  return typeof Module.progressEvery === "number" ? Module.progressEvery : 0;
});
// clang-format on

// The input's bytes as a stream, read where they lie: a copy of 64 MB, or
// two, is memory the run may need.
class memory_buffer : public std::streambuf {
 public:
  memory_buffer(const char* data, std::size_t size) {
    char* begin = const_cast<char*>(data);  // only ever read
    setg(begin, begin, begin + size);
  }
};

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

void append_matrix(const matrix& m, std::vector<std::int32_t>& out) {
  for (std::size_t r = 1; r <= m.rows(); ++r) {
    out.insert(out.end(), m.row(r) + 1, m.row(r) + 1 + m.columns());
  }
}

}  // namespace

// What one request gives the page, read from JavaScript part by part
// through the table kParts below, in the order the worker asks for them:
// felbonto_start (the verdict), felbonto_run (the steps), felbonto_explain,
// felbonto_analyse (the sheet), felbonto_fourth.
struct web_run {
  // The input's bytes, from felbonto_start until felbonto_run has read them.
  std::string input;
  // For an input with "->>" lines: its chase under both kinds, found once
  // for the verdict and kept for the parts "multivalued" and "fourth".
  std::optional<multivalued_sheet> chased;
  std::string verdict = "null";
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
  // Kept for the part "alternatives", which starts from its cover and its
  // BCNF decomposition.
  std::optional<::sheet> analysed;
  std::string alternatives = "null";
  // For an input with "->>" lines: 4NF under both kinds; the records,
  // start and final matrix are then those of the chase under both kinds.
  bool mixed = false;
  std::string multivalued = "null";
  std::string fourth = "null";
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

}  // namespace

extern "C" {

// Starts a request with the verdict alone, as the part "verdict": by the
// fast chase that records no steps, or for an input with "->>" by the chase
// under both kinds, kept for the parts to come. The page shows it while the
// steps are built. The run keeps a copy of the input for felbonto_run.
EMSCRIPTEN_KEEPALIVE web_run* felbonto_start(const char* input, int size) {
  auto* run = new web_run;
  run->input.assign(input, static_cast<std::size_t>(size));
  memory_buffer bytes(run->input.data(), run->input.size());
  std::istream in(&bytes);
  input_source source(in);
  // As the console program does: a file saved as UTF-16 is refused, not
  // read as junk.
  if (is_utf16(source.peek(input_source::kMaxPeek))) {
    run->verdict = utf16_document();
    run->json = utf16_document();
    run->input = std::string();
    return run;
  }
  std::ostream nowhere(nullptr);
  run_observer nobody;
  const decomposition d =
      read_input(source, nowhere, line_ends::join_crlf, nobody);
  run->chased = chase_request(d);
  run->verdict = verdict_request(d, run->chased);
  return run;
}

// The run with its steps, as the console program runs it, and for an input
// with "->>" the part "multivalued" from the chase felbonto_start kept.
EMSCRIPTEN_KEEPALIVE void felbonto_run(web_run* run) {
  // Run once; an input refused at the start (UTF-16) has its info already.
  if (run->log || !run->json.empty()) return;
  // The input is let go of once read.
  std::string input;
  input.swap(run->input);
  memory_buffer bytes(input.data(), input.size());
  std::istream in(&bytes);
  input_source source(in);
  std::ostringstream output;
  capped_buffer transcript(kMaxTranscriptBytes);
  std::ostringstream warnings;
  run_log_limits limits;
  limits.max_records = kMaxRecords;
  limits.max_changed_rows = kMaxChangedRows;
  if (const double every = progress_every(); every >= 1) {
    limits.progress_every = static_cast<std::size_t>(every);
  }
  limits.progress = [](std::size_t records, std::size_t pass) {
    report_progress(static_cast<double>(records), static_cast<double>(pass));
  };
  run->log = std::make_unique<run_log>(std::move(limits));
  run_log& log = *run->log;
  run_result result;
  bool transcript_cut = false;
  {
    std::ostream console_stream(&transcript);
    line_writer console(console_stream, console_flush::in_blocks);
    console_printer printer(console, warnings);
    tee_observer observer(printer, log);
    run_options options;
    options.memory_limit = kMemoryLimit;
    result = run_felbonto(source, output, options, observer);
    console.flush();
    transcript_cut = console.failed();
  }
  run->transcript = std::move(transcript.text);
  run->output = output.str();
  run->complete = result.status == run_status::complete;
  // For an input with "->>" the page steps through the chase under both
  // kinds (the one felbonto_start kept), in the same records; the
  // transcript stays the console's.
  run->mixed = run->complete && run->chased.has_value();
  page_chase shown;
  if (run->mixed) run->multivalued = multivalued_request(run->chased, &shown);
  run->json =
      run_document(result, log, transcript_cut, run->mixed ? &shown : nullptr);
  append_matrix((shown.log ? *shown.log : log).start().start, run->start);
  if (!run->mixed) {
    run->records = flat_records(log);
    run->changed_rows = log.changed_rows();
    append_matrix(result.chased.final_matrix, run->final_cells);
  } else if (shown.log) {
    run->records = flat_records(*shown.log);
    run->changed_rows = shown.log->changed_rows();
    append_matrix(shown.log->replay(shown.log->records().size()),
                  run->final_cells);
  } else {
    // Too large to chase: no steps, and no matrix but the start.
    run->final_cells = run->start;
  }
}

// Why the verdict of a complete run holds (its derivation or its repair),
// as the part "explanation", within the explanation's budget. The page asks
// for it after it has drawn the steps. A run under both kinds has none:
// its derivation came with its records.
EMSCRIPTEN_KEEPALIVE void felbonto_explain(web_run* run) {
  if (!run->complete || !run->log || run->mixed) return;
  run->explanation = explanation_document(explain_run(*run->log));
}

// Preservation, keys and normal forms of a complete run's input, as the
// part "sheet", within their budgets.
EMSCRIPTEN_KEEPALIVE void felbonto_analyse(web_run* run) {
  if (!run->complete || !run->log) return;
  run->analysed = page_sheet(run->log->input());
  run->sheet = sheet_request(*run->analysed);
}

// Instances and alternatives of an analysed run, as the part
// "alternatives", within their budget: the page asks for them after it has
// drawn the sheet.
EMSCRIPTEN_KEEPALIVE void felbonto_alternatives(web_run* run) {
  if (!run->analysed) return;
  run->alternatives = alternatives_request(*run->analysed);
}

// 4NF under both kinds of a complete run's input with "->>", as the part
// "fourth", within what its chase left of the budget; the chase is let go
// of then. An input without "->>" has its 4NF in the sheet (it is BCNF).
EMSCRIPTEN_KEEPALIVE void felbonto_fourth(web_run* run) {
  if (!run->complete) return;
  run->fourth = fourth_request(run->chased);
  run->chased.reset();
}

}  // extern "C"

namespace {

// The input as the page reads it, "->>" as multivalued.
decomposition page_reading(input_source& source) {
  std::ostream nowhere(nullptr);
  run_observer nobody;
  return read_multivalued_arrows(
      read_input(source, nowhere, line_ends::join_crlf, nobody));
}

// The input's bytes read again as the page reads them: a request is
// answered from them rather than from a run kept alive for it.
decomposition page_input(const char* input, int size) {
  memory_buffer bytes(input, static_cast<std::size_t>(size));
  std::istream in(&bytes);
  input_source source(in);
  return page_reading(source);
}

std::size_t length(int count) {
  return count < 0 ? 0 : static_cast<std::size_t>(count);
}

}  // namespace

extern "C" {

// A student's answer to a design task for the relation of `input` (the
// bytes of a run that completed): `task` "cover", or "3nf", "bcnf" or
// "4nf" for a decomposition, NUL-terminated; `answer` columns of the run's
// universe from 0, a cover as [left count, left..., right count, right...] per
// dependency, a decomposition as [count, names...] per schema. The input is
// read again rather than a run kept alive for it. The judgement
// (page_documents.h) as a NUL-terminated JSON text that stays valid until the
// next call.
EMSCRIPTEN_KEEPALIVE const char* felbonto_judge(const char* input, int size,
                                                const char* task,
                                                const std::int32_t* answer,
                                                int count) {
  static std::string json;
  json = judge_request(page_input(input, size), task, answer, length(count));
  return json.c_str();
}

// Whether one dependency follows from those of `input`: `dependency` holds
// [multivalued (0 or 1), left count, left..., right count, right...] in
// columns from 0. As a NUL-terminated JSON text (implication_document, or
// {"status":"unreadable"}) that stays valid until the next call.
EMSCRIPTEN_KEEPALIVE const char* felbonto_implies(
    const char* input, int size, const std::int32_t* dependency, int count) {
  static std::string json;
  json =
      implication_request(page_input(input, size), dependency, length(count));
  return json.c_str();
}

// The closure of the `count` columns of `left` (from 0), and for an input
// with "->>" the dependency basis: closure_document as a NUL-terminated
// JSON text that stays valid until the next call.
EMSCRIPTEN_KEEPALIVE const char* felbonto_closure(const char* input, int size,
                                                  const std::int32_t* left,
                                                  int count) {
  static std::string json;
  json = closure_request(page_input(input, size), left, length(count));
  return json.c_str();
}

// Whether the typed dependencies (`typed`: [left count, left..., right
// count, right...] per dependency, columns from 0) are equivalent to those
// of `input`: equivalence_document, or {"status":"unreadable"}, as a
// NUL-terminated JSON text that stays valid until the next call.
EMSCRIPTEN_KEEPALIVE const char* felbonto_equivalence(const char* input,
                                                      int size,
                                                      const std::int32_t* typed,
                                                      int count) {
  static std::string json;
  json = equivalence_request(page_input(input, size), typed, length(count));
  return json.c_str();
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
    {"verdict", "json", [](const web_run& r) { return view(r.verdict); }},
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
    {"multivalued", "json",
     [](const web_run& r) { return view(r.multivalued); }},
    {"fourth", "json", [](const web_run& r) { return view(r.fourth); }},
    {"alternatives", "json",
     [](const web_run& r) { return view(r.alternatives); }},
};
constexpr int kPartCount = static_cast<int>(std::size(kParts));

bool valid_part(int part) { return part >= 0 && part < kPartCount; }

}  // namespace

extern "C" {

// A made exercise (generator/exercise.h): `seed` as an unsigned 32-bit
// number, `level` 1 to 3, `target` its name, NUL-terminated. The input
// file's text, byte for byte what felbonto-kit generate writes, as a
// NUL-terminated string that stays valid until the next call; empty for a
// level or target out of range.
EMSCRIPTEN_KEEPALIVE const char* felbonto_generate(std::uint32_t seed,
                                                   int level,
                                                   const char* target) {
  static std::string text;
  const auto named = target_named(target);
  text = named && level >= kMinLevel && level <= kMaxLevel
             ? generate_exercise(seed, level, *named).text
             : std::string();
  return text.c_str();
}

// A teacher's set (generator/exercise_set.h) of `count` exercises from
// `seed` on, as felbonto-kit set writes it: `format` "latex", "html" or
// "moodle", `language` "en" or "hu". Valid until the next call; empty for
// anything out of range.
EMSCRIPTEN_KEEPALIVE const char* felbonto_set(std::uint32_t seed, int level,
                                              const char* target, int count,
                                              const char* format,
                                              const char* language) {
  static std::string text;
  text.clear();
  const auto named = target_named(target);
  const auto chosen_format = set_format_named(format);
  const auto chosen_language = set_language_named(language);
  if (!named || !chosen_format || !chosen_language || level < kMinLevel ||
      level > kMaxLevel || count < 1 ||
      std::uint64_t{seed} + static_cast<std::uint64_t>(count) - 1 >
          0xFFFFFFFFu) {
    return text.c_str();
  }
  std::vector<exercise> made;
  for (int i = 0; i < count; ++i) {
    made.push_back(
        generate_exercise(seed + static_cast<std::uint32_t>(i), level, *named));
  }
  text =
      write_set(made, {level, *named, seed}, *chosen_format, *chosen_language);
  return text.c_str();
}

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
