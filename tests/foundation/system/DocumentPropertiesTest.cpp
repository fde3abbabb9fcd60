// Numbers and flags of property children in a parsed document.
#include "foundation/system/DocumentProperties.h"

#include <climits>
#include <iterator>
#include <sstream>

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

// A written child reads back through the readers, and a text with markup
// characters and non-ASCII letters survives printing and parsing.
TEST(AppendTextElementTest, WrittenChildrenReadBack) {
  pugi::xml_document doc;
  pugi::xml_node item = doc.append_child("item");
  AppendTextElement(item, u"n", u"42");
  AppendTextElement(item, u"flag", u"0");
  AppendTextElement(item, u"text", u"a<b & \"\u00e9\u4e2d\"");
  AppendTextElement(item, u"empty", u"");
  EXPECT_EQ(ReadIntChild(item, "n", 5), 42);
  EXPECT_FALSE(ReadBoolChild(item, "flag", true));
  EXPECT_EQ(ReadIntChild(item, "empty", 5), 5) << "an empty text reads as no value";

  std::ostringstream out;
  doc.save(out, "", pugi::format_raw);
  pugi::xml_document back;
  ASSERT_TRUE(back.load_string(out.str().c_str()));
  EXPECT_EQ(FromUtf8String(back.child("item").child("text").child_value()), CString(u"a<b & \"\u00e9\u4e2d\""));
  EXPECT_EQ(std::distance(back.child("item").children().begin(), back.child("item").children().end()), 4);
}

}  // namespace
