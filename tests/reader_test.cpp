/*
 * Tests the input reader by sending each case's text through an input_source into read_input, with
 * a console_printer writing its trace to a line_writer, and then comparing the schemas, both sides
 * of each dependency, the trace text and the echoed bytes. Cases that read alike under both
 * line-end rules run twice, CR LF cases run only with joining, and one case checks that a CR stays
 * in a name under as_read. A last test checks is_utf16 on short byte strings, some of which hold
 * NULs.
 */
#include "reader.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "console_printer.h"
#include "input_source.h"
#include "line_writer.h"
#include "run_observer.h"

namespace {

using lists = std::vector<std::vector<std::string>>;

// Expected result of reading one input; left and right are parallel, so left[i] and right[i] are
// the two sides of the i-th dependency read.
struct reader_case {
  const char* label;
  std::string input;
  lists schemas;
  lists left;
  lists right;
  // The console text the trace must produce, as console_printer prints it: for "A->B" it is
  // "nyilelott:AnyilutanB\n", and for "A,B->C,D" only the last right-side name, D, appears.
  std::string trace;
  // The echo when reading stops before the end of the file; otherwise the
  // echo is the whole input.
  const char* echo = nullptr;
};

// Suffix added to each failure label so a failure names the line-end rule it ran under.
const char* rule_name(line_ends ends) {
  return ends == line_ends::join_crlf ? " [join_crlf]" : " [as_read]";
}

// Runs one case under one line-end rule and compares every part of the result; the warnings text
// is collected but not compared.
void check(const reader_case& c, line_ends ends) {
  std::istringstream in(c.input);
  input_source source(in);
  std::ostringstream echo;
  std::ostringstream console_text;
  std::ostringstream warnings;
  decomposition d;
  {
    // The block ends the writer and printer before console_text is read, so trace text the writer
    // holds back in blocks has reached the stream by the comparison.
    line_writer console(console_text, console_flush::in_blocks);
    console_printer trace(console, warnings);
    d = read_input(source, echo, ends, trace);
  }
  lists left;
  lists right;
  // Splits the dependencies into two parallel lists, so that a failure shows which side differs.
  for (const dependency& dep : d.dependencies) {
    left.push_back(dep.left);
    right.push_back(dep.right);
  }
  const std::string label = c.label + std::string(rule_name(ends));
  EXPECT_EQ(d.schemas, c.schemas) << label;
  EXPECT_EQ(left, c.left) << label;
  EXPECT_EQ(right, c.right) << label;
  EXPECT_EQ(console_text.str(), c.trace) << label;
  // A null echo in the case means reading ran to the end of the file, so the echo must be the
  // whole input byte for byte.
  EXPECT_EQ(echo.str(), c.echo ? std::string(c.echo) : c.input) << label;
}

// Cases that read alike whether or not CR LF is joined.
const reader_case kCases[] = {
    {"example",
     "A,B,C\nC,D\n\nA->B\nB,C->D\n",
     {{"A", "B", "C"}, {"C", "D"}},
     {{"A"}, {"B", "C"}},
     {{"B"}, {"D"}},
     "nyilelott:AnyilutanB\nnyilelott:Bnyilelott:CnyilutanD\n"},
    {"example without final line end",
     "A,B,C\nC,D\n\nA->B\nB,C->D",
     {{"A", "B", "C"}, {"C", "D"}},
     {{"A"}, {"B", "C"}},
     {{"B"}, {"D"}},
     "nyilelott:AnyilutanB\nnyilelott:Bnyilelott:CnyilutanD\n"},
    {"empty file", "", {}, {}, {}, ""},
    {"one line end", "\n", {}, {}, {}, ""},
    {"first line empty",
     "\nA->B\n",
     {},
     {{"A"}},
     {{"B"}},
     "nyilelott:AnyilutanB\n"},
    {"ends in schema section", "A,B\nC", {{"A", "B"}, {"C"}}, {}, {}, ""},
    {"ends in schema section with line end",
     "A,B\nC\n",
     {{"A", "B"}, {"C"}},
     {},
     {},
     ""},
    {"schema ending in comma ends the section",
     "A,B\nC,\nA->B\n",
     {{"A", "B"}},
     {{"A"}},
     {{"B"}},
     "nyilelott:AnyilutanB\n"},
    {"file ending after a schema comma", "A,B\nC,", {{"A", "B"}}, {}, {}, ""},
    {"empty schema names", ",A,,B\n", {{"", "A", "", "B"}}, {}, {}, ""},
    {"empty left-side name",
     "X\n\n,A->B\n",
     {{"X"}},
     {{"", "A"}},
     {{"B"}},
     "nyilelott:nyilelott:AnyilutanB\n"},
    {"blanks belong to names",
     "A, B\n\nA -> B\n",
     {{"A", " B"}},
     {{"A "}},
     {{" B"}},
     "nyilelott:A nyilutan B\n"},
    {"two empty lines end the reading",
     "A\n\n\nA->B\n",
     {{"A"}},
     {},
     {},
     "",
     "A\n\n\n"},
    {"empty line between dependencies",
     "A\n\nA->B\n\nB->C\n",
     {{"A"}},
     {{"A"}},
     {{"B"}},
     "nyilelott:AnyilutanB\n",
     "A\n\nA->B\n\n"},
    {"only the last right-side name is traced",
     "X\n\nA,B->C,D\n",
     {{"X"}},
     {{"A", "B"}},
     {{"C", "D"}},
     "nyilelott:Anyilelott:BnyilutanD\n"},
    {"two commas on a right side",
     "X\n\nA->B,,C\n",
     {{"X"}},
     {{"A"}},
     {{"B", ",C"}},
     "nyilelott:Anyilutan,C\n"},
    {"three commas on a right side",
     "X\n\nA->B,,,C\n",
     {{"X"}},
     {{"A"}},
     {{"B", ",", "C"}},
     "nyilelott:AnyilutanC\n"},
    {"right side beginning with a comma",
     "X\n\nA->,B\n",
     {{"X"}},
     {{"A"}},
     {{"", "B"}},
     "nyilelott:AnyilutanB\n"},
    {"right side comma swallows the next line",
     "X\n\nA->B,\nC->D\n",
     {{"X"}},
     {{"A"}},
     {{"B", "\nC->D"}},
     "nyilelott:Anyilutan\nC->D\n"},
    {"minus inside a left-side name",
     "X\n\nA-B->C\n",
     {{"X"}},
     {{"A"}},
     {{"->C"}},
     "nyilelott:Anyilutan->C\n"},
    {"signs on a right side",
     "X\n\nA->B-C>D\n",
     {{"X"}},
     {{"A"}},
     {{"B-C>D"}},
     "nyilelott:AnyilutanB-C>D\n"},
    {"line end as the arrow's second character",
     "X\n\nA-\nB\n",
     {{"X"}},
     {{"A"}},
     {{"B"}},
     "nyilelott:AnyilutanB\n"},
    {"left side ending in a comma ends the reading",
     "X\n\nA,\nC->D\n",
     {{"X"}},
     {},
     {},
     "nyilelott:A",
     "X\n\nA,\n"},
    {"file ending after a left-side comma",
     "X\n\nA,",
     {{"X"}},
     {},
     {},
     "nyilelott:A"},
    {"line without arrow adds nothing",
     "X\n\nAB\nA->B\n",
     {{"X"}},
     {{"A"}},
     {{"B"}},
     "ABnyilelott:AnyilutanB\n"},
    {"line without arrow after a comma",
     "X\n\nA,B\n",
     {{"X"}},
     {},
     {},
     "nyilelott:AB"},
    {"leading minus is a name character", "X\n\n->B\n", {{"X"}}, {}, {}, "->B"},
    {"arrow followed by line end adds nothing",
     "X\n\nA->\nB->C\n",
     {{"X"}},
     {{"B"}},
     {{"C"}},
     "nyilelott:Anyilutannyilelott:BnyilutanC\n"},
    {"end of file inside a left-side name",
     "X\n\nP->Q\nA,BC",
     {{"X"}},
     {{"P"}},
     {{"Q"}},
     "nyilelott:PnyilutanQ\nnyilelott:A"},
    {"end of file after the minus", "X\n\nA-", {{"X"}}, {}, {}, "nyilelott:A"},
    {"end of file after the arrow",
     "X\n\nA->",
     {{"X"}},
     {},
     {},
     "nyilelott:Anyilutan"},
    {"end of file after a right-side comma",
     "X\n\nP->Q\nA->B,",
     {{"X"}},
     {{"P"}},
     {{"Q"}},
     "nyilelott:PnyilutanQ\nnyilelott:Anyilutan"},
    {"carriage return inside a name", "A\rB,C\n", {{"A\rB", "C"}}, {}, {}, ""},
    {"carriage return at the end of the file", "A\r", {{"A\r"}}, {}, {}, ""},
    {"UTF-8 mark is echoed but names nothing",
     "\xEF\xBB\xBF"
     "A,B\nB,C\n\nB->C\n",
     {{"A", "B"}, {"B", "C"}},
     {{"B"}},
     {{"C"}},
     "nyilelott:BnyilutanC\n"},
    {"UTF-8 mark alone", "\xEF\xBB\xBF", {}, {}, {}, ""},
    {"part of a mark is a name",
     "\xEF\xBB"
     "A\n",
     {{"\xEF\xBB"
       "A"}},
     {},
     {},
     ""},
    {"a mark after the start is a name",
     "A\n\xEF\xBB\xBF"
     "B\n",
     {{"A"},
      {"\xEF\xBB\xBF"
       "B"}},
     {},
     {},
     ""},
};

// Each shared case must give the same schemas, dependencies, trace and echo under both rules, so
// neither rule changes input that has no CR LF.
TEST(Reader, ReadsEveryCaseWithOrWithoutJoiningCrLf) {
  for (const reader_case& c : kCases) {
    check(c, line_ends::join_crlf);
    check(c, line_ends::as_read);
  }
}

// Files written on Windows read as their LF twins, and echo byte for byte.
const reader_case kCrLfCases[] = {
    {"CR LF file",
     "A,B\r\nB,C\r\n\r\nB->C\r\n",
     {{"A", "B"}, {"B", "C"}},
     {{"B"}},
     {{"C"}},
     "nyilelott:BnyilutanC\n"},
    {"CR LF as the arrow's second character",
     "X\r\n\r\nA-\r\nB\r\n",
     {{"X"}},
     {{"A"}},
     {{"B"}},
     "nyilelott:AnyilutanB\n"},
    {"CR LF after a right-side comma",
     "X\n\nA->B,\r\nC\n",
     {{"X"}},
     {{"A"}},
     {{"B", "\nC"}},
     "nyilelott:Anyilutan\nC\n"},
    {"CR before CR LF", "A\r\r\n", {{"A\r"}}, {}, {}, ""},
    {"empty CR LF line ends the reading",
     "A\r\n\r\nA->B\r\n\r\nB->C\r\n",
     {{"A"}},
     {{"A"}},
     {{"B"}},
     "nyilelott:AnyilutanB\n",
     "A\r\n\r\nA->B\r\n\r\n"},
};

// These cases hold CR LF, so they are only expected under join_crlf, where CR LF acts like a
// single LF and is still echoed as both bytes.
TEST(Reader, JoinsCrLfIntoOneLineEnd) {
  for (const reader_case& c : kCrLfCases) check(c, line_ends::join_crlf);
}

// Under as_read the CR before the LF stays the last character of the last name, giving "B\r"
// rather than "B".
TEST(Reader, KeepsCrInNamesWhenTheStreamTranslates) {
  check({"CR LF kept", "A,B\r\n", {{"A", "B\r"}}, {}, {}, ""},
        line_ends::as_read);
}

}  // namespace

namespace {

// UTF-16 is refused before anything is read: with a mark, or without one
// when every other byte of the first few is NUL.
TEST(Reader, TellsUtf16FromItsFirstBytes) {
  using namespace std::string_view_literals;
  // The bytes are string_view literals with the sv suffix, so embedded NULs count toward the
  // length; a plain C string would end at the first NUL and "A\0,\0" would read as "A".
  const struct {
    std::string_view bytes;
    bool utf16;
  } cases[] = {
      {"\xFF\xFE"sv, true},
      {"\xFE\xFF"sv, true},
      {"A\0,\0"sv, true},
      {"\0A\0,"sv, true},
      {"A\0"sv, true},
      {"A\0B"sv, true},
      {"A\0\0\0"sv, true},
      {""sv, false},
      {"A"sv, false},
      {"\0\0\0\0"sv, false},
      {"A,B\n"sv, false},
      {"A\0B,"sv, false},
      {"\xEF\xBB\xBF"
       "A"sv,
       false},
  };
  // PrintToString shows each byte, NULs included, so a failing case can be told apart from one
  // that differs only after a NUL.
  for (const auto& c : cases) {
    EXPECT_EQ(is_utf16(c.bytes), c.utf16) << testing::PrintToString(c.bytes);
  }
}

}  // namespace
