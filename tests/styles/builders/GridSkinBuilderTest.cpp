#include "styles/builders/GridSkinBuilder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <filesystem>
#include <fstream>
#include <regex>
#include <string>
#include <vector>

#include "platform/ImageSurface.h"
#include "tests/styles/builders/ClassicSkinHarness.h"
#include "tests/styles/support/CssCheck.h"
#include "tests/support/TestSupport.h"

namespace styleBuilder {
namespace {

using skintest::ClassicSkinHarness;

nlohmann::json FixtureStyle() {
  std::ifstream in(testing_support::TestDir() / "styles/builders/fixtures/grid/style.json");
  return nlohmann::json::parse(in);
}

std::vector<std::string> Texts(const CssSelectors& list) {
  std::vector<std::string> texts;
  for (const CssSelector& s : list) texts.push_back(ToUtf8String(s.text));
  return texts;
}

const std::string kGrid = ".brenik-s-grid > table > * > ";
const std::string kNested = ".brenik-s-grid > table > * > tr > td.brenik-cg > table > * > ";

struct RowClassCase {
  int row;
  int style;
  const char* rowClass;
};

TEST(GridSkinBuilderTest, RowClassesFollowTheTableAndRowThreeIsTheTopRow) {
  const std::vector<RowClassCase> cases = {
      {0, -1, ".brenik-toprow"},
      {1, -1, ".brenik-row"},
      {2, -1, ".brenik-bottomrow"},
      {0, 10, "tr.style1.brenik-toprow"},
      {1, 12, "tr.style1.brenik-row"},
      {1, 13, "tr.style1.brenik-row.interlaced"},
      {1, 14, "tr.style1.brenik-row.hovered"},
      {1, 15, "tr.style1.brenik-row.hovered.interlaced"},
      {1, 11, "tr.style1.brenik-row.footer"},
      {2, 11, "tr.brenik-row.footer + tr.brenik-bottomrow"},
      {2, 12, "tr.brenik-row + tr.brenik-bottomrow"},
      {2, 13, "tr.brenik-row.interlaced + tr.brenik-bottomrow"},
      {2, 14, "tr.brenik-row.hovered + tr.brenik-bottomrow"},
      {2, 15, "tr.brenik-row.hovered.interlaced + tr.brenik-bottomrow"},
      {3, 10, "tr.style1.brenik-toprow"},
      {3, -1, ".brenik-toprow"},
      {4, -1, "*"},
      // Pairs the table does not hold.
      {3, 12, ""},
      {0, 12, ""},
      {1, 10, ""},
      {2, 10, ""},
      {1, 1, ""},
      {5, -1, ""},
  };
  ClassicSkinHarness h(FixtureStyle());
  GridSkinBuilder grid(h.Node("/globals/grid"), h.Sheet(), h.IeSheet(), h.Owner(), {});
  for (const RowClassCase& c : cases)
    EXPECT_EQ(ToUtf8String(grid.RowClass(c.row, c.style)), c.rowClass) << "row " << c.row << " style " << c.style;
}

TEST(GridSkinBuilderTest, GridStylesHaveTheirNamesRowsCellTagsAndSuffixes) {
  struct Case {
    int style;
    const char* name;
    std::vector<int> rows;
  };
  const std::vector<Case> cases = {{10, "header", {0}},  {11, "footer", {1, 2}},   {12, "data", {1, 2}},
                                   {13, "dataalt", {1, 2}}, {14, "hover", {1, 2}}, {15, "hoveralt", {1, 2}},
                                   {1, "", {}},           {16, "", {}}};
  ClassicSkinHarness h(FixtureStyle());
  GridSkinBuilder grid(h.Node("/globals/grid"), h.Sheet(), h.IeSheet(), h.Owner(), {});
  for (const Case& c : cases) {
    SCOPED_TRACE(c.style);
    EXPECT_EQ(ToUtf8String(grid.StyleName(c.style)), c.name);
    EXPECT_EQ(grid.StyleRows(c.style), c.rows);
  }
  EXPECT_EQ(grid.Styles(), (std::vector<int>{10, 11, 12, 13, 14, 15}));
  EXPECT_EQ(ToUtf8String(grid.SkinName()), "grid");
  EXPECT_EQ(ToUtf8String(grid.SkinSelector()), ".brenik-s-grid");
  for (int code : {0, 3, 10}) EXPECT_EQ(ToUtf8String(grid.CellTag(code)), " > th") << code;
  for (int code : {1, 2, 4, 11, 12}) EXPECT_EQ(ToUtf8String(grid.CellTag(code)), " > td") << code;
  for (int row : {0, 3}) EXPECT_EQ(ToUtf8String(grid.CellSuffix(row)), " > th.brenik-cc") << row;
  for (int row : {1, 2, 4}) EXPECT_EQ(ToUtf8String(grid.CellSuffix(row)), " > td.brenik-cc") << row;
  // Readers of the grid node, by row kind.
  EXPECT_EQ(grid.BackgroundColor(13), HexToColor(u"F4F4F4"));
  EXPECT_EQ(grid.TextColor(14), HexToColor(u"000080"));
  EXPECT_EQ(grid.GradientContrast(10), 30);
  EXPECT_EQ(grid.GradientContrast(12), 0);
  EXPECT_EQ(ToUtf8String(grid.GradientDirectionText(10)), "north");
  EXPECT_EQ(grid.StyleBorderWidth(11), 2);
  EXPECT_EQ(grid.VerticalBorderWidth(), 1);
  EXPECT_TRUE(grid.HasVerticalBorder(13));
  EXPECT_FALSE(grid.HasVerticalBorder(11));
  EXPECT_FALSE(grid.HasVerticalBorder(14));
  EXPECT_EQ(grid.HPadding(10), 6);
  EXPECT_EQ(grid.VPadding(11), 2);
  EXPECT_EQ(grid.TextAlign(10), 1);
}

struct GradientCellCase {
  const char* direction;
  int row;
  int column;
  bool grid;
};

TEST(GridSkinBuilderTest, AGradientRunsThroughEveryRowOfASouthOrVerticalGrid) {
  const std::vector<GradientCellCase> cases = {
      {"west", 1, 0, true},        {"west", 1, 3, false},       {"east", 1, 0, false},   {"east", 0, 3, true},
      {"north", 0, 1, true},       {"north", 2, 1, true},      {"south", 0, 1, true},   {"south", 2, 0, true},
      {"northsouth", 0, 0, true},  {"northsouth", 2, 3, true},  {"sideways", 1, 1, true}, {"sideways", 1, 0, false},
      {"sideways", 0, 1, true},
  };
  for (const GradientCellCase& c : cases) {
    SCOPED_TRACE(std::string(c.direction) + " " + std::to_string(c.row) + "," + std::to_string(c.column));
    nlohmann::json style = FixtureStyle();
    style["globals"]["grid"]["gradient"]["data"] = {{"direction", c.direction}, {"contrast", 15}};
    ClassicSkinHarness h(style);
    GridSkinBuilder grid(h.Node("/globals/grid"), h.Sheet(), h.IeSheet(), h.Owner(), {});
    EXPECT_EQ(grid.IsGradientCell(c.row, c.column, 12), c.grid);
    EXPECT_FALSE(grid.IsGradientCell(c.row, c.column, 13));  // no contrast
  }
}

TEST(GridSkinBuilderTest, RowRulesGoToTheGridAndTheNestedGridAndAlternateRowsAlsoToTheirAltForm) {
  ClassicSkinHarness h(FixtureStyle());
  GridSkinBuilder grid(h.Node("/globals/grid"), h.Sheet(), h.IeSheet(), h.Owner(), {});
  grid.AddRowRule(h.Sheet(), 1, 13, u" > td", u"x: 1", false, 2);
  grid.AddRowRule(h.Sheet(), 2, 10, u" > td", u"x: 2", false, 0);  // no row class: nothing
  grid.AddRowRule(h.Sheet(), 1, 12, u" > td", u"x: 3", true, 0);
  const auto& rules = h.Sheet()->GetRules();
  ASSERT_EQ(rules.size(), 2u);
  EXPECT_EQ(Texts(rules[0].selectors),
            (std::vector<std::string>{kGrid + "tr.style1.brenik-row.interlaced > td",
                                      kNested + "tr.style1.brenik-row.interlaced > td",
                                      kNested + ".brenik-row > td.alt"}));
  EXPECT_EQ(rules[0].direction, 2);
  EXPECT_FALSE(rules[0].scoped);
  EXPECT_EQ(Texts(rules[1].selectors), (std::vector<std::string>{kGrid + "tr.style1.brenik-row > td",
                                                                 kNested + "tr.style1.brenik-row > td"}));
  EXPECT_TRUE(rules[1].scoped);

  CssSelectors cells;
  grid.AddCellSelectors(2, 3, 11, u"img", cells);
  grid.AddCellSelectors(0, 1, 12, u"", cells);  // nothing
  EXPECT_EQ(Texts(cells),
            (std::vector<std::string>{kGrid + "tr.brenik-row.footer + tr.brenik-bottomrow > .brenik-cr img",
                                      kNested + "tr.brenik-row.footer + tr.brenik-bottomrow > .brenik-cr img"}));
}

TEST(GridSkinBuilderTest, AGridWithoutKeysIsAnEmptySkinWithBlackTextNoBordersAndYellowHighlight) {
  nlohmann::json style = nlohmann::json::parse(R"({"globals": {"grid": {}}, "skins": []})");
  ClassicSkinHarness h(style);
  GridSkinBuilder grid(h.Node("/globals/grid"), h.Sheet(), h.IeSheet(), h.Owner(), {});
  EXPECT_TRUE(grid.IsEmptySkin());
  grid.Build();
  const CssSheet& sheet = *h.Sheet();
  const std::string css = ClassicSkinHarness::Print(sheet, 1);
  EXPECT_EQ(csscheck::CheckCss(css), "");
  EXPECT_EQ(ClassicSkinHarness::PropertiesOf(sheet, ".brenik-s-grid > * > * > .brenik-bottomrow"),
            (std::vector<std::string>{"display:none;"}));
  // No images and no borders of the grid's own (the rules of its buttons,
  // copied under ".brenik-s-grid .brenik-cc", are the button builder's).
  EXPECT_FALSE(std::filesystem::exists(h.Folder() / "imggrid"));
  for (const CssRule& rule : sheet.GetRules()) {
    const std::string selector = ToUtf8String(rule.selectors[0].text);
    if (selector.rfind(".brenik-s-grid .brenik-cc ", 0) == 0) continue;
    const std::string properties = ToUtf8String(rule.properties);
    EXPECT_EQ(properties.find("url("), std::string::npos) << selector;
    EXPECT_EQ(properties.find("solid"), std::string::npos) << selector;
  }
  EXPECT_EQ(ClassicSkinHarness::PropertiesOf(sheet, kGrid + "tr.style1.brenik-row:first-child > td"),
            (std::vector<std::string>{"border-top:none;"}));
  const std::string font = ToUtf8String(h.Owner()->GetFontCss(nlohmann::json()));
  EXPECT_EQ(ClassicSkinHarness::PropertiesOf(sheet, kGrid + "tr.style1.brenik-toprow > th.brenik-cc"),
            (std::vector<std::string>{font, "color: #000000", "border-left:none;", "border-right:none;"}));
  EXPECT_EQ(ClassicSkinHarness::PropertiesOf(sheet, ".bnk-search-highlight"),
            (std::vector<std::string>{"color: #FFFF00; background-color: transparent;"}));
}

TEST(GridSkinBuilderTest, TheOuterBorderIsLeftToTheCornerImagesOnlyWhenTheyDrawIt) {
  struct Case {
    int width;
    bool round;
    bool rules;
  };
  for (const Case& c : {Case{2, true, false}, Case{0, true, true}, Case{2, false, true}}) {
    SCOPED_TRACE(std::to_string(c.width) + (c.round ? " round" : " square"));
    nlohmann::json style = FixtureStyle();
    style["globals"]["grid"]["border"]["width"]["width"] = c.width;
    if (!c.round) style["globals"]["grid"]["shape"] = {{"empty", false}};
    ClassicSkinHarness h(style);
    GridSkinBuilder grid(h.Node("/globals/grid"), h.Sheet(), h.IeSheet(), h.Owner(), {});
    grid.BuildBorder();
    const auto& rules = h.Sheet()->GetRules();
    if (!c.rules) {
      EXPECT_TRUE(rules.empty());
      continue;
    }
    const std::string w = std::to_string(c.width) + "px";
    ASSERT_EQ(rules.size(), 7u);
    EXPECT_EQ(Texts(rules[0].selectors),
              (std::vector<std::string>{".brenik-s-grid  > table > * > tr > td.brenik-cg > .brenik-c"}));
    EXPECT_EQ(ToUtf8String(rules[0].properties), "border: solid #405060 " + w);
    EXPECT_EQ(Texts(rules[1].selectors), (std::vector<std::string>{kGrid + "tr.style1.brenik-toprow > .brenik-cc ",
                                                                   kNested + "tr.style1.brenik-toprow > .brenik-cc "}));
    EXPECT_EQ(ToUtf8String(rules[1].properties), "border-top: solid #405060 " + w);
    EXPECT_EQ(ToUtf8String(rules[2].properties), "border-bottom: solid #405060 " + w);
    EXPECT_EQ(Texts(rules[2].selectors)[0], kGrid + ".brenik-bottomrow > .brenik-cc ");
    EXPECT_EQ(rules[3].selectors.size(), 2u);
    EXPECT_EQ(ToUtf8String(rules[3].properties), "border-left: solid #405060 " + w);
    EXPECT_EQ(rules[3].direction, 1);
    EXPECT_EQ(ToUtf8String(rules[4].properties), "border-right: solid #405060 " + w);
    EXPECT_EQ(rules[4].direction, 2);
    EXPECT_EQ(Texts(rules[5].selectors), (std::vector<std::string>{".brenik-s-grid  > table > * > tr > .brenik-cr"}));
    EXPECT_EQ(ToUtf8String(rules[5].properties), "border-right: solid #405060 " + w);
    EXPECT_EQ(rules[5].direction, 1);
    EXPECT_EQ(ToUtf8String(rules[6].properties), "border-left: solid #405060 " + w);
    EXPECT_EQ(rules[6].direction, 2);
  }
}

TEST(GridSkinBuilderTest, SeparatorsSitAboveRowsAndBetweenCellsOfTheirRowKind) {
  ClassicSkinHarness h(FixtureStyle());
  GridSkinBuilder grid(h.Node("/globals/grid"), h.Sheet(), h.IeSheet(), h.Owner(), {});
  for (int style : {10, 11, 12}) grid.BuildInnerBorder(style);
  const CssSheet& sheet = *h.Sheet();
  // The header's separator is the first data row's top border.
  EXPECT_EQ(ClassicSkinHarness::PropertiesOf(sheet, kGrid + "tr.style1.brenik-row:first-child > td"),
            (std::vector<std::string>{"border-top: solid #405060 1px;"}));
  EXPECT_EQ(ClassicSkinHarness::PropertiesOf(sheet, kGrid + "tr.style1.brenik-row > td"),
            (std::vector<std::string>{"border-top: solid #405060 1px;"}));
  EXPECT_EQ(ClassicSkinHarness::PropertiesOf(sheet, kGrid + "tr.style1.brenik-row > td.brenik-cs"),
            (std::vector<std::string>{"border-top:none;", "border-top:none;"}));
  // Side separators of the header are on its th cells.
  EXPECT_EQ(ClassicSkinHarness::PropertiesOf(sheet, kGrid + "tr.style1.brenik-toprow > th.brenik-cc"),
            (std::vector<std::string>{"border-left: solid #405060 1px;", "border-right: solid #405060 1px;"}));
  EXPECT_EQ(ClassicSkinHarness::PropertiesOf(sheet, kGrid + "tr.style1.brenik-toprow > th.brenik-cl + .brenik-cc"),
            (std::vector<std::string>{"border-left: none", "border-right: none"}));
  // The footer has no vertical flag; footer and data get bottom-row copies.
  EXPECT_EQ(ClassicSkinHarness::PropertiesOf(sheet, kGrid + "tr.style1.brenik-row.footer > td.brenik-cc"),
            (std::vector<std::string>{"border-left:none;", "border-right:none;"}));
  EXPECT_EQ(ClassicSkinHarness::PropertiesOf(sheet, kGrid + "tr.brenik-row.footer + tr.brenik-bottomrow > td.brenik-cc"),
            (std::vector<std::string>{"border-left:none;", "border-right:none;"}));
  EXPECT_EQ(ClassicSkinHarness::PropertiesOf(sheet, kGrid + "tr.brenik-row + tr.brenik-bottomrow > td.brenik-cc"),
            (std::vector<std::string>{"border-left: solid #405060 1px;", "border-right: solid #405060 1px;"}));
  EXPECT_EQ(ClassicSkinHarness::PropertiesOf(sheet, kGrid + "tr.style1.brenik-row.footer > td"),
            (std::vector<std::string>{"border-top: solid #405060 2px;"}));
  EXPECT_EQ(csscheck::CheckCss(ClassicSkinHarness::Print(sheet, 1)), "");
  // Each side rule is for one writing direction.
  for (const CssRule& rule : sheet.GetRules()) {
    const std::string p = ToUtf8String(rule.properties);
    if (p.rfind("border-left", 0) == 0) {
      EXPECT_EQ(rule.direction, 1) << p;
    }
    if (p.rfind("border-right", 0) == 0) {
      EXPECT_EQ(rule.direction, 2) << p;
    }
  }
}

TEST(GridSkinBuilderTest, AVerticalFlagWithoutWidthDrawsNoSideSeparators) {
  nlohmann::json style = FixtureStyle();
  style["globals"]["grid"]["border"]["vertical"]["width"] = 0;
  ClassicSkinHarness h(style);
  GridSkinBuilder grid(h.Node("/globals/grid"), h.Sheet(), h.IeSheet(), h.Owner(), {});
  grid.BuildInnerBorder(12);
  EXPECT_EQ(ClassicSkinHarness::PropertiesOf(*h.Sheet(), kGrid + "tr.style1.brenik-row > td.brenik-cc"),
            (std::vector<std::string>{"border-left:none;", "border-right:none;"}));
}

TEST(GridSkinBuilderTest, TheDataRowsColourComesBeforeTheHeadersAndAgainAfterTheFooters) {
  ClassicSkinHarness h(FixtureStyle());
  GridSkinBuilder grid(h.Node("/globals/grid"), h.Sheet(), h.IeSheet(), h.Owner(), {});
  grid.Build();
  const CssSheet& sheet = *h.Sheet();
  const std::string dataCell = kGrid + "tr.style1.brenik-row > td.brenik-cc";
  const int header = ClassicSkinHarness::IndexOf(sheet, kGrid + "tr.style1.brenik-toprow > th.brenik-cc", "color: #FFFFFF");
  const int footer = ClassicSkinHarness::IndexOf(sheet, kGrid + "tr.style1.brenik-row.footer > td.brenik-cc", "color: #202020");
  std::vector<int> data;
  for (size_t i = 0; i < sheet.GetRules().size(); ++i) {
    const CssRule& rule = sheet.GetRules()[i];
    if (ToUtf8String(rule.properties) == "color: #101010" && ToUtf8String(rule.selectors[0].text) == dataCell)
      data.push_back(static_cast<int>(i));
  }
  ASSERT_EQ(data.size(), 2u);
  EXPECT_LT(data[0], header);
  EXPECT_LT(header, footer);
  EXPECT_LT(footer, data[1]);
  // Alternate and hovered rows get no separators, though dataalt has its flag.
  for (const CssRule& rule : sheet.GetRules()) {
    const std::string selector = ToUtf8String(rule.selectors[0].text);
    if (selector.find("interlaced") != std::string::npos || selector.find("hovered") != std::string::npos) {
      EXPECT_EQ(ToUtf8String(rule.properties).rfind("border", 0), std::string::npos) << selector;
    }
  }
  // The grid's search highlight.
  EXPECT_EQ(ClassicSkinHarness::PropertiesOf(sheet, ".bnk-search-highlight"),
            (std::vector<std::string>{"color: #000000; background-color: #FFFF66;"}));
}

TEST(GridSkinBuilderTest, TheFixtureGridGivesItsGoldenSheets) {
  ClassicSkinHarness h(FixtureStyle());
  GridSkinBuilder grid(h.Node("/globals/grid"), h.Sheet(), h.IeSheet(), h.Owner(), {});
  grid.Build();
  for (auto [direction, name] : {std::pair{1, "grid.css"}, std::pair{2, "grid-rtl.css"}}) {
    const std::string css = ClassicSkinHarness::Print(*h.Sheet(), direction);
    EXPECT_EQ(csscheck::CheckCss(css), "") << name;
    EXPECT_TRUE(testing_support::MatchesGolden(css, std::string("styles/builders/fixtures/grid/") + name));
  }
  const std::string ie = ClassicSkinHarness::Print(*h.IeSheet(), 1);
  EXPECT_EQ(csscheck::CheckCss(ie), "");
  EXPECT_TRUE(testing_support::MatchesGolden(ie, "styles/builders/fixtures/grid/gridIE.css"));
}

TEST(GridSkinBuilderTest, TheHeaderSpriteHasClearRoundCornersAndItsGradientEnds) {
  ClassicSkinHarness h(FixtureStyle());
  GridSkinBuilder grid(h.Node("/globals/grid"), h.Sheet(), h.IeSheet(), h.Owner(), {});
  grid.Build();
  static const std::regex kImage(
      "url\\('imggrid/([a-z0-9]+\\.png)\\?[0-9a-f]{16}'\\);\\nbackground-position: (-?[0-9]+)px (-?[0-9]+)px;");
  auto piece = [&](const std::string& selector, std::string& file, int& x, int& y) {
    for (const std::string& p : ClassicSkinHarness::PropertiesOf(*h.Sheet(), selector)) {
      std::smatch m;
      if (std::regex_search(p, m, kImage)) {
        file = m[1];
        x = -std::stoi(m[2]);
        y = -std::stoi(m[3]);
        return true;
      }
    }
    return false;
  };
  std::string file;
  int x = 0;
  int y = 0;
  ASSERT_TRUE(piece(kGrid + "tr.style1.brenik-toprow > .brenik-cl ", file, x, y));
  platform::ImageSurface corner =
      platform::ImageSurface::ReadPng(h.StyleFolder() + u"\\imggrid\\" + FromUtf8String(file));
  ASSERT_TRUE(corner.IsValid());
  ASSERT_GE(corner.GetWidth(), x + 5);
  ASSERT_GE(corner.GetHeight(), y + 5);
  EXPECT_EQ(corner.GetPixel(x, y).a, 0);  // outside the round corner of radius 5
  EXPECT_EQ(corner.GetPixel(x + 4, y + 4).a, 255);

  // The header's centre: lighter by 30 at the top, the fill from 20 pixels
  // down (15-pixel stripe plus the 5-pixel top row).
  ASSERT_TRUE(piece(kGrid + "tr.style1.brenik-toprow > .brenik-cc ", file, x, y));
  platform::ImageSurface centre =
      platform::ImageSurface::ReadPng(h.StyleFolder() + u"\\imggrid\\" + FromUtf8String(file));
  ASSERT_TRUE(centre.IsValid());
  ASSERT_GE(centre.GetHeight(), y + 30);
  const int fill[3] = {0x20, 0x30, 0x40};
  for (int row : {0, 1, 10, 19, 20, 29}) {
    SCOPED_TRACE(row);
    const platform::PixelArgb p = centre.GetPixel(x, y + row);
    EXPECT_EQ(p.a, 255);
    const double t = std::min(1.0, (row + 0.5) / 20.0);
    const int got[3] = {p.r, p.g, p.b};
    for (int i = 0; i < 3; ++i) {
      const double lighter = fill[i] + (255 - fill[i]) * 0.3;
      EXPECT_NEAR(got[i], lighter + (fill[i] - lighter) * t, 1.0) << "channel " << i;
    }
  }
}

}  // namespace
}  // namespace styleBuilder
