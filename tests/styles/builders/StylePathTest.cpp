#include "styles/builders/StylePath.h"

#include <gtest/gtest.h>

#include "styles/builders/FontSets.h"
#include "tests/support/TestSupport.h"

namespace styleBuilder {
namespace {

using nlohmann::json;

const json kStyle = json::parse(R"({
  "globals": {
    "font": {"set": "Arial", "scale": 150},
    "grid": {"bgcolor": {"header": {"color": "FF8000"}}, "border": [1, 2]},
    "wrong": {"scale": 120.0, "text": "120", "number": 5, "flag": "true"}
  },
  "skins": [{"name": "grid"}]
})");

TEST(StylePathTest, ReadersAnswerTheValueOrTheDefaultOnAnyMiss) {
  EXPECT_EQ(StylePath("globals", "font", "scale").GetInt(kStyle, 100), 150);
  EXPECT_EQ(StylePath("globals", "font", "set").GetValue(kStyle, u"x"), CString(u"Arial"));
  EXPECT_EQ(StylePath("globals", "grid", "bgcolor", "header", "color").GetValue(kStyle, u""), CString(u"FF8000"));
  struct Case {
    StylePath path;
    const char* what;
  };
  // Wrong types, missing members, steps through non-objects, arrays and a gap.
  for (const Case& c : {Case{StylePath("globals", "wrong", "scale"), "a real number"},
                        Case{StylePath("globals", "font", "missing"), "a missing member"},
                        Case{StylePath("globals", "font", "set", "deeper"), "a text on the way"},
                        Case{StylePath("globals", "grid", "border", "0"), "an array on the way"},
                        Case{StylePath("skins", "0", "name"), "an array at the top"},
                        Case{StylePath("globals", nullptr, "font"), "a gap in the path"},
                        Case{StylePath("Globals", "font", "scale"), "another letter case"}}) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(c.path.GetInt(kStyle, -7), -7);
    EXPECT_EQ(c.path.GetValue(kStyle, u"dflt"), CString(u"dflt"));
    EXPECT_TRUE(c.path.GetBool(kStyle, true));
  }
  EXPECT_EQ(StylePath("globals", "wrong", "text").GetInt(kStyle, 100), 100);
  EXPECT_EQ(StylePath("globals", "wrong", "number").GetValue(kStyle, u"none"), CString(u"none"));
  EXPECT_FALSE(StylePath("globals", "wrong", "flag").GetBool(kStyle, false));
  EXPECT_EQ(StylePath("globals").GetInt(json::array({1}), 3), 3);
}

TEST(StylePathTest, GetNodeGivesTheValueOrANullThatReadsAsDefaults) {
  const json& grid = StylePath("globals", "grid").GetNode(kStyle);
  EXPECT_EQ(StylePath("bgcolor", "header", "color").GetValue(grid, u""), CString(u"FF8000"));
  const json& missing = StylePath("globals", "nothing").GetNode(kStyle);
  EXPECT_TRUE(missing.is_null());
  EXPECT_EQ(StylePath("a", "b").GetInt(missing, 42), 42);
  EXPECT_TRUE(StylePath("globals", "grid", "border").GetNode(kStyle).is_array());
}

TEST(StylePathTest, HexToColorSwapsRedAndBlueIntoAColourValue) {
  struct Case {
    const char16_t* text;
    COLORREF color;
  };
  for (const Case& c : {Case{u"", 0}, Case{u"FF8000", 0x0080FF}, Case{u"#FF8000", 0x0080FF},
                        Case{u"#0000FF", 0xFF0000}, Case{u"zz", 0}, Case{u"ff80", 0x80FF00},
                        Case{u"  0A0B0C", 0x0C0B0A}, Case{u"12G4", 0x120000}}) {
    SCOPED_TRACE(ToUtf8String(CString(c.text)));
    EXPECT_EQ(HexToColor(c.text), c.color);
  }
}

class FontSetsTest : public ::testing::Test {
 protected:
  FontSets sets{testing_support::ProgramPath(testing_support::TestDir() / "styles/builders/fixtures/fonts")};
};

TEST_F(FontSetsTest, OnlyUsableSetFilesAreKept) {
  // Arial and NoDefault load (the second is empty); a file that is not JSON,
  // not an object or holds a member that is no object is passed over, and a
  // file without the extension is not a set.
  EXPECT_EQ(sets.GetCount(), 2u);
  EXPECT_FALSE(sets.Get(u"Arial").IsEmpty());
  EXPECT_TRUE(sets.Get(u"NoDefault").IsEmpty());
  // Unknown and unusable names fall back to Arial.
  EXPECT_EQ(sets.Get(u"BadMember").GetFont(u"text1")["face"], "Arial");
  EXPECT_EQ(sets.Get(u"tahoma").GetFont(u"text1")["face"], "Arial");
  EXPECT_TRUE(FontSets().Get(u"Arial").IsEmpty());
}

TEST_F(FontSetsTest, AnAliasOverlaysTheDefaultFont) {
  const FontSet& arial = sets.Get(u"Arial");
  EXPECT_EQ(arial.GetFont(u"text2"), json::parse(R"({"face":"Arial","size":14,"bold":true})"));
  EXPECT_EQ(arial.GetFont(u"label1"), json::parse(R"({"face":"Arial","size":12,"bold":false})"));
  EXPECT_EQ(FontSet::GetStandardAliases().size(), 12u);
  EXPECT_EQ(FontSet::GetStandardAliases()[11], CString(u"button2"));
}

TEST_F(FontSetsTest, FontCssScalesSizesAndCachesByAlias) {
  const json style = json::parse(R"({"globals":{"font":{"scale":150}}})");
  FontCss fonts(style, sets.Get(u"Arial"));
  // 13 * 1.5 = 19.5, cut to 19.
  EXPECT_EQ(fonts.MakeFontCss(json::parse(R"({"face":"Tahoma","size":13,"italic":true})")),
            CString(u"font-family: Tahoma; font-size: 19px; font-weight: normal; font-style: italic; "
                    u"text-decoration: none;"));
  EXPECT_EQ(fonts.GetFontCss(json::parse(R"({"alias":"text2"})")),
            CString(u"font-family: Arial; font-size: 21px; font-weight: bold; font-style: normal; "
                    u"text-decoration: none;"));
  // The first answer for an alias stays, whatever node asks later.
  EXPECT_EQ(fonts.GetFontCss(json::parse(R"({"alias":"text2","size":99})")),
            fonts.GetFontCss(json::parse(R"({"alias":"text2"})")));
  // No alias means text1 (the default font); "custom" uses the node itself.
  EXPECT_NE(fonts.GetFontCss(json::object()).Find(u"font-size: 18px"), -1);
  EXPECT_NE(fonts.GetFontCss(json::parse(R"({"alias":"custom","face":"Mono","size":10,"underline":true})"))
                .Find(u"font-family: Mono; font-size: 15px; font-weight: normal; font-style: normal; "
                      u"text-decoration: underline;"),
            -1);
  EXPECT_EQ(fonts.GetFontSize(json::parse(R"({"alias":"header1"})")), 20);
  EXPECT_EQ(fonts.GetFontSize(json::parse(R"({"alias":"custom","size":7})")), 7);

  FontCss empty(style, sets.Get(u"NoDefault"));
  EXPECT_EQ(empty.GetFontSize(json::parse(R"({"alias":"text1"})")), 0);
  EXPECT_TRUE(empty.GetFontCss(json::parse(R"({"alias":"custom","size":7})")).IsEmpty());
}

}  // namespace
}  // namespace styleBuilder
