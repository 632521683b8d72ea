/*
 * Checks that collect_universe lists each attribute name once, in order of first appearance across
 * the schemas. It also checks that starting_matrix gives one row per schema and one column per
 * universe name, with 0 where the schema holds that column and the row's 1-based number elsewhere.
 * Each case then prints the tableau through console_printer and compares the exact text, including
 * the blank after every cell and the unpadded two-digit numbers.
 */
#include "tableau.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "console_printer.h"
#include "line_writer.h"

namespace {

// label tags each failure message so that a failing case can be told apart inside the single loop.
struct tableau_case {
  const char* label;
  std::vector<std::vector<std::string>> schemas;
  // Expected name order, first appearance winning: the five schemas give A D B E C, and a repeated
  // name within one schema appears once.
  std::vector<std::string> universe;
  // As the console printer shows it.
  std::string console;
};

// In "two schemas", row 2 reads 2 0 0 because schema {B,C} lacks A, so A's cell takes the row
// number 2. Names that differ only in case or in blanks become separate columns, and an empty name
// is a column too.
const tableau_case kCases[] = {
    {"no schemas", {}, {}, "Kiindulomatrix:\n\n"},
    {"one schema with a repeated name",
     {{"A", "B", "A"}},
     {"A", "B"},
     "Kiindulomatrix:\nA B \n0 0 \n"},
    {"two schemas",
     {{"A", "B"}, {"B", "C"}},
     {"A", "B", "C"},
     "Kiindulomatrix:\nA B C \n0 0 1 \n2 0 0 \n"},
    {"five schemas",
     {{"A", "D"}, {"A", "B"}, {"B", "E"}, {"C", "D", "E"}, {"A", "E"}},
     {"A", "D", "B", "E", "C"},
     "Kiindulomatrix:\nA D B E C \n0 0 1 1 1 \n0 2 0 2 2 \n3 3 0 0 3 \n"
     "4 0 4 0 0 \n0 5 5 0 5 \n"},
    {"case and blanks make different names",
     {{"A", "a"}, {" A", "A "}},
     {"A", "a", " A", "A "},
     "Kiindulomatrix:\nA a  A A  \n0 0 1 1 \n2 2 0 0 \n"},
    {"empty names are attributes",
     {{"", "A"}, {"B", ""}},
     {"", "A", "B"},
     "Kiindulomatrix:\n A B \n0 0 1 \n0 2 0 \n"},
    {"two-digit rows are not padded",
     {{"A"},
      {"B"},
      {"C"},
      {"D"},
      {"E"},
      {"F"},
      {"G"},
      {"H"},
      {"I"},
      {"J"},
      {"A", "J"}},
     {"A", "B", "C", "D", "E", "F", "G", "H", "I", "J"},
     "Kiindulomatrix:\nA B C D E F G H I J \n"
     "0 1 1 1 1 1 1 1 1 1 \n2 0 2 2 2 2 2 2 2 2 \n3 3 0 3 3 3 3 3 3 3 \n"
     "4 4 4 0 4 4 4 4 4 4 \n5 5 5 5 0 5 5 5 5 5 \n6 6 6 6 6 0 6 6 6 6 \n"
     "7 7 7 7 7 7 0 7 7 7 \n8 8 8 8 8 8 8 0 8 8 \n9 9 9 9 9 9 9 9 0 9 \n"
     "10 10 10 10 10 10 10 10 10 0 \n0 11 11 11 11 11 11 11 11 0 \n"},
};

TEST(Tableau, BuildsUniverseAndStartingMatrix) {
  for (const tableau_case& c : kCases) {
    tableau t;
    t.attributes = collect_universe(c.schemas);
    // The matrix is built against the universe just collected, so its columns follow that order.
    t.start = starting_matrix(c.schemas, t.attributes);
    EXPECT_EQ(t.attributes.names, c.universe) << c.label;
    // Rows match the schema count even when a schema repeats a name.
    EXPECT_EQ(t.start.rows(), c.schemas.size()) << c.label;
    EXPECT_EQ(t.start.columns(), c.universe.size()) << c.label;
    std::ostringstream text;
    std::ostringstream warnings;
    {
      line_writer console(text, console_flush::in_blocks);
      console_printer printer(console, warnings);
      printer.tableau_built(t);
    }
    // The text is read only after the inner scope has closed, once the writer and the printer are
    // gone.
    EXPECT_EQ(text.str(), c.console) << c.label;
  }
}

}  // namespace
