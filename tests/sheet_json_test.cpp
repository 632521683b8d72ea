#include "kit/sheet_json.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>

#include "kit/sheet_command.h"

namespace {

const std::string kDir = FELBONTO_KIT_DIR;

std::string read_text(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

std::string sheet_of(const std::string& input) {
  std::istringstream in(input);
  const exercise_reading read = read_exercise(in);
  return sheet_json(read.value, solve_exercise(read.value));
}

// Every field of one small exercise, pinned as the command prints it.
TEST(SheetJson, WritesTheWholeSheet) {
  std::ostringstream out;
  std::ostringstream err;
  const int status =
      run_sheet({"--pretty", kDir + "/sheet/street_city_zip.txt"}, out, err);
  EXPECT_EQ(status, 0);
  EXPECT_EQ(err.str(), "");
  EXPECT_EQ(out.str(), read_text(kDir + "/sheet/street_city_zip.json"));
}

// With "->>", keys and the lower forms are taken under the functional
// dependencies both kinds imply: A ->> B with C -> B gives A -> B, which
// breaks BCNF on A,B,D, where the functional dependencies alone hold none.
TEST(SheetJson, TakesTheFunctionalDependenciesBothKindsImply) {
  const std::string json = sheet_of("A,B,D\nA,C\n\nA->>B\nC->B\n");
  EXPECT_NE(json.find("{\"lhs\":[\"A\"],\"rhs\":[\"B\"],\"kind\":\"mvd\"}"),
            std::string::npos)
      << json;
  EXPECT_NE(json.find("{\"schema\":[\"A\",\"B\",\"D\"],\"keys\":[[\"A\",\"D\"]"
                      "],\"bcnf\":false,"),
            std::string::npos)
      << json;
}

// What the budget cannot decide is null, never a guess: a warning about
// the whole input has no line, and the verdict of an empty input is
// still known.
TEST(SheetJson, SaysNullForWhatHasNoValue) {
  const std::string json = sheet_of("");
  EXPECT_NE(json.find("\"warnings\":[{\"line\":null,\"kind\":\"no_schema\""),
            std::string::npos)
      << json;
}

// A name in a Windows code page is no UTF-8: each such byte is written as
// U+FFFD, so the document still parses; UTF-8 names stay as typed.
TEST(SheetJson, WritesOnlyUtf8) {
  const std::string json =
      sheet_of("Kod,N\xE9v\nKod,\xC3\x89v\xF0\x9F\x98\x80\n\nKod->N\xE9v\n");
  EXPECT_NE(json.find("\"universe\":[\"Kod\",\"N\xEF\xBF\xBDv\",\"\xC3\x89v"
                      "\xF0\x9F\x98\x80\"]"),
            std::string::npos)
      << json;
  EXPECT_EQ(json.find("\xE9v"), std::string::npos);
}

TEST(SheetJson, IndentsWithoutTouchingStrings) {
  EXPECT_EQ(indented_json(R"({"a":[],"b":[1,{"c":"x,{y}:\"z\""}],"d":{},)"
                          R"("e":["p,q","r]"]})"),
            "{\n  \"a\": [],\n  \"b\": [\n    1,\n    {\n      \"c\": "
            "\"x,{y}:\\\"z\\\"\"\n    }\n  ],\n  \"d\": {},\n"
            "  \"e\": [\"p,q\", \"r]\"]\n}");
}

TEST(SheetCommand, ExitStatuses) {
  const struct {
    std::vector<std::string> args;
    int status;
  } cases[] = {
      {{}, 2},
      {{"a.txt", "b.txt"}, 2},
      {{"--scores", "a.txt"}, 2},
      {{kDir + "/no_such.txt"}, 1},
      {{kDir + "/sheet/street_city_zip.txt"}, 0},
  };
  for (const auto& c : cases) {
    std::ostringstream out;
    std::ostringstream err;
    EXPECT_EQ(run_sheet(c.args, out, err), c.status) << c.args.size();
    EXPECT_EQ(out.str().empty(), c.status != 0);
  }
}

}  // namespace
