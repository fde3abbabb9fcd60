#include "styles/builders/GridSkinBuilderNew.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "tests/styles/builders/NewElementHarness.h"
#include "tests/styles/support/CssCheck.h"

namespace styleBuilder {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;
using testing_new::NewElementHarness;
using testing_new::SeenRule;
using Json = nlohmann::json;

// The two tables a grid rule always names: the plain one and the vertical record view.
const std::string kPlain = ".Style1.bnk-s-grid > table:not(.brenik-c):not(.vertical)";
const std::string kRecord = ".Style1.bnk-s-grid > table.vertical > * > tr > td > table.bnk-vrecord";

std::string Both(const std::string& text) { return kPlain + text + ", " + kRecord + text; }

// The rules of the sheet whose declarations are exactly these.
std::vector<std::string> SelectorsWith(const NewElementHarness& h, const std::string& properties, int direction = 1) {
  std::vector<std::string> found;
  for (const SeenRule& rule : h.Rules(direction)) {
    if (rule.properties == properties) found.push_back(rule.selectors);
  }
  return found;
}

TEST(GridSkinBuilderNewTest, EachRowStyleNamesItsOwnCells) {
  struct Case {
    const char* key;
    std::string selectors;
  };
  for (const Case& c : {
           Case{"header", Both(" > * > .bnk-toprow > th:not(.bnk-cs)") + ", " + Both(" > * > .bnk-toprow > td:not(.bnk-cs)")},
           Case{"footer", Both(" > * > .bnk-bottomrow > td:not(.bnk-cs)")},
           Case{"data", Both(" > * > .bnk-row > td:not(.bnk-cs)")},
           Case{"dataalt", Both(" > * > .bnk-row:nth-last-child(2n+1) > td:not(.bnk-cs)")},
           // Only the pointer's rows need a hoverable table; a selected cell is coloured in any table.
           Case{"hover", kPlain + ".hoverable > * > .bnk-row:hover > td:not(.bnk-cs), " + kRecord +
                             ".hoverable > * > .bnk-row:hover > td:not(.bnk-cs), " +
                             Both(" > * > .bnk-row > td.bnk-selected")},
           Case{"hoveralt", kPlain + ".hoverable > * > .bnk-row:hover:nth-last-child(2n+1) > td:not(.bnk-cs), " +
                                kRecord + ".hoverable > * > .bnk-row:hover:nth-last-child(2n+1) > td:not(.bnk-cs), " +
                                Both(" > * > .bnk-row:nth-last-child(2n+1) > td.bnk-selected")},
       }) {
    SCOPED_TRACE(c.key);
    NewElementHarness h;
    Json node;
    node["bgcolor"][c.key]["color"] = "123456";
    h.Build<GridSkinBuilderNew>(node, SkinBuildOptions{});
    EXPECT_THAT(SelectorsWith(h, "background-color: #123456; background-image: none;"), ElementsAre(c.selectors));
  }
}

TEST(GridSkinBuilderNewTest, StyleNamesAndGradientDirectionsFollowTheTables) {
  NewElementHarness h;
  const Json node = Json::parse(R"({"gradient": {"header": {"direction": "north"}, "footer": {"direction": "south"},
      "data": {"direction": "northsouth"}, "dataalt": {"direction": "west"}, "hover": {"direction": "east"},
      "hoveralt": {"direction": "westeast"}}})");
  GridSkinBuilderNew grid(node, &h.sheet, &h.ieSheet, &h.owner, SkinBuildOptions{});
  struct Case {
    int style;
    const char16_t* name;
    int vertical;
    int direction;
  };
  for (const Case& c : {Case{0, u"header", 1, 0}, Case{1, u"footer", 1, 3}, Case{2, u"data", 1, 2},
                        Case{3, u"dataalt", 0, 1}, Case{4, u"hover", 0, 4}, Case{5, u"hoveralt", 0, 2},
                        Case{6, u"", 0, 2}, Case{-1, u"", 0, 2}}) {
    SCOPED_TRACE(c.style);
    EXPECT_EQ(grid.GridStyleName(c.style), c.name);
    EXPECT_EQ(grid.GridIsVerticalGradient(c.style), c.vertical);
    EXPECT_EQ(grid.GridGradientDirection(c.style), c.direction);
  }
  EXPECT_EQ(grid.SkinName(), u"grid");
  EXPECT_EQ(grid.SkinSelector(), u".bnk-s-grid");
}

TEST(GridSkinBuilderNewTest, BackgroundIsFlatWithoutContrastAndAGradientWithIt) {
  struct Case {
    const char* gradient;
    const char* css;
  };
  for (const Case& c : {
           Case{R"({"direction": "south", "contrast": 0})", "background-color: #ABCDEF; background-image: none;"},
           Case{R"({"direction": "east"})", "background-color: #ABCDEF; background-image: none;"},
           Case{R"({"direction": "south", "contrast": "20"})", "background-color: #ABCDEF; background-image: none;"},
           Case{R"({"direction": "south", "contrast": -100})",
                "background-color: #ABCDEF;\nbackground: linear-gradient(0.500000turn, #000000, #ABCDEF);\n"},
           Case{R"({"contrast": 100})",
                "background-color: #ABCDEF;\nbackground: linear-gradient(0.750000turn, #FFFFFF, #ABCDEF, #FFFFFF);\n"},
       }) {
    SCOPED_TRACE(c.gradient);
    NewElementHarness h;
    Json node;
    node["bgcolor"]["data"]["color"] = "abcdef";
    node["gradient"]["data"] = Json::parse(c.gradient);
    h.Build<GridSkinBuilderNew>(node, SkinBuildOptions{});
    EXPECT_EQ(h.PropertiesOf(Both(" > * > .bnk-row > td:not(.bnk-cs)")).at(0), c.css);
  }
}

TEST(GridSkinBuilderNewTest, NoOuterBorderWithoutWidthEvenWithRoundCorners) {
  NewElementHarness h;
  h.Build<GridSkinBuilderNew>(Json::parse(R"({"border": {"color": {"color": "FF0000"}}, "shape": {
      "topleft": {"shape": "round", "radiusx": 5}, "topright": {"shape": "round", "radiusx": 5},
      "bottomleft": {"shape": "round", "radiusx": 5}, "bottomright": {"shape": "round", "radiusx": 5}}})"),
                              SkinBuildOptions{});
  EXPECT_FALSE(h.AnyPropertiesContain("border"));
  EXPECT_FALSE(h.AnyPropertiesContain("radius"));
  EXPECT_FALSE(h.AnyPropertiesContain("min-width"));
}

TEST(GridSkinBuilderNewTest, OuterBorderFramesTheTableWithEachRoundedCorner) {
  NewElementHarness h;
  h.Build<GridSkinBuilderNew>(Json::parse(R"({"border": {"width": {"width": 2}, "color": {"color": "102030"}}})"),
                              SkinBuildOptions{});
  EXPECT_THAT(SelectorsWith(h, "border-top: solid #102030 2px"),
              ElementsAre(Both(" > * > .bnk-toprow:first-child > th:not(.bnk-cs)") + ", " +
                          Both(" > * > .bnk-toprow:first-child > td:not(.bnk-cs)")));
  EXPECT_THAT(SelectorsWith(h, "border-bottom: solid #102030 2px"),
              ElementsAre(Both(" > tbody > tr:last-child > td:not(.bnk-cs)")));
  const std::string leftCells = Both(" > * > * > td:first-child") + ", " + Both(" > * > * > th:first-child") + ", " +
                                Both(" > * > * > *.bnk-cs + td") + ", " + Both(" > * > * > *.bnk-cs + th");
  EXPECT_THAT(SelectorsWith(h, "border-left: solid #102030 2px", 1), ElementsAre(leftCells));
  EXPECT_THAT(SelectorsWith(h, "border-right: solid #102030 2px", 2), ElementsAre(leftCells));
  EXPECT_THAT(SelectorsWith(h, "border-right: solid #102030 2px", 1), ElementsAre(Both(" > * > * > *.bnk-edge")));
  EXPECT_FALSE(h.AnyPropertiesContain("radius"));

  struct Case {
    const char* corner;
    std::string selectors;
    const char* ltr;
    const char* rtl;
  };
  const std::string first = " > * > .bnk-toprow:first-child";
  const std::string last = " > tbody > tr:last-child";
  for (const Case& c : {
           Case{"topleft",
                Both(first + " > td:first-child") + ", " + Both(first + " > th:first-child") + ", " +
                    Both(first + " > *.bnk-cs + td") + ", " + Both(first + " > *.bnk-cs + th"),
                "border-top-left-radius: 7px;", "border-top-right-radius: 7px;"},
           Case{"bottomleft",
                Both(last + " > td:first-child") + ", " + Both(last + " > th:first-child") + ", " +
                    Both(last + " > *.bnk-cs + td") + ", " + Both(last + " > *.bnk-cs + th"),
                "border-bottom-left-radius: 7px;", "border-bottom-right-radius: 7px;"},
           Case{"topright", Both(first + " > .bnk-edge"), "border-top-right-radius: 7px;", "border-top-left-radius: 7px;"},
           Case{"bottomright", Both(last + " > .bnk-edge"), "border-bottom-right-radius: 7px;",
                "border-bottom-left-radius: 7px;"},
       }) {
    SCOPED_TRACE(c.corner);
    NewElementHarness rounded;
    Json node = {{"border", {{"width", {{"width", 1}}}}}};
    node["shape"][c.corner] = {{"shape", "folded"}, {"radiusx", 7}};
    rounded.Build<GridSkinBuilderNew>(node, SkinBuildOptions{});
    EXPECT_THAT(rounded.PropertiesOf(c.selectors, 1), ElementsAre(c.ltr));
    EXPECT_THAT(rounded.PropertiesOf(c.selectors, 2), ElementsAre(c.rtl));
  }
}

TEST(GridSkinBuilderNewTest, OnlyRightRadiiWidenTheEdgeColumn) {
  struct Case {
    int topLeft, topRight, bottomLeft, bottomRight;
    std::vector<std::string> minWidth;
  };
  for (const Case& c : {Case{0, 4, 0, 9, {"min-width: 9px"}}, Case{0, 6, 0, 0, {"min-width: 6px"}},
                        Case{8, 0, 8, 0, {}}, Case{0, 0, 0, 0, {}}}) {
    SCOPED_TRACE(testing::Message() << c.topLeft << " " << c.topRight << " " << c.bottomLeft << " " << c.bottomRight);
    NewElementHarness h;
    Json node = {{"border", {{"width", {{"width", 1}}}}}};
    node["shape"]["topleft"] = {{"shape", "round"}, {"radiusx", c.topLeft}};
    node["shape"]["topright"] = {{"shape", "round"}, {"radiusx", c.topRight}};
    node["shape"]["bottomleft"] = {{"shape", "round"}, {"radiusx", c.bottomLeft}};
    node["shape"]["bottomright"] = {{"shape", "round"}, {"radiusx", c.bottomRight}};
    h.Build<GridSkinBuilderNew>(node, SkinBuildOptions{});
    EXPECT_EQ(h.PropertiesOf(Both(" > tbody > * > .bnk-edge")), c.minWidth);
  }
}

TEST(GridSkinBuilderNewTest, VerticalBordersFollowTheRowFlags) {
  const std::string edge =
      ".Style1.bnk-s-grid > table:not(.brenik-c):not(.vertical):not(.bnk-columns) > * > * > .bnk-edge.bnk-edge.bnk-edge";
  const std::string header = Both(" > * > .bnk-toprow > td:not(:first-child):not(.bnk-cs)") + ", " +
                             Both(" > * > .bnk-toprow > th:not(:first-child):not(.bnk-cs)");
  const std::string footer = Both(" > * > .bnk-bottomrow > td:not(:first-child):not(.bnk-cs)");
  const std::string data = Both(" > * > .bnk-row > td:not(:first-child):not(.bnk-cs)");
  struct Case {
    const char* vertical;
    std::vector<std::string> lines;  // the selectors of the left-border rule, if any
  };
  for (const Case& c : {
           Case{R"({"width": 1})", {}},
           Case{R"({"width": 1, "header": true})", {header}},
           Case{R"({"width": 1, "footer": true, "data": false})", {footer}},
           Case{R"({"width": 1, "header": true, "data": true})", {header + ", " + data}},
           Case{R"({"width": 1, "header": true, "footer": true, "data": true})", {header + ", " + footer + ", " + data}},
           Case{R"({"width": 1, "header": "yes", "data": 1})", {}},
       }) {
    SCOPED_TRACE(c.vertical);
    NewElementHarness h;
    Json node;
    node["border"]["vertical"] = Json::parse(c.vertical);
    node["border"]["color"]["color"] = "0000FF";
    h.Build<GridSkinBuilderNew>(node, SkinBuildOptions{});
    EXPECT_EQ(SelectorsWith(h, "border-left: solid #0000FF 1px"), c.lines);
    EXPECT_THAT(h.PropertiesOf(edge, 1), ElementsAre("border-left: none"));
    EXPECT_THAT(h.PropertiesOf(edge, 2), ElementsAre("border-right: none"));
  }

  NewElementHarness none;
  none.Build<GridSkinBuilderNew>(Json::parse(R"({"border": {"vertical": {"header": true, "data": true}}})"),
                                 SkinBuildOptions{});
  EXPECT_THAT(none.PropertiesOf(edge), IsEmpty());
  EXPECT_FALSE(none.AnyPropertiesContain("border"));
}

TEST(GridSkinBuilderNewTest, HeaderLineIsBelowItsLastRowAndDataAndFooterLinesAboveThem) {
  NewElementHarness h;
  h.Build<GridSkinBuilderNew>(Json::parse(R"({"border": {"color": {"color": "445566"},
      "header": {"width": 3}, "data": {"width": 1}, "footer": {"width": 2}}})"),
                              SkinBuildOptions{});
  EXPECT_THAT(SelectorsWith(h, "border-bottom: solid #445566 3px"),
              ElementsAre(Both(" > thead > tr:last-child > th:not(.bnk-cs)")));
  EXPECT_THAT(SelectorsWith(h, "border-top: solid #445566 1px"),
              ElementsAre(Both(" > * > tr.bnk-row > td:not(.bnk-cs)")));
  EXPECT_THAT(SelectorsWith(h, "border-top: solid #445566 2px"),
              ElementsAre(Both(" > tbody > tr:not(.bnk-bottomrow) + .bnk-bottomrow > td:not(.bnk-cs)")));
}

TEST(GridSkinBuilderNewTest, SearchHighlightDefaultsToRedOnTransparent) {
  struct Case {
    const char* highlight;
    const char* css;
    const char* disabledCss;
  };
  for (const Case& c : {
           Case{R"({})", "color: #FF0000; background-color: transparent;",
                "color: #BDBDBD; background-color: transparent;"},
           Case{R"({"textcolor": {"color": "000080"}, "background": {"color": "FFFF99"}})",
                "color: #000080; background-color: #FFFF99;", "color: #B0B0B0; background-color: #E6E6E6;"},
           Case{R"({"background": {"color": ""}})", "color: #FF0000; background-color: transparent;",
                "color: #BDBDBD; background-color: transparent;"},
       }) {
    SCOPED_TRACE(c.highlight);
    const Json node = {{"searchhighlight", Json::parse(c.highlight)}};
    NewElementHarness h;
    h.Build<GridSkinBuilderNew>(node, SkinBuildOptions{});
    EXPECT_THAT(h.PropertiesOf(".Style1 .bnk-search-highlight"), ElementsAre(c.css));
    NewElementHarness disabled;
    disabled.Build<DisabledGridSkinBuilderNew>(node, SkinBuildOptions{});
    EXPECT_THAT(disabled.PropertiesOf(".Style1 .bnk-search-highlight"), ElementsAre(c.disabledCss));
  }
}

TEST(GridSkinBuilderNewTest, DisabledGridGreysColoursButKeepsTheBorderColour) {
  const Json node = Json::parse(R"({"bgcolor": {"header": {"color": "336699"}},
      "textcolor": {"data": {"color": "000000"}}, "border": {"width": {"width": 1}, "color": {"color": "99AABB"}},
      "gradient": {"header": {"direction": "south", "contrast": 20}}})");
  NewElementHarness h;
  h.Build<DisabledGridSkinBuilderNew>(node, SkinBuildOptions{});
  // (0x33 + 0x66 + 0x99) / 3 = 102 greys to 194 (C2); its 20% lighter end is 194 + 61 * 20 / 100 = 206 (CE).
  const std::string headerCells =
      ".Style1.bnk-s-disabled-grid > table:not(.brenik-c):not(.vertical) > * > .bnk-toprow > th:not(.bnk-cs)";
  bool sawHeader = false;
  for (const SeenRule& rule : h.Rules(1)) {
    EXPECT_EQ(rule.selectors.find(".bnk-s-grid"), std::string::npos) << rule.selectors;
    if (rule.selectors.rfind(headerCells, 0) == 0 && rule.properties.find("gradient") != std::string::npos) {
      sawHeader = true;
      EXPECT_EQ(rule.properties, "background-color: #C2C2C2;\nbackground: linear-gradient(0.500000turn, #CECECE, #C2C2C2);\n");
    }
  }
  EXPECT_TRUE(sawHeader);
  EXPECT_TRUE(h.AnyPropertiesContain("color: #A3A3A3;"));
  EXPECT_TRUE(h.AnyPropertiesContain("border-top: solid #99AABB 1px"));
  EXPECT_FALSE(h.AnyPropertiesContain("color: #000000;"));
}

TEST(GridSkinBuilderNewTest, GridWithoutKeysStillGivesCompleteValidRules) {
  for (const char* text : {R"({})", R"(null)", R"(42)", R"({"bgcolor": [], "border": "1px"})"}) {
    SCOPED_TRACE(text);
    NewElementHarness h;
    h.Build<GridSkinBuilderNew>(Json::parse(text), SkinBuildOptions{});
    // Six backgrounds, three fonts, seven text colours, three paddings and the search highlight.
    EXPECT_EQ(h.Rules(1).size(), 20u);
    EXPECT_TRUE(h.AnyPropertiesContain("padding: 5px 10px;"));
    EXPECT_EQ(csscheck::CheckCss(h.Print(1)), "");
    EXPECT_EQ(csscheck::CheckCss(h.Print(2)), "");
  }
}

TEST(GridSkinBuilderNewTest, FixtureGridMatchesGoldenSheets) {
  NewElementHarness h;
  h.Build<GridSkinBuilderNew>(h.root["globals"]["grid"], SkinBuildOptions{});
  EXPECT_EQ(csscheck::CheckCss(h.Print(1)), "");
  EXPECT_EQ(csscheck::CheckCss(h.Print(2)), "");
  EXPECT_TRUE(testing_support::MatchesGolden(h.PrintBoth(), "styles/builders/fixtures/newskins/grid.css"));

  NewElementHarness disabled;
  disabled.Build<DisabledGridSkinBuilderNew>(disabled.root["globals"]["grid"], SkinBuildOptions{});
  EXPECT_EQ(csscheck::CheckCss(disabled.Print(1)), "");
  EXPECT_TRUE(
      testing_support::MatchesGolden(disabled.PrintBoth(), "styles/builders/fixtures/newskins/disabled-grid.css"));
}

}  // namespace
}  // namespace styleBuilder
