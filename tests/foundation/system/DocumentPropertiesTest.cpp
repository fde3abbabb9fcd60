// Numbers and flags of property children in a parsed document.
#include "foundation/system/DocumentProperties.h"

#include <climits>

#include <gtest/gtest.h>

namespace {

class DocumentPropertiesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(m_doc.load_string(
        "<item><n>42</n><neg> -7x</neg><word>abc</word><empty/><huge>99999999999</huge>"
        "<f>False</f><z>0</z><false>false</false><t>1</t><yes>yes</yes><blank></blank></item>"));
    m_item = m_doc.child("item");
  }
  pugi::xml_document m_doc;
  pugi::xml_node m_item;
};

TEST_F(DocumentPropertiesTest, Numbers) {
  EXPECT_EQ(ReadIntChild(m_item, "n", 5), 42);
  EXPECT_EQ(ReadIntChild(m_item, "neg", 5), -7);
  EXPECT_EQ(ReadIntChild(m_item, "word", 5), 0);  // text without a leading number
  EXPECT_EQ(ReadIntChild(m_item, "empty", 5), 5);
  EXPECT_EQ(ReadIntChild(m_item, "missing", 5), 5);
  EXPECT_EQ(ReadIntChild(m_item, "huge", 5), INT_MAX);
  EXPECT_EQ(ReadIntChild(pugi::xml_node(), "n", 9), 9);
}

TEST_F(DocumentPropertiesTest, Flags) {
  EXPECT_TRUE(ReadBoolChild(m_item, "f", false));  // upper-case F is not recognised
  EXPECT_FALSE(ReadBoolChild(m_item, "z", true));
  EXPECT_FALSE(ReadBoolChild(m_item, "false", true));
  EXPECT_TRUE(ReadBoolChild(m_item, "t", false));
  EXPECT_TRUE(ReadBoolChild(m_item, "yes", false));
  EXPECT_TRUE(ReadBoolChild(m_item, "blank", true));
  EXPECT_FALSE(ReadBoolChild(m_item, "blank", false));
  EXPECT_TRUE(ReadBoolChild(m_item, "missing", true));
}

}  // namespace
