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

// Follows a quoted name that no schema holds, as in "a \"Q\"" + kOutside. Some cases extend it
// with a hint: a near name that differs by a blank or by letter case, names missing a comma, or a
// longer name it is only part of.
constexpr char kOutside[] = " nev egyik relaciosemaban sem szerepel";
// Follows a quoted name that begins or ends with a blank or a tab. A tab is shown spelled out as
// \t inside the quotes.
constexpr char kBlank[] =
    " nev elejen vagy vegen szokoz vagy tabulator all, ami a nev resze";
// Stands alone for a dependency line with no arrow or nothing after it. It also follows the
// warning about an arrow-like sign that is not the arrow, since such a line has no right side
// either.
constexpr char kNoRightSide[] =
    "a fuggosegnek nincs jobb oldala (nincs nyil, vagy utana semmi), a sor "
    "nem szamit";
// A prefix completed by the quoted arrow as typed, such as "-->>" or "->->", and a closing word.
constexpr char kDoubleArrow[] =
    "a tobberteku fugges nyila \"->>\", de a sorban ";
// Used for a line that begins with "->" or "->>", even after leading blanks. No left side is
// guessed from the schemas.
constexpr char kEmptyLeftSide[] =
    "a sor nyillal kezdodik: a fuggoseg bal oldala ures, a sor nem szamit";
// Reported for the first line after an empty line that ends the dependencies. In these cases it is
// always followed by ended_early with the counts actually read.
constexpr char kNotRead[] =
    "az ures sor utani szoveget a program nem olvassa be";

// Carries no line number: the expected text is "Figyelem: " + kNoSchema on its own line.
constexpr char kNoSchema[] =
    "a program egyetlen relaciosemat sem olvasott be, ezert az eredmeny "
    "semmit sem mond";
// Follows a quoted name holding a semicolon. On a dependency line the quoted name is what follows
// the arrow, e.g. "B;B->C" from "A->B;B->C".
constexpr char kSemicolon[] =
    " nevben pontosvesszo all: a neveket vesszo valasztja el, es egy sorban "
    "egy fuggoseg all";
// Follows a quoted piece holding a parenthesis or brace. The piece runs up to the first comma,
// e.g. "R1(P" from "R1(P,Q)", or a whole side such as "{P}".
constexpr char kTextbook[] =
    " nevben zarojel all: a relaciosema soraban csak a nevek allnak, "
    "vesszovel elvalasztva";
// Follows the whole quoted relation line, which is read as a schema holding every name. It is
// reported after that line's kTextbook warning.
constexpr char kRelationLine[] =
    " sor a relacio sajat sora, ahogy a tankonyvek irjak: a program "
    "relaciosemakent olvassa, es egy minden nevet tartalmazo sema miatt a "
    "felbontas mindig vesztesegmentes (torolje a sort)";
// Appended only when the relation line has names that no other schema holds. Those names follow
// it, e.g. T for "R = {P,Q,S,T}".
constexpr char kRelationLineMissing[] =
    "; ezek a nevei egyik masik relaciosemaban sem szerepelnek, tehat a "
    "relaciosemak nem ennek a relacionak a felbontasat adjak: ";

// Shapes every warning tied to a line: warning(3, kNoRightSide) gives "Figyelem: 3. sor: "
// followed by the text and a newline. Lines count from 1, and in the CR LF case each line end
// counts once.
std::string warning(int line, const std::string& text) {
  return "Figyelem: " + std::to_string(line) + ". sor: " + text + "\n";
}

// Said once, at the end, when a slip ended a list early.
std::string ended_early(int schemas, int dependencies) {
  // The counts are what was read before the slip stopped the reading. "A\n\nA->A\n\nmore\n" gives
  // 1 schema and 1 dependency, because the second empty line ends the list.
  return "Figyelem: a fent jelzett hiba miatt a program osszesen " +
         std::to_string(schemas) + " relaciosemat es " +
         std::to_string(dependencies) + " fuggoseget olvasott be\n";
}

std::string comma_ends_list(int line, int from) {
  return warning(line,
                 "a sor vegen allo vesszo utani sorveg lezarja a relaciosemak "
                 "listajat: a(z) " +
                     std::to_string(from) +
                     ". sortol kezdve minden sort fuggosegkent olvas a program "
                     "(torolje a vesszot a sor vegerol)");
}

TEST(Warnings, SayWhatTheInputDoesNotMeanAsItSeems) {
  const struct {
    const char* label;
    std::string input;
    // The exact expected text of standard error for the case, several warnings concatenated.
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
       warning(3, kNoRightSide) + warning(4, kNotRead) + ended_early(1, 0)},
      {"a right side ending in a comma", "A,B\n\nA->B,\nC\n",
       warning(3,
               "a jobb oldal vesszore vegzodik, igy a kovetkezo sor is a jobb "
               "oldal utolso nevehez tartozik") +
           warning(3, std::string("a \"\\nC\"") + kOutside)},
      {"text after the end", "A\n\nA->A\n\nmore\n",
       warning(5, kNotRead) + ended_early(1, 1)},
      {"two empty lines after the schemas", "A\n\n\nA->B\n",
       warning(3,
               "ket ures sor all egymas utan: a masodik lezarja a fuggosegek "
               "listajat, mielott egy is kezdodne (egy ures sor eleg)") +
           warning(4, kNotRead) + ended_early(1, 0)},
      {"a schema line ending in a comma", "A,B\nC,\nA->B\n",
       warning(2, "a relaciosema vesszore vegzodik, ezert kimarad") +
           comma_ends_list(2, 3) + ended_early(1, 1)},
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
      // What students type, and what they probably meant.
      {"the empty line before the dependencies is missing", "A,B\nB,C\nB->C\n",
       warning(3,
               "a \"B->C\" relaciosema-nevben nyil all: hianyzik az ures "
               "sor a fuggosegek elott?")},
      {"a first line ending in a comma reads no schema", "A,B,\nB->C\n",
       warning(1, "a relaciosema vesszore vegzodik, ezert kimarad") +
           comma_ends_list(1, 2) +
           warning(2, std::string("a \"B\"") + kOutside) +
           "Figyelem: " + kNoSchema + "\n"},
      {"an input starting with an empty line", "\nA,B\n",
       warning(2, kNoRightSide) + "Figyelem: " + kNoSchema + "\n" +
           warning(1,
                   "az input ures sorral kezdodik, ezert nincs relaciosema (a "
                   "relaciosemak az elso sorban kezdodnek)")},
      {"names run together on the left", "X,Y,W\nX,Z\n\nXY->W\n",
       warning(4, std::string("a \"XY\"") + kOutside +
                      ", de \"X,Y\" igen (hianyzik a vesszo?)")},
      {"names run together on the right", "Kod,Nev\nKod,Ar\n\nKod->NevAr\n",
       warning(4, std::string("a \"NevAr\"") + kOutside +
                      ", de \"Nev,Ar\" igen (hianyzik a vesszo?)")},
      {"letter case", "X,Y\nY,Z\n\nx->y\n",
       warning(4, std::string("a \"x\"") + kOutside +
                      ", de \"X\" igen (kis- es nagybetu szamit)")},
      {"schemas typed as letters", "PQR\nRS\n\nP->S\n",
       warning(4, std::string("a \"P\"") + kOutside +
                      ", csak a(z) \"PQR\" nev resze (a relaciosema neveit "
                      "vesszo valassza el?)")},
      {"a semicolon as a separator", "P;Q\nQ,R\n\nQ->R\n",
       warning(1, "a \"P;Q\"" + std::string(kSemicolon))},
      {"two dependencies on one line", "A,B\nB,C\n\nA->B;B->C\n",
       warning(4, "a \"B;B->C\"" + std::string(kSemicolon))},
      {"an arrow pasted from slides",
       "A,B\nB,C\n\nB\xE2\x86\x92"
       "C\n",
       warning(4,
               "a sorban nincs nyil, csak \"\xE2\x86\x92\", de a nyil "
               "\"->\"") +
           warning(4, kNoRightSide)},
      {"a multivalued arrow pasted from slides",
       "A,B\nB,C\n\nB\xE2\x86\xA0"
       "C\n",
       warning(4,
               "a sorban nincs nyil, csak \"\xE2\x86\xA0\", de a nyil "
               "\"->>\"") +
           warning(4, kNoRightSide)},
      {"a double arrow", "A,B\nB,C\n\nB=>C\n",
       warning(4, "a sorban nincs nyil, csak \"=>\", de a nyil \"->\"") +
           warning(4, kNoRightSide)},
      {"a minus inside a schema name", "Kod-ID,Nev\nKod-ID,Ar\n\nKod-ID->Nev\n",
       warning(4,
               "a \"Kod-ID\" nevben kotojel all, amely a fuggoseg soraban "
               "a nyil kezdete (nevezze at kotojel nelkul)")},
      {"textbook notation", "R1(P,Q)\nQ,R\n\nQ->R\n",
       warning(1, "a \"R1(P\"" + std::string(kTextbook))},
      {"set braces", "P,Q\nQ,R\n\n{P}->{Q}\n",
       warning(4, "a \"{P}\"" + std::string(kTextbook))},
      {"a multivalued dependency", "A,B\nA,C\n\nA->>B\n",
       warning(4,
               "a \"A->>B\" sor tobberteku fuggoseg (->>), de a program csak "
               "funkcionalis fuggosegeket vizsgal: a nyil \"->\", es a "
               "\">\" jel a jobb oldal elso nevenek resze; a tobberteku "
               "fuggosegeket a bongeszos oldal vizsgalja")},
      // A multivalued line's names are checked as the page reads them,
      // without the ">" the console leaves on the right side.
      {"a name in no schema on a multivalued line", "A,B\nA,C\n\nA->>D\n",
       warning(4,
               "a \"A->>D\" sor tobberteku fuggoseg (->>), de a program csak "
               "funkcionalis fuggosegeket vizsgal: a nyil \"->\", es a "
               "\">\" jel a jobb oldal elso nevenek resze; a tobberteku "
               "fuggosegeket a bongeszos oldal vizsgalja") +
           warning(4, std::string("a \"D\"") + kOutside)},
      {"a long multivalued arrow", "A,B\nA,C\n\nA-->>C\n",
       warning(4, kDoubleArrow + std::string("\"-->>\" all"))},
      {"a multivalued arrow typed as two", "A,B\nA,C\n\nA->->C\n",
       warning(4, kDoubleArrow + std::string("\"->->\" all"))},
      {"a multivalued arrow of two slides' arrows",
       "A,B\nA,C\n\nA \xE2\x86\x92\xE2\x86\x92 C\n",
       warning(4,
               "a sorban nincs nyil, csak \"\xE2\x86\x92\xE2\x86\x92\", de "
               "a nyil \"->>\"") +
           warning(4, kNoRightSide)},
      // The line begins with its arrow: no left side, and no guess at one.
      {"an empty left side before the arrow", "A,B\nA,C\n\n->B\n",
       warning(4, kEmptyLeftSide)},
      {"an empty left side before the multivalued arrow", "A,B\nA,C\n\n->>B\n",
       warning(4, kEmptyLeftSide)},
      {"blanks before the arrow", "A,B\nA,C\n\n  ->B\n",
       warning(4, kEmptyLeftSide)},
      {"a slide's arrow on a schema line",
       "A,B\nB,C\nB\xE2\x86\x92"
       "C\n",
       warning(3,
               "a \"B\xE2\x86\x92"
               "C\" relaciosema-nevben nyil all: hianyzik az ures sor a "
               "fuggosegek elott?")},
      // The relation's own line is read as a schema holding every name:
      // said once the schemas are read, with its names no other schema
      // holds.
      {"the relation's line above schemas that cover it",
       "R(P,Q,S)\nP,Q\nQ,S\n\nQ->S\n",
       warning(1, "a \"R(P\"" + std::string(kTextbook)) +
           warning(1, "a \"R(P,Q,S)\"" + std::string(kRelationLine))},
      {"the relation's line with a name no schema holds",
       "R = {P,Q,S,T}\nP,Q\nQ,S\n\nQ->S\n",
       warning(1, "a \"R = {P\"" + std::string(kTextbook)) +
           warning(1, "a \"R = {P,Q,S,T}\"" + std::string(kRelationLine) +
                          std::string(kRelationLineMissing) + "T")},
  };
  // The same in_memory_run gives both the warnings and the console text, so one run checks both
  // streams.
  for (const auto& c : cases) {
    const in_memory_run r = run_in_memory(c.input);
    EXPECT_EQ(r.warnings, c.warnings) << c.label;
    // Warnings must never leak into the transcript, whatever the input.
    EXPECT_EQ(r.console.find("Figyelem"), std::string::npos) << c.label;
  }
}

// Slips that change what the input means, each with the input meant: the
// warning names the slip's line and quotes what was meant or the culprit,
// and the meant input is silent.
TEST(Warnings, SlipsSayWhatWasMeant) {
  // For each slip: the line its warning must name, a piece of text that warning must quote, and
  // the input meant, which must draw no warning.
  const struct {
    const char* label;
    std::string slip;
    int line;
    std::string quoted;
    std::string meant;
  } cases[] = {
      {"a comma ends a schema line mid-list", "A,B\nB,C,\nC,D\n\nC->D\n", 2,
       "a(z) 3. sortol kezdve minden sort fuggosegkent",
       "A,B\nB,C\nC,D\n\nC->D\n"},
      {"a separator line holding a blank", "A,B\nB,C\n \nB->C\n", 3,
       "a sor uresnek latszik", "A,B\nB,C\n\nB->C\n"},
      {"names separated by blanks", "A B C\nC,D\n\nA->D\n", 4, "\"A,B,C\"",
       "A,B,C\nC,D\n\nA->D\n"},
      {"blanks on a left side", "A,B\nB,C\n\nA B->C\n", 4, "\"A,B\"",
       "A,B\nB,C\n\nA,B->C\n"},
      {"a long arrow", "A,B\nB,C\n\nB-->C\n", 4, "\"-->\"",
       "A,B\nB,C\n\nB->C\n"},
      {"a bare >", "A,B\nB,C\n\nB>C\n", 4, "\">\"", "A,B\nB,C\n\nB->C\n"},
      {"a minus for the arrow", "A,B\nB,C\n\nB-C\n", 4, "\"-C\"",
       "A,B\nB,C\n\nB->C\n"},
      {"a no-break space",
       "A,B\nB,\xC2\xA0"
       "C\n\nB->C\n",
       2, "\"C\" volt", "A,B\nB,C\n\nB->C\n"},
      {"schemas of letters run together below the relation",
       "R(A,B,C)\nAB\nBC\n\nA->B\n", 2,
       "\"AB\" nev a relacio sora szerint egybeirt egybetus nevekbol all",
       "A,B\nB,C\n\nA->B\n"},
      {"the dependencies as a set on one line",
       "A,B,C\nC,D\n\nF = {A,B->C, C->D}\n", 4,
       "valoszinuleg ezek a sorok voltak a szandek: \"A,B->C\", \"C->D\"",
       "A,B,C\nC,D\n\nA,B->C\nC->D\n"},
      {"a decomposition on one line", "R(A,B,C)\nD = {AB, BC}\n\nA->B\n", 2,
       "valoszinuleg ezek a sorok voltak a szandek: \"A,B\", \"B,C\"",
       "A,B\nB,C\n\nA->B\n"},
      {"named schemas of a decomposition on one line",
       "D = (R1(A,B), R2 = {B,C})\n\nA->B\n", 1,
       "valoszinuleg ezek a sorok voltak a szandek: \"A,B\", \"B,C\"",
       "A,B\nB,C\n\nA->B\n"},
      {"a slide's arrow on a schema line",
       "A,B\nB,C\nB\xE2\x86\x92"
       "C\n",
       3, "hianyzik az ures sor", "A,B\nB,C\n\nB->C\n"},
      {"letter case in a schema", "A,B\nb,C\n\nB->C\n", 2,
       "\"b\" nev csak kis- es nagybetuben ter el a \"B\" nevtol",
       "A,B\nB,C\n\nB->C\n"},
      {"two empty lines", "A,B\nB,C\n\n\nB->C\n", 4, "ket ures sor",
       "A,B\nB,C\n\nB->C\n"},
      {"a comma before the arrow", "A,B\nB,C\n\nA,B,->C\n", 4, "\"A,B->C\"",
       "A,B\nB,C\n\nA,B->C\n"},
      // A lone CR reads as part of a name, where an editor shows a line
      // break; CR LF is a line end and stays silent.
      {"a carriage return in a schema", "A,B\rC\nB,C\n\nB->C\n", 1,
       "\"B\\rC\" nevben kocsivissza (CR)", "A,B\nC\nB,C\n\nB->C\n"},
      {"a carriage return in a dependency", "A,B\nB,C\n\nB->C\rA->B\n", 4,
       "kocsivissza", "A,B\nB,C\n\nB->C\nA->B\n"},
      {"old Mac line ends", "A,B\rB,C\r\rB->C\r", 1, "kocsivissza",
       "A,B\r\nB,C\r\n\r\nB->C\r\n"},
  };
  // One warning's text is not matched whole here, only its line prefix and the quoted piece, so
  // the wording around them may change.
  for (const auto& c : cases) {
    const std::string warnings = run_in_memory(c.slip).warnings;
    const std::string at = "Figyelem: " + std::to_string(c.line) + ". sor: ";
    // The first warning for the slip's line sets where the search starts. The quoted piece may
    // then be found in that warning or in any later one.
    const std::size_t line = warnings.find(at);
    // ASSERT stops this iteration's checks when the line is never named, since the find below
    // would have no start; the full warnings are printed to show what came instead.
    ASSERT_NE(line, std::string::npos) << c.label << "\n" << warnings;
    EXPECT_NE(warnings.find(c.quoted, line), std::string::npos)
        << c.label << "\n"
        << warnings;
    // The meant input's silence shows that the warning comes from the slip itself and not from the
    // rest of the input.
    EXPECT_EQ(run_in_memory(c.meant).warnings, "") << c.label;
  }
}

// 150 identical lines each name Q, which no schema holds, so each draws one warning: 100 are
// shown, and a closing line reports the other 50. That gives 101 newlines, provided each warning
// is a single line.
TEST(Warnings, StopAfterAHundredAndSayHowManyMore) {
  std::string input = "A\n\n";
  for (int i = 0; i < 150; ++i) input += "Q->A\n";
  const in_memory_run r = run_in_memory(input);
  const std::string last =
      "Figyelem: tovabbi 50 figyelmeztetes nem jelent meg\n";
  ASSERT_GE(r.warnings.size(), last.size());
  EXPECT_EQ(r.warnings.substr(r.warnings.size() - last.size()), last);
  // Counting newlines checks that no warning past the hundredth slipped out before the closing
  // line.
  EXPECT_EQ(std::count(r.warnings.begin(), r.warnings.end(), '\n'), 101);
}

// Every .txt file in the examples directory must read without a warning; files with other
// extensions are skipped.
TEST(Warnings, NoneForTheExamples) {
  for (const auto& entry : fs::directory_iterator(FELBONTO_EXAMPLES_DIR)) {
    if (entry.path().extension() != ".txt") continue;
    EXPECT_EQ(run_in_memory(read_whole_file(entry.path().string())).warnings,
              "")
        << entry.path();
  }
}

}  // namespace

namespace {

// Ordinary textbook inputs: none of the checks may fire on them.
TEST(Warnings, NoneForCleanTextbookInputs) {
  // Besides plain cases, the list holds inputs that look like slips but are not: no final newline,
  // CR LF ends, a schema list with no dependencies, names containing a blank, ">" or "-" used the
  // same way everywhere, and names with non-ASCII bytes.
  const char* const clean[] = {
      "A,B\nB,C\n\nB->C\n",
      "A,B,C\nC,D\n\nA->B\nB,C->D\n",
      "A,D\nA,B\nB,E\nC,D,E\nA,E\n\nA->C\nB->C\nC->D\nD,E->C\nC,E->A\n",
      "Dolgozo,Osztaly\nOsztaly,Vezeto\n\nDolgozo->Osztaly\nOsztaly->Vezeto\n",
      "SID,Nev\nSID,Kurzus,Jegy\n\nSID->Nev\nSID,Kurzus->Jegy\n",
      "A1,A2\nA2,A3\n\nA2->A3\n",
      "AB,C\nC,D\n\nAB->C\nC->D\n",
      "X,Y\n\n",
      "A,B\nB,C\n\nB->C",
      "A,B\r\nB,C\r\n\r\nB->C\r\n",
      // A name with a blank inside, used the same way everywhere.
      "Kod Nev,Ar\nAr,Ev\n\nKod Nev->Ar\n",
      "A>B,C\nC,D\n\nC->D\n",
      "A-1,B\nB,C\n\nB->C\n",
      "\xEF\xBB\xBF"
      "A,B\nB,C\n\nB->C\n",
      "N\xC3\xA9v,K\xC3\xB3"
      "d\nK\xC3\xB3"
      "d,\xC3\x81r\n\nK\xC3\xB3"
      "d->\xC3\x81r\n",
  };
  for (const char* input : clean) {
    // The input itself is the failure message, since these cases have no labels.
    EXPECT_EQ(run_in_memory(input).warnings, "") << input;
  }
}

}  // namespace
