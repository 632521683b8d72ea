// Warnings go to standard error and change neither the transcript nor the
// output file: the golden cases with warnings (malformed_lines,
// name_outside_schemas, text_after_end) keep the console and output fixtures
// they had before warnings existed.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>

#include "in_memory_run.h"

namespace {

namespace fs = std::filesystem;

constexpr char kOutside[] = " nev egyik relaciosemaban sem szerepel";
constexpr char kBlank[] =
    " nev elejen vagy vegen szokoz vagy tabulator all, ami a nev resze";
constexpr char kNoRightSide[] =
    "a fuggosegnek nincs jobb oldala (nincs nyil, vagy utana semmi), a sor "
    "nem szamit";
constexpr char kNotRead[] =
    "az ures sor utani szoveget a program nem olvassa be";

std::string warning(int line, const std::string& text) {
  return "Figyelem: " + std::to_string(line) + ". sor: " + text + "\n";
}

TEST(Warnings, SayWhatTheInputDoesNotMeanAsItSeems) {
  const struct {
    const char* label;
    std::string input;
    std::string warnings;
  } cases[] = {
      {"blanks around the arrow", "A,B\nA,C\n\nA -> B\n",
       warning(4, std::string("a \"A \"") + kBlank) +
           warning(4, std::string("a \"A \"") + kOutside +
                          ", de \"A\" igen (szokoz a nevben?)")},
      {"a name no schema has", "A,B\n\nQ->A\n",
       warning(3, std::string("a \"Q\"") + kOutside)},
      {"one warning of a kind per line", "A\n\nQ,R->S\n",
       warning(3, std::string("a \"Q\"") + kOutside)},
      {"a blank in a schema name", "A, B\nB,C\n",
       warning(1, std::string("a \" B\"") + kBlank)},
      {"a tab, spelled out", "A\t,B\n",
       warning(1, std::string("a \"A\\t\"") + kBlank)},
      {"no arrow", "A\n\nAB\n", warning(3, kNoRightSide)},
      {"nothing after the arrow", "A\n\nA->\n", warning(3, kNoRightSide)},
      {"a left side ending in a comma", "A\n\nA,\nB->C\n",
       warning(3, kNoRightSide) + warning(4, kNotRead)},
      {"a right side ending in a comma", "A,B\n\nA->B,\nC\n",
       warning(3,
               "a jobb oldal vesszore vegzodik, igy a kovetkezo sor is a jobb "
               "oldal utolso nevehez tartozik") +
           warning(3, std::string("a \"\\nC\"") + kOutside)},
      {"text after the end", "A\n\nA->A\n\nmore\n", warning(5, kNotRead)},
      {"two empty lines after the schemas", "A\n\n\nA->B\n",
       warning(4, kNotRead)},
      {"a schema line ending in a comma", "A,B\nC,\nA->B\n",
       warning(2, "a relaciosema vesszore vegzodik, ezert kimarad")},
      {"the same schema twice", "A,B\nB,A,B\n",
       warning(2,
               "a relaciosema ugyanazokbol a nevekbol all, mint a(z) 1. sor "
               "relaciosemaja")},
      {"an empty name on a left side", "A\n\n,A->A\n",
       warning(3, std::string("a \"\"") + kOutside) +
           warning(3, "a bal oldalon ures nev all (egy vesszo tul sok?)")},
      {"line numbers count CR LF once", "A, B\r\nB\r\n\r\nB ->B\r\n",
       warning(1, std::string("a \" B\"") + kBlank) +
           warning(4, std::string("a \"B \"") + kBlank) +
           warning(4, std::string("a \"B \"") + kOutside +
                          ", de \"B\" igen (szokoz a nevben?)")},
  };
  for (const auto& c : cases) {
    const in_memory_run r = run_in_memory(c.input);
    EXPECT_EQ(r.warnings, c.warnings) << c.label;
    EXPECT_EQ(r.console.find("Figyelem"), std::string::npos) << c.label;
  }
}

TEST(Warnings, StopAfterAHundredAndSayHowManyMore) {
  std::string input = "A\n\n";
  for (int i = 0; i < 150; ++i) input += "Q->A\n";
  const in_memory_run r = run_in_memory(input);
  const std::string last =
      "Figyelem: tovabbi 50 figyelmeztetes nem jelent meg\n";
  ASSERT_GE(r.warnings.size(), last.size());
  EXPECT_EQ(r.warnings.substr(r.warnings.size() - last.size()), last);
  EXPECT_EQ(std::count(r.warnings.begin(), r.warnings.end(), '\n'), 101);
}

TEST(Warnings, NoneForTheExamples) {
  for (const auto& entry : fs::directory_iterator(FELBONTO_EXAMPLES_DIR)) {
    if (entry.path().extension() != ".txt") continue;
    EXPECT_EQ(run_in_memory(read_whole_file(entry.path().string())).warnings,
              "")
        << entry.path();
  }
}

}  // namespace
