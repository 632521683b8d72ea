/*
 * Checks how answers typed by hand are read against a known universe: read_set_list for schemas
 * and keys, read_dependency_list for dependencies. Each result is turned back into text by dump,
 * which prints names in universe order, commas between names and semicolons between items, so only
 * the parsed content is compared and not how it was written. An answer the reader rejects prints
 * as "unreadable: " followed by the text it reports.
 */
#include "kit/answer_reader.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// Builds a universe from one name list; names later print in the order of this list, which is why
// "A B, Kod" reads back as "Kod,A B".
universe universe_of(std::initializer_list<const char*> names) {
  return collect_universe({name_list(names.begin(), names.end())});
}

std::string names(const attribute_set& s, const universe& u) {
  std::string out;
  for (const std::string& n : names_of(s, u)) {
    out += (out.empty() ? "" : ",") + n;
  }
  return out;
}

// Sets as "A,B;C", or "unreadable: WHAT".
std::string dump(const set_list_answer& a, const universe& u) {
  // The reported text is either a single unknown name, such as "E", or the whole input, as the
  // cases below show.
  if (!a.readable) return "unreadable: " + a.unread;
  std::string out;
  for (const attribute_set& s : a.sets) {
    out += (out.empty() ? "" : ";") + names(s, u);
  }
  return out;
}

std::string dump(const dependency_list_answer& a, const universe& u) {
  if (!a.readable) return "unreadable: " + a.unread;
  std::string out;
  // An empty left side prints nothing before the arrow, so "{}->B" comes back as "->B".
  for (const fd& f : a.dependencies) {
    out +=
        (out.empty() ? "" : ";") + names(f.left, u) + "->" + names(f.right, u);
  }
  return out;
}

TEST(AnswerReader, ReadsSchemasAndKeysAsWritten) {
  const universe letters = universe_of({"A", "B", "C", "D"});
  // "A B" holds a blank, so the reader has to try whole names before it splits on blanks.
  const universe words = universe_of({"Nev", "Cim", "Kod", "A B"});
  // Each case holds its universe by reference; both universes outlive the array.
  const struct {
    const universe& u;
    const char* text;
    const char* sets;
  } cases[] = {
      {letters, "A,B,C; C,D", "A,B,C;C,D"},
      {letters, "A,B,C\nC,D", "A,B,C;C,D"},
      {letters, "ABC, CD", "A,B,C;C,D"},
      {letters, "{AB, CD}", "A,B;C,D"},
      {letters, "R1(A,B,C), R2(C,D)", "A,B,C;C,D"},
      {letters, "{(A,B),(B,C,D)}", "A,B;B,C,D"},
      {letters, "rho = {AB, BD}", "A,B;B,D"},
      // Commas without a sign of several items: one set.
      {letters, "A, B, C", "A,B,C"},
      {letters, "{A,B,C}", "A,B,C"},
      {letters, "a b; cd", "A,B;C,D"},
      {letters, "AB;;", "A,B"},
      {words, "Nev,Kod; Cim,Kod", "Nev,Kod;Cim,Kod"},
      {words, "NevKod; cimkod", "Nev,Kod;Cim,Kod"},
      // A name with a blank in it is matched as a whole first.
      {words, "A B, Kod", "Kod,A B"},
      {letters, "A,B,E", "unreadable: E"},
      {letters, "AB; ()", "unreadable: AB; ()"},
      {letters, "AB; (C,D)", "unreadable: AB; (C,D)"},
      {letters, "", "unreadable: "},
      {letters, "(A,B", "unreadable: (A,B"},
  };
  // The input text is streamed on failure so a broken case can be found among the many.
  for (const auto& c : cases) {
    EXPECT_EQ(dump(read_set_list(c.text, c.u), c.u), c.sets) << c.text;
  }
}

TEST(AnswerReader, ReadsDependenciesAsWritten) {
  const universe letters = universe_of({"A", "B", "C", "D"});
  // "a" and "A" are distinct names here, so case must be kept, while with letters "ab->c" still
  // reads as A,B->C.
  const universe cased = universe_of({"a", "A", "B"});
  const struct {
    const universe& u;
    const char* text;
    const char* dependencies;
  } cases[] = {
      {letters, "A,B->C; C->D", "A,B->C;C->D"},
      {letters, "AB->C, C->D", "A,B->C;C->D"},
      {letters, "{A,B}->{C}", "A,B->C"},
      {letters, "F = {AB \xE2\x86\x92 C, C \xE2\x86\x92 AD}", "A,B->C;C->A,D"},
      {letters, "A->B,C,D->A", "A->B,C;D->A"},
      {letters, "A,B->C\nC->D\n", "A,B->C;C->D"},
      {letters, "->A; {}->B", "->A;->B"},
      // Letter case decides only where it tells two names apart.
      {letters, "ab->c", "A,B->C"},
      {cased, "a->B; A->B", "a->B;A->B"},
      {letters, "A->B->C", "unreadable: A->B->C"},
      {letters, "A->", "unreadable: A->"},
      {letters, "A->>B", "unreadable: A->>B"},
      {letters, "A B C", "unreadable: A B C"},
      {letters, "A->E", "unreadable: E"},
  };
  // A chained arrow, a missing right side, a doubled arrow or no arrow at all makes the whole list
  // unreadable, not just one item.
  for (const auto& c : cases) {
    EXPECT_EQ(dump(read_dependency_list(c.text, c.u), c.u), c.dependencies)
        << c.text;
  }
}

}  // namespace
