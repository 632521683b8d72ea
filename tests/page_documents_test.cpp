#include "page_documents.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include "analysis/alternatives_sheet.h"
#include "analysis/explanation.h"
#include "analysis/sheet.h"
#include "analysis_cases.h"
#include "dependency_check.h"
#include "in_memory_run.h"
#include "json_writer.h"
#include "page_requests.h"
#include "reader.h"
#include "run_log.h"

namespace {

namespace fs = std::filesystem;

// Each folder of tests/page_documents holds an input and the documents the
// page receives for it: the page's contract with the library, as text.
// FELBONTO_UPDATE_DOCUMENTS=1 writes them anew instead of comparing.
TEST(PageDocuments, MatchTheirFixtures) {
  const fs::path root = FELBONTO_DOCUMENTS_DIR;
  const bool update = std::getenv("FELBONTO_UPDATE_DOCUMENTS") != nullptr;
  int cases = 0;
  for (const fs::directory_entry& entry : fs::directory_iterator(root)) {
    if (!entry.is_directory()) continue;
    ++cases;
    const fs::path dir = entry.path();
    SCOPED_TRACE(dir.filename().string());
    const std::string input = read_whole_file((dir / "input").string());
    run_log log;
    const in_memory_run run = run_in_memory(input, {}, log);
    const decomposition d = read_decomposition(input);
    const sheet s = analyse_sheet(read_multivalued_arrows(log.input()));
    std::optional<multivalued_sheet> chased = chase_request(d);
    page_chase shown;
    const std::string multivalued = multivalued_request(chased, &shown);
    const bool mixed = chased.has_value();
    // In the order the page asks for them: 4NF is added to the chase.
    const std::pair<const char*, std::string> documents[] = {
        {"verdict.json", verdict_request(d, chased)},
        {"run.json",
         run_document(run.result, log, false, mixed ? &shown : nullptr)},
        // Under "->>" the derivation comes in the run document.
        {"explanation.json",
         mixed ? "null" : explanation_document(explain_run(log))},
        {"sheet.json", sheet_request(log.input())},
        {"alternatives.json", alternatives_request(s)},
        {"multivalued.json", multivalued},
        {"fourth.json", fourth_request(chased)},
    };
    for (const auto& [name, text] : documents) {
      const fs::path path = dir / name;
      if (update) {
        std::ofstream(path, std::ios::binary) << text << '\n';
        continue;
      }
      EXPECT_EQ(text + '\n', read_whole_file(path.string())) << name;
    }
  }
  EXPECT_GT(cases, 0);
}

// The equivalence box's set arrives as [count, columns...] twice per
// dependency: a count past the end or a column outside the universe is
// unreadable, never read past; the rest is judged against what both kinds
// imply.
TEST(PageRequests, EquivalenceReadsTheTypedSet) {
  const decomposition page = page_reading("A,B,C\n\nA->>B\nC->B\n");
  const struct {
    std::vector<std::int32_t> typed;
    const char* document;
  } cases[] = {
      {{1, 0, 1, 1, 1, 2, 1, 1},
       "{\"status\":\"judged\",\"equivalent\":true,\"witnesses\":[]}"},
      {{1, 0, 1, 3}, "{\"status\":\"unreadable\"}"},
      {{1, 0, 2, 1}, "{\"status\":\"unreadable\"}"},
      {{1, 0}, "{\"status\":\"unreadable\"}"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(equivalence_request(page, c.typed.data(), c.typed.size()),
              c.document);
  }
}

TEST(JsonWriter, SeparatesMembersAndEscapesStrings) {
  json_writer j;
  j.begin_object();
  j.key("a").begin_array().number(1).boolean(false).null().end_array();
  j.key("b\"").string("x\\y\n\x01\xC3\xA1");
  j.key("c").begin_object().end_object();
  j.key("d")
      .begin_array()
      .begin_array()
      .end_array()
      .begin_object()
      .end_object()
      .end_array();
  j.end_object();
  EXPECT_EQ(j.take(),
            "{\"a\":[1,false,null],\"b\\\"\":\"x\\\\y\\u000a\\u0001\xC3\xA1\","
            "\"c\":{},\"d\":[[],{}]}");
}

}  // namespace
