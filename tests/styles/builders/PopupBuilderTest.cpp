#include "styles/builders/PopupBuilder.h"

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
const std::string kWhite = "background-color: #FFFFFF; background-image: none;";

const std::string kDashHeader = ".Style1  .bnk-dbelemheader";
const std::string kDashFooter = ".Style1  .bnk-dbelemfooter";
const std::string kDashSelected =
    ".Style1  .bnk-dbselectedrow.bnk-dbselectedrow.bnk-dbselectedrow.bnk-dbselectedrow.bnk-dbselectedrow"
    ".bnk-dbselectedrow.bnk-dbselectedrow";
const std::string kPopupHeader = ".Style1  .yui3-panel .yui3-widget-hd.yui3-widget-hd.yui3-widget-hd";
const std::string kPopupFooter = ".Style1  .yui3-widget-ft";

size_t Count(const std::string& text, const std::string& part) {
  size_t n = 0;
  for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + part.size())) ++n;
  return n;
}

TEST(PopupBuilderTest, EmptyDashboardGetsWhiteAreasBlackTextAndDefaultFonts) {
  NewElementHarness h;
  h.Build<DashBuilder>(Json::object());
  EXPECT_EQ(h.Rules(1), (std::vector<SeenRule>{
                            {kDashHeader, kWhite},
                            {kDashFooter, kWhite},
                            {kDashSelected, kWhite},
                            {".Style1 .bnk-dashboard", "background-color: #FFFFFF;"},
                            {kDashHeader, kArialText1},
                            {kDashFooter, kArialText1},
                            {kDashHeader, "color: #000000;"},
                            {kDashFooter, "color: #000000;"},
                            {kDashSelected, "color: #000000;"},
                        }));
}

TEST(PopupBuilderTest, EmptyPopupGetsNoSelectedRowAndNoPageBackground) {
  NewElementHarness h;
  h.Build<PopupBuilderNew>(Json::object());
  EXPECT_EQ(h.Rules(1), (std::vector<SeenRule>{
                            {kPopupHeader, kWhite},
                            {kPopupFooter, kWhite},
                            {kPopupHeader, kArialText1},
                            {kPopupFooter, kArialText1},
                            {kPopupHeader, "color: #000000;"},
                            {kPopupFooter, "color: #000000;"},
                        }));
}

TEST(PopupBuilderTest, FrameBorderAndRadiusAreIndependent) {
  struct Case {
    const char* border;
    std::vector<std::string> frame;
  };
  for (const Case& c : {
           Case{R"({})", {}},
           Case{R"({"width": {"width": 2}})", {"border: solid #000000 2px;"}},
           Case{R"({"radius": {"width": 6}})", {"border-radius: 6px;"}},
           Case{R"({"width": {"width": 1}, "color": {"color": "c0c0c0"}, "radius": {"width": 4}})",
                {"border: solid #C0C0C0 1px;", "border-radius: 4px;"}},
           Case{R"({"width": {"width": "2"}, "radius": {"width": 4.0}})", {}},
       }) {
    SCOPED_TRACE(c.border);
    const Json node = {{"border", Json::parse(c.border)}};
    NewElementHarness dash;
    dash.Build<DashBuilder>(node);
    EXPECT_EQ(dash.PropertiesOf(".Style1 .bnk-dbbordered"), c.frame);
    NewElementHarness popup;
    popup.Build<PopupBuilderNew>(node);
    EXPECT_EQ(popup.PropertiesOf(".Style1 .yui3-panel-content.yui3-panel-content"), c.frame);
  }
}

TEST(PopupBuilderTest, AreaBackgroundsAreFlatWithoutContrastWhateverTheDirection) {
  struct Case {
    const char* direction;
    int contrast;
    std::string css;
  };
  for (const Case& c : {
           Case{"north", 0, "background-color: #336699; background-image: none;"},
           Case{"east", 0, "background-color: #336699; background-image: none;"},
           Case{"", 0, "background-color: #336699; background-image: none;"},
           Case{"north", 50, "background-color: #336699;\nbackground: linear-gradient(0.000000turn, #99B2CC, #336699);\n"},
           Case{"south", 50, "background-color: #336699;\nbackground: linear-gradient(0.500000turn, #99B2CC, #336699);\n"},
           Case{"northsouth", 50,
                "background-color: #336699;\nbackground: linear-gradient(0.000000turn, #99B2CC, #336699, #99B2CC);\n"},
           Case{"west", -50, "background-color: #336699;\nbackground: linear-gradient(0.750000turn, #19334C, #336699);\n"},
           Case{"east", -50, "background-color: #336699;\nbackground: linear-gradient(0.250000turn, #19334C, #336699);\n"},
           Case{"sideways", -50,
                "background-color: #336699;\nbackground: linear-gradient(0.750000turn, #19334C, #336699, #19334C);\n"},
       }) {
    SCOPED_TRACE(testing::Message() << c.direction << " " << c.contrast);
    Json area;
    area["bgcolor"] = {{"color", {{"color", "336699"}}}, {"gradient", {{"direction", c.direction}, {"contrast", c.contrast}}}};
    NewElementHarness dash;
    dash.Build<DashBuilder>(Json{{"gridsel", area}});
    EXPECT_EQ(dash.PropertiesOf(kDashSelected).at(0), c.css);
    NewElementHarness popup;
    popup.Build<PopupBuilderNew>(Json{{"footer", area}});
    EXPECT_EQ(popup.PropertiesOf(kPopupFooter).at(0), c.css);
  }
}

TEST(PopupBuilderTest, SelectorsRepeatTheirClassesToOutweighOtherRules) {
  NewElementHarness dash;
  dash.Build<DashBuilder>(Json::object());
  EXPECT_EQ(Count(dash.Print(1), ".bnk-dbselectedrow"), 7u);
  NewElementHarness popup;
  popup.Build<PopupBuilderNew>(Json::object());
  const std::string css = popup.Print(1);
  EXPECT_EQ(Count(css, ".yui3-widget-hd"), 3u);
  EXPECT_EQ(Count(css, "dbselectedrow"), 0u);
  EXPECT_EQ(Count(css, "dashboard"), 0u);
}

TEST(PopupBuilderTest, AreaCodesOutsideTheBoxCountAsItsLastArea) {
  struct Case {
    int area;
    const char* dash;
    const char* popup;
  };
  for (const Case& c : {Case{0, "header", "header"}, Case{1, "footer", "footer"}, Case{2, "gridsel", "footer"},
                        Case{5, "gridsel", "footer"}, Case{-1, "gridsel", "footer"}}) {
    SCOPED_TRACE(c.area);
    EXPECT_STREQ(DashBuilder::AreaName(c.area), c.dash);
    EXPECT_STREQ(PopupBuilderNew::AreaName(c.area), c.popup);
  }
}

TEST(PopupBuilderTest, AreaTextColoursAndFontsComeFromEachArea) {
  NewElementHarness h;
  h.Build<DashBuilder>(Json::parse(R"({"background": {"color": {"color": "0a0b0c"}},
      "header": {"text": {"color": {"color": "FFFFFF"}, "font": {"alias": "text2"}}},
      "gridsel": {"text": {"color": {"color": "123456"}, "font": {"alias": "custom", "size": 30}}}})"));
  EXPECT_THAT(h.PropertiesOf(".Style1 .bnk-dashboard"), ElementsAre("background-color: #0A0B0C;"));
  EXPECT_THAT(h.PropertiesOf(kDashHeader),
              ElementsAre(kWhite,
                          "font-family: Arial; font-size: 14px; font-weight: bold; font-style: normal; "
                          "text-decoration: none;",
                          "color: #FFFFFF;"));
  // The selected row keeps the grid's font: its own font node is not read.
  EXPECT_THAT(h.PropertiesOf(kDashSelected), ElementsAre(kWhite, "color: #123456;"));
}

TEST(PopupBuilderTest, MistypedNodesStillGiveCompleteValidRules) {
  for (const char* text : {R"(null)", R"("popup")", R"([])", R"({"header": 5, "footer": {"bgcolor": []}})"}) {
    SCOPED_TRACE(text);
    NewElementHarness dash;
    dash.Build<DashBuilder>(Json::parse(text));
    EXPECT_EQ(dash.Rules(1).size(), 9u);
    EXPECT_EQ(csscheck::CheckCss(dash.Print(1)), "");
    NewElementHarness popup;
    popup.Build<PopupBuilderNew>(Json::parse(text));
    EXPECT_EQ(popup.Rules(1).size(), 6u);
    EXPECT_EQ(csscheck::CheckCss(popup.Print(1)), "");
  }
}

TEST(PopupBuilderTest, FixtureDashboardAndPopupMatchGoldenSheets) {
  NewElementHarness dash;
  dash.Build<DashBuilder>(dash.root["globals"]["dashboard"]);
  EXPECT_EQ(csscheck::CheckCss(dash.Print(1)), "");
  EXPECT_EQ(csscheck::CheckCss(dash.Print(2)), "");
  EXPECT_TRUE(testing_support::MatchesGolden(dash.PrintBoth(), "styles/builders/fixtures/newskins/dashboard.css"));

  NewElementHarness popup;
  popup.Build<PopupBuilderNew>(popup.root["globals"]["popup"]);
  EXPECT_EQ(csscheck::CheckCss(popup.Print(1)), "");
  EXPECT_TRUE(testing_support::MatchesGolden(popup.PrintBoth(), "styles/builders/fixtures/newskins/popup.css"));
}

}  // namespace
}  // namespace styleBuilder
