/*
 * Checks write_listing's text for three lists of name lists. Each section prints a heading, one
 * line per entry with its names joined without separators, then a blank line, and the whole
 * listing ends with one more newline.
 */
#include "listing.h"

#include <gtest/gtest.h>

#include <vector>

#include "test_console.h"

namespace {

// Fills only elemek, so the same helper builds both list types.
template <typename List>
std::vector<List> make(const std::vector<std::vector<std::string>>& names) {
  std::vector<List> out(names.size());
  for (std::size_t i = 0; i < names.size(); ++i) out[i].elemek = names[i];
  return out;
}

TEST(Listing, PrintsEachListInFull) {
  test_console console;
  write_listing(make<relszetvagas>({{"A", "B"}, {"B", "C"}}),
                make<fuggosegvec>({{"A"}, {"B"}}),
                make<fuggosegvec>({{"B"}, {"C"}}), console.writer);
  EXPECT_EQ(console.text(),
            "relaciosemak:\nAB\nBC\n\nfuggosegek:\nA\nB\n\nY:\nB\nC\n\n\n");
}

TEST(Listing, EmptyListsAndNamesPrintNothingOfTheirOwn) {
  test_console console;
  write_listing({}, {}, {}, console.writer);
  EXPECT_EQ(console.text(), "relaciosemak:\n\nfuggosegek:\n\nY:\n\n\n");

  test_console names;
  write_listing(make<relszetvagas>({{"", " A", ""}}), make<fuggosegvec>({{""}}),
                make<fuggosegvec>({{"B ", ""}}), names.writer);
  // Empty names add nothing, an entry of only empty names prints an empty line, and spaces inside
  // names are kept.
  EXPECT_EQ(names.text(), "relaciosemak:\n A\n\nfuggosegek:\n\n\nY:\nB \n\n\n");
}

}  // namespace
