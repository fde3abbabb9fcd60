#include "styles/builders/ButtonBuilder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include "foundation/text/StringBuffer.h"
#include "styles/builders/FontSets.h"
#include "styles/builders/StyleBuilder.h"
#include "styles/builders/StyleFunctions.h"
#include "styles/images/ImageGenerator.h"
#include "tests/styles/support/CssCheck.h"
#include "tests/support/TestSupport.h"

namespace styleBuilder {
namespace {

using nlohmann::json;
using testing_support::ProgramPath;
using testing_support::TempDir;
using testing_support::TestDir;

const FontSets& FixtureFonts() {
  static const FontSets sets(ProgramPath(TestDir() / "styles/builders/fixtures/fonts"));
  return sets;
}

std::string Utf8(const CString& text) { return ToUtf8String(text); }

COLORREF Rgb(int r, int g, int b) { return static_cast<COLORREF>(r | (g << 8) | (b << 16)); }

// One rule as text: its selectors joined by ", ", then its properties.
using RuleText = std::pair<std::string, std::string>;

std::vector<RuleText> Texts(const std::vector<CssRule>& rules) {
  std::vector<RuleText> texts;
  for (const CssRule& rule : rules) {
    std::string selectors;
    for (const CssSelector& selector : rule.selectors) {
      if (!selectors.empty()) selectors += ", ";
      selectors += Utf8(selector.text);
    }
    texts.emplace_back(selectors, Utf8(rule.properties));
  }
  return texts;
}

// A classic style whose "globals"/"button1" is the button under test, with
// its style builder writing into a folder of its own.
class ClassicStyle {
 public:
  explicit ClassicStyle(const json& button, const char* fontSet = "Arial")
      : root({{"globals", {{"font", {{"set", fontSet}}}, {"button1", button}}}}),
        folder(ProgramPath(dir.path())),
        styleBuilder(root, &mainBuffer, &ieBuffer, &rtlBuffer, folder, u"Style1", nullptr, FixtureFonts(), 1) {}

  const json& Node() const { return root["globals"]["button1"]; }
  std::filesystem::path Sprite(const std::string& buttonFolder) const {
    return dir.path() / buttonFolder / "sprite1.png";
  }

  TempDir dir;
  const json root;
  CString folder;
  CStringBuffer mainBuffer;
  CStringBuffer ieBuffer;
  CStringBuffer rtlBuffer;
  StyleBuilder styleBuilder;
};

constexpr const char* kFrame = "span.brenik-btnframe";
const std::string kLink = std::string(kFrame) + " > a.brenik-button";
const std::string kSides = std::string(kFrame) + " > .brenik-btnleft, " + kFrame + " > .brenik-btnright";
const std::string kDefaultFont =
    "font-family: Arial; font-size: 12px; font-weight: normal; font-style: normal; text-decoration: none;";

TEST(ButtonBuilderTest, AnEmptyButtonGetsTheFlatWhiteButtonOfTwentyTwoPixels) {
  ClassicStyle style(json::object());
  ButtonBuilder builder(style.Node(), &style.styleBuilder, u"button1");
  const std::vector<RuleText> expected = {
      {std::string(kFrame) + " > .brenik-button-img img", "margin: 3px"},
      {kSides, "background-image: none;"},
      {kLink, "line-height:22px; padding: 0 10px;"},
      {kFrame, "height:22px;"},
      {kLink, "border:none;"},
      {kLink, "background-color:#FFFFFF;"},
      {std::string(kFrame) + ".hover > a.brenik-button", "background-color:#FFFFFF;"},
      {std::string(kFrame) + ".press > a.brenik-button", "background-color:#FFFFFF;"},
      {std::string(kFrame) + ".disabled > a.brenik-button", "background-color:#FFFFFF;"},
      {kLink, "color: #FFFFFF"},
      {std::string(kFrame) + ".hover > a.brenik-button", "color: #FFFFFF"},
      {std::string(kFrame) + ".press > a.brenik-button", "color: #FFFFFF"},
      {std::string(kFrame) + ".disabled > a.brenik-button", "color: #FFFFFF"},
      {kLink, kDefaultFont},
  };
  EXPECT_EQ(Texts(builder.Rules()), expected);
  EXPECT_TRUE(builder.IeRules().empty());
  for (const CssRule& rule : builder.Rules()) {
    EXPECT_TRUE(rule.scoped);
    EXPECT_EQ(rule.direction, CssRule::BothDirections);
    EXPECT_TRUE(rule.media.IsEmpty());
    for (const CssSelector& selector : rule.selectors) EXPECT_EQ(selector.kind, CssSelector::Descendant);
  }
  EXPECT_FALSE(std::filesystem::exists(style.dir.path() / "btnbutton1"));
}

TEST(ButtonBuilderTest, AButtonNodeOfAnotherTypeBuildsLikeAnEmptyOne) {
  ClassicStyle empty(json::object());
  const std::vector<RuleText> expected = Texts(ButtonBuilder(empty.Node(), &empty.styleBuilder, u"button1").Rules());
  for (const json& node : {json("button"), json(5), json::array({1, 2}), json(nullptr),
                           json{{"shape", "round"}, {"color", {{"button", 7}}}, {"font", {{"alias", 3}}}}}) {
    ClassicStyle style(node);
    ButtonBuilder builder(style.Node(), &style.styleBuilder, u"button1");
    EXPECT_EQ(Texts(builder.Rules()), expected) << node.dump();
  }
}

TEST(ButtonBuilderTest, RulesAreBuiltOnceWhicheverListIsAskedFirst) {
  ClassicStyle style(json{{"shape", {{"radius", 20}}}});
  ButtonBuilder builder(style.Node(), &style.styleBuilder, u"button1");
  ASSERT_EQ(builder.IeRules().size(), 1u);
  const size_t count = builder.Rules().size();
  EXPECT_EQ(count, 15u);
  EXPECT_EQ(builder.Rules().size(), count);
  EXPECT_EQ(builder.IeRules().size(), 1u);
}

TEST(ButtonBuilderTest, HeightIsTheFontSizeAndTwiceTheVerticalPadding) {
  struct Case {
    const char* description;
    json node;
    int height;
  };
  const Case cases[] = {
      {"defaults: text1 of the set has no size of its own, 12", json::object(), 22},
      {"vertical padding", {{"shape", {{"v_padding", 3}}}}, 18},
      {"alias of the set", {{"font", {{"alias", "text2"}}}}, 24},
      {"another alias", {{"font", {{"alias", "header1"}}}}, 30},
      {"alias the set lacks: its default font", {{"font", {{"alias", "nosuch"}}}}, 22},
      {"custom size", {{"font", {{"alias", "custom"}, {"size", 16}}}}, 26},
      {"custom without size", {{"font", {{"alias", "custom"}}}}, 22},
      {"custom size ignored for a set alias", {{"font", {{"alias", "text1"}, {"size", 30}}}}, 22},
      {"padding as text is the default", {{"shape", {{"v_padding", "7"}}}}, 22},
      {"padding as real is the default", {{"shape", {{"v_padding", 7.0}}}}, 22},
  };
  for (const Case& c : cases) {
    ClassicStyle style(c.node);
    ButtonBuilder builder(style.Node(), &style.styleBuilder, u"button1");
    EXPECT_EQ(builder.Height(), c.height) << c.description;
  }
}

TEST(ButtonBuilderTest, ASetWithoutTheStyleFallsBackToArial) {
  ClassicStyle style(json{{"font", {{"alias", "text2"}}}}, "NoSuchSet");
  ButtonBuilder builder(style.Node(), &style.styleBuilder, u"button1");
  EXPECT_EQ(builder.Height(), 24);
}

TEST(ButtonBuilderTest, TheImageMarginCentresFifteenPixelsAndTruncatesTowardZero) {
  struct Case {
    json node;
    const char* margin;
  };
  const Case cases[] = {
      {json::object(), "margin: 3px"},
      {{{"border", {{"width", 2}}}}, "margin: 5px"},
      // H = 10: (10 - 15) / 2 = -2.5, truncated to -2.
      {{{"font", {{"alias", "custom"}, {"size", 0}}}}, "margin: -2px"},
      // H = 10, B = 1: -1.5 gives -1.
      {{{"font", {{"alias", "custom"}, {"size", 0}}}, {"border", {{"width", 1}}}}, "margin: -1px"},
  };
  for (const Case& c : cases) {
    ClassicStyle style(c.node);
    ButtonBuilder builder(style.Node(), &style.styleBuilder, u"button1");
    ASSERT_FALSE(builder.Rules().empty());
    EXPECT_EQ(Texts(builder.Rules()).front().second, c.margin) << c.node.dump();
  }
}

TEST(ButtonBuilderTest, TheFlatBranchSubtractsTheBorderFromTheLineHeightAndColoursTheBorder) {
  ClassicStyle style(json{{"border", {{"width", 2}}},
                      {"color", {{"hovered", {{"color", "#102030"}}}}},
                      {"bordercolor", {{"pressed", {{"color", "ABCDEF"}}}}}});
  ButtonBuilder builder(style.Node(), &style.styleBuilder, u"button1");
  const std::vector<RuleText> rules = Texts(builder.Rules());
  ASSERT_GE(rules.size(), 9u);
  EXPECT_EQ(rules[2], RuleText(kLink, "line-height:18px; padding: 0 10px;"));
  EXPECT_EQ(rules[3], RuleText(kFrame, "height:22px;"));
  EXPECT_EQ(rules[4], RuleText(kLink, "border-width: 2px; border-style: solid;"));
  EXPECT_EQ(rules[5].second, "background-color:#FFFFFF;border-color:#000000;");
  EXPECT_EQ(rules[6].second, "background-color:#102030;border-color:#000000;");
  EXPECT_EQ(rules[7].second, "background-color:#FFFFFF;border-color:#ABCDEF;");
  EXPECT_EQ(rules[8].second, "background-color:#FFFFFF;border-color:#000000;");
}

TEST(ButtonBuilderTest, ShapelessWinsOverRadiusAndGradient) {
  ClassicStyle style(
      {{"shape", {{"shapeless", true}, {"radius", 50}, {"h_padding", 4}}}, {"gradient", {{"contrast", 30}}}});
  ButtonBuilder builder(style.Node(), &style.styleBuilder, u"button1");
  const std::vector<RuleText> rules = Texts(builder.Rules());
  ASSERT_EQ(rules.size(), 4u + 4u + 1u);
  EXPECT_EQ(rules[1], RuleText(kSides, "background-image: none;"));
  EXPECT_EQ(rules[2], RuleText(kLink, "line-height:22px; padding: 0 4px;"));
  EXPECT_EQ(rules[3], RuleText(kFrame, "height:22px;"));
  EXPECT_TRUE(builder.IeRules().empty());
  EXPECT_FALSE(std::filesystem::exists(style.dir.path() / "btnbutton1"));
}

// The sprite branch's rules for H = 22 and a right end of F pixels.
std::vector<RuleText> SpriteRules(const std::string& address, int rightEnd) {
  const std::string left = std::string(kFrame) + " > .brenik-btnleft";
  const std::string right = std::string(kFrame) + " > .brenik-btnright";
  auto sides = [&](const char* suffix) {
    return std::string(kFrame) + suffix + " > .brenik-btnleft, " + kFrame + suffix + " > .brenik-btnright";
  };
  return {
      {std::string(kFrame) + " > .brenik-button-img img", "margin: 3px"},
      {kLink, "line-height:22px; padding: 0 10px;"},
      {kFrame, "height:22px;"},
      {kSides, "background-image: url('" + address + "')"},
      {kSides, "background-position:0px 0px;"},
      {sides(".hover"), "background-position:0px -22px;"},
      {sides(".press"), "background-position:0px -44px;"},
      {sides(".disabled"), "background-position:0px -66px;"},
      {left, "height:22px; top:0; left:0; right:" + std::to_string(rightEnd) + "px;"},
      {right, "width: 500px; right: 0; clip:rect(auto, auto, auto, " + std::to_string(500 - rightEnd) +
                  "px); height: 22px;"},
  };
}

TEST(ButtonBuilderTest, ARoundedButtonSlidesItsSpriteByTheHeightPerState) {
  struct Case {
    const char* description;
    json node;
    int rightEnd;
  };
  const Case cases[] = {
      // Corner radii (20 * 22 / 100) / 2 = 2, and the right end is as wide.
      {"radius 20", {{"shape", {{"radius", 20}}}}, 2},
      {"radius 100", {{"shape", {{"radius", 100}}}}, 11},
      // No radius but a gradient: square corners, and a right end of one pixel.
      {"gradient only", {{"gradient", {{"contrast", 10}}}}, 1},
      // Radius 4 gives 0 pixels, raised to 1.
      {"tiny radius", {{"shape", {{"radius", 4}}}}, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.description);
    ClassicStyle style(c.node);
    ButtonBuilder builder(style.Node(), &style.styleBuilder, u"button1");
    const std::string address = "btnbutton1/sprite1.png?" + Utf8(style.styleBuilder.GetImageStamp());
    std::vector<RuleText> expected = SpriteRules(address, c.rightEnd);
    for (int state = 1; state <= 4; ++state) {
      const char* suffix[] = {"", "", ".hover", ".press", ".disabled"};
      expected.emplace_back(std::string(kFrame) + suffix[state] + " > a.brenik-button", "color: #FFFFFF");
    }
    expected.emplace_back(kLink, kDefaultFont);
    EXPECT_EQ(Texts(builder.Rules()), expected);
    const std::vector<RuleText> ie = {
        {std::string(kFrame) + " > .brenik-btnright",
         "clip:rect(auto auto auto " + std::to_string(500 - c.rightEnd) + "px);"}};
    EXPECT_EQ(Texts(builder.IeRules()), ie);
    EXPECT_TRUE(std::filesystem::exists(style.Sprite("btnbutton1")));
    EXPECT_TRUE(style.styleBuilder.GetProblems().empty());
  }
}

TEST(ButtonBuilderTest, TheImageAddressCarriesTheDescriptionsStampNotATime) {
  ClassicStyle first(json{{"shape", {{"radius", 30}}}});
  ClassicStyle same(json{{"shape", {{"radius", 30}}}});
  ClassicStyle other(json{{"shape", {{"radius", 31}}}});
  std::vector<std::string> urls;
  for (ClassicStyle* style : {&first, &same, &other}) {
    ButtonBuilder builder(style->Node(), &style->styleBuilder, u"button1");
    urls.push_back(Texts(builder.Rules()).at(3).second);
  }
  EXPECT_EQ(urls[0], urls[1]);
  EXPECT_NE(urls[0], urls[2]);
  const std::string stamp = Utf8(first.styleBuilder.GetImageStamp());
  ASSERT_EQ(stamp.size(), 16u);
  EXPECT_EQ(urls[0], "background-image: url('btnbutton1/sprite1.png?" + stamp + "')");
}

// Within one unit of each channel, as drawing may round.
void ExpectColour(const platform::PixelArgb& pixel, COLORREF colour, int tolerance, const std::string& where) {
  SCOPED_TRACE(where);
  EXPECT_EQ(pixel.a, 255);
  EXPECT_NEAR(pixel.r, static_cast<int>(colour & 0xFF), tolerance);
  EXPECT_NEAR(pixel.g, static_cast<int>((colour >> 8) & 0xFF), tolerance);
  EXPECT_NEAR(pixel.b, static_cast<int>((colour >> 16) & 0xFF), tolerance);
}

TEST(ButtonBuilderTest, TheSpriteStacksTheFourStatesWithClearCornersAndTheirFills) {
  ClassicStyle style(json{{"shape", {{"radius", 100}}},
                      {"color",
                       {{"button", {{"color", "FF0000"}}},
                        {"hovered", {{"color", "00FF00"}}},
                        {"pressed", {{"color", "0000FF"}}},
                        {"disabled", {{"color", "808080"}}}}}});
  ButtonBuilder builder(style.Node(), &style.styleBuilder, u"button1");
  builder.Rules();
  platform::ImageSurface sprite = platform::ImageSurface::ReadPng(ProgramPath(style.Sprite("btnbutton1")));
  ASSERT_TRUE(sprite.IsValid());
  EXPECT_EQ(sprite.GetWidth(), 500);
  EXPECT_EQ(sprite.GetHeight(), 4 * 22);
  const COLORREF fills[] = {Rgb(255, 0, 0), Rgb(0, 255, 0), Rgb(0, 0, 255), Rgb(128, 128, 128)};
  for (int state = 0; state < 4; ++state) {
    const int top = 22 * state;
    // Corner radii of 11: the outermost pixels lie wholly outside the arcs.
    for (auto [x, y] : {std::pair{0, top}, {499, top}, {0, top + 21}, {499, top + 21}}) {
      EXPECT_EQ(sprite.GetPixel(x, y).a, 0) << "state " << state + 1 << " at " << x << "," << y;
    }
    ExpectColour(sprite.GetPixel(250, top + 11), fills[state], 1, "centre of state " + std::to_string(state + 1));
  }
}

TEST(ButtonBuilderTest, TheSpriteGradientRunsAsTheDirectionSays) {
  // Colour 808080 with contrast 20: the far end is the lighter 999999.
  const COLORREF fill = Rgb(128, 128, 128);
  const COLORREF shade = ContrastColor(fill, 20);
  ASSERT_EQ(shade, Rgb(153, 153, 153));
  struct Case {
    const char* direction;
    std::pair<int, int> shadeAt;
    std::pair<int, int> fillAt;
    int tolerance;
  };
  // Across: 50 pixels of gradient from the left edge. Down or up: over the
  // whole height, so the outermost rows are half a row's step from the ends.
  const Case cases[] = {
      {"west", {0, 11}, {60, 11}, 1},
      {"", {0, 11}, {499, 11}, 1},
      {"north", {250, 0}, {250, 21}, 1 + 25 / 22},
      {"south", {250, 21}, {250, 0}, 1 + 25 / 22},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.direction);
    ClassicStyle style(json{{"gradient", {{"contrast", 20}, {"direction", c.direction}}},
                        {"color", {{"button", {{"color", "808080"}}}}}});
    ButtonBuilder builder(style.Node(), &style.styleBuilder, u"button1");
    builder.Rules();
    platform::ImageSurface sprite = platform::ImageSurface::ReadPng(ProgramPath(style.Sprite("btnbutton1")));
    ASSERT_TRUE(sprite.IsValid());
    // Square corners: a gradient alone rounds nothing.
    EXPECT_EQ(sprite.GetPixel(0, 0).a, 255);
    ExpectColour(sprite.GetPixel(c.shadeAt.first, c.shadeAt.second), shade, c.tolerance, "shaded end");
    ExpectColour(sprite.GetPixel(c.fillAt.first, c.fillAt.second), fill, c.tolerance, "fill end");
  }
}

TEST(ButtonBuilderTest, GradientDirectionKindAndLengthFollowTheDirectionText) {
  struct Case {
    const char* direction;
    int code;
    bool vertical;
    int kind;
    int length;
  };
  const Case cases[] = {
      {"north", 0, true, ImageGradient::kTopToBottom, 22},
      {"west", 1, false, ImageGradient::kLeftToRight, 50},
      {"south", 3, true, ImageGradient::kBottomToTop, 22},
      {"east", 4, false, ImageGradient::kLeftToRight, 50},
      {"northsouth", 2, true, ImageGradient::kTwoSidedVertical, 22},
      {"North", 2, false, ImageGradient::kLeftToRight, 50},
      {"", 2, false, ImageGradient::kLeftToRight, 50},
  };
  for (const Case& c : cases) {
    ClassicStyle style(json{{"gradient", {{"contrast", -35}, {"direction", c.direction}}}});
    ButtonBuilder builder(style.Node(), &style.styleBuilder, u"button1");
    EXPECT_EQ(builder.GradientDirection(), c.code) << c.direction;
    EXPECT_EQ(builder.IsVerticalGradient(), c.vertical) << c.direction;
    const ImageGradient spec = builder.GradientSpec();
    EXPECT_EQ(spec.kind, c.kind) << c.direction;
    EXPECT_EQ(spec.length, c.length) << c.direction;
    EXPECT_EQ(spec.contrast, -35) << c.direction;
  }
  ClassicStyle none(json{{"gradient", {{"direction", "north"}}}});
  ButtonBuilder builder(none.Node(), &none.styleBuilder, u"button1");
  EXPECT_FALSE(builder.HasGradient());
  const ImageGradient spec = builder.GradientSpec();
  EXPECT_EQ(spec.kind, ImageGradient::kNone);
  EXPECT_EQ(spec.contrast, 0);
  EXPECT_EQ(spec.length, 0);
}

TEST(ButtonBuilderTest, StatesOutsideOneToFourReadTheDisabledKeysWithoutSuffix) {
  ClassicStyle style(json{{"color", {{"disabled", {{"color", "123456"}}}, {"button", {{"color", "654321"}}}}}});
  ButtonBuilder builder(style.Node(), &style.styleBuilder, u"button1");
  struct Case {
    int state;
    const char* key;
    const char* selector;
  };
  const Case cases[] = {
      {1, "button", "span.brenik-btnframe > a.x"},          {2, "hovered", "span.brenik-btnframe.hover > a.x"},
      {3, "pressed", "span.brenik-btnframe.press > a.x"},   {4, "disabled", "span.brenik-btnframe.disabled > a.x"},
      {0, "disabled", "span.brenik-btnframe > a.x"},        {7, "disabled", "span.brenik-btnframe > a.x"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(Utf8(ButtonStateName(c.state)), c.key);
    EXPECT_EQ(Utf8(builder.Selector(u"a.x", c.state).text), c.selector);
  }
  EXPECT_EQ(Utf8(builder.Selector(CString(), 2).text), "span.brenik-btnframe.hover");
  EXPECT_EQ(builder.BackgroundColor(7), HexToColor(u"123456"));
  EXPECT_EQ(builder.BackgroundColor(1), HexToColor(u"654321"));
}

TEST(ButtonBuilderTest, TheDisabledButtonGreysEveryColourAndDrawsIntoItsOwnFolder) {
  ClassicStyle flat(json{{"border", {{"width", 1}}}});
  DisabledButtonBuilder disabled(flat.Node(), &flat.styleBuilder, u"button1");
  EXPECT_EQ(Utf8(disabled.ButtonName()), "disabledbutton1");
  const std::vector<RuleText> rules = Texts(disabled.Rules());
  ASSERT_EQ(rules.size(), 14u);
  // White turns to F1F1F1, black to A3A3A3.
  for (int i = 5; i < 9; ++i) EXPECT_EQ(rules[i].second, "background-color:#F1F1F1;border-color:#A3A3A3;");
  for (int i = 9; i < 13; ++i) EXPECT_EQ(rules[i].second, "color: #F1F1F1");
  EXPECT_EQ(rules[2].first, kLink);

  ClassicStyle rounded(json{{"shape", {{"radius", 100}}}, {"color", {{"button", {{"color", "FF0000"}}}}}});
  DisabledButtonBuilder roundedDisabled(rounded.Node(), &rounded.styleBuilder, u"button1");
  EXPECT_EQ(Texts(roundedDisabled.Rules()).at(3).second,
            "background-image: url('btndisabledbutton1/sprite1.png?" + Utf8(rounded.styleBuilder.GetImageStamp()) +
                "')");
  EXPECT_FALSE(std::filesystem::exists(rounded.Sprite("btnbutton1")));
  platform::ImageSurface sprite =
      platform::ImageSurface::ReadPng(ProgramPath(rounded.Sprite("btndisabledbutton1")));
  ASSERT_TRUE(sprite.IsValid());
  ExpectColour(sprite.GetPixel(250, 11), DisabledColor(Rgb(255, 0, 0)), 1, "greyed fill");
}

TEST(ButtonBuilderTest, TheMainButtonUsesItsOwnFrameAndFolderAndGoesStraightIntoTheSheets) {
  ClassicStyle style(json{{"shape", {{"radius", 20}}}});
  MainButtonBuilder main(style.Node(), &style.styleBuilder);
  EXPECT_EQ(Utf8(main.ButtonName()), "");
  EXPECT_EQ(Utf8(main.Selector(u"a.brenik-button", 2).text),
            "span.mainbutton.mainbutton.brenik-btnframe.hover > a.brenik-button");
  CssSheet sheet(1, u".Style1", u" .brenik-wrapper");
  CssSheet ieSheet(1, u".Style1", u" .brenik-wrapper");
  main.AddToSheets(&sheet, &ieSheet);
  ASSERT_EQ(sheet.GetRules().size(), 15u);
  ASSERT_EQ(ieSheet.GetRules().size(), 1u);
  EXPECT_EQ(Utf8(sheet.GetRules()[3].properties),
            "background-image: url('btn/sprite1.png?" + Utf8(style.styleBuilder.GetImageStamp()) + "')");
  EXPECT_EQ(Utf8(ieSheet.GetRules()[0].selectors[0].text), "span.mainbutton.mainbutton.brenik-btnframe > .brenik-btnright");
  EXPECT_TRUE(std::filesystem::exists(style.Sprite("btn")));
}

TEST(ButtonBuilderTest, ASpriteThatCannotBeWrittenIsReportedAndTheRulesStillFollow) {
  ClassicStyle style(json{{"shape", {{"radius", 20}}}});
  // A file where the button's folder should go.
  testing_support::WriteBytes(style.dir.path() / "btnbutton1", "in the way");
  ButtonBuilder builder(style.Node(), &style.styleBuilder, u"button1");
  EXPECT_EQ(builder.Rules().size(), 15u);
  const std::vector<CString> problems = style.styleBuilder.GetProblems();
  ASSERT_EQ(problems.size(), 1u);
  EXPECT_NE(Utf8(problems[0]).find("sprite1.png"), std::string::npos);
}

// The three button styles of a fixture description as the style builder
// places them: button1 scoped into the main and IE sheets, the main button
// added as it stands.
TEST(ButtonBuilderTest, TheFixtureButtonsPrintTheGoldenSheets) {
  TempDir dir;
  const json root = json::parse(testing_support::ReadBytes(TestDir() / "styles/builders/fixtures/buttons/style.json"));
  CStringBuffer mainBuffer, ieBuffer, rtlBuffer;
  StyleBuilder owner(root, &mainBuffer, &ieBuffer, &rtlBuffer, ProgramPath(dir.path()), u"Style1", nullptr,
                     FixtureFonts(), 1);
  CssSheet sheet(1, u".Style1", u" .brenik-wrapper");
  CssSheet ieSheet(1, u".Style1", u" .brenik-wrapper");
  ButtonBuilder button1(root["globals"]["button1"], &owner, u"button1");
  DisabledButtonBuilder button2(root["globals"]["button2"], &owner, u"button2");
  MainButtonBuilder button3(root["globals"]["button3"], &owner);
  for (ButtonBuilder* builder : {static_cast<ButtonBuilder*>(&button1), static_cast<ButtonBuilder*>(&button2)}) {
    for (const CssRule& rule : builder->Rules()) sheet.AddRule(rule.selectors, rule.properties, true, 0);
    for (const CssRule& rule : builder->IeRules()) ieSheet.AddRule(rule.selectors, rule.properties, true, 0);
  }
  button3.AddToSheets(&sheet, &ieSheet);
  EXPECT_TRUE(owner.GetProblems().empty());

  CStringBuffer printed;
  sheet.WriteTo(printed, 1, false);
  const std::string mainCss = platform::Utf16ToUtf8(printed.View());
  ieSheet.WriteTo(printed, 1, false);
  const std::string ieCss = platform::Utf16ToUtf8(printed.View());
  EXPECT_EQ(csscheck::CheckCss(mainCss), "");
  EXPECT_EQ(csscheck::CheckCss(ieCss), "");
  EXPECT_TRUE(testing_support::MatchesGolden(mainCss, "styles/builders/fixtures/buttons/classic.css"));
  EXPECT_TRUE(testing_support::MatchesGolden(ieCss, "styles/builders/fixtures/buttons/classicIE.css"));

  // button1 (radius 50, gradient) draws; button2 is flat; button3 is shapeless.
  EXPECT_TRUE(std::filesystem::exists(dir.path() / "btnbutton1" / "sprite1.png"));
  EXPECT_FALSE(std::filesystem::exists(dir.path() / "btndisabledbutton2"));
  EXPECT_FALSE(std::filesystem::exists(dir.path() / "btn"));
}

}  // namespace
}  // namespace styleBuilder
