// Multilanguage values: template text, project-file form and JSON form.
#include <gtest/gtest.h>

#include "project/properties/MultilanguageString.h"
#include "tests/project/TestItems.h"

namespace {

using testitems::At;
using testitems::LoadDocument;
using testitems::Print;

MultilanguageString ReadFrom(const std::string& elementXml) {
  auto doc = LoadDocument("<r>" + elementXml + "</r>");
  MultilanguageString value(u"unchanged", 7);
  value.ReadXml(At(*doc, "r/m"));
  return value;
}

TEST(MultilanguageStringTest, ALiteralRoundTripsThroughTheProjectFile) {
  auto doc = LoadDocument("<r><m/></r>");
  MultilanguageString(u"a<b", MultilanguageString::kLiteral).WriteXml(At(*doc, "r/m"));
  EXPECT_EQ(Print(At(*doc, "r/m")), "<m><text><![CDATA[a<b]]></text><nameType>Text</nameType></m>");
  auto reloaded = LoadDocument(doc->GetXmlText());
  MultilanguageString back;
  back.ReadXml(At(*reloaded, "r/m"));
  EXPECT_EQ(back.GetText(), CString(u"a<b"));
  EXPECT_EQ(back.GetType(), 0);
  EXPECT_EQ(back.ToTemplateText(), CString(u"a&lt;b"));
}

TEST(MultilanguageStringTest, ATextHoldingTheEndOfACdataSectionSurvivesAReload) {
  auto doc = LoadDocument("<r><m/></r>");
  MultilanguageString(u"x]]>y]]>", MultilanguageString::kLiteral).WriteXml(At(*doc, "r/m"));
  auto reloaded = LoadDocument(doc->GetXmlText());
  MultilanguageString back;
  back.ReadXml(At(*reloaded, "r/m"));
  EXPECT_EQ(back.GetText(), CString(u"x]]>y]]>"));
}

TEST(MultilanguageStringTest, WritingAgainReplacesTheTextAndTheType) {
  auto doc = LoadDocument("<r><m><text>old<b/>more</text><nameType>Text</nameType></m></r>");
  MultilanguageString(u"LBL_1", MultilanguageString::kCustomLabel).WriteXml(At(*doc, "r/m"));
  EXPECT_EQ(Print(At(*doc, "r/m")), "<m><text><![CDATA[LBL_1]]></text><nameType>CustomID</nameType></m>");
  MultilanguageString(u"x", 0).WriteXmlChild(At(*doc, "r"), "other");
  EXPECT_EQ(Print(At(*doc, "r/other")), "<other><text><![CDATA[x]]></text><nameType>Text</nameType></other>");
}

TEST(MultilanguageStringTest, ReadingFollowsTheStoredForm) {
  struct Case {
    const char* xml;
    CString text;
    int type;
  } cases[] = {
      {"<m>Hello</m>", u"Hello", 0},
      {"<m><text>LBL_1</text></m>", u"LBL_1", 1},
      {"<m><text>T</text><nameType>Text</nameType></m>", u"T", 0},
      {"<m><text>T</text><nameType>text</nameType></m>", u"T", 1},
      {"<m><nameType>Text</nameType></m>", u"", 0},
      {"<m><text><![CDATA[a]]></text><nameType>CustomID</nameType></m>", u"a", 1},
      {"<m/>", u"unchanged", 7},
  };
  for (const Case& c : cases) {
    MultilanguageString value = ReadFrom(c.xml);
    EXPECT_EQ(value.GetText(), c.text) << c.xml;
    EXPECT_EQ(value.GetType(), c.type) << c.xml;
  }
}

TEST(MultilanguageStringTest, TemplateTextEscapesLiteralsAndNamesLabels) {
  EXPECT_EQ(MultilanguageString(u"LBL_1", 1).ToTemplateText(), CString(u"{$custom LBL_1}"));
  EXPECT_EQ(MultilanguageString(u"LBL_1", 5).ToTemplateText(), CString(u"{$custom LBL_1}"));
  EXPECT_EQ(MultilanguageString(u"a & \"b\" <c>", 0).ToTemplateText(),
            CString(u"a&nbsp;&amp;&nbsp;&quot;b&quot;&nbsp;&lt;c&gt;"));
}

TEST(MultilanguageStringTest, JsonFormsReadAndWrite) {
  EXPECT_EQ(MultilanguageString(u"LBL_1", 1).ToJson(), nlohmann::json({{"type", 1}, {"label", "LBL_1"}}));
  EXPECT_EQ(MultilanguageString(u"Hi", 0).ToJson(), nlohmann::json({{"type", 0}, {"text", "Hi"}}));
  EXPECT_EQ(MultilanguageString(u"Hi", 5).ToJson(), nlohmann::json({{"type", 5}, {"text", "Hi"}}));

  struct Case {
    nlohmann::json json;
    CString text;
    int type;
  } cases[] = {
      {{{"type", 1}, {"label", "LBL_1"}}, u"LBL_1", 1},
      {{{"type", 1}, {"text", "ignored"}}, u"", 1},
      {{{"type", "1"}, {"text", "t"}}, u"t", 0},
      {{{"text", 5}}, u"", 0},
      {"plain", u"plain", 0},
      {{{"type", 3}, {"label", "L"}}, u"L", 3},
  };
  for (const Case& c : cases) {
    MultilanguageString value(c.json);
    EXPECT_EQ(value.GetText(), c.text) << c.json.dump();
    EXPECT_EQ(value.GetType(), c.type) << c.json.dump();
  }
  MultilanguageString kept(u"keep", 1);
  kept.FromJson(nlohmann::json::array({1, 2}));
  EXPECT_EQ(kept.GetText(), CString(u"keep"));
  EXPECT_EQ(kept.GetType(), 1);
}

TEST(MultilanguageStringTest, ValuesCompareByTextOnly) {
  EXPECT_TRUE(MultilanguageString(u"a", 0) == MultilanguageString(u"a", 1));
  EXPECT_FALSE(MultilanguageString(u"a", 0) == MultilanguageString(u"A", 0));
  EXPECT_TRUE(MultilanguageString(u"a", 1) == CString(u"a"));
  MultilanguageString v(u"x", 1);
  v.Clear();
  EXPECT_TRUE(v.IsEmpty());
  EXPECT_FALSE(v.IsCustomLabel());
}

}  // namespace
