// The in-memory style sheet: direction placeholders, scopes and wrappers,
// rule-by-rule and merged printing.
#include "foundation/css/CssSheet.h"

#include <gtest/gtest.h>

#include "foundation/text/StringBuffer.h"

namespace {

std::string Print(const CssSheet& sheet, int direction, bool merge) {
  CStringBuffer buffer;
  sheet.WriteTo(buffer, direction, merge);
  return platform::Utf16ToUtf8(buffer.View());
}

TEST(CssSheetTest, PlaceholdersAreFilledPerDirection) {
  struct Case {
    int direction;
    const char16_t* properties;
    size_t rules;
    const char* ltr;
    const char* rtl;
  };
  const Case cases[] = {
      // Both directions with a side: two rules, one per direction.
      {0, u"float: @left@;", 2, ".x\n{\nfloat: left;\n}\n", ".x\n{\nfloat: right;\n}\n"},
      {0, u"padding-@right@: 4px; margin-@left@: 2px;", 2, ".x\n{\npadding-right: 4px; margin-left: 2px;\n}\n",
       ".x\n{\npadding-left: 4px; margin-right: 2px;\n}\n"},
      // A right-to-left rule is stored swapped and printed only for its direction.
      {2, u"margin-@right@: 3px;", 1, "", ".x\n{\nmargin-left: 3px;\n}\n"},
      {1, u"margin-@right@: 3px;", 1, ".x\n{\nmargin-right: 3px;\n}\n", ""},
      // Without placeholders a both-directions rule stays one and prints twice.
      {0, u"color: red;", 1, ".x\n{\ncolor: red;\n}\n", ".x\n{\ncolor: red;\n}\n"},
      // "@left" without its closing mark is no placeholder.
      {0, u"content: '@left';", 1, ".x\n{\ncontent: '@left';\n}\n", ".x\n{\ncontent: '@left';\n}\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(platform::Utf16ToUtf8(c.properties));
    CssSheet sheet(0, CString(), CString());
    sheet.AddRule(CssSelector(u".x"), c.properties, false, c.direction);
    EXPECT_EQ(sheet.GetRules().size(), c.rules);
    EXPECT_EQ(Print(sheet, 1, false), c.ltr);
    EXPECT_EQ(Print(sheet, 2, false), c.rtl);
    EXPECT_EQ(Print(sheet, 0, false), c.ltr);
    EXPECT_EQ(Print(sheet, 1, true).empty(), std::string(c.ltr).empty());
  }
}

TEST(CssSheetTest, ReplaceDirectionPlaceholdersSwapsEveryOccurrence) {
  const CString text = u"@left@ @right@ @left@ @LEFT@";
  EXPECT_EQ(CssSheet::ReplaceDirectionPlaceholders(text, false), CString(u"left right left @LEFT@"));
  EXPECT_EQ(CssSheet::ReplaceDirectionPlaceholders(text, true), CString(u"right left right @LEFT@"));
  EXPECT_TRUE(CssSheet::HasDirectionPlaceholders(u"a@right@b"));
  EXPECT_FALSE(CssSheet::HasDirectionPlaceholders(u"@Left@ left right"));
}

TEST(CssSheetTest, WrappersRepeatTheWrapperText) {
  CssSheet two(2, u".S", u" .bnk-pagewrapper");
  ASSERT_EQ(two.GetWrappers().size(), 2u);
  EXPECT_EQ(two.GetWrappers()[0], CString(u" .bnk-pagewrapper"));
  EXPECT_EQ(two.GetWrappers()[1], CString(u" .bnk-pagewrapper .bnk-pagewrapper"));
  EXPECT_TRUE(CssSheet(0, u".S", u" .w").GetWrappers().empty());
  EXPECT_TRUE(CssSheet(-3, u".S", u" .w").GetWrappers().empty());
}

TEST(CssSheetTest, ScopedRuleIsPrintedUnderEachWrapper) {
  CssSheet sheet(1, u".Style1", u" .brenik-wrapper");
  sheet.AddScopedRule(CssSelectors{u"a.brenik-button", u"td.x"}, u"color: red;");
  EXPECT_EQ(Print(sheet, 1, false),
            ".Style1 a.brenik-button,\n"
            ".Style1 td.x,\n"
            ".Style1  .brenik-wrapper a.brenik-button,\n"
            ".Style1  .brenik-wrapper td.x\n"
            "{\ncolor: red;\n}\n");
}

TEST(CssSheetTest, SelectorKindsDecideThePrefix) {
  struct Case {
    const char16_t* scope;
    int count;
    CssSelector selector;
    bool scoped;
    const char* expected;
  };
  const Case cases[] = {
      {u".Style1", 0, {u".bnk-pagewrapper", CssSelector::Attached}, false, ".Style1.bnk-pagewrapper\n{\np\n}\n"},
      {u".Style1", 0, {u"body.Style1", CssSelector::Unscoped}, false, "body.Style1\n{\np\n}\n"},
      // An unscoped selector stays bare in the wrapped repetitions too.
      {u".Style1", 1, {u"body.Style1", CssSelector::Unscoped}, true, "body.Style1,\nbody.Style1\n{\np\n}\n"},
      {u".Style1", 1, {u".on", CssSelector::Attached}, true, ".Style1.on,\n.Style1  .w.on\n{\np\n}\n"},
      // No scope: no prefix and no leading blank.
      {u"", 0, {u"td.x", CssSelector::Descendant}, false, "td.x\n{\np\n}\n"},
      // No scope but wrappers: the blank before the wrapper stays.
      {u"", 1, {u"td.x", CssSelector::Descendant}, true, "td.x,\n  .w td.x\n{\np\n}\n"},
      // No wrappers: scoped prints like unscoped.
      {u".S", 0, {u"td.x", CssSelector::Descendant}, true, ".S td.x\n{\np\n}\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.expected);
    CssSheet sheet(c.count, c.scope, u" .w");
    sheet.AddRule(c.selector, u"p", c.scoped);
    EXPECT_EQ(Print(sheet, 1, false), c.expected);
  }
}

TEST(CssSheetTest, MediaRulesAreWrappedInTheirBlock) {
  CssSheet sheet(0, CString(), CString());
  sheet.AddRule(CssSelectors{u".a"}, u"x: 1;", false);
  CssRule media(u"max-width: 600px", CssSelectors{u".b", u".c"}, u"y: 2;", false, 1);
  sheet.AddRules({media}, CString());
  EXPECT_EQ(Print(sheet, 1, false), ".a\n{\nx: 1;\n}\n@media (max-width: 600px) {\n.b,\n.c\n{\ny: 2;\n}\n\n}\n");
  EXPECT_EQ(Print(sheet, 2, false), ".a\n{\nx: 1;\n}\n");
}

TEST(CssSheetTest, WriteToEmptiesTheBufferAndLeavesTheSheet) {
  CssSheet sheet(0, CString(), CString());
  sheet.AddRule(CssSelector(u".a"), u"", false);
  CStringBuffer buffer;
  buffer.AppendString(u"old text that must go");
  sheet.WriteTo(buffer, 1, false);
  // An empty declaration still gets its braces.
  EXPECT_EQ(platform::Utf16ToUtf8(buffer.View()), ".a\n{\n\n}\n");
  sheet.WriteTo(buffer, 1, false);
  EXPECT_EQ(platform::Utf16ToUtf8(buffer.View()), ".a\n{\n\n}\n");
  EXPECT_EQ(sheet.GetRules().size(), 1u);
  EXPECT_FALSE(sheet.IsEmpty());
  sheet.Clear();
  EXPECT_TRUE(sheet.IsEmpty());
  sheet.WriteTo(buffer, 2, true);
  EXPECT_EQ(buffer.GetLength(), 0);
}

TEST(CssSheetTest, PrefixedRulesAndAddRules) {
  CssSheet sheet(0, CString(), CString());
  sheet.AddPrefixedRule(CssSelectors{u"td", {u"b", CssSelector::Unscoped}}, u"z: 0;", u".grid", false);
  // Prepared rules keep their placeholders, media, flag and direction.
  std::vector<CssRule> prepared{CssRule(CssSelector(u".t"), u"float: @left@;", true, 2),
                                CssRule(u"min-width: 1px", CssSelector(u":hover"), u"q: 1;", false, 0)};
  sheet.AddRules(prepared, u"a.btn");
  ASSERT_EQ(sheet.GetRules().size(), 3u);
  EXPECT_EQ(sheet.GetRules()[0].selectors[0].text, CString(u".grid td"));
  EXPECT_EQ(sheet.GetRules()[0].selectors[1].text, CString(u".grid b"));
  EXPECT_EQ(sheet.GetRules()[0].selectors[1].kind, CssSelector::Unscoped);
  const CssRule& copied = sheet.GetRules()[1];
  EXPECT_EQ(copied.selectors[0].text, CString(u"a.btn.t"));
  EXPECT_EQ(copied.properties, CString(u"float: @left@;"));
  EXPECT_TRUE(copied.scoped);
  EXPECT_EQ(copied.direction, 2);
  EXPECT_EQ(sheet.GetRules()[2].media, CString(u"min-width: 1px"));
  EXPECT_EQ(sheet.GetRules()[2].selectors[0].text, CString(u"a.btn:hover"));

  CssSheet unchanged(0, CString(), CString());
  unchanged.AddRules(prepared, CString());
  EXPECT_EQ(unchanged.GetRules()[0].selectors[0].text, CString(u".t"));

  CssSheet scoped(1, u".S", u" .w");
  scoped.AddPrefixedScopedRule(CssSelectors{u"td"}, u"z: 0;", u".grid");
  EXPECT_EQ(Print(scoped, 1, false), ".S .grid td,\n.S  .w .grid td\n{\nz: 0;\n}\n");
}

TEST(CssSheetTest, MergedPrintingJoinsEqualSelectors) {
  CssSheet sheet(1, u".Style1", u" .bnk-pagewrapper");
  sheet.AddScopedRule(CssSelectors{u"td", u"th"}, u"color: red");
  sheet.AddRule(CssSelector(u".other"), u"a: 1;", false);
  sheet.AddRule(CssSelectors{u"td", u"th"}, u"border: 0;", false);
  sheet.AddRule(CssSelector(u".other"), u"", false);
  EXPECT_EQ(Print(sheet, 1, true),
            ".Style1 td,\n.Style1 th,\n"
            // Merged printing puts the wrapper first, then the scope.
            " .bnk-pagewrapper .Style1 td,\n .bnk-pagewrapper .Style1 th\n"
            "{\ncolor: red;\nborder: 0;\n}\n"
            ".Style1 .other\n{\na: 1;\n}\n");
}

TEST(CssSheetTest, MergedPrintingOrdersMediaBlocksAfterThePlainRules) {
  CssSheet sheet(0, CString(), CString());
  std::vector<CssRule> rules{
      CssRule(u"min-width: 800px", CssSelector(u".a"), u"x: 1;", false, 0),
      CssRule(u"max-width: 600px", CssSelector(u".b"), u"y: 2;", false, 0),
      CssRule(u"min-width: 800px", CssSelector(u".c"), u"z: 3;", false, 0),
      CssRule(u"min-width: 800px", CssSelector(u".a"), u"w: 4;", false, 0),
      CssRule(CssSelector(u".plain"), u"p: 0;", false, 0),
      CssRule(u"max-width: 600px", CssSelector(u".rtl"), u"r: 0;", false, 2),
  };
  sheet.AddRules(rules, CString());
  EXPECT_EQ(Print(sheet, 1, true),
            ".plain\n{\np: 0;\n}\n"
            "@media (max-width: 600px) {\n.b\n{\ny: 2;\n}\n\n}\n"
            "@media (min-width: 800px) {\n.a\n{\nx: 1;w: 4;\n}\n.c\n{\nz: 3;\n}\n\n}\n");
}

TEST(CssSheetTest, SelectorOrderingAndEquality) {
  EXPECT_LT(CssSelector(u"z", CssSelector::Descendant), CssSelector(u"a", CssSelector::Attached));
  EXPECT_LT(CssSelector(u"B"), CssSelector(u"a"));  // ordinal: upper case first
  EXPECT_FALSE(CssSelector(u"a") < CssSelector(u"a"));
  EXPECT_EQ(CssSelector(u"a"), CssSelector(u"a"));
  EXPECT_FALSE(CssSelector(u"a") == CssSelector(u"a", CssSelector::Attached));
  CssSelector s(u".x", CssSelector::Attached);
  s.Prepend(u"div", true);
  EXPECT_EQ(s.text, CString(u"div .x"));
  EXPECT_EQ(s.kind, CssSelector::Attached);
}

}  // namespace
