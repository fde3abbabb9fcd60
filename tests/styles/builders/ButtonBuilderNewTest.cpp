#include "styles/builders/ButtonBuilderNew.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "foundation/text/ColorText.h"
#include "foundation/text/StringBuffer.h"
#include "styles/builders/FontSets.h"
#include "styles/builders/StyleBuilderNew.h"
#include "styles/builders/StyleFunctions.h"
#include "tests/styles/support/CssCheck.h"
#include "tests/support/TestSupport.h"

namespace styleBuilder {
namespace {

using nlohmann::json;
using testing_support::ProgramPath;
using testing_support::TestDir;

const FontSets& FixtureFonts() {
  static const FontSets sets(ProgramPath(TestDir() / "styles/builders/fixtures/fonts"));
  return sets;
}

std::string Utf8(const CString& text) { return ToUtf8String(text); }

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

// A style whose "globals"/"button1" is the button under test.
class NewStyle {
 public:
  explicit NewStyle(const json& button)
      : root({{"globals", {{"font", {{"set", "Arial"}}}, {"button1", button}}}}),
        styleBuilder(root, &mainBuffer, &ieBuffer, &rtlBuffer, u"Style1", nullptr, FixtureFonts()) {}
  const json& Node() const { return root["globals"]["button1"]; }

  const json root;
  CStringBuffer mainBuffer;
  CStringBuffer ieBuffer;
  CStringBuffer rtlBuffer;
  StyleBuilderNew styleBuilder;
};

const char* kNormal = ".bnk-button.bnk-button";
const char* kStates[] = {".bnk-button.bnk-button", ".bnk-button:hover", ".bnk-button:active",
                         ".bnk-button.disabled"};
const std::string kDefaultFont =
    "font-family: Arial; font-size: 12px; font-weight: normal; font-style: normal; text-decoration: none;";

TEST(ButtonBuilderNewTest, AnEmptyButtonGetsFlatWhiteStatesWithBlackBorders) {
  NewStyle style(json::object());
  ButtonBuilderNew builder(style.Node(), &style.styleBuilder);
  std::vector<RuleText> expected = {
      {kNormal, "border: none;"},
      {kNormal, "border-radius: 0px;"},
      {kNormal, "padding: 3px 10px 3px;"},
      {".bnk-button.bnk-button.img", "padding: 3px"},
  };
  for (const char* state : kStates) expected.emplace_back(state, "background-image: none; background-color: #FFFFFF");
  for (const char* state : kStates) expected.emplace_back(state, "border-color: #000000;");
  for (const char* state : kStates) expected.emplace_back(state, "color: #FFFFFF");
  expected.emplace_back(kNormal, kDefaultFont);
  EXPECT_EQ(Texts(builder.Rules()), expected);
  for (const CssRule& rule : builder.Rules()) {
    EXPECT_FALSE(rule.scoped);
    EXPECT_EQ(rule.direction, CssRule::BothDirections);
    ASSERT_EQ(rule.selectors.size(), 1u);
    EXPECT_EQ(rule.selectors[0].kind, CssSelector::Attached);
  }
  const size_t count = builder.Rules().size();
  EXPECT_EQ(builder.Rules().size(), count);
}

TEST(ButtonBuilderNewTest, AShapelessButtonLosesBackgroundsAndBorderColoursButKeepsItsLayout) {
  NewStyle style(json{{"shape", {{"shapeless", true}}}, {"border", {{"width", 2}}}, {"gradient", {{"contrast", 10}}}});
  ButtonBuilderNew builder(style.Node(), &style.styleBuilder);
  std::vector<RuleText> expected = {
      {kNormal, "background: none; border: none; "},
      {kNormal, "border: solid 2px;"},
      {kNormal, "border-radius: 0px;"},
      {kNormal, "padding: 3px 10px 3px;"},
      {".bnk-button.bnk-button.img", "padding: 3px"},
  };
  for (const char* state : kStates) expected.emplace_back(state, "color: #FFFFFF");
  expected.emplace_back(kNormal, kDefaultFont);
  EXPECT_EQ(Texts(builder.Rules()), expected);
}

TEST(ButtonBuilderNewTest, LayoutFollowsPaddingRadiusAndBorder) {
  struct Case {
    const char* description;
    json node;
    std::vector<std::string> layout;  // border, radius, padding, image padding
  };
  const Case cases[] = {
      {"odd pixel at the bottom",
       {{"shape", {{"v_padding", 6}}}},
       {"border: none;", "border-radius: 0px;", "padding: 3px 10px 4px;", "padding: 3px"}},
      // H = 22: 50 * 22 / 100 = 11, halved to 5.
      {"radius 50", {{"shape", {{"radius", 50}}}},
       {"border: none;", "border-radius: 5px;", "padding: 3px 10px 3px;", "padding: 3px"}},
      // H = 14 + 2 * 2 = 18: 100 * 18 / 100 = 18, halved to 9.
      {"radius through the font and padding",
       {{"shape", {{"radius", 100}, {"v_padding", 2}, {"h_padding", 7}}}, {"font", {{"alias", "text2"}}}},
       {"border: none;", "border-radius: 9px;", "padding: 1px 7px 2px;", "padding: 1px"}},
      // H = 30 + 10 = 40 with a custom font.
      {"custom font size", {{"shape", {{"radius", 25}}}, {"font", {{"alias", "custom"}, {"size", 30}}}},
       {"border: none;", "border-radius: 5px;", "padding: 3px 10px 3px;", "padding: 3px"}},
      {"border", {{"border", {{"width", 3}}}},
       {"border: solid 3px;", "border-radius: 0px;", "padding: 3px 10px 3px;", "padding: 3px"}},
      {"mistyped values fall back", {{"border", {{"width", "3"}}}, {"shape", {{"v_padding", true}}}},
       {"border: none;", "border-radius: 0px;", "padding: 3px 10px 3px;", "padding: 3px"}},
  };
  for (const Case& c : cases) {
    NewStyle style(c.node);
    ButtonBuilderNew builder(style.Node(), &style.styleBuilder);
    const std::vector<RuleText> rules = Texts(builder.Rules());
    ASSERT_GE(rules.size(), 4u) << c.description;
    std::vector<std::string> layout;
    for (size_t i = 0; i < 4; ++i) layout.push_back(rules[i].second);
    EXPECT_EQ(layout, c.layout) << c.description;
  }
}

TEST(ButtonBuilderNewTest, HeightIsTheFontSizeAndTwiceTheVerticalPadding) {
  const std::pair<json, int> cases[] = {
      {json::object(), 22},
      {{{"font", {{"alias", "header1"}}}}, 30},
      {{{"font", {{"alias", "custom"}, {"size", 9}}}, {"shape", {{"v_padding", 1}}}}, 11},
      {{{"font", {{"alias", "missing"}}}}, 22},
  };
  for (const auto& [node, height] : cases) {
    NewStyle style(node);
    EXPECT_EQ(ButtonBuilderNew(style.Node(), &style.styleBuilder).Height(), height) << node.dump();
  }
}

TEST(ButtonBuilderNewTest, AContrastTurnsEveryBackgroundIntoTheGradientOfItsColour) {
  NewStyle style(json{{"gradient", {{"contrast", -30}, {"direction", "south"}}},
                  {"color", {{"button", {{"color", "336699"}}}, {"pressed", {{"color", "000000"}}}}},
                  {"bordercolor", {{"hovered", {{"color", "FF0000"}}}}}});
  ButtonBuilderNew builder(style.Node(), &style.styleBuilder);
  const std::vector<RuleText> rules = Texts(builder.Rules());
  ASSERT_EQ(rules.size(), 4u + 4u + 4u + 4u + 1u);
  const COLORREF colours[] = {HexToColor(u"336699"), HexToColor(u"FFFFFF"), HexToColor(u"000000"),
                              HexToColor(u"FFFFFF")};
  for (int i = 0; i < 4; ++i) {
    EXPECT_EQ(rules[4 + i], RuleText(kStates[i], Utf8(GradientCss(true, 3, colours[i], -30, 0.0))));
  }
  EXPECT_EQ(rules[8].second, "border-color: #000000;");
  EXPECT_EQ(rules[9].second, "border-color: #FF0000;");
  EXPECT_NE(rules[4].second.find("linear-gradient"), std::string::npos);
}

TEST(ButtonBuilderNewTest, GradientDirectionCodesAndVerticality) {
  struct Case {
    const char* direction;
    int code;
    bool vertical;
  };
  const Case cases[] = {{"north", 0, true},      {"west", 1, false}, {"south", 3, true}, {"east", 4, false},
                        {"northsouth", 2, true}, {"", 2, false},     {"South", 2, false}};
  for (const Case& c : cases) {
    NewStyle style(json{{"gradient", {{"direction", c.direction}}}});
    ButtonBuilderNew builder(style.Node(), &style.styleBuilder);
    EXPECT_EQ(builder.GradientDirection(), c.code) << c.direction;
    EXPECT_EQ(builder.IsVerticalGradient(), c.vertical) << c.direction;
  }
}

TEST(ButtonBuilderNewTest, StateSuffixesRepeatTheClassForTheNormalState) {
  const std::pair<int, const char*> cases[] = {{1, ".bnk-button.bnk-button.img"}, {2, ".bnk-button:hover.img"},
                                               {3, ".bnk-button:active.img"},     {4, ".bnk-button.disabled.img"},
                                               {0, ".bnk-button.bnk-button.img"}, {9, ".bnk-button.bnk-button.img"}};
  NewStyle style(json::object());
  ButtonBuilderNew builder(style.Node(), &style.styleBuilder);
  CssSelectors list;
  for (const auto& [state, text] : cases) {
    builder.Selector(list, state, u".img");
    EXPECT_EQ(Utf8(list.back().text), text);
    EXPECT_EQ(list.back().kind, CssSelector::Attached);
  }
  EXPECT_EQ(list.size(), std::size(cases));
}

TEST(ButtonBuilderNewTest, TheDisabledButtonGreysEveryColourUnderTheSameSelectors) {
  const json node = {{"color", {{"button", {{"color", "FF0000"}}}, {"hovered", {{"color", "00FF00"}}}}},
                     {"textcolor", {{"pressed", {{"color", "0000FF"}}}}},
                     {"bordercolor", {{"disabled", {{"color", "FFFFFF"}}}}}};
  NewStyle style(node);
  ButtonBuilderNew plain(style.Node(), &style.styleBuilder);
  DisabledButtonBuilderNew disabled(style.Node(), &style.styleBuilder);
  const std::vector<RuleText> plainRules = Texts(plain.Rules());
  const std::vector<RuleText> disabledRules = Texts(disabled.Rules());
  ASSERT_EQ(plainRules.size(), disabledRules.size());
  for (size_t i = 0; i < plainRules.size(); ++i) EXPECT_EQ(plainRules[i].first, disabledRules[i].first);
  for (int state = 1; state <= 4; ++state) {
    EXPECT_EQ(disabled.BackgroundColor(state), DisabledColor(plain.BackgroundColor(state)));
    EXPECT_EQ(disabled.TextColor(state), DisabledColor(plain.TextColor(state)));
    EXPECT_EQ(disabled.BorderColor(state), DisabledColor(plain.BorderColor(state)));
  }
  // White greys to F1F1F1 and black to A3A3A3; pure red, green and blue to
  // their own greys.
  EXPECT_EQ(disabledRules[4].second, "background-image: none; background-color: #" +
                                         Utf8(ColorToHex(DisabledColor(HexToColor(u"FF0000")))));
  EXPECT_EQ(disabledRules[8].second, "border-color: #A3A3A3;");
  EXPECT_EQ(disabledRules[11].second, "border-color: #F1F1F1;");
  EXPECT_EQ(disabledRules[12].second, "color: #F1F1F1");
  EXPECT_NE(disabledRules[4].second, plainRules[4].second);
}

// Merged printing ends a declarations text that does not end with ";"
// (the gradient's ends with a line break, the shapeless rule's with a
// blank) with another ";": an empty declaration, which browsers pass over.
// Those go before the check; anything else wrong still fails it.
std::string WithoutEmptyDeclarations(const std::string& css) {
  std::string out;
  for (char c : css) {
    if (c == ';') {
      size_t last = out.find_last_not_of(" \n");
      if (last != std::string::npos && out[last] == ';') continue;
    }
    out += c;
  }
  return out;
}

// The fixture's three button styles as the new-layout style builder places
// them: each under a prefix of its own, scoped, printed under the page
// wrappers with the rules of equal selectors merged.
TEST(ButtonBuilderNewTest, TheFixtureButtonsPrintTheGoldenSheet) {
  const json root = json::parse(testing_support::ReadBytes(TestDir() / "styles/builders/fixtures/buttons/style.json"));
  CStringBuffer mainBuffer, ieBuffer, rtlBuffer;
  StyleBuilderNew owner(root, &mainBuffer, &ieBuffer, &rtlBuffer, u"Style1", nullptr, FixtureFonts());
  CssSheet sheet(2, u".Style1", u" .bnk-pagewrapper");
  ButtonBuilderNew button1(root["globals"]["button1"], &owner);
  DisabledButtonBuilderNew button2(root["globals"]["button2"], &owner);
  ButtonBuilderNew button3(root["globals"]["button3"], &owner);
  const std::pair<ButtonBuilderNew*, const char16_t*> placed[] = {
      {&button1, u" .button.button.button"},
      {&button2, u".aslinks.disabled > * > *:not(.bnk-wrapper) "},
      {&button3, u" .main.main.main"},
  };
  for (const auto& [builder, prefix] : placed) {
    for (const CssRule& rule : builder->Rules()) {
      CssSelectors selectors = rule.selectors;
      for (CssSelector& selector : selectors) selector.Prepend(prefix, false);
      sheet.AddRule(selectors, rule.properties, true, 0);
    }
  }
  CStringBuffer printed;
  sheet.WriteTo(printed, 1, true);
  const std::string css = platform::Utf16ToUtf8(printed.View());
  EXPECT_EQ(csscheck::CheckCss(WithoutEmptyDeclarations(css)), "");
  EXPECT_TRUE(testing_support::MatchesGolden(css, "styles/builders/fixtures/buttons/new.css"));
}

}  // namespace
}  // namespace styleBuilder
