#include "kit/csv_reader.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// Records as "line:field|field", a malformed one marked with "!".
std::string dump(const csv_document& d) {
  if (d.error == csv_error::unclosed_quote) {
    return "unclosed quote at " + std::to_string(d.error_line);
  }
  if (d.error == csv_error::nul_byte) {
    return "NUL at " + std::to_string(d.error_line);
  }
  std::string out;
  for (const csv_record& r : d.records) {
    out += std::to_string(r.line) + (r.malformed ? "!" : "") + ":";
    for (std::size_t i = 0; i < r.fields.size(); ++i) {
      out += (i == 0 ? "" : "|") + r.fields[i];
    }
    out += "\n";
  }
  return out;
}

TEST(CsvReader, ReadsRecordsAsRfc4180Has) {
  const struct {
    std::string text;
    std::string records;
  } cases[] = {
      {"a,b\nc,d\n", "1:a|b\n2:c|d\n"},
      {"a,b\r\nc,d", "1:a|b\n2:c|d\n"},
      {"\xEF\xBB\xBFstudent,task\n", "1:student|task\n"},
      // Commas, line ends and doubled quotes inside quotes; the record
      // after a quoted line end starts on its own line.
      {"\"x,y\",\"say \"\"hi\"\"\"\n\"two\nlines\",z\nlast,1\n",
       "1:x,y|say \"hi\"\n2:two\nlines|z\n4:last|1\n"},
      // Empty fields, and an empty line between records.
      {",,\n\nq\n", "1:||\n3:q\n"},
      {"a,\"\"\n", "1:a|\n"},
      // A lone CR is a field's byte.
      {"a\rb,c\n", "1:a\rb|c\n"},
      // Quotes out of place are kept, the record marked.
      {"a\"b,c\nok\n", "1!:a\"b|c\n2:ok\n"},
      {"\"a\"b,c\n", "1!:ab|c\n"},
      {"ok,\"open\nnever closed\n", "unclosed quote at 1"},
      {std::string("a,b\nc\0d\n", 8), "NUL at 2"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(dump(read_csv(c.text)), c.records) << c.text;
  }
}

TEST(CsvReader, QuotesAFieldOnlyWhenItMust) {
  EXPECT_EQ(csv_field("plain text"), "plain text");
  EXPECT_EQ(csv_field("A,B->C"), "\"A,B->C\"");
  EXPECT_EQ(csv_field("say \"no\""), "\"say \"\"no\"\"\"");
  EXPECT_EQ(csv_field("two\nlines"), "\"two\nlines\"");
  EXPECT_EQ(dump(read_csv(csv_field("x,\"y\"\nz") + ",w\n")),
            "1:x,\"y\"\nz|w\n");
}

}  // namespace
