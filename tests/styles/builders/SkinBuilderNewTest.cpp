#include "styles/builders/SkinBuilderNew.h"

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

const std::string kArialText1 =
    "font-family: Arial; font-size: 12px; font-weight: normal; font-style: normal; text-decoration: none;";

std::string Cells(const std::string& skin, int style) {
  const std::string cls = ".style" + std::to_string(style);
  return ".Style1.bnk-s-" + skin + " > :not(.brenik-c) > *" + cls + ", .Style1.bnk-s-" + skin +
         " > * > :not(.bnk-b-wrapper) " + cls;
}

std::string PaddingCells(const std::string& skin, int style) {
  const std::string cls = ".style" + std::to_string(style);
  const std::string plain = ".Style1.bnk-s-" + skin + " > :not(.brenik-c) > *" + cls;
  return plain + ":not(.bnk-hfiller), .Style1.bnk-s-" + skin + " > * > :not(.bnk-b-wrapper) " + cls + ", " + plain +
         " > .fieldGrid > * > * > td";
}

TEST(SkinBuilderNewTest, EmptySkinGetsNoFrameButMarginsTextFontsAndPaddings) {
  NewElementHarness h;
  h.Build<SkinBuilderNew>(Json{{"name", "box"}}, SkinBuildOptions{});

  std::vector<SeenRule> expected = {
      {".Style1.bnk-s-box > .bnk-c", "background:none"},
      {".Style1.bnk-s-box > .bnk-c .bnk-leftbricks", "margin-left: 0px;"},
      {".Style1.bnk-s-box > .bnk-c .bnk-rightbricks", "margin-right: 0px;"},
  };
  for (int style : {1, 2, 3}) {
    expected.push_back({Cells("box", style), "color: #000000"});
    expected.push_back({Cells("box", style), kArialText1});
    expected.push_back({PaddingCells("box", style), "padding: 5px 10px;"});
    if (style == 1) {
      expected.push_back({".Style1.bnk-s-box > .bnk-ch:before",
                          "content: \"\";display:table-cell;padding:0 0 0 0px; background:transparent;"});
      expected.push_back({".Style1.bnk-s-box > .bnk-ch:after",
                          "content: \"\";display:table-cell;padding:0 0 0 0px; background:transparent;"});
    }
  }
  EXPECT_EQ(h.Rules(1), expected);
  // The right-to-left page swaps the brick margins and nothing else.
  EXPECT_THAT(h.PropertiesOf(".Style1.bnk-s-box > .bnk-c .bnk-leftbricks", 2), ElementsAre("margin-right: 0px;"));
  EXPECT_EQ(h.Rules(2).size(), expected.size());
}

TEST(SkinBuilderNewTest, BorderAndRoundCornerGiveRadiiOnContainerAndInnerMenu) {
  NewElementHarness h;
  h.Build<SkinBuilderNew>(Json::parse(R"({"name": "box",
      "shape": {"empty": false, "topleft": {"shape": "round", "radiusx": 8, "radiusy": 8}},
      "border": {"width": {"width": 2}, "color": {"color": "112233"}}})"),
                          SkinBuildOptions{});

  EXPECT_THAT(h.PropertiesOf(".Style1.bnk-s-box > .bnk-c", 1),
              ElementsAre("border: solid #112233 2px;", "border-top-left-radius: 8px;"));
  EXPECT_THAT(h.PropertiesOf(".Style1.bnk-s-box > .bnk-c", 2),
              ElementsAre("border: solid #112233 2px;", "border-top-right-radius: 8px;"));
  EXPECT_THAT(h.PropertiesOf(".Style1.bnk-s-box > .bnk-ch > .bnk-b-hmenu:first-child", 1),
              ElementsAre("border-top-left-radius: 6px; padding-left: 4px"));
  EXPECT_THAT(h.PropertiesOf(".Style1.bnk-s-box > .bnk-ch > .bnk-b-hmenu:first-child", 2),
              ElementsAre("border-top-right-radius: 6px; padding-right: 4px"));
  EXPECT_THAT(h.PropertiesOf(".Style1.bnk-s-box > .bnk-c .bnk-leftbricks", 1), ElementsAre("margin-left: 8px;"));
  // No colour given: every row style is transparent.
  EXPECT_THAT(h.PropertiesOf(Cells("box", 2)),
              ElementsAre("background-image: none; background-color: transparent;", "color: #000000", kArialText1));
}

TEST(SkinBuilderNewTest, RightCornersGiveTheLastInnerMenuItsRadiusAndPadding) {
  struct Case {
    const char* corner;
    const char* selector;
    const char* ltr;
    const char* rtl;
  };
  for (const Case& c : {
           Case{"topright", ".Style1.bnk-s-box > .bnk-ch> .bnk-b-hmenu:last-child",
                "border-top-right-radius: 7px; padding-right: 5px", "border-top-left-radius: 7px; padding-left: 5px"},
           Case{"bottomright", ".Style1.bnk-s-box > .bnk-ch> .bnk-b-hmenu:last-child",
                "border-bottom-right-radius: 7px; padding-right: 5px",
                "border-bottom-left-radius: 7px; padding-left: 5px"},
           Case{"bottomleft", ".Style1.bnk-s-box > .bnk-ch > .bnk-b-hmenu:first-child",
                "border-bottom-left-radius: 7px; padding-left: 5px",
                "border-bottom-right-radius: 7px; padding-right: 5px"},
       }) {
    SCOPED_TRACE(c.corner);
    NewElementHarness h;
    Json node = {{"name", "box"}, {"border", {{"width", {{"width", 3}}}}}};
    node["shape"] = {{"empty", false}, {c.corner, {{"shape", "sloped"}, {"radiusx", 10}}}};
    h.Build<SkinBuilderNew>(node, SkinBuildOptions{});
    EXPECT_THAT(h.PropertiesOf(c.selector, 1), ElementsAre(c.ltr));
    EXPECT_THAT(h.PropertiesOf(c.selector, 2), ElementsAre(c.rtl));
  }
}

TEST(SkinBuilderNewTest, RadiusNoWiderThanTheBorderLeavesTheInnerMenuAlone) {
  NewElementHarness h;
  h.Build<SkinBuilderNew>(Json::parse(R"({"name": "box",
      "shape": {"empty": false, "topleft": {"shape": "round", "radiusx": 2}},
      "border": {"width": {"width": 2}}})"),
                          SkinBuildOptions{});
  EXPECT_THAT(h.PropertiesOf(".Style1.bnk-s-box > .bnk-c", 1),
              ElementsAre("border: solid #000000 2px;", "border-top-left-radius: 2px;"));
  EXPECT_THAT(h.PropertiesOf(".Style1.bnk-s-box > .bnk-ch > .bnk-b-hmenu:first-child", 1), IsEmpty());
}

TEST(SkinBuilderNewTest, CornerRadiusFollowsTheCornerShape) {
  struct Case {
    const char* corner;  // JSON of the "topleft" corner
    int radius;
    bool reported;
  };
  for (const Case& c : {
           Case{R"({})", 0, false},
           Case{R"({"shape": "rectangle", "radiusx": 5})", 0, false},
           Case{R"({"shape": "", "radiusx": 5})", 0, false},
           Case{R"({"shape": 3, "radiusx": 5})", 0, false},
           Case{R"({"shape": "round", "radiusx": 5, "radiusy": 9})", 5, false},
           Case{R"({"shape": "sloped", "radiusx": 7})", 7, false},
           Case{R"({"shape": "folded", "radiusx": 4})", 4, false},
           Case{R"({"shape": "Rectangle", "radiusx": 6})", 6, false},
           // A rounded corner without a whole-number radius is drawn square and reported.
           Case{R"({"shape": "round"})", 0, true},
           Case{R"({"shape": "round", "radiusx": "8"})", 0, true},
           Case{R"({"shape": "round", "radiusx": 8.5})", 0, true},
           Case{R"({"shape": "round", "radiusx": null})", 0, true},
       }) {
    SCOPED_TRACE(c.corner);
    NewElementHarness h;
    const Json node = {{"name", "box"}, {"shape", {{"topleft", Json::parse(c.corner)}}}};
    SkinBuilderNew builder(node, &h.sheet, &h.ieSheet, &h.owner, SkinBuildOptions{});
    EXPECT_EQ(builder.CornerRadius(SkinBuilderNew::kTopLeft), c.radius);
    EXPECT_EQ(builder.CornerRadius(SkinBuilderNew::kBottomRight), 0);
    EXPECT_EQ(h.owner.GetProblems().size(), c.reported ? 1u : 0u);
  }
}

TEST(SkinBuilderNewTest, CornerWithoutUsableRadiusBuildsSquareAndIsReportedOnce) {
  NewElementHarness h;
  const Json node = Json::parse(R"({"name": "box", "border": {"width": {"width": 1}},
      "shape": {"empty": false, "topright": {"shape": "round", "radiusx": "12px"}}})");
  EXPECT_NO_THROW(h.Build<SkinBuilderNew>(node, SkinBuildOptions{}));
  EXPECT_FALSE(h.AnyPropertiesContain("radius"));
  EXPECT_THAT(h.PropertiesOf(".Style1.bnk-s-box > .bnk-c .bnk-rightbricks"), ElementsAre("margin-right: 0px;"));
  ASSERT_EQ(h.owner.GetProblems().size(), 1u);
  const std::string problem = testing_new::Utf8(h.owner.GetProblems()[0]);
  EXPECT_NE(problem.find("topright"), std::string::npos) << problem;
  EXPECT_NE(problem.find("box"), std::string::npos) << problem;
}

TEST(SkinBuilderNewTest, CornerRadiusPropertiesNameEachCorner) {
  EXPECT_EQ(SkinBuilderNew::CornerRadiusProperty(0), u"border-top-@left@-radius");
  EXPECT_EQ(SkinBuilderNew::CornerRadiusProperty(1), u"border-top-@right@-radius");
  EXPECT_EQ(SkinBuilderNew::CornerRadiusProperty(2), u"border-bottom-@left@-radius");
  EXPECT_EQ(SkinBuilderNew::CornerRadiusProperty(3), u"border-bottom-@right@-radius");
  EXPECT_EQ(SkinBuilderNew::CornerRadiusProperty(9), u"border-bottom-@right@-radius");
}

TEST(SkinBuilderNewTest, BackgroundsAreFlatOrLinearGradientsByDirectionAndContrast) {
  struct Case {
    const char* color;
    const char* direction;
    int contrast;
    const char* css;
  };
  for (const Case& c : {
           Case{"F0F0F0", "south", 30, "background-color: #F0F0F0;\nbackground: linear-gradient(0.500000turn, #F4F4F4, #F0F0F0);\n"},
           Case{"F0F0F0", "north", 30, "background-color: #F0F0F0;\nbackground: linear-gradient(0.000000turn, #F4F4F4, #F0F0F0);\n"},
           Case{"F0F0F0", "northsouth", 30,
                "background-color: #F0F0F0;\nbackground: linear-gradient(0.000000turn, #F4F4F4, #F0F0F0, #F4F4F4);\n"},
           Case{"F0F0F0", "west", 30, "background-color: #F0F0F0;\nbackground: linear-gradient(0.750000turn, #F4F4F4, #F0F0F0);\n"},
           Case{"F0F0F0", "east", 30, "background-color: #F0F0F0;\nbackground: linear-gradient(0.250000turn, #F4F4F4, #F0F0F0);\n"},
           Case{"F0F0F0", "westeast", 30,
                "background-color: #F0F0F0;\nbackground: linear-gradient(0.750000turn, #F4F4F4, #F0F0F0, #F4F4F4);\n"},
           Case{"804020", "east", -50, "background-color: #804020;\nbackground: linear-gradient(0.250000turn, #402010, #804020);\n"},
           Case{"f0f0f0", "south", 0, "background-image: none; background-color: #F0F0F0;"},
           Case{"", "south", 30, "background-image: none; background-color: transparent;"},
       }) {
    SCOPED_TRACE(testing::Message() << c.color << " " << c.direction << " " << c.contrast);
    NewElementHarness h;
    Json node = {{"name", "box"}, {"shape", {{"empty", false}}}};
    node["background"]["highlight"] = {{"color", {{"color", c.color}}},
                                       {"gradient", {{"direction", c.direction}, {"contrast", c.contrast}}}};
    node["background"]["plain"] = node["background"]["highlight"];
    h.Build<SkinBuilderNew>(node, SkinBuildOptions{});
    EXPECT_EQ(h.PropertiesOf(Cells("box", 2)).at(0), c.css);
    // The plain style also paints the horizontal container.
    EXPECT_THAT(h.PropertiesOf(".Style1.bnk-s-box > .bnk-c.bnk-ch"), ElementsAre(c.css));
    EXPECT_EQ(h.PropertiesOf(Cells("box", 3)).at(0), "background-image: none; background-color: transparent;");
  }
}

TEST(SkinBuilderNewTest, PaddingsClearTheRoundedTopRightCorner) {
  struct Case {
    const char* corner;  // which corner is shaped
    const char* shape;
    int h;
    int v;
    const char* padding;
  };
  for (const Case& c : {
           Case{"topright", "rectangle", 10, 5, "padding: 5px 10px;"},
           // The text start (2, 2) lies outside the arc of radius 20: it moves onto the
           // arc's diagonal point, 20 - 20 / sqrt(2) = 5.86 from both sides.
           Case{"topright", "round", 2, 2, "padding: 6px 6px;"},
           // (10, 5) is already inside the arc.
           Case{"topright", "round", 10, 5, "padding: 5px 10px;"},
           // Only the top right corner counts.
           Case{"topleft", "round", 2, 2, "padding: 2px 2px;"},
           Case{"bottomright", "round", 2, 2, "padding: 2px 2px;"},
       }) {
    SCOPED_TRACE(testing::Message() << c.corner << " " << c.shape << " " << c.h << " " << c.v);
    NewElementHarness h;
    Json node = {{"name", "box"}, {"format", {{"alternative", {{"h_padding", c.h}, {"v_padding", c.v}}}}}};
    node["shape"][c.corner] = {{"shape", c.shape}, {"radiusx", 20}};
    h.Build<SkinBuilderNew>(node, SkinBuildOptions{});
    EXPECT_THAT(h.PropertiesOf(PaddingCells("box", 3)), ElementsAre(c.padding));
    // The plain style keeps the defaults 10 and 5, which every case leaves alone.
    EXPECT_THAT(h.PropertiesOf(PaddingCells("box", 1)), ElementsAre("padding: 5px 10px;"));
  }
}

TEST(SkinBuilderNewTest, FillersAndBrickMarginsTakeTheLargerRadiusOfEachSide) {
  NewElementHarness h;
  h.Build<SkinBuilderNew>(Json::parse(R"({"name": "box", "shape": {
      "topleft": {"shape": "round", "radiusx": 8}, "bottomleft": {"shape": "sloped", "radiusx": 3},
      "topright": {"shape": "rectangle", "radiusx": 40}, "bottomright": {"shape": "round", "radiusx": 12}}})"),
                          SkinBuildOptions{});
  EXPECT_THAT(h.PropertiesOf(".Style1.bnk-s-box > .bnk-ch:before"),
              ElementsAre("content: \"\";display:table-cell;padding:0 0 0 8px; background:transparent;"));
  EXPECT_THAT(h.PropertiesOf(".Style1.bnk-s-box > .bnk-ch:after"),
              ElementsAre("content: \"\";display:table-cell;padding:0 0 0 12px; background:transparent;"));
  EXPECT_THAT(h.PropertiesOf(".Style1.bnk-s-box > .bnk-c .bnk-leftbricks", 1), ElementsAre("margin-left: 8px;"));
  EXPECT_THAT(h.PropertiesOf(".Style1.bnk-s-box > .bnk-c .bnk-rightbricks", 1), ElementsAre("margin-right: 12px;"));
  EXPECT_THAT(h.PropertiesOf(".Style1.bnk-s-box > .bnk-c .bnk-rightbricks", 2), ElementsAre("margin-left: 12px;"));
  // An empty skin ("empty" missing) still gets no radius on its container.
  EXPECT_THAT(h.PropertiesOf(".Style1.bnk-s-box > .bnk-c"), ElementsAre("background:none"));
}

TEST(SkinBuilderNewTest, MenuEntriesInsideMoveAwayFromTheRoundedCorner) {
  // The fixture style gives the main menu's entries paddings of 2 and 2; the
  // second menu keeps the defaults 10 and 5, which clear a radius of 20.
  NewElementHarness h;
  h.Build<SkinBuilderNew>(Json::parse(R"({"name": "box", "shape": {"topright": {"shape": "round", "radiusx": 20}}})"),
                          SkinBuildOptions{});
  const std::string container = ".Style1 .bnk-s-box > .bnk-c > ";
  EXPECT_THAT(h.PropertiesOf(container + ".bnk-b-vmenu.tree.main > * > * > div , " + container +
                             ".bnk-b-vmenu.simple.main > * > * > div "),
              ElementsAre("padding: 6px 6px;"));
  for (const SeenRule& rule : h.Rules(1)) EXPECT_EQ(rule.selectors.find(".second"), std::string::npos);
}

TEST(SkinBuilderNewTest, DisabledSkinIsGreyedUnderItsOwnName) {
  NewElementHarness h;
  const Json node = Json::parse(R"({"name": "box", "shape": {"empty": false},
      "border": {"width": {"width": 2}, "color": {"color": "000000"}},
      "background": {"plain": {"color": {"color": "FFFFFF"}}},
      "text": {"plain": {"color": {"color": "FF0000"}}}})");
  h.Build<DisabledSkinBuilderNew>(node, SkinBuildOptions{});
  EXPECT_THAT(h.PropertiesOf(".Style1.bnk-s-disabled-box > .bnk-c"), ElementsAre("border: solid #A3A3A3 2px;"));
  EXPECT_THAT(h.PropertiesOf(Cells("disabled-box", 1)),
              ElementsAre("background-image: none; background-color: #F1F1F1;", "color: #BDBDBD", kArialText1));
  for (const SeenRule& rule : h.Rules(1)) {
    EXPECT_EQ(rule.selectors.find(".bnk-s-box"), std::string::npos) << rule.selectors;
  }
}

TEST(SkinBuilderNewTest, ReadersFallBackToDefaultsOnMistypedValues) {
  NewElementHarness h;
  const Json node = Json::parse(R"({"name": 7, "shape": {"empty": "no"},
      "border": {"width": {"width": "3"}, "color": {"color": 255}},
      "format": {"plain": {"h_padding": 4.5, "v_padding": "2"}},
      "button": {"show": ["button2"]}})");
  SkinBuilderNew builder(node, &h.sheet, &h.ieSheet, &h.owner, SkinBuildOptions{});
  EXPECT_EQ(builder.SkinName(), u"");
  EXPECT_TRUE(builder.IsEmptySkin());
  EXPECT_EQ(builder.BorderWidth(), 0);
  EXPECT_EQ(builder.BorderColor(), 0u);
  EXPECT_EQ(builder.HPadding(1), 10);
  EXPECT_EQ(builder.VPadding(1), 5);
  EXPECT_EQ(builder.ButtonStyleName(), u"button1");
  EXPECT_EQ(builder.StyleName(0), u"");
  EXPECT_EQ(builder.StyleName(4), u"");
}

TEST(SkinBuilderNewTest, DescriptionsWithoutKeysStillGiveCompleteValidRules) {
  for (const char* text : {R"({})", R"(null)", R"("skin")", R"([1, 2])", R"({"shape": [], "background": 5})"}) {
    SCOPED_TRACE(text);
    for (bool disabled : {false, true}) {
      NewElementHarness h;
      if (disabled) {
        h.Build<DisabledSkinBuilderNew>(Json::parse(text), SkinBuildOptions{});
      } else {
        h.Build<SkinBuilderNew>(Json::parse(text), SkinBuildOptions{});
      }
      // The empty container, two brick margins, three rules per row style and the fillers.
      EXPECT_EQ(h.Rules(1).size(), 14u);
      EXPECT_EQ(csscheck::CheckCss(h.Print(1)), "");
      EXPECT_EQ(csscheck::CheckCss(h.Print(2)), "");
    }
  }
}

TEST(SkinBuilderNewTest, FixtureSkinMatchesGoldenSheets) {
  NewElementHarness h;
  const Json& skin = h.root["skins"][0];
  h.Build<SkinBuilderNew>(skin, SkinBuildOptions{});
  EXPECT_EQ(csscheck::CheckCss(h.Print(1)), "");
  EXPECT_EQ(csscheck::CheckCss(h.Print(2)), "");
  EXPECT_TRUE(testing_support::MatchesGolden(h.PrintBoth(), "styles/builders/fixtures/newskins/skin.css"));

  NewElementHarness disabled;
  disabled.Build<DisabledSkinBuilderNew>(disabled.root["skins"][0], SkinBuildOptions{});
  EXPECT_EQ(csscheck::CheckCss(disabled.Print(1)), "");
  EXPECT_TRUE(
      testing_support::MatchesGolden(disabled.PrintBoth(), "styles/builders/fixtures/newskins/disabled-skin.css"));
}

}  // namespace
}  // namespace styleBuilder
