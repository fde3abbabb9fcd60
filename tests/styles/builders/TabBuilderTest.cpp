// Tabs of both layouts: the classic sprite and its slicing rules, the new
// layout's colours, corners and borders.
#include "styles/builders/TabBuilder.h"

#include <gtest/gtest.h>

#include "foundation/text/StringBuffer.h"
#include "platform/ImageSurface.h"
#include "styles/builders/StyleBuilder.h"
#include "styles/builders/StyleBuilderNew.h"
#include "tests/styles/builders/BuilderFixture.h"
#include "tests/styles/support/CssCheck.h"

namespace styleBuilder {
namespace {

using testing::Describe;
using testing::FixtureFontSets;
using testing::kArialText1;

struct ClassicTabs {
  explicit ClassicTabs(const nlohmann::json& tabs)
      : root({{"globals", {{"tabs", tabs}}}, {"skins", nlohmann::json::array()}}),
        owner(root, &mainBuffer, &ieBuffer, &rtlBuffer, testing_support::ProgramPath(dir.path()), u"Style1", nullptr,
              FixtureFontSets(), 1),
        sheet(1, u".Style1", u" .brenik-wrapper"),
        ieSheet(1, u".Style1", u" .brenik-wrapper") {
    TabBuilder(root["globals"]["tabs"], &sheet, &ieSheet, &owner).Build();
  }
  platform::ImageSurface Sprite() const {
    return platform::ImageSurface::ReadPng(testing_support::ProgramPath(dir.path() / "tab" / "sprite1.png"));
  }

  testing_support::TempDir dir;
  nlohmann::json root;
  CStringBuffer mainBuffer, ieBuffer, rtlBuffer;
  StyleBuilder owner;
  CssSheet sheet;
  CssSheet ieSheet;
};

TEST(TabBuilderTest, HeightAndPaddingFollowTheFontSize) {
  struct Case {
    int fontSize;
    int height;
    int padding;
  };
  // 1.8 times the size rounded up; twice the size.
  for (const Case& c : {Case{10, 18, 20}, Case{12, 22, 24}, Case{13, 24, 26}, Case{15, 27, 30}, Case{20, 36, 40}}) {
    SCOPED_TRACE(c.fontSize);
    EXPECT_EQ(TabBuilder::TabHeight(c.fontSize), c.height);
    EXPECT_EQ(TabBuilder::TabPadding(c.fontSize), c.padding);
  }
}

TEST(TabBuilderTest, FontSizeComesFromTheAliasOrTheCustomFont) {
  struct Case {
    nlohmann::json font;
    int size;
  };
  const Case cases[] = {
      {nlohmann::json::object(), 12},                         // text1: the set's default
      {{{"alias", "text2"}}, 14},                             // the alias's own size
      {{{"alias", "missing"}}, 12},                           // unknown alias: the default font
      {{{"alias", "custom"}, {"size", 17}}, 17},              // its own size
      {{{"alias", "custom"}}, 12},                            // custom without size
      {{{"alias", "custom"}, {"size", "17"}}, 12},            // a numeric text is no integer
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.font.dump());
    ClassicTabs tabs(nlohmann::json{{"text", {{"font", c.font}}}});
    TabBuilder builder(tabs.root["globals"]["tabs"], &tabs.sheet, &tabs.ieSheet, &tabs.owner);
    EXPECT_EQ(builder.FontSize(), c.size);
  }
}

TEST(TabBuilderTest, EmptyNodeGivesSquareWhiteTabsOfTheDefaultFont) {
  ClassicTabs tabs(nlohmann::json::object());
  const std::string image = "url('tab/sprite1.png?" + testing::Utf8(tabs.owner.GetImageStamp()) + "')";
  const std::vector<std::string> expected = {
      ".brenik-tab > a -> line-height:22px; padding: 0 24px; [scoped]",
      ".brenik-tab -> height:22px; [scoped]",
      ".brenik-tab.selected > .brenik-tableft | .brenik-tab.selected > .brenik-tabright -> "
      "background-position:0px 0px; [scoped]",
      ".brenik-tab > .brenik-tableft | .brenik-tab > .brenik-tabright -> background-image: " + image + " [scoped]",
      ".brenik-tab > .brenik-tableft | .brenik-tab > .brenik-tabright -> background-position:0px -22px; [scoped]",
      ".brenik-tab > .brenik-tableft -> height:22px; top:0; left:0; right:0px; [scoped]",
      ".brenik-tab > .brenik-tabright -> width: 500px; right: 0; clip:rect(auto, auto, auto, 500px); height: 22px; "
      "[scoped]",
      ".brenik-tab.selected > a -> color: #FFFFFF",
      ".brenik-tab > a -> color: #FFFFFF",
      std::string(".brenik-tab > a -> ") + kArialText1 + " [scoped]",
      ".yui-navset .yui-content -> border: solid #FFFFFF 1px;border-top-width: 5px;",
  };
  EXPECT_EQ(Describe(tabs.sheet), expected);
  const std::vector<std::string> expectedIe = {
      ".brenik-tab > .brenik-tabright -> clip:rect(auto auto auto 500px); [scoped]",
      ".brenik-tab.selected > a -> color: #FFFFFF !important;",
      ".brenik-tab > a -> color: #FFFFFF !important;",
      std::string(".brenik-tab > a * -> ") + kArialText1 + " [scoped]",
  };
  EXPECT_EQ(Describe(tabs.ieSheet), expectedIe);

  platform::ImageSurface sprite = tabs.Sprite();
  ASSERT_TRUE(sprite.IsValid());
  EXPECT_EQ(sprite.GetWidth(), 500);
  EXPECT_EQ(sprite.GetHeight(), 44);
  for (auto [x, y] : {std::pair{0, 0}, {499, 0}, {250, 11}, {0, 43}, {499, 43}}) {
    platform::PixelArgb pixel = sprite.GetPixel(x, y);
    EXPECT_EQ(pixel.a, 255) << x << "," << y;
    EXPECT_EQ(pixel.r, 255) << x << "," << y;
    EXPECT_EQ(pixel.g, 255) << x << "," << y;
    EXPECT_EQ(pixel.b, 255) << x << "," << y;
  }
}

TEST(TabBuilderTest, SelectedTabIsTheTopPieceAndTheRightEndIsTheLeftRadius) {
  ClassicTabs tabs(nlohmann::json{{"background", {{"active", {{"color", "3366CC"}}}, {"inactive", {{"color", "cccccc"}}}}},
                    {"border", {{"width", {{"width", 1}}}, {"color", {{"color", "102030"}}}}},
                    {"shape",
                     {{"topleft", {{"shape", "round"}, {"radiusx", 6}, {"radiusy", 6}}},
                      {"topright", {{"shape", "rectangle"}, {"radiusx", 9}, {"radiusy", 9}}}}},
                    {"text", {{"font", {{"alias", "custom"}, {"size", 10}}}}}});
  std::vector<std::string> rules = Describe(tabs.sheet);
  ASSERT_EQ(rules.size(), 11u);
  EXPECT_EQ(rules[0], ".brenik-tab > a -> line-height:18px; padding: 0 20px; [scoped]");
  EXPECT_EQ(rules[4], ".brenik-tab > .brenik-tableft | .brenik-tab > .brenik-tabright -> background-position:0px -18px; "
                      "[scoped]");
  EXPECT_EQ(rules[5], ".brenik-tab > .brenik-tableft -> height:18px; top:0; left:0; right:6px; [scoped]");
  EXPECT_EQ(rules[6], ".brenik-tab > .brenik-tabright -> width: 500px; right: 0; clip:rect(auto, auto, auto, 494px); "
                      "height: 18px; [scoped]");
  EXPECT_EQ(rules[10], ".yui-navset .yui-content -> border: solid #3366CC 1px;border-top-width: 5px;");
  EXPECT_EQ(Describe(tabs.ieSheet)[0], ".brenik-tab > .brenik-tabright -> clip:rect(auto auto auto 494px); [scoped]");

  platform::ImageSurface sprite = tabs.Sprite();
  ASSERT_TRUE(sprite.IsValid());
  ASSERT_EQ(sprite.GetHeight(), 36);
  // Selected: rounded top-left (transparent at the very corner), square top-right.
  EXPECT_EQ(sprite.GetPixel(0, 0).a, 0);
  EXPECT_EQ(sprite.GetPixel(490, 0).a, 255);
  platform::PixelArgb selected = sprite.GetPixel(250, 9);
  EXPECT_EQ((std::tuple{selected.r, selected.g, selected.b}), (std::tuple{0x33, 0x66, 0xCC}));
  platform::PixelArgb other = sprite.GetPixel(250, 27);
  EXPECT_EQ((std::tuple{other.r, other.g, other.b}), (std::tuple{0xCC, 0xCC, 0xCC}));
  // The top border is drawn in the pieces, the bottom one falls outside them.
  platform::PixelArgb border = sprite.GetPixel(250, 0);
  EXPECT_EQ((std::tuple{border.r, border.g, border.b}), (std::tuple{0x10, 0x20, 0x30}));
  platform::PixelArgb lastRow = sprite.GetPixel(250, 17);
  EXPECT_EQ((std::tuple{lastRow.r, lastRow.g, lastRow.b}), (std::tuple{0x33, 0x66, 0xCC}));
}

struct NewTabs {
  explicit NewTabs(const nlohmann::json& tabs)
      : root({{"globals", {{"tabs", tabs}}}, {"skins", nlohmann::json::array()}}),
        owner(root, &mainBuffer, &ieBuffer, &rtlBuffer, u"Style1", nullptr, FixtureFontSets()),
        sheet(2, u".Style1", u" .bnk-pagewrapper"),
        ieSheet(2, u".Style1", u" .brenik-wrapper") {
    TabBuilderNew(root["globals"]["tabs"], &sheet, &ieSheet, &owner).Build();
  }
  nlohmann::json root;
  CStringBuffer mainBuffer, ieBuffer, rtlBuffer;
  StyleBuilderNew owner;
  CssSheet sheet;
  CssSheet ieSheet;
};

TEST(TabBuilderNewTest, EmptyNodeGivesBackgroundsTextColoursFontAndContentBox) {
  NewTabs tabs(nlohmann::json::object());
  const std::vector<std::string> expected = {
      ".bnk-tab.selected -> background-color:#FFFFFF",
      ".bnk-tab -> background-color:#FFFFFF",
      ".bnk-tab.selected > a -> color: #FFFFFF",
      ".bnk-tab > a -> color: #FFFFFF",
      std::string(".bnk-tab > a -> ") + kArialText1,
      ".yui-navset .yui-content -> border: solid #FFFFFF 1px;border-top-width: 5px;",
  };
  EXPECT_EQ(Describe(tabs.sheet), expected);
  EXPECT_TRUE(tabs.ieSheet.IsEmpty());
}

TEST(TabBuilderNewTest, CornerRulesUseTheTopLeftRadiusAndSplitByDirection) {
  struct Case {
    const char* left;
    const char* right;
    int radius;
    std::vector<std::string> cornerRules;  // of the selected tab
  };
  const Case cases[] = {
      {"round", "rectangle", 5,
       {".bnk-tab.selected -> border-top-left-radius:5px (1)", ".bnk-tab.selected -> border-top-right-radius:5px (2)"}},
      {"rectangle", "sloped", 4,
       {".bnk-tab.selected -> border-top-right-radius:4px (1)", ".bnk-tab.selected -> border-top-left-radius:4px (2)"}},
      {"round", "round", 3,
       {".bnk-tab.selected -> border-top-left-radius:3px (1)", ".bnk-tab.selected -> border-top-right-radius:3px (2)",
        ".bnk-tab.selected -> border-top-right-radius:3px (1)", ".bnk-tab.selected -> border-top-left-radius:3px (2)"}},
      {"round", "round", 0, {}},
      {"rectangle", "rectangle", 8, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.left) + "/" + c.right + "/" + std::to_string(c.radius));
    NewTabs tabs(nlohmann::json{{"shape",
                   {{"topleft", {{"shape", c.left}, {"radiusx", c.radius}}},
                    {"topright", {{"shape", c.right}, {"radiusx", 99}}}}}});
    std::vector<std::string> rules = Describe(tabs.sheet);
    std::vector<std::string> selected(rules.begin() + 1, rules.begin() + 1 + static_cast<long>(c.cornerRules.size()));
    EXPECT_EQ(selected, c.cornerRules);
    EXPECT_EQ(rules.size(), 6 + 2 * c.cornerRules.size());
  }
}

TEST(TabBuilderNewTest, BorderRuleOnlyForAVisibleBorder) {
  NewTabs tabs(nlohmann::json{{"border", {{"width", {{"width", 2}}}, {"color", {{"color", "00ff00"}}}}},
                {"text", {{"active", {{"color", "111111"}}}, {"inactive", {{"color", "222222"}}}}}});
  std::vector<std::string> rules = Describe(tabs.sheet);
  ASSERT_EQ(rules.size(), 7u);
  EXPECT_EQ(rules[2], ".bnk-tab.selected > a -> color: #111111");
  EXPECT_EQ(rules[3], ".bnk-tab > a -> color: #222222");
  EXPECT_EQ(rules[5], ".bnk-tab -> border: solid #00FF00 2px; border-bottom-width:0;");

  CStringBuffer printed;
  tabs.sheet.WriteTo(printed, CssRule::LeftToRight, true);
  EXPECT_EQ(csscheck::CheckCss(CString(printed.View())), "");
}

}  // namespace
}  // namespace styleBuilder
