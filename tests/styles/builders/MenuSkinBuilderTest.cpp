#include "styles/builders/MenuSkinBuilder.h"

#include <gtest/gtest.h>

#include <array>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <regex>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "platform/ImageSurface.h"
#include "styles/images/ImageGenerator.h"
#include "tests/styles/builders/ClassicSkinHarness.h"
#include "tests/styles/support/CssCheck.h"
#include "tests/support/TestSupport.h"

namespace styleBuilder {
namespace {

using skintest::ClassicSkinHarness;
namespace fs = std::filesystem;

nlohmann::json FixtureStyle() {
  std::ifstream in(testing_support::TestDir() / "styles/builders/fixtures/menus/style.json");
  return nlohmann::json::parse(in);
}

std::vector<std::string> Texts(const CssSelectors& list) {
  std::vector<std::string> texts;
  for (const CssSelector& s : list) texts.push_back(ToUtf8String(s.text));
  return texts;
}

// The rule's image address, position and repeat, as a browser reads them.
struct ImageRef {
  std::string url;
  int x = 0;
  int y = 0;
  std::string repeat;
};

ImageRef ParseImageRule(const std::string& properties) {
  static const std::regex kPattern(
      "background-image: url\\('([^?']+)\\?([0-9a-f]{16})'\\);\\nbackground-position: (-?[0-9]+)px (-?[0-9]+)px;"
      "\\nbackground-repeat: ([a-z-]+);");
  std::smatch match;
  ImageRef ref;
  if (!std::regex_search(properties, match, kPattern)) {
    ADD_FAILURE() << "no image reference in " << properties;
    return ref;
  }
  ref.url = match[1];
  ref.x = std::stoi(match[3]);
  ref.y = std::stoi(match[4]);
  ref.repeat = match[5];
  return ref;
}

void ExpectPixel(const platform::PixelArgb& pixel, int r, int g, int b, const std::string& where) {
  SCOPED_TRACE(where);
  EXPECT_EQ(pixel.a, 255);
  EXPECT_NEAR(pixel.r, r, 1);
  EXPECT_NEAR(pixel.g, g, 1);
  EXPECT_NEAR(pixel.b, b, 1);
}

// ---- the tables of the vertical menu ----

struct MenuStyleCase {
  int style;
  const char* name;
  const char* level;
  std::vector<int> rows;
  std::array<const char*, 5> rowClasses;  // rows 0 to 4
};

TEST(MenuSkinBuilderTest, MenuStylesHaveTheirStateLevelRowsAndRowClasses) {
  const std::vector<MenuStyleCase> cases = {
      {4, "plain", "item", {0, 1, 2},
       {".brenik-toprow.brenik-vmenu", ".brenik-vmenu.brenik-vmenu", ".brenik-bottomrow.brenik-vmenu", "", ""}},
      {6, "hover", "item", {1},
       {".brenik-toprow.brenik-vmenu.active", ".brenik-vmenu.brenik-vmenu.active",
        ".brenik-bottomrow.brenik-vmenu.active", "", ""}},
      {5, "active", "item", {1},
       {".brenik-toprow.brenik-vmenu.current", ".brenik-vmenu.brenik-vmenu.current",
        ".brenik-bottomrow.brenik-vmenu.current", "", ""}},
      {16, "expanded", "item", {1},
       {".brenik-toprow.brenik-vmenu.expanded", ".brenik-vmenu.brenik-vmenu.expanded",
        ".brenik-bottomrow.brenik-vmenu.expanded", "", ""}},
      {7, "plain", "subitem", {1},
       {".brenik-toprow.brenik-vmenu.tree.subitem", ".brenik-vmenu.tree.subitem",
        ".brenik-bottomrow.brenik-vmenu.tree.subitem", "", ""}},
      {9, "hover", "subitem", {1},
       {".brenik-toprow.brenik-vmenu.active.tree.subitem", ".brenik-vmenu.active.tree.subitem",
        ".brenik-bottomrow.brenik-vmenu.active.tree.subitem", "", ""}},
      {8, "active", "subitem", {1},
       {".brenik-toprow.brenik-vmenu.current.tree.subitem", ".brenik-vmenu.current.tree.subitem",
        ".brenik-bottomrow.brenik-vmenu.current.tree.subitem", "", ""}},
      {17, "expanded", "subitem", {1}, {"", "", "", "", ""}},
  };
  ClassicSkinHarness h(FixtureStyle());
  MenuSkinBuilder menu(h.Node("/skins/0"), h.Sheet(), h.IeSheet(), h.Owner(), {});
  for (const MenuStyleCase& c : cases) {
    SCOPED_TRACE("style " + std::to_string(c.style));
    EXPECT_EQ(ToUtf8String(menu.StyleName(c.style)), c.name);
    EXPECT_STREQ(MenuSkinBuilder::LevelName(c.style), c.level);
    EXPECT_EQ(menu.StyleRows(c.style), c.rows);
    for (int row = 0; row < 5; ++row) {
      EXPECT_EQ(ToUtf8String(menu.RowClass(row, c.style)), c.rowClasses[static_cast<size_t>(row)]) << "row " << row;
      // Entries are matched by their row classes alone.
      const std::string expected = c.rowClasses[static_cast<size_t>(row)][0] == '\0'
                                       ? std::string()
                                       : std::string(c.rowClasses[static_cast<size_t>(row)]) + " > x";
      EXPECT_EQ(ToUtf8String(menu.RowSelector(row, c.style, u" > x")), expected) << "row " << row;
    }
  }
  EXPECT_EQ(menu.Styles(), (std::vector<int>{1, 2, 3, 5, 6, 4, 16, 7, 9, 8, 17}));
  EXPECT_FALSE(menu.IsEmptySkin());
  // The skin's own codes keep the plain skin's answers.
  EXPECT_EQ(ToUtf8String(menu.StyleName(2)), "highlight");
  EXPECT_EQ(ToUtf8String(menu.RowClass(1, 3)), ".brenik-row.style3");
  EXPECT_STREQ(MenuSkinBuilder::LevelName(3), "");
  EXPECT_EQ(ToUtf8String(menu.SubitemStateName(3)), "expanded");
  EXPECT_EQ(ToUtf8String(menu.SubitemStateName(4)), "");
}

struct DropdownCase {
  int state;
  std::vector<std::string> rows;
  std::vector<std::string> links;
};

TEST(MenuSkinBuilderTest, DropdownSelectorsOfBothMenusFollowTheState) {
  const std::vector<DropdownCase> vertical = {
      {0, {".brenik-vmenu.active li"},
       {".brenik-vmenu.brenik-vmenu.active .brenik-cc li a", ".brenik-vmenu.brenik-vmenu.tree.subitem .brenik-cc a"}},
      {1, {".brenik-vmenu.active li.active"},
       {".brenik-vmenu.brenik-vmenu.brenik-vmenu.active .brenik-cc li.active a",
        ".brenik-vmenu.brenik-vmenu.tree.subitem.active .brenik-cc a"}},
      {2, {".brenik-vmenu.active li.current"},
       {".brenik-vmenu.brenik-vmenu.brenik-vmenu.active .brenik-cc li.current a",
        ".brenik-vmenu.brenik-vmenu.tree.subitem.current .brenik-cc a"}},
      {3, {".brenik-vmenu.active li.current"},
       {".brenik-vmenu.brenik-vmenu.brenik-vmenu.active .brenik-cc li.current a",
        ".brenik-vmenu.brenik-vmenu.tree.subitem.current .brenik-cc a"}},
      {4, {}, {}},
  };
  const std::vector<DropdownCase> horizontal = {
      {0, {".brenik-hmenu .Group li"}, {".brenik-hmenu.brenik-hmenu.brenik-hmenu .Group li a"}},
      {1, {".brenik-hmenu .Group li.active"}, {".brenik-hmenu.brenik-hmenu.brenik-hmenu .Group li.active a"}},
      {2, {".brenik-hmenu .Group li.current"}, {".brenik-hmenu.brenik-hmenu.brenik-hmenu .Group li.current a"}},
      {3, {".brenik-hmenu .Group li.expanded"}, {".brenik-hmenu.brenik-hmenu.brenik-hmenu .Group li.expanded a"}},
      {-1, {}, {}},
  };
  ClassicSkinHarness h(FixtureStyle());
  MenuSkinBuilder menu(h.Node("/skins/0"), h.Sheet(), h.IeSheet(), h.Owner(), {});
  HMenuSkinBuilder hmenu(h.Node("/globals/hmenu"), h.Sheet(), h.IeSheet(), h.Owner(), {});
  auto check = [](MenuSkinBuilder& builder, const std::vector<DropdownCase>& cases) {
    for (const DropdownCase& c : cases) {
      SCOPED_TRACE("state " + std::to_string(c.state));
      CssSelectors rows;
      CssSelectors links;
      builder.AddSubitemSelectors(c.state, rows);
      builder.AddSubitemLinkSelectors(c.state, links);
      EXPECT_EQ(Texts(rows), c.rows);
      EXPECT_EQ(Texts(links), c.links);
      for (const CssSelector& s : rows) EXPECT_EQ(s.kind, CssSelector::Descendant);
    }
  };
  check(menu, vertical);
  check(hmenu, horizontal);
  EXPECT_EQ(ToUtf8String(menu.MenuName()), "menu");
  EXPECT_EQ(ToUtf8String(hmenu.MenuName()), "hmenu");
  EXPECT_EQ(ToUtf8String(menu.SubitemImageName()), "vmenusub");
  EXPECT_EQ(ToUtf8String(hmenu.SubitemImageName()), "hmenusub");
}

struct TabCase {
  int style;
  std::vector<int> rows;
  std::array<const char*, 5> rowClasses;
};

TEST(MenuSkinBuilderTest, HorizontalMenuTabsHaveOneRowAndTheMenutabClasses) {
  const std::vector<TabCase> cases = {
      {4, {0}, {".brenik-menutab", "", "", ".brenik-menutab", ""}},
      {6, {0}, {".brenik-menutab.active", "", "", ".brenik-menutab.active", ""}},
      {5, {0}, {".brenik-menutab.current", "", "", ".brenik-menutab.current", ""}},
      {16, {0}, {".brenik-menutab.expanded", "", "", ".brenik-menutab.expanded", ""}},
      {7, {}, {"", "", "", "", ""}},
      {17, {}, {"", "", "", "", ""}},
      // Rows 2 and 4 are the plain skin's: the bottom corners keep their class.
      {-1, {}, {"", "", ".brenik-bottomrow", "", "*"}},  // row 4 checked below
  };
  ClassicSkinHarness h(FixtureStyle());
  HMenuSkinBuilder hmenu(h.Node("/globals/hmenu"), h.Sheet(), h.IeSheet(), h.Owner(), {});
  for (const TabCase& c : cases) {
    SCOPED_TRACE("style " + std::to_string(c.style));
    EXPECT_EQ(hmenu.StyleRows(c.style), c.rows);
    for (int row = 0; row < 4; ++row)
      EXPECT_EQ(ToUtf8String(hmenu.RowClass(row, c.style)), c.rowClasses[static_cast<size_t>(row)]) << "row " << row;
    // Any row is the plain skin's answer.
    EXPECT_EQ(hmenu.RowClass(4, c.style), hmenu.SkinBuilder::RowClass(4, c.style));
  }
  EXPECT_EQ(hmenu.Styles(), (std::vector<int>{5, 6, 4, 16}));
  // The tabs' images go beside the box's ("imghmenu"), not over them.
  EXPECT_EQ(ToUtf8String(hmenu.SkinName()), "hmenutab");
  EXPECT_EQ(ToUtf8String(hmenu.SkinSelector()), ".brenik-hmenu.brenik-hmenu.brenik-hmenu.brenik-hmenu ");
  // Shape and border come from the node's "item".
  EXPECT_FALSE(hmenu.IsEmptySkin());
  EXPECT_EQ(hmenu.BorderWidth(), 1);
  EXPECT_EQ(hmenu.BorderColor(), HexToColor(u"102030"));
  EXPECT_EQ(hmenu.CornerRadiusX(0, 0), 6);
  EXPECT_EQ(hmenu.CornerRadiusY(0, 3), 6);
  EXPECT_EQ(hmenu.CornerRadiusX(2, 0), 0);
  EXPECT_EQ(hmenu.StretchWidth(), 400);
  EXPECT_EQ(hmenu.GradientStripeWidth(), 30);
  EXPECT_EQ(hmenu.GradientStripeHeight(), 200);
}

TEST(MenuSkinBuilderTest, ATabIsAsHighAsItsTextWithLineSpacingPaddingsAndTopCorners) {
  // Font size 12 from the set, padding 5, top corners 6 high:
  // 12 + 6 + 2 * 5 + 6.
  ClassicSkinHarness h(FixtureStyle());
  HMenuSkinBuilder hmenu(h.Node("/globals/hmenu"), h.Sheet(), h.IeSheet(), h.Owner(), {});
  EXPECT_EQ(hmenu.TopRowHeight(), 6);
  EXPECT_EQ(hmenu.StretchHeight(), 34);

  nlohmann::json style = FixtureStyle();
  style["globals"]["hmenu"]["item"]["font"]["plain"] = {{"alias", "custom"}, {"size", 15}};
  style["globals"]["hmenu"]["item"]["shape"] = {{"empty", true}};
  ClassicSkinHarness h2(style);
  HMenuSkinBuilder custom(h2.Node("/globals/hmenu"), h2.Sheet(), h2.IeSheet(), h2.Owner(), {});
  EXPECT_EQ(custom.StretchHeight(), 15 + 7 + 10);
}

struct GradientCase {
  const char* direction;
  int kind;
  int menuLength;
  int hmenuLength;
};

TEST(MenuSkinBuilderTest, TheDropdownGradientTakesItsKindAndLengthFromTheDirection) {
  // The vertical menu's stripes are 50 and 15 (and no top or bottom row
  // here); the horizontal menu's 30 and 200, plus its 6-pixel top row or
  // its bottom row of one border width (rounded on top only).
  const std::vector<GradientCase> cases = {
      {"west", 1, 50, 30},   {"east", 2, 50, 30},       {"westeast", 6, 50, 30},
      {"north", 3, 15, 206}, {"south", 4, 15, 201},     {"northsouth", 5, 15, 200},
      {"North", 5, 15, 200}, {"sideways", 5, 15, 200},
  };
  for (const GradientCase& c : cases) {
    SCOPED_TRACE(c.direction);
    nlohmann::json style = FixtureStyle();
    style["skins"][0]["shape"] = {{"empty", false}};
    style["globals"]["menu"]["subitem"]["gradient"] = {{"direction", c.direction}, {"contrast", 25}};
    style["globals"]["hmenu"]["subitem"]["gradient"] = {{"direction", c.direction}, {"contrast", -5}};
    ClassicSkinHarness h(style);
    MenuSkinBuilder menu(h.Node("/skins/0"), h.Sheet(), h.IeSheet(), h.Owner(), {});
    HMenuSkinBuilder hmenu(h.Node("/globals/hmenu"), h.Sheet(), h.IeSheet(), h.Owner(), {});
    ImageGradient g = menu.SubitemGradientSpec();
    EXPECT_EQ(g.kind, c.kind);
    EXPECT_EQ(g.contrast, 25);
    EXPECT_EQ(g.length, c.menuLength);
    ImageGradient hg = hmenu.SubitemGradientSpec();
    EXPECT_EQ(hg.kind, c.kind);
    EXPECT_EQ(hg.contrast, -5);
    EXPECT_EQ(hg.length, c.hmenuLength);
  }
  // No contrast: no gradient, whatever the direction.
  nlohmann::json style = FixtureStyle();
  style["globals"]["menu"]["subitem"]["gradient"]["contrast"] = 0;
  ClassicSkinHarness h(style);
  MenuSkinBuilder menu(h.Node("/skins/0"), h.Sheet(), h.IeSheet(), h.Owner(), {});
  ImageGradient g = menu.SubitemGradientSpec();
  EXPECT_EQ(g.kind, 0);
  EXPECT_EQ(g.length, 0);
}

TEST(MenuSkinBuilderTest, AHorizontalMenuRunsAVerticalGradientThroughEveryCellOfItsTabs) {
  nlohmann::json style = FixtureStyle();
  style["globals"]["hmenu"]["item"]["gradient"] = {{"plain", {{"direction", "south"}, {"contrast", 10}}},
                                                   {"hover", {{"direction", "west"}, {"contrast", 10}}},
                                                   {"active", {{"direction", "north"}, {"contrast", 0}}}};
  ClassicSkinHarness h(style);
  HMenuSkinBuilder hmenu(h.Node("/globals/hmenu"), h.Sheet(), h.IeSheet(), h.Owner(), {});
  for (int column : {0, 1, 3}) {
    SCOPED_TRACE(column);
    EXPECT_TRUE(hmenu.IsGradientCell(0, column, 4));  // the plain skin leaves out row 0 for south
    EXPECT_FALSE(hmenu.IsGradientCell(0, column, 5));  // no contrast, no gradient
  }
  // A horizontal gradient is answered as in a plain skin: west spares the right column.
  EXPECT_TRUE(hmenu.IsGradientCell(0, 0, 6));
  EXPECT_FALSE(hmenu.IsGradientCell(0, 3, 6));
}

// ---- what the builders write ----

TEST(MenuSkinBuilderTest, AStyleWithoutMenuSettingsGivesBlackEntriesAndWhiteDropdownsWithoutASprite) {
  nlohmann::json style = nlohmann::json::parse(R"({"skins": [{"name": "menu", "button": {"show": "none"}}]})");
  ClassicSkinHarness h(style);
  MenuSkinBuilder menu(h.Node("/skins/0"), h.Sheet(), h.IeSheet(), h.Owner(), {});
  EXPECT_EQ(menu.BackgroundColor(6), 0u);
  EXPECT_EQ(menu.TextColor(9), 0u);
  EXPECT_EQ(menu.HPadding(4), 10);
  EXPECT_EQ(menu.VPadding(7), 10);
  EXPECT_EQ(menu.TextAlign(8), 0);
  EXPECT_EQ(ToUtf8String(menu.GradientDirectionText(5)), "west");
  menu.Build();
  const CssSheet& sheet = *h.Sheet();

  EXPECT_EQ(ClassicSkinHarness::PropertiesOf(sheet, ".brenik-vmenu.active li"),
            (std::vector<std::string>{"padding: 10px 10px;", "background-color: #FFFFFF;"}));
  EXPECT_EQ(ClassicSkinHarness::PropertiesOf(sheet, ".brenik-vmenu.active li.active"),
            (std::vector<std::string>{"background-color: #FFFFFF; "}));
  EXPECT_EQ(ClassicSkinHarness::PropertiesOf(sheet, ".brenik-vmenu.brenik-vmenu.active .brenik-cc li a")[0],
            "color: #000000;");
  EXPECT_EQ(ClassicSkinHarness::PropertiesOf(sheet, ".brenik-vmenu.brenik-vmenu.active > *.brenik-cc")[0],
            "color: #000000");
  // The vertical menu's dropdown is never aligned.
  for (const CssRule& rule : sheet.GetRules()) EXPECT_EQ(ToUtf8String(rule.properties).find("text-align"), std::string::npos);
  EXPECT_FALSE(fs::exists(h.Folder() / "vmenusub"));
  EXPECT_EQ(csscheck::CheckCss(ClassicSkinHarness::Print(sheet, 1)), "");
}

TEST(MenuSkinBuilderTest, EntryTextColoursComeFromTheItemLevelUnderTheRowClassAlone) {
  ClassicSkinHarness h(FixtureStyle());
  MenuSkinBuilder menu(h.Node("/skins/0"), h.Sheet(), h.IeSheet(), h.Owner(), {});
  menu.Build();
  EXPECT_EQ(ClassicSkinHarness::PropertiesOf(*h.Sheet(), ".brenik-vmenu.brenik-vmenu.active > *.brenik-cc")[0],
            "color: #FFFF00");
  EXPECT_EQ(ClassicSkinHarness::PropertiesOf(*h.IeSheet(), ".brenik-vmenu.brenik-vmenu.active > *.brenik-cc a"),
            (std::vector<std::string>{"color: #FFFF00"}));
  // The plain item has all three rows; its top row gets colour and font.
  EXPECT_EQ(ClassicSkinHarness::PropertiesOf(*h.Sheet(), ".brenik-toprow.brenik-vmenu > *.brenik-cc")[0],
            "color: #FFFFFF");
  // A subitem's row takes the item's text colour reader, but only the
  // dropdown rules write subitem colours.
  EXPECT_EQ(menu.TextColor(9), HexToColor(u"FFFF00"));
  EXPECT_TRUE(ClassicSkinHarness::PropertiesOf(*h.Sheet(), ".brenik-vmenu.active.tree.subitem > *.brenik-cc").empty());
}

TEST(MenuSkinBuilderTest, DropdownColoursComePlainHoverExpandedActiveSoTheCurrentPageWins) {
  ClassicSkinHarness h(FixtureStyle());
  MenuSkinBuilder menu(h.Node("/skins/0"), h.Sheet(), h.IeSheet(), h.Owner(), {});
  menu.Build();
  const CssSheet& sheet = *h.Sheet();
  const int plain = ClassicSkinHarness::IndexOf(sheet, ".brenik-vmenu.active li", "background-color: #F0F0F0;");
  const int hover = ClassicSkinHarness::IndexOf(sheet, ".brenik-vmenu.active li.active", "background-color: #E0E0FF; ");
  const int expanded =
      ClassicSkinHarness::IndexOf(sheet, ".brenik-vmenu.active li.current", "background-color: #C0C0E0; ");
  const int active = ClassicSkinHarness::IndexOf(sheet, ".brenik-vmenu.active li.current", "background-color: #D0D0F0;");
  ASSERT_GE(plain, 0);
  EXPECT_LT(plain, hover);
  EXPECT_LT(hover, expanded);
  EXPECT_LT(expanded, active);

  const std::string link = ".brenik-vmenu.brenik-vmenu.tree.subitem.current .brenik-cc a";
  const int expandedLink = ClassicSkinHarness::IndexOf(sheet, link, "color: #008000;");
  const int activeLink = ClassicSkinHarness::IndexOf(sheet, link, "color: #800000;");
  ASSERT_GE(expandedLink, 0);
  EXPECT_LT(expandedLink, activeLink);
  EXPECT_TRUE(sheet.GetRules()[static_cast<size_t>(activeLink)].scoped);

  // Dropdown fonts: hover links take the subitem hover font.
  const auto fonts = ClassicSkinHarness::PropertiesOf(
      sheet, ".brenik-vmenu.brenik-vmenu.brenik-vmenu.active .brenik-cc li.active a");
  EXPECT_NE(std::find(fonts.begin(), fonts.end(),
                      "font-family: Tahoma; font-size: 11px; font-weight: normal; font-style: normal; "
                      "text-decoration: underline;"),
            fonts.end());
  // The dropdown padding reads the subitem format.
  EXPECT_NE(ClassicSkinHarness::IndexOf(sheet, ".brenik-vmenu.active li", "padding: 4px 16px;"), -1);
}

TEST(MenuSkinBuilderTest, ANorthGradientGivesFourStripsOneBelowTheOtherInTheVmenusubFolder) {
  ClassicSkinHarness h(FixtureStyle());
  MenuSkinBuilder menu(h.Node("/skins/0"), h.Sheet(), h.IeSheet(), h.Owner(), {});
  menu.Build();
  const CssSheet& sheet = *h.Sheet();
  const std::array<const char16_t*, 4> fills = {u"F0F0F0", u"E0E0FF", u"D0D0F0", u"C0C0E0"};
  std::vector<ImageRef> refs;
  for (const CssRule& rule : sheet.GetRules()) {
    const std::string props = ToUtf8String(rule.properties);
    if (props.find("background-image") != std::string::npos && ToUtf8String(rule.selectors[0].text).find(" li") != std::string::npos)
      refs.push_back(ParseImageRule(props));
  }
  ASSERT_EQ(refs.size(), 4u);
  for (int k = 0; k < 4; ++k) {
    SCOPED_TRACE(k);
    EXPECT_EQ(refs[static_cast<size_t>(k)].url, "vmenusub/sprite1.png");
    EXPECT_EQ(refs[static_cast<size_t>(k)].x, 0);
    EXPECT_EQ(refs[static_cast<size_t>(k)].y, -150 * k);
    EXPECT_EQ(refs[static_cast<size_t>(k)].repeat, "repeat-x");
  }
  EXPECT_NE(ClassicSkinHarness::Print(sheet, 1).find("?" + ToUtf8String(h.Owner()->GetImageStamp()) + "'"),
            std::string::npos);

  platform::ImageSurface sprite = platform::ImageSurface::ReadPng(h.StyleFolder() + u"\\vmenusub\\sprite1.png");
  ASSERT_TRUE(sprite.IsValid());
  EXPECT_EQ(sprite.GetWidth(), 1);
  EXPECT_EQ(sprite.GetHeight(), 600);
  for (int k = 0; k < 4; ++k) {
    // Top to bottom: the lighter end (contrast 20) at the top, the fill from
    // 15 pixels down.
    const COLORREF fill = HexToColor(fills[static_cast<size_t>(k)]);
    const int r = GetRValue(fill), g = GetGValue(fill), b = GetBValue(fill);
    auto lighter = [](int v) { return v + (255 - v) * 20 / 100; };
    ExpectPixel(sprite.GetPixel(0, 150 * k), lighter(r), lighter(g), lighter(b), "top of strip " + std::to_string(k));
    ExpectPixel(sprite.GetPixel(0, 150 * k + 40), r, g, b, "fill of strip " + std::to_string(k));
    ExpectPixel(sprite.GetPixel(0, 150 * k + 149), r, g, b, "bottom of strip " + std::to_string(k));
  }
}

TEST(MenuSkinBuilderTest, ADropdownSpriteThatCannotBeWrittenIsReportedAndNotListed) {
  ClassicSkinHarness h(FixtureStyle());
  // A file where the sprite folder should be: the folder cannot be made.
  testing_support::WriteBytes(h.Folder() / "vmenusub", "in the way");
  ClearGeneratedImages();
  MenuSkinBuilder menu(h.Node("/skins/0"), h.Sheet(), h.IeSheet(), h.Owner(), {});
  menu.Build();
  const std::vector<CString> problems = h.Owner()->GetProblems();
  ASSERT_EQ(problems.size(), 1u);
  EXPECT_NE(ToUtf8String(problems[0]).find("vmenusub"), std::string::npos) << ToUtf8String(problems[0]);
  EXPECT_NE(ToUtf8String(problems[0]).find("sprite1.png"), std::string::npos) << ToUtf8String(problems[0]);
  for (const CString& written : GetGeneratedImages())
    EXPECT_EQ(ToUtf8String(written).find("vmenusub"), std::string::npos) << ToUtf8String(written);
  // The rules still name the sprite, as for any skin image.
  EXPECT_NE(ClassicSkinHarness::Print(*h.Sheet(), 1).find("vmenusub/sprite1.png"), std::string::npos);
}

TEST(MenuSkinBuilderTest, AWestEastGradientGivesStripsSideBySideRepeatedDown) {
  nlohmann::json style = FixtureStyle();
  style["globals"]["menu"]["subitem"]["gradient"] = {{"direction", "westeast"}, {"contrast", -50}};
  ClassicSkinHarness h(style);
  MenuSkinBuilder menu(h.Node("/skins/0"), h.Sheet(), h.IeSheet(), h.Owner(), {});
  menu.Build();
  std::vector<ImageRef> refs;
  for (const CssRule& rule : h.Sheet()->GetRules()) {
    const std::string props = ToUtf8String(rule.properties);
    if (props.find("background-image") != std::string::npos && ToUtf8String(rule.selectors[0].text).find(" li") != std::string::npos)
      refs.push_back(ParseImageRule(props));
  }
  ASSERT_EQ(refs.size(), 4u);
  for (int k = 0; k < 4; ++k) {
    EXPECT_EQ(refs[static_cast<size_t>(k)].x, -500 * k);
    EXPECT_EQ(refs[static_cast<size_t>(k)].y, 0);
    EXPECT_EQ(refs[static_cast<size_t>(k)].repeat, "repeat-y");
  }
  platform::ImageSurface sprite = platform::ImageSurface::ReadPng(h.StyleFolder() + u"\\vmenusub\\sprite1.png");
  ASSERT_TRUE(sprite.IsValid());
  EXPECT_EQ(sprite.GetWidth(), 2000);
  EXPECT_EQ(sprite.GetHeight(), 1);
  // Both ends the fill, the middle half as dark (contrast -50).
  const COLORREF fill = HexToColor(u"E0E0FF");
  const int r = GetRValue(fill), g = GetGValue(fill), b = GetBValue(fill);
  ExpectPixel(sprite.GetPixel(500, 0), r, g, b, "left end");
  ExpectPixel(sprite.GetPixel(999, 0), r, g, b, "right end");
  const platform::PixelArgb middle = sprite.GetPixel(750, 0);
  EXPECT_NEAR(middle.r, r / 2, 2);
  EXPECT_NEAR(middle.b, b / 2, 2);
}

TEST(MenuSkinBuilderTest, TabRulesCarryTheHmenuPrefixAndTheTopCornersHaveNoImageHeight) {
  ClassicSkinHarness h(FixtureStyle());
  HMenuSkinBuilder hmenu(h.Node("/globals/hmenu"), h.Sheet(), h.IeSheet(), h.Owner(), {});
  hmenu.Build();
  const CssSheet& sheet = *h.Sheet();
  // Three blanks between the four hmenu classes and the tab's row class.
  EXPECT_EQ(ClassicSkinHarness::PropertiesOf(
                sheet, ".brenik-hmenu.brenik-hmenu.brenik-hmenu.brenik-hmenu   .brenik-menutab.active > *.brenik-cc")[0],
            "color: #202020");
  const std::string printed = ClassicSkinHarness::Print(sheet, 1);
  EXPECT_EQ(printed.find(".brenik-toprow"), std::string::npos);
  EXPECT_NE(printed.find(".brenik-hmenu.brenik-hmenu.brenik-hmenu.brenik-hmenu   .brenik-bottomrow  .brenik-cl img"),
            std::string::npos);
  // The dropdown is aligned by the subitem format and padded by it.
  EXPECT_EQ(ClassicSkinHarness::PropertiesOf(sheet, ".brenik-hmenu .Group li"),
            (std::vector<std::string>{"padding: 3px 8px;", "text-align: center;", "background-color: #FFFFFF;",
                                      "\nbackground-image: url('hmenusub/sprite1.png?" +
                                          ToUtf8String(h.Owner()->GetImageStamp()) +
                                          "');\nbackground-position: 0px 0px;\nbackground-repeat: repeat-y;"}));
  EXPECT_TRUE(fs::exists(h.Folder() / "hmenusub" / "sprite1.png"));
  EXPECT_EQ(csscheck::CheckCss(printed), "");
}

TEST(MenuSkinBuilderTest, TheMenuContainerNeverPadsVertically) {
  ClassicSkinHarness h(FixtureStyle());
  MenuContainer container(h.Node("/skins/1"), h.Sheet(), h.IeSheet(), h.Owner(), {});
  EXPECT_EQ(container.VPadding(1), 0);
  EXPECT_EQ(container.HPadding(1), 4);
  container.Build();
  const std::string printed = ClassicSkinHarness::Print(*h.Sheet(), 1);
  EXPECT_NE(printed.find("padding: 0px 4px;"), std::string::npos);
  EXPECT_EQ(printed.find("padding: 8px"), std::string::npos);
  EXPECT_NE(printed.find(".brenik-s-hmenu"), std::string::npos);
}

// The image addresses a sheet names, each once.
std::set<std::string> ImageUrls(const CssSheet& sheet) {
  std::set<std::string> urls;
  static const std::regex kUrl("url\\('([^?']+)\\?");
  for (const CssRule& rule : sheet.GetRules()) {
    const std::string props = ToUtf8String(rule.properties);
    for (auto it = std::sregex_iterator(props.begin(), props.end(), kUrl); it != std::sregex_iterator(); ++it)
      urls.insert((*it)[1]);
  }
  return urls;
}

TEST(MenuSkinBuilderTest, TheTabsAndTheBoxAroundThemKeepTheirOwnSprites) {
  // Both are built for the style's "hmenu": the box from the skin entry, the
  // tabs from "globals"/"hmenu". Both draw rounded corners here.
  nlohmann::json style = FixtureStyle();
  style["skins"][1]["shape"] = {{"empty", false},
                                {"topleft", {{"shape", "round"}, {"radiusx", 8}, {"radiusy", 8}}},
                                {"bottomright", {{"shape", "round"}, {"radiusx", 8}, {"radiusy", 8}}}};
  ClassicSkinHarness h(style);
  CssSheet boxSheet(1, u".Style1", u" .brenik-wrapper");
  MenuContainer box(h.Node("/skins/1"), &boxSheet, h.IeSheet(), h.Owner(), {});
  box.Build();
  const std::set<std::string> boxUrls = ImageUrls(boxSheet);
  ASSERT_FALSE(boxUrls.empty());
  std::map<std::string, std::string> boxImages;
  for (const std::string& url : boxUrls) boxImages[url] = testing_support::ReadBytes(h.Folder() / url);

  HMenuSkinBuilder tabs(h.Node("/globals/hmenu"), h.Sheet(), h.IeSheet(), h.Owner(), {});
  tabs.Build();
  const std::set<std::string> tabUrls = ImageUrls(*h.Sheet());
  ASSERT_FALSE(tabUrls.empty());
  for (const std::string& url : tabUrls) EXPECT_EQ(boxUrls.count(url), 0u) << url;
  // What the box's rules name is still the box's picture.
  for (const auto& [url, bytes] : boxImages) EXPECT_TRUE(testing_support::ReadBytes(h.Folder() / url) == bytes) << url;
}

TEST(MenuSkinBuilderTest, MenusBuiltOnSeveralThreadsOfOneStyleBuilderWriteWhatOneThreadWrites) {
  // As the style builder's workers do: one builder per thread, each with its
  // own sheets, sharing the style builder's readers, fonts and folder.
  ClassicSkinHarness h(FixtureStyle());
  auto build = [&h](int which, CssSheet& sheet, CssSheet& ie) {
    std::unique_ptr<SkinBuilder> builder;
    if (which == 0) builder = std::make_unique<MenuSkinBuilder>(h.Node("/skins/0"), &sheet, &ie, h.Owner(), SkinBuildOptions{});
    if (which == 1) builder = std::make_unique<HMenuSkinBuilder>(h.Node("/globals/hmenu"), &sheet, &ie, h.Owner(), SkinBuildOptions{});
    if (which == 2) builder = std::make_unique<MenuContainer>(h.Node("/skins/1"), &sheet, &ie, h.Owner(), SkinBuildOptions{});
    builder->Build();
  };
  std::vector<std::string> alone;
  for (int which = 0; which < 3; ++which) {
    CssSheet sheet(1, u".Style1", u" .brenik-wrapper");
    CssSheet ie(1, u".Style1", u" .brenik-wrapper");
    build(which, sheet, ie);
    alone.push_back(ClassicSkinHarness::Print(sheet, 1) + ClassicSkinHarness::Print(ie, 1));
  }
  std::vector<std::unique_ptr<CssSheet>> sheets;
  for (int i = 0; i < 6; ++i) sheets.push_back(std::make_unique<CssSheet>(1, u".Style1", u" .brenik-wrapper"));
  std::vector<std::thread> threads;
  for (int which = 0; which < 3; ++which)
    threads.emplace_back([&, which] { build(which, *sheets[static_cast<size_t>(2 * which)], *sheets[static_cast<size_t>(2 * which + 1)]); });
  for (std::thread& t : threads) t.join();
  for (int which = 0; which < 3; ++which) {
    EXPECT_EQ(ClassicSkinHarness::Print(*sheets[static_cast<size_t>(2 * which)], 1) +
                  ClassicSkinHarness::Print(*sheets[static_cast<size_t>(2 * which + 1)], 1),
              alone[static_cast<size_t>(which)])
        << which;
  }
  EXPECT_TRUE(h.Owner()->GetProblems().empty());
}

// ---- whole sheets ----

struct GoldenCase {
  const char* name;
  const char* pointer;
};

TEST(MenuSkinBuilderTest, FixtureMenusGiveTheirGoldenSheets) {
  for (const GoldenCase& c : {GoldenCase{"menu", "/skins/0"}, GoldenCase{"hmenu", "/globals/hmenu"},
                              GoldenCase{"container", "/skins/1"}}) {
    SCOPED_TRACE(c.name);
    ClassicSkinHarness h(FixtureStyle());
    std::unique_ptr<SkinBuilder> builder;
    if (std::string(c.name) == "menu")
      builder = std::make_unique<MenuSkinBuilder>(h.Node(c.pointer), h.Sheet(), h.IeSheet(), h.Owner(), SkinBuildOptions{});
    else if (std::string(c.name) == "hmenu")
      builder = std::make_unique<HMenuSkinBuilder>(h.Node(c.pointer), h.Sheet(), h.IeSheet(), h.Owner(), SkinBuildOptions{});
    else
      builder = std::make_unique<MenuContainer>(h.Node(c.pointer), h.Sheet(), h.IeSheet(), h.Owner(), SkinBuildOptions{});
    builder->Build();
    const std::string base = std::string("styles/builders/fixtures/menus/") + c.name;
    for (auto [direction, suffix] : {std::pair{1, ".css"}, std::pair{2, "-rtl.css"}}) {
      const std::string css = ClassicSkinHarness::Print(*h.Sheet(), direction);
      EXPECT_EQ(csscheck::CheckCss(css), "") << suffix;
      EXPECT_TRUE(testing_support::MatchesGolden(css, base + suffix));
    }
    const std::string ie = ClassicSkinHarness::Print(*h.IeSheet(), 1);
    EXPECT_EQ(csscheck::CheckCss(ie), "");
    EXPECT_TRUE(testing_support::MatchesGolden(ie, base + "IE.css"));
  }
}

TEST(MenuSkinBuilderTest, TheMenuSpriteHasTransparentRoundCornersAndTheEntryFill) {
  ClassicSkinHarness h(FixtureStyle());
  MenuSkinBuilder menu(h.Node("/skins/0"), h.Sheet(), h.IeSheet(), h.Owner(), {});
  menu.Build();
  // The top-left corner cell of the plain entry (row class of style 4),
  // found through its rule as a browser would.
  const auto props = ClassicSkinHarness::PropertiesOf(
      *h.Sheet(), ".brenik-s-menu > * > * > .brenik-toprow.brenik-vmenu > .brenik-cl ");
  std::vector<ImageRef> refs;
  for (const std::string& p : props) {
    if (p.find("background-image") != std::string::npos) refs.push_back(ParseImageRule(p));
  }
  ASSERT_FALSE(refs.empty());
  const ImageRef& corner = refs.front();
  EXPECT_EQ(corner.url.rfind("imgmenu/sprite", 0), 0u) << corner.url;
  CString spritePath = FromUtf8String(corner.url);
  spritePath.Replace(u'/', u'\\');
  platform::ImageSurface sprite = platform::ImageSurface::ReadPng(h.StyleFolder() + u"\\" + spritePath);
  ASSERT_TRUE(sprite.IsValid());
  ASSERT_GE(sprite.GetWidth(), -corner.x + 6);
  ASSERT_GE(sprite.GetHeight(), -corner.y + 6);
  // Round corner of radius 6: the outermost pixel is clear, the inside has
  // the plain item's colour lightened towards the top (contrast 30 north).
  EXPECT_EQ(sprite.GetPixel(-corner.x, -corner.y).a, 0);
  const platform::PixelArgb inside = sprite.GetPixel(-corner.x + 5, -corner.y + 5);
  EXPECT_EQ(inside.a, 255);
  const COLORREF fill = HexToColor(u"336699");
  EXPECT_GE(inside.r, GetRValue(fill));
  EXPECT_GE(inside.b, GetBValue(fill));
}

}  // namespace
}  // namespace styleBuilder
