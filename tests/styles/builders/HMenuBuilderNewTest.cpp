#include "styles/builders/HMenuBuilderNew.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "styles/builders/StyleBuilderNew.h"
#include "tests/styles/builders/MenuSheet.h"
#include "tests/styles/support/CssCheck.h"
#include "tests/support/TestSupport.h"

namespace styleBuilder {
namespace {

using menutest::MenuSheet;
using nlohmann::json;
using Strings = std::vector<std::string>;

json HMenuStyle(const json& hmenu) { return json{{"globals", {{"hmenu", hmenu}}}, {"skins", json::array()}}; }

// The entries' selectors of the bar named main, per level and state.
const std::string kItem[4] = {
    ".bnk-b-hmenu.main > div:not(.bnk-hseparator)",
    ".bnk-b-hmenu.main:hover:not(.expanded) > div:not(.bnk-hseparator)",
    ".bnk-b-hmenu.main.current.current > div:not(.bnk-hseparator)",
    ".bnk-b-hmenu.main:hover.expanded > div:not(.bnk-hseparator)",
};
const std::string kSubitem[4] = {
    ".bnk-b-hmenu.main > ul li",
    ".bnk-b-hmenu.main > ul li:hover:not(.expanded):not(.menuSeparator)",
    ".bnk-b-hmenu.main > ul li.current.current",
    ".bnk-b-hmenu.main > ul li:hover.expanded",
};
const char kContainer[] = ".bnk-b-hmenu.main.bnk-b-hmenu.bnk-b-hmenu";
const char kContainerCss[] = "padding-bottom: 0; padding-left:0; padding-right:0; vertical-align: bottom;";

TEST(HMenuBuilderNewTest, AnEmptyBarIsTheDefaultBarWithItsContainerRuleAndPlainPaddings) {
  MenuSheet sheet(HMenuStyle(json::object()));
  sheet.Build<HMenuBuilderNew>(u"main", u"");

  const Strings all = {kItem[0], kItem[1], kItem[2], kItem[3], kSubitem[0], kSubitem[1], kSubitem[2], kSubitem[3]};
  EXPECT_EQ(sheet.SelectorsOf("background-image:none; background-color: #000000;"), all);
  EXPECT_EQ(sheet.SelectorsOf("color:#000000;"), all);
  EXPECT_EQ(sheet.SelectorsOf("border-color:#000000;"), (Strings{kItem[0] + " > hr", kSubitem[0] + " > hr"}));
  // Radii 0 leave the entry paddings as they are.
  EXPECT_EQ(sheet.SelectorsOf("padding: 5px 10px;"), Strings{kItem[0]});
  EXPECT_EQ(sheet.SelectorsOf("padding: 4px 7px; margin:1px 3px;"), Strings{kSubitem[0] + " > div > div"});
  EXPECT_EQ(sheet.DeclarationsOf(kContainer), Strings{kContainerCss});
  EXPECT_EQ(sheet.CountContaining("radius"), 0);
  EXPECT_EQ(sheet.CountContaining("border:"), 0);
  EXPECT_EQ(sheet.Rules().size(), 8u * 3u + 2u + 2u + 1u);
  EXPECT_TRUE(sheet.IeSheet().IsEmpty());
}

// Each level and state through a text colour of its own; the preview uses
// the class "hover"; the disabled bar writes under ".disabled"; the second
// bar reads "item2" and "subitem2".
TEST(HMenuBuilderNewTest, EachStateAndLevelWritesUnderItsOwnSelector) {
  json hmenu = json::object();
  const char* states[] = {"plain", "hover", "active", "expanded"};
  const char* levels[] = {"item", "subitem", "item2", "subitem2"};
  const char* prefixes[] = {"A0000", "B0000", "C0000", "D0000"};
  for (int l = 0; l < 4; ++l) {
    for (int s = 0; s < 4; ++s) {
      hmenu[levels[l]]["textcolor"][states[s]]["color"] = std::string(prefixes[l]) + std::to_string(s);
    }
  }
  MenuSheet plain(HMenuStyle(hmenu));
  plain.Build<HMenuBuilderNew>(u"main", u"");
  plain.Build<HMenuBuilderNew>(u"second", u"2");
  MenuSheet preview(HMenuStyle(hmenu));
  preview.Build<PreviewHMenuBuilderNew>(u"main", u"");
  MenuSheet disabled(HMenuStyle(hmenu));
  disabled.Build<DisabledHMenuBuilderNew>(u"main", u"");

  struct Case {
    const MenuSheet* sheet;
    std::string declarations;
    Strings selectors;
  };
  const std::string d = ".disabled ";
  const Case cases[] = {
      {&plain, "color:#A00000;", {kItem[0]}},
      {&plain, "color:#A00001;", {kItem[1]}},
      {&plain, "color:#A00002;", {kItem[2]}},
      {&plain, "color:#A00003;", {kItem[3]}},
      {&plain, "color:#B00000;", {kSubitem[0]}},
      {&plain, "color:#B00001;", {kSubitem[1]}},
      {&plain, "color:#B00002;", {kSubitem[2]}},
      {&plain, "color:#B00003;", {kSubitem[3]}},
      {&plain, "color:#C00000;", {".bnk-b-hmenu.second > div:not(.bnk-hseparator)"}},
      {&plain, "color:#C00002;", {".bnk-b-hmenu.second.current.current > div:not(.bnk-hseparator)"}},
      {&plain, "color:#D00001;", {".bnk-b-hmenu.second > ul li:hover:not(.expanded):not(.menuSeparator)"}},
      {&preview, "color:#A00000;", {kItem[0]}},
      {&preview, "color:#A00001;", {".bnk-b-hmenu.main.hover:not(.expanded) > div:not(.bnk-hseparator)"}},
      {&preview, "color:#A00002;", {kItem[2]}},
      {&preview, "color:#A00003;", {".bnk-b-hmenu.main.hover.expanded > div:not(.bnk-hseparator)"}},
      {&preview, "color:#B00000;", {kSubitem[0]}},
      {&preview, "color:#B00001;", {".bnk-b-hmenu.main > ul li.hover:not(.expanded):not(.menuSeparator)"}},
      {&preview, "color:#B00002;", {kSubitem[2]}},
      {&preview, "color:#B00003;", {".bnk-b-hmenu.main > ul li.hover.expanded"}},
      // Greyed: A00000 and A00001 are grey 53, greyed 179 (B3); A00002 and
      // A00003 grey 54, greyed 180 (B4); B0000x grey 58 or 59, greyed 181 (B5).
      {&disabled, "color:#B3B3B3;", {d + kItem[0], d + kItem[1]}},
      {&disabled, "color:#B4B4B4;", {d + kItem[2], d + kItem[3]}},
      {&disabled, "color:#B5B5B5;", {d + kSubitem[0], d + kSubitem[1], d + kSubitem[2], d + kSubitem[3]}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.declarations);
    EXPECT_EQ(c.sheet->SelectorsOf(c.declarations), c.selectors);
  }
}

TEST(HMenuBuilderNewTest, TopCornersRoundOnlyWhenShapedAndTheirRadiusIsAnInteger) {
  struct Case {
    json corner;
    int radius;
  };
  const Case cases[] = {
      {json::object(), 0},
      {{{"shape", "rectangle"}, {"radiusx", 6}}, 0},
      {{{"shape", "round"}, {"radiusx", 6}}, 6},
      {{{"shape", "sloped"}, {"radiusx", 4}, {"radiusy", 9}}, 4},
      {{{"shape", "Rectangle"}, {"radiusx", 7}}, 7},  // compared exactly: counts as rounded
      {{{"shape", "round"}}, 0},
      {{{"shape", "round"}, {"radiusx", "6"}}, 0},
      {{{"shape", "round"}, {"radiusx", 6.5}}, 0},
      {{{"radiusx", 6}}, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.corner.dump());
    MenuSheet left(HMenuStyle({{"item", {{"shape", {{"topleft", c.corner}}}}}}));
    EXPECT_EQ(left.Make<HMenuBuilderNew>(u"main", u"").TopCornerRadius(true), c.radius);
    EXPECT_EQ(left.Make<HMenuBuilderNew>(u"main", u"").TopCornerRadius(false), 0);
    MenuSheet right(HMenuStyle({{"item2", {{"shape", {{"topright", c.corner}}}}}}));
    EXPECT_EQ(right.Make<HMenuBuilderNew>(u"second", u"2").TopCornerRadius(false), c.radius);
    EXPECT_EQ(right.Make<HMenuBuilderNew>(u"main", u"").TopCornerRadius(false), 0);
  }
}

TEST(HMenuBuilderNewTest, ARoundTopCornerTurnsWithTheTextDirectionAndWidensTheEntryPadding) {
  MenuSheet sheet(HMenuStyle({{"item",
                               {{"shape", {{"topleft", {{"shape", "round"}, {"radiusx", 10}}},
                                           {"topright", {{"shape", "rectangle"}, {"radiusx", 8}}}}},
                                {"format", {{"h_padding", 1}, {"v_padding", 1}}},
                                {"border", {{"width", {{"width", 2}}}, {"color", {{"color", "102030"}}}}}}}}));
  sheet.Build<HMenuBuilderNew>(u"main", u"");

  EXPECT_EQ(sheet.SelectorsOf("border-top-left-radius: 10px;"), Strings{kItem[0]});
  EXPECT_EQ(sheet.SelectorsOf("border-top-right-radius: 10px;"), Strings{kItem[0]});
  const std::string ltr = sheet.Print(CssRule::LeftToRight);
  const std::string rtl = sheet.Print(CssRule::RightToLeft);
  EXPECT_NE(ltr.find("border-top-left-radius: 10px;"), std::string::npos);
  EXPECT_EQ(ltr.find("border-top-right-radius"), std::string::npos);
  EXPECT_NE(rtl.find("border-top-right-radius: 10px;"), std::string::npos);
  EXPECT_EQ(rtl.find("border-top-left-radius"), std::string::npos);
  // A text point of (1, 1) inside a corner of radius 10 moves out to the
  // circle at 45 degrees: 10 - 10 / sqrt(2) = 2.93, rounded up.
  EXPECT_EQ(sheet.SelectorsOf("padding: 3px 3px;"), Strings{kItem[0]});
  EXPECT_EQ(sheet.SelectorsOf("border: solid #102030 2px;"), Strings{kItem[0]});
  EXPECT_EQ(sheet.DeclarationsOf(kContainer), Strings{kContainerCss});
}

TEST(HMenuBuilderNewTest, PlatesPaintTheBarElementsAndSeparateThemWithBorders) {
  MenuSheet sheet(HMenuStyle({{"item",
                               {{"style", {{"style", "plates"}}},
                                {"bgcolor", {{"plain", {{"color", "E0E0E0"}}}, {"hover", {{"color", "C0C0C0"}}}}},
                                {"shape", {{"topleft", {{"shape", "round"}, {"radiusx", 5}}}}},
                                {"border", {{"width", {{"width", 1}}}, {"color", {{"color", "A0A0A0"}}}}}}}}));
  sheet.Build<HMenuBuilderNew>(u"main", u"");

  EXPECT_EQ(sheet.SelectorsOf("border: none;"), Strings{kItem[0]});
  EXPECT_EQ(sheet.SelectorsOf("background: transparent;"), (Strings{kItem[0], kItem[1], kItem[2], kItem[3]}));
  EXPECT_EQ(sheet.SelectorsOf("background-image:none; background-color: #E0E0E0;"), Strings{".bnk-b-hmenu.main"});
  EXPECT_EQ(sheet.SelectorsOf("background-image:none; background-color: #C0C0C0;"),
            Strings{".bnk-b-hmenu.main:hover:not(.expanded)"});
  EXPECT_EQ(sheet.SelectorsOf("background-image:none; background-color: #000000;"),
            (Strings{".bnk-b-hmenu.main.current.current", ".bnk-b-hmenu.main:hover.expanded", kSubitem[0], kSubitem[1],
                     kSubitem[2], kSubitem[3]}));
  EXPECT_EQ(sheet.SelectorsOf("border-right: solid #A0A0A0 1px;"), Strings{".bnk-b-hmenu.main:not(:last-child)"});
  EXPECT_EQ(sheet.SelectorsOf("border-left: solid #A0A0A0 1px;"),
            Strings{":not(.bnk-b-hmenu):not(.main) + .bnk-b-hmenu.main"});
  // Plates have no corner radii nor container rule.
  EXPECT_EQ(sheet.CountContaining("radius"), 0);
  EXPECT_TRUE(sheet.DeclarationsOf(kContainer).empty());
}

TEST(HMenuBuilderNewTest, PlatesWithoutBorderWidthGetNoSeparators) {
  MenuSheet sheet(HMenuStyle({{"item", {{"style", {{"style", "plates"}}}, {"border", {{"color", {{"color", "A0A0A0"}}}}}}}}));
  sheet.Build<HMenuBuilderNew>(u"main", u"");
  EXPECT_EQ(sheet.SelectorsOf("border: none;"), Strings{kItem[0]});
  EXPECT_EQ(sheet.CountContaining("border-right"), 0);
  EXPECT_EQ(sheet.CountContaining("border-left"), 0);
}

TEST(HMenuBuilderNewTest, LinksAreTransparentWithBackgroundsOnlyForShapedStates) {
  MenuSheet sheet(HMenuStyle({{"item",
                               {{"style", {{"style", "links"}}},
                                {"bgcolor", {{"plain", {{"color", "E0E0E0"}}}, {"hover", {{"color", "123456"}}}}},
                                {"highlight", {{"hover", {{"style", {{"type", "shaped"}, {"radius", 3}}}}}}},
                                {"shape", {{"topleft", {{"shape", "round"}, {"radiusx", 5}}}}},
                                {"border", {{"width", {{"width", 1}}}}}}}}));
  sheet.Build<HMenuBuilderNew>(u"main", u"");

  const std::string hoverInner = kItem[1] + " > div > * ";
  EXPECT_EQ(sheet.SelectorsOf("background: transparent;"), (Strings{kItem[0], kItem[1], kItem[2], kItem[3]}));
  EXPECT_EQ(sheet.SelectorsOf("background-image:none; background-color: #123456;"), Strings{hoverInner});
  EXPECT_EQ(sheet.SelectorsOf("border-radius: 3px;"), Strings{hoverInner});
  EXPECT_EQ(sheet.CountContaining("#E0E0E0"), 0);
  EXPECT_EQ(sheet.CountContaining("border-top-left-radius"), 0);
  EXPECT_EQ(sheet.CountContaining("border:"), 0);
  EXPECT_TRUE(sheet.DeclarationsOf(kContainer).empty());
}

TEST(HMenuBuilderNewTest, TheDropdownBoxIsTheBarsListAndItemBordersOfTheVerticalMenuAreNotRead) {
  MenuSheet sheet(HMenuStyle({{"item", {{"border", {{"inner", {{"width", 1}}}, {"outer", {{"width", 2}}}}}}},
                              {"subitem",
                               {{"box",
                                 {{"width", {{"width", 1}}},
                                  {"radius", {{"width", 4}}},
                                  {"innerwidth", {{"width", 1}}},
                                  {"color", {{"color", "808080"}}}}}}}}));
  sheet.Build<HMenuBuilderNew>(u"main", u"");
  EXPECT_EQ(sheet.DeclarationsOf(".bnk-b-hmenu.main ul"), (Strings{"border: solid #808080 1px;", "border-radius:4px;"}));
  EXPECT_EQ(sheet.DeclarationsOf(".bnk-b-hmenu.main ul > li:first-child"),
            Strings{"border-top-left-radius:3px;border-top-right-radius:3px;"});
  EXPECT_EQ(sheet.DeclarationsOf(".bnk-b-hmenu.main ul > li:last-child"),
            Strings{"border-bottom-left-radius:3px;border-bottom-right-radius:3px;"});
  EXPECT_EQ(sheet.DeclarationsOf(".bnk-b-hmenu.main ul > li:not(:first-child)"), Strings{"border-top: solid #808080 1px;"});
  // Only the box's own inner line: no item separators, no outer frame.
  EXPECT_EQ(sheet.CountContaining("border-top:"), 1);
  EXPECT_EQ(sheet.CountContaining("border: solid"), 1);
}

TEST(HMenuBuilderNewTest, TheDisabledBarPutsEverySelectorUnderTheDisabledClass) {
  const json description = json::parse(
      testing_support::ReadBytes(testing_support::TestDir() / "styles/builders/fixtures/menusnew/menus.style"));
  MenuSheet sheet(description);
  sheet.Build<DisabledHMenuBuilderNew>(u"main", u"");
  sheet.Build<DisabledHMenuBuilderNew>(u"second", u"2");

  // The plates' left border is the one selector where the class lands after
  // the sibling combinator.
  const std::string platesLeft = ":not(.bnk-b-hmenu):not(.second) + .disabled .bnk-b-hmenu.second";
  int leftBorders = 0;
  for (const CssRule& rule : sheet.Rules()) {
    for (const CssSelector& selector : rule.selectors) {
      const std::string text = menutest::Utf8(selector.text);
      if (text == platesLeft) {
        ++leftBorders;
        continue;
      }
      EXPECT_EQ(text.rfind(".disabled .bnk-b-hmenu.", 0), 0u) << text;
    }
  }
  EXPECT_EQ(leftBorders, 1);
  // 102030 is grey 32, greyed 173 (AD); the active frame takes the greyed
  // background F0F0F0 (EC), not its own white.
  EXPECT_EQ(sheet.SelectorsOf("border: solid #ADADAD 1px;"), Strings{".disabled " + kItem[0]});
  EXPECT_EQ(sheet.SelectorsOf("border-radius: 3px;border: solid #ECECEC 1px;"),
            Strings{".disabled " + kItem[2] + " > div > * "});
}

TEST(HMenuBuilderNewTest, ThePreviewKeepsTheMouseHoverOnPlates) {
  MenuSheet sheet(HMenuStyle({{"item2", {{"style", {{"style", "plates"}}}, {"bgcolor", {{"hover", {{"color", "C0C0C0"}}}}}}}}));
  sheet.Build<PreviewHMenuBuilderNew>(u"second", u"2");
  EXPECT_EQ(sheet.SelectorsOf("background-image:none; background-color: #C0C0C0;"),
            Strings{".bnk-b-hmenu.second:hover:not(.expanded)"});
  EXPECT_EQ(sheet.SelectorsOf("background: transparent;")[1],
            ".bnk-b-hmenu.second.hover:not(.expanded) > div:not(.bnk-hseparator)");
}

TEST(HMenuBuilderNewTest, MistypedValuesBuildLikeMissingOnes) {
  MenuSheet empty(HMenuStyle(json::object()));
  empty.Build<HMenuBuilderNew>(u"main", u"");
  const std::string expected = empty.Print(CssRule::LeftToRight);

  const json mistyped[] = {
      HMenuStyle(json::array()),
      HMenuStyle({{"item", {{"style", {{"style", 1}}},
                            {"shape", {{"topleft", "round"}, {"topright", {{"shape", 5}, {"radiusx", 4}}}}},
                            {"border", {{"width", {{"width", "2"}}}}},
                            {"format", {{"h_padding", 10.0}}}}},
                  {"subitem", {{"box", "none"}}}}),
  };
  for (const json& description : mistyped) {
    SCOPED_TRACE(description.dump());
    MenuSheet sheet(description);
    ASSERT_NO_THROW(sheet.Build<HMenuBuilderNew>(u"main", u""));
    EXPECT_EQ(sheet.Print(CssRule::LeftToRight), expected);
  }
}

class HMenuBuilderNewGoldenTest : public ::testing::Test {
 protected:
  template <typename Builder>
  static void ExpectGolden(const std::string& golden, int direction) {
    SCOPED_TRACE(golden);
    MenuSheet sheet(json::parse(
        testing_support::ReadBytes(testing_support::TestDir() / "styles/builders/fixtures/menusnew/menus.style")));
    sheet.Build<Builder>(u"main", u"");
    sheet.Build<Builder>(u"second", u"2");
    const std::string css = sheet.Print(direction);
    EXPECT_EQ(csscheck::CheckCss(css), "");
    EXPECT_TRUE(testing_support::MatchesGolden(css, "styles/builders/fixtures/menusnew/" + golden));
  }
};

// The main bar is a default bar with a round top-left corner, the second
// one a bar of plates.
TEST_F(HMenuBuilderNewGoldenTest, BothBarsOfTheFixtureInEachVariantAndDirection) {
  ExpectGolden<HMenuBuilderNew>("hmenu.css", CssRule::LeftToRight);
  ExpectGolden<HMenuBuilderNew>("hmenu-rtl.css", CssRule::RightToLeft);
  ExpectGolden<PreviewHMenuBuilderNew>("hmenu-preview.css", CssRule::LeftToRight);
  ExpectGolden<DisabledHMenuBuilderNew>("hmenu-disabled.css", CssRule::LeftToRight);
}

}  // namespace
}  // namespace styleBuilder
