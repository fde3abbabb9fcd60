#include "foundation/text/MarkupEscape.h"

#include <gtest/gtest.h>

#include <random>

namespace {

// Texts made of the characters and entity fragments the escapers care about.
std::vector<CString> TrickyTexts() {
  static const char16_t* pieces[] = {u"&", u"amp;", u"nbsp;", u"lt;", u"gt;", u"quot;", u"apos;", u" ", u"<",
                                     u">", u"\"", u"'", u"\\", u";", u"x", u"é", u"&amp;", u"&nbsp;"};
  std::mt19937 rng(12345);
  std::uniform_int_distribution<size_t> pick(0, std::size(pieces) - 1);
  std::uniform_int_distribution<int> length(0, 12);
  std::vector<CString> texts;
  for (int i = 0; i < 500; ++i) {
    CString t;
    for (int n = length(rng); n > 0; --n) t += pieces[pick(rng)];
    texts.push_back(t);
  }
  return texts;
}

TEST(MarkupEscapeTest, HtmlEscapingRoundTripsAnyText) {
  CString text(u"a  b<c>&\"d\"");
  HtmlEscapeText(text);
  EXPECT_EQ(text, u"a&nbsp;&nbsp;b&lt;c&gt;&amp;&quot;d&quot;");
  HtmlUnescapeText(text);
  EXPECT_EQ(text, u"a  b<c>&\"d\"");

  for (const auto& original : TrickyTexts()) {
    CString t = original;
    HtmlEscapeText(t);
    HtmlUnescapeText(t);
    EXPECT_EQ(t, original) << ToUtf8String(original);
  }
  // "&amp;" is decoded last, so an escaped entity comes back as entity text.
  CString entity(u"&amp;lt;");
  HtmlUnescapeText(entity);
  EXPECT_EQ(entity, u"&lt;");
}

TEST(MarkupEscapeTest, XmlEscapingDecodesAmpersandFirst) {
  EXPECT_EQ(XmlEscapeText(u"'"), u"&apos;");
  EXPECT_EQ(XmlEscapeText(u"<a href='x'>&\"</a>"), u"&lt;a href=&apos;x&apos;&gt;&amp;&quot;&lt;/a&gt;");
  EXPECT_EQ(XmlUnescapeText(u"&lt;a&gt; &apos;&quot; &amp;"), u"<a> '\" &");
  // One level further than the HTML pair: the escaped entity becomes its character.
  EXPECT_EQ(XmlUnescapeText(u"&amp;quot;"), u"\"");
  EXPECT_EQ(XmlUnescapeText(XmlEscapeText(u"a < b & c")), u"a < b & c");
}

TEST(MarkupEscapeTest, ListSeparatorsRoundTrip) {
  EXPECT_EQ(EscapeListSeparators(u"a;b\\c"), u"a\\;b\\\\c");
  EXPECT_EQ(UnescapeListSeparators(u"a\\;b\\\\c"), u"a;b\\c");
  EXPECT_EQ(UnescapeListSeparators(u"abc\\"), u"abc");
  EXPECT_EQ(UnescapeListSeparators(u"\\x\\"), u"x");
  for (const auto& original : TrickyTexts()) {
    EXPECT_EQ(UnescapeListSeparators(EscapeListSeparators(original)), original) << ToUtf8String(original);
  }
}

TEST(MarkupEscapeTest, MenuNodesArePatchedInsideTheirSectionsOnly) {
  CString text(u"<?xml?><a>Old</a><MenuNodes><n>Old</n></MenuNodes><b>Old</b><MenuNodes>Old Old</MenuNodes>");
  ReplaceInMenuNodes(text, u"Old", u"New");
  EXPECT_EQ(text, u"<?xml?><a>Old</a><MenuNodes><n>New</n></MenuNodes><b>Old</b><MenuNodes>New New</MenuNodes>");

  // A section at the very start is patched like any other.
  CString first(u"<MenuNodes>Old</MenuNodes>Old");
  ReplaceInMenuNodes(first, u"Old", u"New");
  EXPECT_EQ(first, u"<MenuNodes>New</MenuNodes>Old");

  // A stray closing tag before the first section is ordinary text, not a reason
  // to copy text twice.
  CString stray(u"x</MenuNodes>Old<MenuNodes>Old</MenuNodes>Old");
  ReplaceInMenuNodes(stray, u"Old", u"New");
  EXPECT_EQ(stray, u"x</MenuNodes>Old<MenuNodes>New</MenuNodes>Old");

  for (const char16_t* unchanged : {u"<a>Old</a>", u"<MenuNodes>Old", u""}) {
    CString t(unchanged);
    ReplaceInMenuNodes(t, u"Old", u"New");
    EXPECT_EQ(t, unchanged);
  }
  CString emptySought(u"<MenuNodes>Old</MenuNodes>");
  ReplaceInMenuNodes(emptySought, u"", u"New");
  EXPECT_EQ(emptySought, u"<MenuNodes>Old</MenuNodes>");
}

TEST(MarkupEscapeTest, DetailTablesGetTheSchemaPrefix) {
  CString text(
      u"<?xml?><v>Outside</v><m_arrDetailTables><v>Orders</v><v>dbo.Items</v>"
      u"<DetailTable>Lines</DetailTable></m_arrDetailTables><DetailTable>Other</DetailTable>");
  AddSchemaToDetailTables(text);
  EXPECT_EQ(text,
            u"<?xml?><v>Outside</v><m_arrDetailTables><v>dbo.Orders</v><v>dbo.dbo.Items</v>"
            u"<DetailTable>dbo.Lines</DetailTable></m_arrDetailTables><DetailTable>Other</DetailTable>");
  CString none(u"<v>Orders</v>");
  AddSchemaToDetailTables(none);
  EXPECT_EQ(none, u"<v>Orders</v>");
}

TEST(MarkupEscapeTest, EventCodeIsLeftAloneByReplacements) {
  CString text(
      u"<?xml?><f>$old</f><m_strEventCode>echo $old;</m_strEventCode><g>$old</g>"
      u"<m_strEventCode>$old</m_strEventCode>$old");
  ReplaceOutsideEventCode(text, u"$old", u"$new");
  EXPECT_EQ(text,
            u"<?xml?><f>$new</f><m_strEventCode>echo $old;</m_strEventCode><g>$new</g>"
            u"<m_strEventCode>$old</m_strEventCode>$new");
  // Without event code the whole text is outside it.
  CString noEvents(u"<f>$old</f>$old");
  ReplaceOutsideEventCode(noEvents, u"$old", u"$new");
  EXPECT_EQ(noEvents, u"<f>$new</f>$new");
  CString leading(u"<m_strEventCode>$old</m_strEventCode>$old");
  ReplaceOutsideEventCode(leading, u"$old", u"$new");
  EXPECT_EQ(leading, u"<m_strEventCode>$old</m_strEventCode>$new");
}

}  // namespace
