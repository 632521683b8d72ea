/*
 * Parses CSV text into records in one forward pass, and quotes single fields for writing them
 * back. read_csv builds a csv_parser, which walks the text with a byte position and a line
 * counter. It skips a leading byte-order mark and empty lines, and reads each record field by
 * field, handing a leading quote to read_quoted. The first hard error, an unclosed quote or a NUL
 * byte, is stored in the result and stops the walk; the records read before it stay in the result.
 */
#include "kit/csv_reader.h"

#include <utility>

namespace {

constexpr std::string_view kUtf8Mark = "\xEF\xBB\xBF";

bool needs_quotes(std::string_view value) {
  return value.find_first_of(",\"\r\n") != std::string_view::npos;
}

// Reads records one field at a time; `at` is the next byte to read.
class csv_parser {
 public:
  explicit csv_parser(std::string_view text) : text_(text) {}

  csv_document parse() {
    // The mark is skipped only at position 0; the same bytes anywhere later stay part of a field.
    if (text_.substr(0, kUtf8Mark.size()) == kUtf8Mark) at_ = kUtf8Mark.size();
    while (at_ < text_.size() && out_.error == csv_error::none) {
      if (at_line_end()) {
        skip_line_end();
        continue;
      }
      read_record();
    }
    // Moving out_ leaves the parser spent, so each parser is parsed once, as read_csv does.
    return std::move(out_);
  }

 private:
  bool at_line_end() const {
    // A lone CR is no line end, so it stays inside the field.
    return text_[at_] == '\n' ||
           (text_[at_] == '\r' && at_ + 1 < text_.size() &&
            text_[at_ + 1] == '\n');
  }

  void skip_line_end() {
    if (text_[at_] == '\r') ++at_;
    ++at_;
    ++line_;
  }

  void read_record() {
    csv_record record;
    record.line = line_;
    for (;;) {
      record.fields.push_back(read_field(record));
      if (out_.error != csv_error::none) return;
      if (at_ >= text_.size()) break;
      if (text_[at_] == ',') {
        ++at_;
        continue;
      }
      skip_line_end();
      break;
    }
    out_.records.push_back(std::move(record));
  }

  // Ends before the comma or line end that follows the field.
  std::string read_field(csv_record& record) {
    std::string field;
    bool quoted = false;
    if (at_ < text_.size() && text_[at_] == '"') {
      if (!read_quoted(field)) return field;
      quoted = true;
    }
    while (at_ < text_.size() && text_[at_] != ',' && !at_line_end()) {
      const char c = text_[at_++];
      if (c == '\0') {
        fail(csv_error::nul_byte, line_);
        return field;
      }
      // A quote in an unquoted field, or text after the closing one: kept
      // as typed, the record marked.
      if (c == '"' || quoted) record.malformed = true;
      field.push_back(c);
    }
    return field;
  }

  // False when the text is no CSV.
  bool read_quoted(std::string& field) {
    const std::size_t opened = line_;
    ++at_;
    for (;;) {
      if (at_ >= text_.size()) {
        // The error names the line the quote opened on, not the line where the text ran out.
        fail(csv_error::unclosed_quote, opened);
        return false;
      }
      const char c = text_[at_++];
      if (c == '\0') {
        fail(csv_error::nul_byte, line_);
        return false;
      }
      if (c == '"') {
        // Example: for "a""b",c the doubled quote keeps one quote, the field reads a"b, and
        // reading stops before the comma.
        if (at_ >= text_.size() || text_[at_] != '"') return true;
        ++at_;
      }
      // Line ends inside quotes are counted, so records after a multi-line field keep their true
      // line numbers.
      if (c == '\n') ++line_;
      field.push_back(c);
    }
  }

  void fail(csv_error error, std::size_t line) {
    out_.error = error;
    out_.error_line = line;
  }

  std::string_view text_;
  std::size_t at_ = 0;
  std::size_t line_ = 1;
  csv_document out_;
};

}  // namespace

csv_document read_csv(std::string_view text) {
  return csv_parser(text).parse();
}

std::string csv_field(std::string_view value) {
  // Example: say "hi" comes out as "say ""hi""", while plain text is returned unchanged.
  if (!needs_quotes(value)) return std::string(value);
  std::string out = "\"";
  for (const char c : value) {
    if (c == '"') out.push_back('"');
    out.push_back(c);
  }
  out.push_back('"');
  return out;
}
