/*
 * Writes the run's transcript to a line_writer and its warnings to a separate stream.
 * format_warning builds each warning as one line from fixed text pieces and the warning's name,
 * hint and numbers; warning prints at most kMaxWarnings of them, and report_left_out_warnings
 * later gives the count of the rest. The observer callbacks print the input lists, the starting
 * matrix, the matrix after every equate step and every pass, and the verdict. tableau_built must
 * come before the other matrix callbacks: it sizes the per-row text cache that print_rows reuses
 * for rows the last step did not change.
 */
#include "console_printer.h"

#include <charconv>
#include <string_view>

#include "line_writer.h"
#include "tableau.h"
#include "verdict.h"

namespace {

// Fixed pieces of the transcript and the warnings; each ...Before/...After or ...Middle group is
// joined by format_warning around a quoted name, a hint or a number.
constexpr std::string_view kBeforeArrow = "nyilelott:";
constexpr std::string_view kAfterArrow = "nyilutan";
constexpr std::string_view kSchemasLabel = "relaciosemak:";
constexpr std::string_view kLeftSidesLabel = "fuggosegek:";
constexpr std::string_view kRightSidesLabel = "Y:";
constexpr std::string_view kStartHeading = "Kiindulomatrix:";
constexpr std::string_view kResultHeading = "Eredmenymatrix:";
constexpr std::string_view kLossless = "vesztesegmentes";
constexpr std::string_view kLossy = "nem vesztesegmentes";

constexpr std::string_view kWarning = "Figyelem: ";
constexpr std::string_view kLine = ". sor: ";
constexpr std::string_view kNameOutsideSchemas =
    " nev egyik relaciosemaban sem szerepel";
constexpr std::string_view kHintBefore = ", de ";
constexpr std::string_view kHintAfter = " igen (szokoz a nevben?)";
constexpr std::string_view kBlankAtNameEdge =
    " nev elejen vagy vegen szokoz vagy tabulator all, ami a nev resze";
constexpr std::string_view kNoRightSide =
    "a fuggosegnek nincs jobb oldala (nincs nyil, vagy utana semmi), a sor "
    "nem szamit";
constexpr std::string_view kRightSideEndsInComma =
    "a jobb oldal vesszore vegzodik, igy a kovetkezo sor is a jobb oldal "
    "utolso nevehez tartozik";
constexpr std::string_view kTextAfterEnd =
    "az ures sor utani szoveget a program nem olvassa be";
constexpr std::string_view kSchemaEndsInComma =
    "a relaciosema vesszore vegzodik, ezert kimarad";
constexpr std::string_view kRepeatedSchemaBefore =
    "a relaciosema ugyanazokbol a nevekbol all, mint a(z) ";
constexpr std::string_view kRepeatedSchemaAfter = ". sor relaciosemaja";
constexpr std::string_view kEmptyNameOnLeft =
    "a bal oldalon ures nev all (egy vesszo tul sok?)";
constexpr std::string_view kHintNamesRunTogether = " igen (hianyzik a vesszo?)";
constexpr std::string_view kHintLetterCase = " igen (kis- es nagybetu szamit)";
constexpr std::string_view kInsideSchemaName = ", csak a(z) ";
constexpr std::string_view kInsideSchemaNameAfter =
    " nev resze (a relaciosema neveit vesszo valassza el?)";
constexpr std::string_view kArrowInSchema =
    " relaciosema-nevben nyil all: hianyzik az ures sor a fuggosegek elott?";
constexpr std::string_view kNoSchema =
    "a program egyetlen relaciosemat sem olvasott be, ezert az eredmeny "
    "semmit sem mond";
constexpr std::string_view kStartsWithEmptyLine =
    "az input ures sorral kezdodik, ezert nincs relaciosema (a "
    "relaciosemak az elso sorban kezdodnek)";
constexpr std::string_view kSemicolon =
    " nevben pontosvesszo all: a neveket vesszo valasztja el, es egy sorban "
    "egy fuggoseg all";
constexpr std::string_view kLookalikeBefore = "a sorban nincs nyil, csak ";
constexpr std::string_view kLookalikeAfter = ", de a nyil ";
constexpr std::string_view kMinusInSchemaName =
    " nevben kotojel all, amely a fuggoseg soraban a nyil kezdete (nevezze "
    "at kotojel nelkul)";
constexpr std::string_view kTextbookNotation =
    " nevben zarojel all: a relaciosema soraban csak a nevek allnak, "
    "vesszovel elvalasztva";
constexpr std::string_view kRelationLine =
    " sor a relacio sajat sora, ahogy a tankonyvek irjak: a program "
    "relaciosemakent olvassa, es egy minden nevet tartalmazo sema miatt a "
    "felbontas mindig vesztesegmentes (torolje a sort)";
constexpr std::string_view kRelationLineMissing =
    "; ezek a nevei egyik masik relaciosemaban sem szerepelnek, tehat a "
    "relaciosemak nem ennek a relacionak a felbontasat adjak: ";
constexpr std::string_view kSchemaLetterCaseBefore =
    " nev csak kis- es nagybetuben ter el a ";
constexpr std::string_view kSchemaLetterCaseAfter =
    " nevtol, ahogy a bemenet tobbi resze irja: a program ket kulonbozo "
    "attributumnak olvassa oket (kis- es nagybetu szamit)";
constexpr std::string_view kSchemaLettersRunTogether =
    " nev a relacio sora szerint egybeirt egybetus nevekbol all, de a "
    "program egy nevnek olvassa; valoszinuleg ";
constexpr std::string_view kDependencySetLine =
    " sor a fuggosegek halmaza egy sorban, ahogy a tankonyvek irjak, de egy "
    "sorban egy fuggoseg all; valoszinuleg ezek a sorok voltak a szandek: ";
constexpr std::string_view kMultivaluedDependency =
    " sor tobberteku fuggoseg (->>), de a program csak funkcionalis "
    "fuggosegeket vizsgal: a nyil \"->\", es a \">\" jel a jobb oldal elso "
    "nevenek resze; a tobberteku fuggosegeket a bongeszos oldal vizsgalja";
constexpr std::string_view kCommaEndsSchemaListBefore =
    "a sor vegen allo vesszo utani sorveg lezarja a relaciosemak listajat: "
    "a(z) ";
constexpr std::string_view kCommaEndsSchemaListAfter =
    ". sortol kezdve minden sort fuggosegkent olvas a program (torolje a "
    "vesszot a sor vegerol)";
constexpr std::string_view kBlankSeparatorLine =
    "a sor uresnek latszik, de szokoz vagy tabulator all benne, ezert a "
    "program relaciosemakent olvassa, es nem valasztja el a relaciosemakat "
    "a fuggosegektol (torolje a szokozt a sorbol)";
constexpr std::string_view kTwoEmptyLines =
    "ket ures sor all egymas utan: a masodik lezarja a fuggosegek listajat, "
    "mielott egy is kezdodne (egy ures sor eleg)";
constexpr std::string_view kMeantBefore = "; valoszinuleg ";
constexpr std::string_view kSeparatedByBlanksAfter =
    " volt a szandek (a neveket vesszo valasztja el, nem szokoz)";
constexpr std::string_view kArrowIs = "a nyil \"->\", de a sorban ";
constexpr std::string_view kLongArrowAfter =
    " all: a program a \"--\" jelet veszi nyilnak, es a jobb oldal "
    "\">\"-rel kezdodik";
constexpr std::string_view kDoubleArrowBefore =
    "a tobberteku fugges nyila \"->>\", de a sorban ";
constexpr std::string_view kDoubleArrowAfter = " all";
constexpr std::string_view kEmptyLeftSide =
    "a sor nyillal kezdodik: a fuggoseg bal oldala ures, a sor nem szamit";
constexpr std::string_view kDecompositionLine =
    " sor egy felbontas egy sorban, ahogy a tankonyvek irjak, de egy sorban "
    "egy relaciosema all; valoszinuleg ezek a sorok voltak a szandek: ";
constexpr std::string_view kMinusAsArrowAfter =
    " all: a program a kotojelet es az utana allo karaktert veszi nyilnak";
constexpr std::string_view kNoBreakSpace =
    " nevben nem tores szokoz (U+00A0, PDF-bol masolva?) all, ami a nev "
    "resze";
constexpr std::string_view kMeantAfter = " volt a szandek";
constexpr std::string_view kCarriageReturn =
    " nevben kocsivissza (CR) all, amely a nev resze, nem sorveg (regi "
    "Mac-sorvegek?)";
constexpr std::string_view kCommaBeforeArrowBefore =
    "a nyil elott vesszo all (";
constexpr std::string_view kCommaBeforeArrowAfter =
    "), ezert a program a nyilat egy nev reszenek veszi, es a sornak nincs "
    "jobb oldala";
constexpr std::string_view kListsEndedEarlyBefore =
    "a fent jelzett hiba miatt a program osszesen ";
constexpr std::string_view kListsEndedEarlyMiddle = " relaciosemat es ";
constexpr std::string_view kListsEndedEarlyAfter = " fuggoseget olvasott be";
constexpr std::string_view kLeftOutBefore = "tovabbi ";
constexpr std::string_view kLeftOutAfter = " figyelmeztetes nem jelent meg";

// The 24-byte buffer holds any std::size_t in decimal, at most 20 digits for 64 bits, so to_chars
// has room for every value.
void append_number(std::size_t value, std::string& out) {
  char digits[24];
  char* const end = std::to_chars(digits, digits + sizeof digits, value).ptr;
  out.append(digits, static_cast<std::size_t>(end - digits));
}

// A name in quotes, its control bytes spelled out so that the warning stays
// one line.
void append_quoted(std::string_view name, std::string& out) {
  out.push_back('"');
  for (const char c : name) {
    if (c == '\n') {
      out += "\\n";
    } else if (c == '\r') {
      out += "\\r";
    } else if (c == '\t') {
      out += "\\t";
    } else if (static_cast<unsigned char>(c) < 0x20) {
      constexpr char kHex[] = "0123456789ABCDEF";
      out += "\\x";
      // The byte is below 0x20 here, so the shift sees a non-negative value even where char is
      // signed; byte 0x1B prints as \x1B.
      out.push_back(kHex[(c >> 4) & 0xF]);
      out.push_back(kHex[c & 0xF]);
    } else {
      out.push_back(c);
    }
  }
  out.push_back('"');
}

// Nothing marks where one name ends: AB,C and A,B,C print alike.
void write_run_together(const name_list& names, line_writer& console) {
  for (const std::string& name : names) console.text(name);
  console.end_line();
}

// `a "NAME"` and the text after it: most warnings are about one name.
void append_about_name(std::string_view name, std::string_view after,
                       std::string& out) {
  out += "a ";
  append_quoted(name, out);
  out += after;
}

}  // namespace

std::string format_warning(const input_warning& w) {
  // Every warning starts with kWarning and, for a warning about one line, that line's number and
  // kLine; the switch then appends the text for the kind.
  std::string out(kWarning);
  // Line 0: about the whole input.
  if (w.line != 0) {
    append_number(w.line, out);
    out += kLine;
  }
  switch (w.kind) {
    case warning_kind::name_outside_schemas:
      append_about_name(w.name, kNameOutsideSchemas, out);
      // For this kind the hint is optional and its wrapping text is left out with it; the kinds
      // below that use kHintBefore append the hint unconditionally.
      if (!w.hint.empty()) {
        out += kHintBefore;
        append_quoted(w.hint, out);
        out += kHintAfter;
      }
      break;
    case warning_kind::blank_at_name_edge:
      append_about_name(w.name, kBlankAtNameEdge, out);
      break;
    case warning_kind::no_right_side:
      out += kNoRightSide;
      break;
    case warning_kind::right_side_ends_in_comma:
      out += kRightSideEndsInComma;
      break;
    case warning_kind::text_after_end:
      out += kTextAfterEnd;
      break;
    case warning_kind::schema_ends_in_comma:
      out += kSchemaEndsInComma;
      break;
    case warning_kind::repeated_schema:
      out += kRepeatedSchemaBefore;
      append_number(w.other_line, out);
      out += kRepeatedSchemaAfter;
      break;
    case warning_kind::empty_name_on_left:
      out += kEmptyNameOnLeft;
      break;
    case warning_kind::arrow_in_schema:
      append_about_name(w.name, kArrowInSchema, out);
      break;
    case warning_kind::no_schema:
      out += kNoSchema;
      break;
    case warning_kind::starts_with_empty_line:
      out += kStartsWithEmptyLine;
      break;
    // Both kinds print the same sentence and quoted hint and differ only in the closing remark
    // chosen below.
    case warning_kind::names_run_together:
    case warning_kind::letter_case:
      append_about_name(w.name, kNameOutsideSchemas, out);
      out += kHintBefore;
      append_quoted(w.hint, out);
      out += w.kind == warning_kind::letter_case ? kHintLetterCase
                                                 : kHintNamesRunTogether;
      break;
    case warning_kind::letters_without_commas:
      append_about_name(w.name, kNameOutsideSchemas, out);
      out += kInsideSchemaName;
      append_quoted(w.hint, out);
      out += kInsideSchemaNameAfter;
      break;
    case warning_kind::semicolon_in_name:
      append_about_name(w.name, kSemicolon, out);
      break;
    case warning_kind::lookalike_arrow:
      out += kLookalikeBefore;
      append_quoted(w.name, out);
      out += kLookalikeAfter;
      append_quoted(w.hint, out);
      break;
    case warning_kind::minus_in_schema_name:
      append_about_name(w.name, kMinusInSchemaName, out);
      break;
    case warning_kind::textbook_notation:
      append_about_name(w.name, kTextbookNotation, out);
      break;
    case warning_kind::relation_line:
      append_about_name(w.name, kRelationLine, out);
      // The hint is appended as it stands here, without quotes or escaping, unlike the quoted
      // hints of the other kinds.
      if (!w.hint.empty()) {
        out += kRelationLineMissing;
        out += w.hint;
      }
      break;
    case warning_kind::schema_letter_case:
      append_about_name(w.name, kSchemaLetterCaseBefore, out);
      append_quoted(w.hint, out);
      out += kSchemaLetterCaseAfter;
      break;
    case warning_kind::schema_letters_run_together:
      append_about_name(w.name, kSchemaLettersRunTogether, out);
      append_quoted(w.hint, out);
      out += " volt a szandek";
      break;
    case warning_kind::dependency_set_line:
    case warning_kind::decomposition_line: {
      append_about_name(w.name,
                        w.kind == warning_kind::dependency_set_line
                            ? kDependencySetLine
                            : kDecompositionLine,
                        out);
      // The hint holds the suggested lines separated by newlines; each piece is quoted and the
      // pieces are joined by ", ". A hint "A,B\nC" gives "A,B", "C"; an empty hint still gives one
      // pair of empty quotes, and a trailing newline adds an empty last piece.
      std::size_t start = 0;
      for (std::size_t end = 0; end <= w.hint.size(); ++end) {
        if (end < w.hint.size() && w.hint[end] != '\n') continue;
        // start is 0 only for the first piece, since it later becomes end + 1, so the separator
        // goes before every later piece.
        if (start > 0) out += ", ";
        append_quoted(std::string_view(w.hint).substr(start, end - start), out);
        start = end + 1;
      }
      break;
    }
    case warning_kind::multivalued_dependency:
      append_about_name(w.name, kMultivaluedDependency, out);
      break;
    case warning_kind::comma_ends_schema_list:
      out += kCommaEndsSchemaListBefore;
      append_number(w.other_line, out);
      out += kCommaEndsSchemaListAfter;
      break;
    case warning_kind::blank_separator_line:
      out += kBlankSeparatorLine;
      break;
    case warning_kind::two_empty_lines:
      out += kTwoEmptyLines;
      break;
    case warning_kind::names_separated_by_blanks:
      append_about_name(w.name, kNameOutsideSchemas, out);
      out += kMeantBefore;
      append_quoted(w.hint, out);
      out += kSeparatedByBlanksAfter;
      break;
    // Both arrow mistakes quote the text found where the arrow should be and differ only in the
    // explanation appended after it.
    case warning_kind::long_arrow:
    case warning_kind::minus_as_arrow:
      out += kArrowIs;
      append_quoted(w.name, out);
      out += w.kind == warning_kind::long_arrow ? kLongArrowAfter
                                                : kMinusAsArrowAfter;
      break;
    case warning_kind::no_break_space:
      append_about_name(w.name, kNoBreakSpace, out);
      out += kMeantBefore;
      append_quoted(w.hint, out);
      out += kMeantAfter;
      break;
    // The quoted name sits between the two pieces that open and close the parentheses, and the
    // quoted hint follows as the suggested reading of the line.
    case warning_kind::comma_before_arrow:
      out += kCommaBeforeArrowBefore;
      append_quoted(w.name, out);
      out += kCommaBeforeArrowAfter;
      out += kMeantBefore;
      append_quoted(w.hint, out);
      out += kMeantAfter;
      break;
    case warning_kind::carriage_return:
      append_about_name(w.name, kCarriageReturn, out);
      break;
    case warning_kind::double_arrow:
      out += kDoubleArrowBefore;
      append_quoted(w.name, out);
      out += kDoubleArrowAfter;
      break;
    case warning_kind::empty_left_side:
      out += kEmptyLeftSide;
      break;
    // This kind uses the warning's counts of schemas and dependencies read, not its name or hint.
    case warning_kind::lists_ended_early:
      out += kListsEndedEarlyBefore;
      append_number(w.schemas, out);
      out += kListsEndedEarlyMiddle;
      append_number(w.dependencies, out);
      out += kListsEndedEarlyAfter;
      break;
  }
  return out;
}

// Appends one row as text, reading cells from index 1 through columns, so cells[0] is never
// printed. For cells {_, 1, 3} and 2 columns, out first grows by 2 * 12 + 1 = 25 bytes and is then
// cut back to the five bytes "1 3 \n".
void render_row(const std::int32_t* cells, std::size_t columns,
                std::string& out) {
  // Room for the widest cells; the digits are written in place, not
  // appended one cell at a time.
  constexpr std::size_t kWidestCell = 12;  // "-2147483648 "
  const std::size_t start = out.size();
  out.resize(start + columns * kWidestCell + 1);
  char* p = out.data() + start;
  char* const end = out.data() + out.size();
  // Every cell, the last one too, is followed by a space.
  for (std::size_t c = 1; c <= columns; ++c) {
    // to_chars writes at most 11 characters for an int32_t, so with its space each cell stays
    // within its 12 reserved bytes and p never passes end.
    p = std::to_chars(p, end, cells[c]).ptr;
    *p++ = ' ';
  }
  *p++ = '\n';
  // Drops the unused part of the reservation; the new size ends just after the newline.
  out.resize(static_cast<std::size_t>(p - out.data()));
}

// Starts a trace line with kBeforeArrow and the name and leaves the line open for the next trace
// call.
void console_printer::left_name_traced(std::string_view name) {
  console_.text(kBeforeArrow);
  console_.text(name);
}

void console_printer::arrow_traced() { console_.text(kAfterArrow); }

// Of the trace calls, only this one ends the line.
void console_printer::right_side_traced(std::string_view last_name) {
  console_.text(last_name);
  console_.end_line();
}

// The name goes out with no label and no line end: the line stays open and
// whatever is printed next continues it.
void console_printer::line_without_arrow_traced(std::string_view name) {
  console_.text(name);
}

void console_printer::warning(const input_warning& w) {
  // The counter keeps growing past the cap so report_left_out_warnings can count what was dropped:
  // when two warnings more than kMaxWarnings arrive, the last two are not printed and are reported
  // as 2.
  if (++warnings_given_ > kMaxWarnings) return;
  // console_ is flushed first so the transcript text written so far comes out before the warning,
  // and the warning stream is flushed at once for the same reason.
  console_.flush();
  warnings_ << format_warning(w) << '\n' << std::flush;
}

void console_printer::report_left_out_warnings() {
  // Prints nothing while the cap was never passed; otherwise one more warning line with the
  // dropped count, after the same flush as warning.
  if (warnings_given_ <= kMaxWarnings) return;
  std::string out(kWarning);
  out += kLeftOutBefore;
  append_number(warnings_given_ - kMaxWarnings, out);
  out += kLeftOutAfter;
  console_.flush();
  warnings_ << out << '\n' << std::flush;
}

// Reports the dropped warnings as input_read does, with no lists after them.
void console_printer::read_failed() { report_left_out_warnings(); }

// The three lists, each in full and each followed by an empty line, the last
// by two. The first label continues whatever line the parse trace left open.
void console_printer::input_read(const decomposition& input) {
  // The dropped-warning count is given before any list is printed.
  report_left_out_warnings();
  console_.text(kSchemasLabel);
  console_.end_line();
  for (const name_list& schema : input.schemas) {
    write_run_together(schema, console_);
  }
  console_.end_line();
  console_.text(kLeftSidesLabel);
  console_.end_line();
  // Left sides and right sides are printed as two separate lists in the same dependency order, so
  // the n-th line of each belongs to the n-th dependency.
  for (const dependency& d : input.dependencies) {
    write_run_together(d.left, console_);
  }
  console_.end_line();
  console_.text(kRightSidesLabel);
  console_.end_line();
  for (const dependency& d : input.dependencies) {
    write_run_together(d.right, console_);
  }
  console_.end_line();
  console_.end_line();
}

void console_printer::tableau_built(const tableau& t) {
  console_.text(kStartHeading);
  console_.end_line();
  // An empty name shows as its space alone.
  for (const std::string& name : t.attributes.names) {
    console_.text(name);
    console_.text(" ");
  }
  console_.end_line();
  // One cached line and one stale flag per row, index 0 unused to match the matrix's rows counted
  // from 1; every row starts stale, so the first print renders all of them. Later calls to
  // print_rows index these by the row count of the matrix they get.
  row_text_.assign(t.start.rows() + 1, std::string());
  stale_.assign(t.start.rows() + 1, 1);
  print_rows(t.start);
}

// Shows as an empty line under the starting matrix.
void console_printer::chase_started(const matrix& /*working*/) {
  console_.end_line();
}

void console_printer::equate_step_done(const equate_step& step,
                                       const matrix& working) {
  // step.changed_rows lists the rows the step rewrote, empty when nothing changed; only these are
  // marked for rendering, and the other rows print their cached text.
  for (const std::size_t r : *step.changed_rows) stale_[r] = 1;
  print_rows(working);
  // Each step's matrix is followed by an empty line, also when nothing in it changed.
  console_.end_line();
}

// Nothing separates the result's last row from the next pass's first step.
void console_printer::pass_ended(const pass_end& /*end*/,
                                 const matrix& working) {
  // The result heading and matrix are printed after every pass, not only after the last, so each
  // pass shows its own outcome.
  console_.end_line();
  console_.text(kResultHeading);
  console_.end_line();
  print_rows(working);
}

// The transcript ends with the verdict's line and one empty line.
void console_printer::verdict_given(const verdict& v) {
  // The empty line before the verdict follows the result matrix of the last pass.
  console_.end_line();
  console_.text(v.lossless ? kLossless : kLossy);
  console_.end_line();
  console_.end_line();
}

void console_printer::print_rows(const matrix& m) {
  for (std::size_t r = 1; r <= m.rows(); ++r) {
    // With the cache off every row is rendered again on every print; the text is the same either
    // way, since a row not marked stale has not changed since it was last rendered.
    if (stale_[r] || cache_ == row_cache::off) {
      row_text_[r].clear();
      render_row(m.row(r), m.columns(), row_text_[r]);
      stale_[r] = 0;
    }
    console_.write_line(row_text_[r]);
  }
}
