#include "styles/builders/MenuBuilderNew.h"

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

json MenuStyle(const json& menu) { return json{{"globals", {{"menu", menu}}}, {"skins", json::array()}}; }

const std::string kDefaultFont =
    "font-family: Arial; font-size: 12px; font-weight: normal; font-style: normal; text-decoration: none;";

// The selectors of the eight state passes of the menu named main, as the
// Part's table gives them: simple layout first, the tree layout after it,
// none for the tree layout's expanded states.
const Strings kMainStateSelectors = {
    ".bnk-b-vmenu.simple.main > * | .bnk-b-vmenu.tree.main > *:not(.subitem)",
    ".bnk-b-vmenu.simple.main > *:hover:not(.expanded):not(.menuSeparator) | "
    ".bnk-b-vmenu.tree.main > *:not(.subitem):not(.manage):hover:not(.menuSeparator)",
    ".bnk-b-vmenu.simple.main > *.current.current.current | .bnk-b-vmenu.tree.main > *:not(.subitem).current.current.current",
    ".bnk-b-vmenu.simple.main > *:hover:hover:hover.expanded",
    ".bnk-b-vmenu.simple.main > * > ul li | .bnk-b-vmenu.tree.main > *.subitem",
    ".bnk-b-vmenu.simple.main > * > ul li:hover:not(.expanded):not(.menuSeparator) | "
    ".bnk-b-vmenu.tree.main > *.subitem:hover:not(.menuSeparator)",
    ".bnk-b-vmenu.simple.main > * > ul li.current.current.current | .bnk-b-vmenu.tree.main > *.subitem.current.current.current",
    ".bnk-b-vmenu.simple.main > * > ul li:hover:hover:hover.expanded",
};

TEST(MenuBuilderNewTest, AnEmptyMenuGetsBlackPlainStatesAndTheDefaultPaddingsOnly) {
  MenuSheet sheet(MenuStyle(json::object()));
  sheet.Build<MenuBuilderNew>(u"main", u"");

  EXPECT_EQ(sheet.SelectorsOf("background-image:none; background-color: #000000;"), kMainStateSelectors);
  EXPECT_EQ(sheet.SelectorsOf("color:#000000;"), kMainStateSelectors);
  EXPECT_EQ(sheet.SelectorsOf(kDefaultFont), kMainStateSelectors);
  EXPECT_EQ(sheet.SelectorsOf("border-color:#000000;"),
            (Strings{".bnk-b-vmenu.simple.main > * > hr | .bnk-b-vmenu.tree.main > *:not(.subitem) > hr",
                     ".bnk-b-vmenu.simple.main > * > ul li > hr | .bnk-b-vmenu.tree.main > *.subitem > hr"}));
  // v_padding 5 and h_padding 10: m = 3.
  EXPECT_EQ(sheet.SelectorsOf("padding: 4px 7px; margin:1px 3px;"),
            (Strings{".bnk-b-vmenu.tree.main > *:not(.subitem) > div", ".bnk-b-vmenu.simple.main > * > :not(ul) > *",
                     ".bnk-b-vmenu.tree.main > *.subitem > div", ".bnk-b-vmenu.simple.main > * > ul li > :not(ul) > *"}));
  // Nothing else: no highlight, box or border rules, and nothing for IE.
  EXPECT_EQ(sheet.Rules().size(), 8u * 3u + 2u + 4u);
  EXPECT_TRUE(sheet.IeSheet().IsEmpty());
}

// Every state of both levels, through a text colour of its own, lands on the
// selectors of its state, level and menu; the preview shows hover and
// expanded by the class "hover"; the second menu reads "item2"/"subitem2".
TEST(MenuBuilderNewTest, EachStateAndLevelWritesUnderItsOwnSelectors) {
  json menu = json::object();
  const char* states[] = {"plain", "hover", "active", "expanded"};
  const char* levels[] = {"item", "subitem", "item2", "subitem2"};
  const char* prefixes[] = {"A0000", "B0000", "C0000", "D0000"};
  for (int l = 0; l < 4; ++l) {
    for (int s = 0; s < 4; ++s) {
      menu[levels[l]]["textcolor"][states[s]]["color"] = std::string(prefixes[l]) + std::to_string(s);
    }
  }
  MenuSheet plain(MenuStyle(menu));
  plain.Build<MenuBuilderNew>(u"main", u"");
  plain.Build<MenuBuilderNew>(u"second", u"2");
  MenuSheet preview(MenuStyle(menu));
  preview.Build<PreviewMenuBuilderNew>(u"main", u"");
  preview.Build<PreviewMenuBuilderNew>(u"second", u"2");

  struct Case {
    const MenuSheet* sheet;
    const char* color;
    std::string selectors;
  };
  const std::string s = ".bnk-b-vmenu.simple.main > ";
  const std::string t = ".bnk-b-vmenu.tree.main > ";
  const std::string s2 = ".bnk-b-vmenu.simple.second > ";
  const std::string t2 = ".bnk-b-vmenu.tree.second > ";
  const Case cases[] = {
      {&plain, "A00000", kMainStateSelectors[0]},
      {&plain, "A00001", kMainStateSelectors[1]},
      {&plain, "A00002", kMainStateSelectors[2]},
      {&plain, "A00003", kMainStateSelectors[3]},
      {&plain, "B00000", kMainStateSelectors[4]},
      {&plain, "B00001", kMainStateSelectors[5]},
      {&plain, "B00002", kMainStateSelectors[6]},
      {&plain, "B00003", kMainStateSelectors[7]},
      {&plain, "C00000", s2 + "* | " + t2 + "*:not(.subitem)"},
      {&plain, "C00001", s2 + "*:hover:not(.expanded):not(.menuSeparator) | " + t2 +
                             "*:not(.subitem):not(.manage):hover:not(.menuSeparator)"},
      {&plain, "C00003", s2 + "*:hover:hover:hover.expanded"},
      {&plain, "D00002", s2 + "* > ul li.current.current.current | " + t2 + "*.subitem.current.current.current"},
      {&preview, "A00000", kMainStateSelectors[0]},
      {&preview, "A00001",
       s + "*.hover:not(.expanded):not(.menuSeparator) | " + t + "*:not(.subitem):not(.manage).hover:not(.menuSeparator)"},
      {&preview, "A00002", kMainStateSelectors[2]},
      {&preview, "A00003", s + "*.hover.expanded"},
      {&preview, "B00000", kMainStateSelectors[4]},
      {&preview, "B00001",
       s + "* > ul li.hover:not(.expanded):not(.menuSeparator) | " + t + "*.subitem.hover:not(.menuSeparator)"},
      {&preview, "B00002", kMainStateSelectors[6]},
      {&preview, "B00003", s + "* > ul li.hover.expanded"},
      {&preview, "C00001", s2 + "*.hover:not(.expanded):not(.menuSeparator) | " + t2 +
                               "*:not(.subitem):not(.manage).hover:not(.menuSeparator)"},
      {&preview, "D00003", s2 + "* > ul li.hover.expanded"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.sheet == &plain ? "plain " : "preview ") + c.color);
    EXPECT_EQ(c.sheet->SelectorsOf(std::string("color:#") + c.color + ";"), Strings{c.selectors});
  }
}

TEST(MenuBuilderNewTest, PaddingsKeepOneVerticalPixelForTheMarginAndAThirdOfTheSidesForIt) {
  struct Case {
    json format;
    const char* declarations;
  };
  const Case cases[] = {
      {json::object(), "padding: 4px 7px; margin:1px 3px;"},
      {{{"h_padding", 2}}, "padding: 4px 1px; margin:1px 1px;"},  // 2 / 3 is 0, taken as 1
      {{{"h_padding", 12}, {"v_padding", 6}}, "padding: 5px 8px; margin:1px 4px;"},
      {{{"h_padding", 3}, {"v_padding", 1}}, "padding: 0px 2px; margin:1px 1px;"},
      // Numbers given as texts or reals are not integers: the defaults apply.
      {{{"h_padding", "12"}, {"v_padding", 6.0}}, "padding: 4px 7px; margin:1px 3px;"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.format.dump());
    MenuSheet sheet(MenuStyle({{"item", {{"format", c.format}}}, {"subitem", {{"format", c.format}}}}));
    sheet.Build<MenuBuilderNew>(u"main", u"");
    EXPECT_EQ(sheet.SelectorsOf(c.declarations).size(), 4u);
  }
}

TEST(MenuBuilderNewTest, AShapedHighlightFramesItsStateAndKeepsTheOtherStatesTheSameSize) {
  MenuSheet sheet(MenuStyle({{"item",
                              {{"bgcolor", {{"hover", {{"color", "4477AA"}}}}},
                               {"highlight",
                                {{"hover",
                                  {{"style", {{"type", "shaped"}, {"radius", 4}}},
                                   {"bwidth", {{"width", 2}}},
                                   {"bcolor", {{"color", "112233"}}}}},
                                 // Not shaped: its radius and width are not used.
                                 {"active", {{"style", {{"type", "Shaped"}, {"radius", 9}}}, {"bwidth", {{"width", 5}}}}}}}}}}));
  sheet.Build<MenuBuilderNew>(u"main", u"");

  const std::string hoverInner =
      ".bnk-b-vmenu.simple.main > *:hover:not(.expanded):not(.menuSeparator) > div > * | "
      ".bnk-b-vmenu.tree.main > *:not(.subitem):not(.manage):hover:not(.menuSeparator) > div";
  EXPECT_EQ(sheet.SelectorsOf("border-radius: 4px;border: solid #112233 2px;"), Strings{hoverInner});
  // The shaped state's background goes on its inner element too.
  EXPECT_EQ(sheet.SelectorsOf("background-image:none; background-color: #4477AA;"), Strings{hoverInner});
  EXPECT_EQ(sheet.SelectorsOf("border: solid transparent 2px;"),
            (Strings{".bnk-b-vmenu.simple.main > * > div > * | .bnk-b-vmenu.tree.main > *:not(.subitem) > div",
                     ".bnk-b-vmenu.simple.main > *.current.current.current > div > * | "
                     ".bnk-b-vmenu.tree.main > *:not(.subitem).current.current.current > div",
                     ".bnk-b-vmenu.simple.main > *:hover:hover:hover.expanded > div > *"}));
  // The dropdown level has no shaped state: no frames there.
  EXPECT_EQ(sheet.CountContaining("border: solid"), 4);
  EXPECT_EQ(sheet.CountContaining("border-radius"), 1);
}

TEST(MenuBuilderNewTest, ARadiusWithoutBorderRoundsOnlyItsOwnState) {
  MenuSheet sheet(MenuStyle({{"subitem2", {{"highlight", {{"active", {{"style", {{"type", "shaped"}, {"radius", 3}}}}}}}}}}));
  sheet.Build<MenuBuilderNew>(u"second", u"2");
  EXPECT_EQ(sheet.SelectorsOf("border-radius: 3px;"),
            Strings{".bnk-b-vmenu.simple.second > * > ul li.current.current.current > div > * | "
                    ".bnk-b-vmenu.tree.second > *.subitem.current.current.current > div"});
  EXPECT_EQ(sheet.CountContaining("transparent"), 0);
}

TEST(MenuBuilderNewTest, TheDropdownBoxRoundsItsFirstAndLastEntriesInsideItsBorder) {
  MenuSheet sheet(MenuStyle({{"subitem",
                              {{"box",
                                {{"width", {{"width", 2}}},
                                 {"radius", {{"width", 6}}},
                                 {"innerwidth", {{"width", 1}}},
                                 {"shadow", {{"value", true}}},
                                 {"color", {{"color", "999999"}}}}}}}}));
  sheet.Build<MenuBuilderNew>(u"main", u"");

  // Two blanks after the child combinator: the menu selector ends with one
  // and the box text starts with one.
  const std::string box = ".bnk-b-vmenu.simple.main >  * ul";
  EXPECT_EQ(sheet.DeclarationsOf(box), (Strings{"border: solid #999999 2px;", "border-radius:6px;",
                                                "box-shadow:5px 5px 3px rgba(0,0,0,0.2);"}));
  EXPECT_EQ(sheet.DeclarationsOf(box + " > li:first-child"),
            Strings{"border-top-left-radius:4px;border-top-right-radius:4px;"});
  EXPECT_EQ(sheet.DeclarationsOf(box + " > li:last-child"),
            Strings{"border-bottom-left-radius:4px;border-bottom-right-radius:4px;"});
  EXPECT_EQ(sheet.DeclarationsOf(box + " > li:not(:first-child)"), Strings{"border-top: solid #999999 1px;"});
  // The tree layout draws the same lines between its dropdown entries.
  EXPECT_EQ(sheet.DeclarationsOf(".bnk-b-vmenu.tree.main > *.subitem:not(:first-child)"),
            Strings{"border-top: solid #999999 1px;"});
}

TEST(MenuBuilderNewTest, ItemBordersSeparateEntriesAndFrameTheSimpleMenu) {
  const json menu = {{"item", {{"border", {{"inner", {{"width", 1}}}, {"outer", {{"width", 2}}}, {"color", {{"color", "AABBCC"}}}}}}}};
  MenuSheet sheet(MenuStyle(menu));
  sheet.Build<MenuBuilderNew>(u"main", u"");
  EXPECT_EQ(sheet.SelectorsOf("border-top:solid #AABBCC 1px;"),
            Strings{".bnk-b-vmenu.simple.main > *:not(:first-child) | .bnk-b-vmenu.tree.main > *:not(.subitem):not(:first-child)"});
  EXPECT_EQ(sheet.SelectorsOf("border: solid #AABBCC 2px;"), Strings{".bnk-b-vmenu.simple.main"});

  // AABBCC: grey (170 + 187 + 204) / 3 = 187, greyed to 219 (DB).
  MenuSheet disabled(MenuStyle(menu));
  disabled.Build<DisabledMenuBuilderNew>(u"main", u"");
  EXPECT_EQ(disabled.SelectorsOf("border: solid #DBDBDB 2px;"), Strings{".disabled .bnk-b-vmenu.simple.main"});
  EXPECT_EQ(disabled.SelectorsOf("border-top:solid #DBDBDB 1px;"),
            Strings{".disabled .bnk-b-vmenu.simple.main > *:not(:first-child) | "
                    ".disabled .bnk-b-vmenu.tree.main > *:not(.subitem):not(:first-child)"});
}

TEST(MenuBuilderNewTest, GradientDirectionsAndTheirBackgrounds) {
  struct Case {
    json direction;  // null: no direction member
    int code;
    bool vertical;
  };
  const Case cases[] = {
      {"north", 0, true}, {"west", 1, false},     {"south", 3, true},  {"east", 4, false},
      {"northsouth", 2, true}, {"westeast", 2, false}, {nullptr, 1, false}, {"North", 2, false},
      {7, 1, false},  // not a text: the default, west
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.direction.dump());
    json gradient = {{"contrast", 20}};
    if (!c.direction.is_null()) gradient["direction"] = c.direction;
    MenuSheet sheet(MenuStyle({{"subitem", {{"gradient", {{"expanded", gradient}}}}}}));
    const MenuBuilderNew builder = sheet.Make<MenuBuilderNew>(u"main", u"");
    EXPECT_EQ(builder.GradientDirection(false, 3), c.code);
    EXPECT_EQ(builder.IsVerticalGradient(false, 3), c.vertical);
    // Another state of the level keeps the default.
    EXPECT_EQ(builder.GradientDirection(false, 1), 1);
  }

  // A contrast paints a gradient; no contrast, the plain colour.
  MenuSheet sheet(MenuStyle({{"item",
                              {{"bgcolor", {{"plain", {{"color", "336699"}}}, {"active", {{"color", "224466"}}}}},
                               {"gradient", {{"plain", {{"contrast", 30}, {"direction", "south"}}}}}}}}));
  sheet.Build<MenuBuilderNew>(u"main", u"");
  EXPECT_EQ(sheet.DeclarationsOf(kMainStateSelectors[0])[0],
            "background-color: #336699;\nbackground: linear-gradient(0.500000turn, #7093B7, #336699);\n");
  EXPECT_EQ(sheet.SelectorsOf("background-image:none; background-color: #224466;"), Strings{kMainStateSelectors[2]});
}

TEST(MenuBuilderNewTest, FontsComeFromTheSetOrTheStatesOwnValues) {
  MenuSheet sheet(MenuStyle(
      {{"item",
        {{"font",
          {{"plain", {{"alias", "text2"}}},
           {"hover", {{"alias", "custom"}, {"face", "Verdana"}, {"size", 13}, {"bold", true}, {"italic", true}}}}}}}}));
  sheet.Build<MenuBuilderNew>(u"main", u"");
  EXPECT_EQ(sheet.SelectorsOf(
                "font-family: Arial; font-size: 14px; font-weight: bold; font-style: normal; text-decoration: none;"),
            Strings{kMainStateSelectors[0]});
  EXPECT_EQ(sheet.SelectorsOf(
                "font-family: Verdana; font-size: 13px; font-weight: bold; font-style: italic; text-decoration: none;"),
            Strings{kMainStateSelectors[1]});
  EXPECT_EQ(sheet.SelectorsOf(kDefaultFont).size(), 6u);
}

TEST(MenuBuilderNewTest, TheDisabledMenuGreysEveryColourUnderTheDisabledClass) {
  MenuSheet sheet(MenuStyle({{"item",
                              {{"textcolor", {{"plain", {{"color", "FFFFFF"}}}}},
                               {"bgcolor", {{"plain", {{"color", "FF0000"}}}, {"hover", {{"color", "4477AA"}}}}},
                               {"highlight",
                                {{"hover",
                                  {{"style", {{"type", "shaped"}, {"radius", 4}}},
                                   {"bwidth", {{"width", 2}}},
                                   {"bcolor", {{"color", "112233"}}}}}}}}},
                             {"subitem", {{"box", {{"width", {{"width", 1}}}, {"color", {{"color", "000000"}}}}}}}}));
  sheet.Build<DisabledMenuBuilderNew>(u"main", u"");

  for (const CssRule& rule : sheet.Rules()) {
    for (const CssSelector& selector : rule.selectors) {
      EXPECT_EQ(menutest::Utf8(selector.text).rfind(".disabled .bnk-b-vmenu.", 0), 0u) << menutest::Utf8(selector.text);
    }
  }
  const std::string d = ".disabled .bnk-b-vmenu.";
  EXPECT_EQ(sheet.SelectorsOf("color:#F1F1F1;"), Strings{d + "simple.main > * | " + d + "tree.main > *:not(.subitem)"});
  EXPECT_EQ(sheet.SelectorsOf("background-image:none; background-color: #BDBDBD;"),
            Strings{d + "simple.main > * | " + d + "tree.main > *:not(.subitem)"});
  // The frame takes the greyed background of its state (4477AA: grey 119,
  // greyed 199), not its own colour.
  EXPECT_EQ(sheet.SelectorsOf("border-radius: 4px;border: solid #C7C7C7 2px;").size(), 1u);
  EXPECT_EQ(sheet.DeclarationsOf(d + "simple.main >  * ul"), Strings{"border: solid #A3A3A3 1px;"});
}

// Values of the wrong JSON type read as missing: the sheet is the one of a
// menu without them, and nothing escapes the builder.
TEST(MenuBuilderNewTest, MistypedValuesBuildLikeMissingOnes) {
  MenuSheet empty(MenuStyle(json::object()));
  empty.Build<MenuBuilderNew>(u"main", u"");
  const std::string expected = empty.Print(CssRule::LeftToRight);

  const json mistyped[] = {
      MenuStyle(json::array()),
      MenuStyle({{"item", "text"}, {"subitem", 5}}),
      MenuStyle({{"item",
                  {{"bgcolor", {{"plain", "FF0000"}}},
                   {"textcolor", json::array({1, 2})},
                   {"format", {{"h_padding", "12"}, {"v_padding", 6.5}}},
                   {"highlight", {{"hover", {{"style", {{"type", 5}, {"radius", "4"}}}, {"bwidth", {{"width", true}}}}}}},
                   {"border", {{"inner", {{"width", "1"}}}, {"outer", nullptr}}}}},
                 {"subitem", {{"box", {{"width", {{"width", 1.5}}}, {"shadow", {{"value", "true"}}}}}}}}),
      json::array(),
      json{{"globals", "menu"}},
  };
  for (const json& description : mistyped) {
    SCOPED_TRACE(description.dump());
    MenuSheet sheet(description);
    ASSERT_NO_THROW(sheet.Build<MenuBuilderNew>(u"main", u""));
    EXPECT_EQ(sheet.Print(CssRule::LeftToRight), expected);
  }
}

class MenuBuilderNewGoldenTest : public ::testing::Test {
 protected:
  static json Description() {
    return json::parse(testing_support::ReadBytes(testing_support::TestDir() /
                                                  "styles/builders/fixtures/menusnew/menus.style"));
  }

  template <typename Builder>
  static void ExpectGolden(const std::string& golden) {
    SCOPED_TRACE(golden);
    MenuSheet sheet(Description());
    sheet.Build<Builder>(u"main", u"");
    sheet.Build<Builder>(u"second", u"2");
    const std::string css = sheet.Print(CssRule::LeftToRight);
    EXPECT_EQ(csscheck::CheckCss(css), "");
    // A vertical menu writes no side-dependent rule.
    EXPECT_EQ(sheet.Print(CssRule::RightToLeft), css);
    EXPECT_TRUE(testing_support::MatchesGolden(css, "styles/builders/fixtures/menusnew/" + golden));
  }
};

TEST_F(MenuBuilderNewGoldenTest, BothMenusOfTheFixtureInEachVariant) {
  ExpectGolden<MenuBuilderNew>("vmenu.css");
  ExpectGolden<PreviewMenuBuilderNew>("vmenu-preview.css");
  ExpectGolden<DisabledMenuBuilderNew>("vmenu-disabled.css");
}

}  // namespace
}  // namespace styleBuilder
