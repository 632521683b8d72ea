// The browser's way into the same entry point the console program uses. The
// page's worker hands over the input's bytes; the run's events come back as
// flat arrays and one JSON text, for the page to draw without parsing the
// transcript.
#include <emscripten/emscripten.h>

#include <cstddef>
#include <cstdint>
#include <sstream>
#include <streambuf>
#include <string>
#include <vector>

#include "console_printer.h"
#include "felbonto.h"
#include "line_writer.h"
#include "tee_observer.h"

namespace {

// Beyond these the browser would run out of memory or patience; the run
// still completes and gives its verdict, the rest is not kept.
constexpr std::size_t kMaxTranscriptBytes = 64u << 20;
constexpr std::size_t kMaxRecords = 2'000'000;
constexpr std::size_t kMaxChangedRows = 8'000'000;
constexpr std::size_t kMemoryLimit = 768u << 20;
constexpr std::size_t kProgressEvery = 50'000;

// One record per stepper position after the start: an equate step or the
// end of a pass.
enum record_field {
  kKind,  // 0 equate step, 1 pass end
  kPass,
  kDependency,
  kRightIndex,
  kRow1,
  kRow2,
  kColumn,
  kBefore,
  kAfter,
  kChangedBegin,
  kChangedCount,
  kPassChanged,
  kRecordSize,
};

// clang-format off
EM_JS(void, report_progress, (double records, double pass), {
  if (typeof postMessage === "function") {
    postMessage({ type: "progress", records: records, pass: pass });
  }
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

// What one run gives the page. Fields are read from JavaScript through
// felbonto_part().
struct web_run {
  std::string json;
  std::string transcript;
  std::string output;
  std::vector<std::int32_t> records;
  std::vector<std::int32_t> changed_rows;
  std::vector<std::int32_t> start;
  std::vector<std::int32_t> final_cells;
};

namespace {

// Keeps what the page draws: the input, the universe, each step and pass
// end as a record, the warnings, the verdict.
class web_observer : public run_observer {
 public:
  explicit web_observer(web_run& run) : run_(run) {}

  bool records_cut = false;
  decomposition input;
  name_list universe;
  verdict outcome;
  std::vector<input_warning> warnings;

  void warning(const input_warning& w) override { warnings.push_back(w); }
  void input_read(const decomposition& d) override { input = d; }
  void tableau_built(const tableau& t) override {
    universe = t.attributes.names;
    append_matrix(t.start, run_.start);
  }
  void equate_step_done(const equate_step& s, const matrix&) override {
    record(0, s.pass, &s, false);
  }
  void pass_ended(const pass_end& e, const matrix&) override {
    record(1, e.pass, nullptr, e.changed);
  }
  void verdict_given(const verdict& v) override { outcome = v; }

 private:
  void record(int kind, std::size_t pass, const equate_step* s, bool changed) {
    ++seen_;
    if (seen_ % kProgressEvery == 0) {
      report_progress(static_cast<double>(seen_), static_cast<double>(pass));
    }
    if (records_cut) return;
    const std::size_t changed_count = s ? s->changed_rows->size() : 0;
    if (run_.records.size() / kRecordSize >= kMaxRecords ||
        run_.changed_rows.size() + changed_count > kMaxChangedRows) {
      records_cut = true;
      return;
    }
    const std::int32_t r[kRecordSize] = {
        kind,
        static_cast<std::int32_t>(pass),
        s ? static_cast<std::int32_t>(s->dependency) : -1,
        s ? static_cast<std::int32_t>(s->right_index) : -1,
        s ? static_cast<std::int32_t>(s->row1) : 0,
        s ? static_cast<std::int32_t>(s->row2) : 0,
        s ? static_cast<std::int32_t>(s->column) : 0,
        s ? s->before : 0,
        s ? s->after : 0,
        static_cast<std::int32_t>(run_.changed_rows.size()),
        static_cast<std::int32_t>(changed_count),
        changed ? 1 : 0,
    };
    run_.records.insert(run_.records.end(), r, r + kRecordSize);
    if (s) {
      for (const std::size_t row : *s->changed_rows) {
        run_.changed_rows.push_back(static_cast<std::int32_t>(row));
      }
    }
  }

  web_run& run_;
  std::size_t seen_ = 0;
};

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

std::string describe(const run_result& result, const web_observer& seen,
                     bool transcript_cut) {
  std::string j = "{\"status\":\"";
  j += status_name(result.status);
  j += "\",\"lossless\":";
  j += result.outcome.lossless ? "true" : "false";
  j += ",\"zeroRow\":" + std::to_string(result.outcome.zero_row);
  j += ",\"passes\":" + std::to_string(result.passes);
  j += ",\"steps\":" + std::to_string(result.steps);
  j += ",\"recordsCut\":";
  j += seen.records_cut ? "true" : "false";
  j += ",\"transcriptCut\":";
  j += transcript_cut ? "true" : "false";
  j += ",\"schemas\":[";
  for (std::size_t i = 0; i < seen.input.schemas.size(); ++i) {
    if (i > 0) j += ',';
    append_names(seen.input.schemas[i], j);
  }
  j += "],\"dependencies\":[";
  for (std::size_t i = 0; i < seen.input.dependencies.size(); ++i) {
    if (i > 0) j += ',';
    j += "{\"left\":";
    append_names(seen.input.dependencies[i].left, j);
    j += ",\"right\":";
    append_names(seen.input.dependencies[i].right, j);
    j += '}';
  }
  j += "],\"universe\":";
  append_names(seen.universe, j);
  j += ",\"warnings\":[";
  for (std::size_t i = 0; i < seen.warnings.size(); ++i) {
    const input_warning& w = seen.warnings[i];
    if (i > 0) j += ',';
    j += "{\"kind\":" + std::to_string(static_cast<int>(w.kind));
    j += ",\"line\":" + std::to_string(w.line);
    j += ",\"otherLine\":" + std::to_string(w.other_line);
    j += ",\"name\":";
    append_json_string(w.name, j);
    j += ",\"hint\":";
    append_json_string(w.hint, j);
    j += ",\"text\":";
    append_json_string(format_warning(w), j);
    j += '}';
  }
  j += "]}";
  return j;
}

}  // namespace

extern "C" {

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
  run_result result;
  {
    std::ostream console_stream(&transcript);
    line_writer console(console_stream, console_flush::in_blocks);
    console_printer printer(console, warnings);
    web_observer seen(*run);
    tee_observer observer(printer, seen);
    run_options options;
    options.memory_limit = kMemoryLimit;
    result = run_felbonto(source, output, options, observer);
    if (result.status == run_status::complete) {
      console.end_line();
      console.end_line();
    }
    console.flush();
    run->json = describe(result, seen, console.failed());
  }
  run->transcript = std::move(transcript.text);
  run->output = output.str();
  append_matrix(result.final_matrix, run->final_cells);
  return run;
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

part_view part_of(const web_run& run, int part) {
  switch (part) {
    case 0:
      return view(run.json);
    case 1:
      return view(run.transcript);
    case 2:
      return view(run.output);
    case 3:
      return view(run.records);
    case 4:
      return view(run.changed_rows);
    case 5:
      return view(run.start);
    case 6:
      return view(run.final_cells);
  }
  return {nullptr, 0};
}

}  // namespace

extern "C" {

// Parts: 0 the JSON, 1 the transcript, 2 the output file, 3 the records, 4
// the changed rows, 5 the starting matrix, 6 the final matrix (row-major
// int32, k rows of n).
EMSCRIPTEN_KEEPALIVE const void* felbonto_part(const web_run* run, int part) {
  return part_of(*run, part).data;
}

// The part's size in bytes.
EMSCRIPTEN_KEEPALIVE int felbonto_part_size(const web_run* run, int part) {
  return static_cast<int>(part_of(*run, part).bytes);
}

EMSCRIPTEN_KEEPALIVE void felbonto_free(web_run* run) { delete run; }

}  // extern "C"
