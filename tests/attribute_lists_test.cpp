/*
 * Checks the two name-list types, relszetvagas and fuggosegvec, which keep their names in elemek.
 * kiir writes the names run together and then a newline, berak appends, torol empties, and aktfugg
 * and aktrelsema overwrite another list with this one. Copies keep their own names, so later
 * changes to the source do not reach them.
 */
#include "attribute_lists.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "test_console.h"

namespace {

using names = std::vector<std::string>;

TEST(AttributeLists, KiirRunsNamesTogetherAndEndsTheLine) {
  test_console console;
  relszetvagas empty;
  relszetvagas abc;
  abc.elemek = {"A", "B", "C"};
  fuggosegvec ab_c;
  ab_c.elemek = {"AB", "C"};
  fuggosegvec blanks;
  // Empty names write nothing and blanks inside a name are kept, so this list prints " x " alone
  // on its line.
  blanks.elemek = {"", " x ", ""};
  empty.kiir(console.writer);
  abc.kiir(console.writer);
  ab_c.kiir(console.writer);
  blanks.kiir(console.writer);
  // The empty list still writes its newline, giving the leading "\n"; "A","B","C" and "AB","C"
  // print alike because no separator is written.
  EXPECT_EQ(console.text(), "\nABC\nABC\n x \n");
}

TEST(AttributeLists, BerakKeepsDuplicatesAndItsOwnCopy) {
  relszetvagas list;
  std::string name = "A";
  list.berak(name);
  list.berak(name);
  // Changing the variable after berak leaves the stored "A" as it was; duplicates and the empty
  // name are both kept in order.
  name = "changed";
  list.berak("");
  EXPECT_EQ(list.elemek, (names{"A", "A", ""}));

  list.torol();
  EXPECT_TRUE(list.elemek.empty());
  list.berak("B");
  EXPECT_EQ(list.elemek, (names{"B"}));
}

TEST(AttributeLists, CopyOutReplacesTheTargetAndLeavesTheSource) {
  fuggosegvec source;
  source.elemek = {"A", "", "A"};
  fuggosegvec target;
  target.elemek = {"X", "Y", "Z", "W"};
  source.aktfugg(target);
  EXPECT_EQ(target.elemek, source.elemek);
  EXPECT_EQ(source.elemek, (names{"A", "", "A"}));
  // Copying a list onto itself must leave its names intact.
  source.aktfugg(source);
  EXPECT_EQ(source.elemek, (names{"A", "", "A"}));

  relszetvagas schema;
  schema.elemek = {"P", "Q"};
  relszetvagas other;
  other.elemek = {"R"};
  schema.aktrelsema(other);
  EXPECT_EQ(other.elemek, (names{"P", "Q"}));
  schema.aktrelsema(schema);
  EXPECT_EQ(schema.elemek, (names{"P", "Q"}));
}

TEST(AttributeLists, CopiesOwnTheirNames) {
  fuggosegvec original;
  original.berak("A");
  fuggosegvec copy = original;
  original.torol();
  EXPECT_EQ(copy.elemek, (names{"A"}));
  const fuggosegvec& same = copy;
  // Self-assignment through a reference keeps the contents.
  copy = same;
  EXPECT_EQ(copy.elemek, (names{"A"}));
}

}  // namespace
