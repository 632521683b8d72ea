// Each schema under its projected dependencies.
#include "analysis/projection.h"

#include <gtest/gtest.h>

#include "analysis/normal_forms.h"
#include "analysis/sheet.h"
#include "analysis_cases.h"
#include "dependency_check.h"

namespace {

TEST(Projection, SchemasUnderTheirProjections) {
  // A -> C follows by transitivity and stands in the first schema.
  const sheet a = analyse_sheet(read_decomposition("A,C\nB,C\n\nA->B\nB->C\n"));
  const universe& u = a.input.attributes;
  ASSERT_EQ(a.components.size(), 2u);
  const relation_analysis& ac = a.components[0];
  ASSERT_TRUE(ac.cover.has_value());
  ASSERT_EQ(ac.cover->size(), 1u);
  EXPECT_EQ(names_text((*ac.cover)[0].left, u) + "->" +
                names_text((*ac.cover)[0].right, u),
            "A->C");
  EXPECT_EQ(keys_text(ac, u), strings{"A"});
  EXPECT_EQ(witness_text(ac.bcnf, u), "");

  // Zip -> City in (City, Zip); street, zip with nothing but the trivial.
  const sheet s = analyse_sheet(read_decomposition(
      "Street,Zip\nCity,Zip\n\nStreet,City->Zip\nZip->City\n"));
  const universe& su = s.input.attributes;
  EXPECT_EQ(keys_text(s.components[0], su), strings{"Street,Zip"});
  EXPECT_TRUE(s.components[0].cover->empty());
  EXPECT_EQ(keys_text(s.components[1], su), strings{"Zip"});
  EXPECT_EQ(witness_text(s.components[1].bcnf, su), "");
  EXPECT_EQ(witness_text(s.components[1].third, su), "");
}

}  // namespace
