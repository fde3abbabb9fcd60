#include "styles/builders/PanelBuilder.h"

#include <gtest/gtest.h>

#include "foundation/css/CssSheet.h"
#include "foundation/text/StringBuffer.h"
#include "styles/builders/FontSets.h"
#include "styles/builders/StyleBuilder.h"
#include "styles/builders/StyleBuilderNew.h"
#include "styles/builders/StyleFunctions.h"
#include "tests/styles/support/CssCheck.h"
#include "tests/support/TestSupport.h"

namespace styleBuilder {
namespace {

using nlohmann::json;
using testing_support::MatchesGolden;
using testing_support::ProgramPath;
using testing_support::ReadBytes;
using testing_support::TempDir;
using testing_support::TestDir;

std::string Utf8(const CString& text) { return platform::Utf16ToUtf8(text.view()); }

json FixtureStyle() {
  return json::parse(ReadBytes(TestDir() / "styles/builders/fixtures/panels/style.json"));
}

const char kFont12[] =
    "font-family: Arial; font-size: 12px; font-weight: normal; font-style: normal; text-decoration: none;";

// The owners the panel builders ask for fonts, over one description.
class PanelBench {
 public:
  explicit PanelBench(json root)
      : m_root(std::move(root)),
        m_fonts(ProgramPath(TestDir() / "styles/builders/fixtures/fonts")),
        m_classic(m_root, &m_a, &m_b, &m_c, ProgramPath(m_folder.path()), u"Style1", nullptr, m_fonts, 1),
        m_new(m_root, &m_a, &m_b, &m_c, u"Style1", nullptr, m_fonts) {}

  StyleBuilder& Classic() { return m_classic; }
  StyleBuilderNew& New() { return m_new; }
  const json& Node(const char* group) { return StylePath("globals", group).GetNode(m_root); }

  CssSheet sheet{1, u".Style1", u" .brenik-wrapper"};
  CssSheet ieSheet{1, u".Style1", u" .brenik-wrapper"};

 private:
  TempDir m_folder;
  json m_root;
  FontSets m_fonts;
  CStringBuffer m_a, m_b, m_c;
  StyleBuilder m_classic;
  StyleBuilderNew m_new;
};

// (selector texts joined by " | ", properties) of each rule, in order.
std::vector<std::pair<std::string, std::string>> Rules(const CssSheet& sheet) {
  std::vector<std::pair<std::string, std::string>> rules;
  for (const CssRule& rule : sheet.GetRules()) {
    std::string selectors;
    for (const CssSelector& selector : rule.selectors) {
      EXPECT_EQ(selector.kind, CssSelector::Descendant);
      selectors += (selectors.empty() ? "" : " | ") + Utf8(selector.text);
    }
    rules.emplace_back(selectors, Utf8(rule.properties));
  }
  return rules;
}

std::string Print(const CssSheet& sheet, bool merge) {
  CStringBuffer buffer;
  sheet.WriteTo(buffer, CssRule::LeftToRight, merge);
  return platform::Utf16ToUtf8(buffer.View());
}

using RuleList = std::vector<std::pair<std::string, std::string>>;

TEST(PanelBuilderTest, AnEmptyCommonNodeGivesWhiteBoxesWithBlackText) {
  PanelBench bench(json::object());
  PanelBuilder classic(bench.Node("common"), &bench.sheet, &bench.ieSheet, &bench.Classic(), u"brenik-panel");
  classic.Build();
  EXPECT_EQ(Rules(bench.sheet), (RuleList{{".brenik-panel", "background-color: #FFFFFF;"},
                                          {".brenik-panel", "border:none;"},
                                          {".brenik-panel", "color: #000000;"},
                                          {".brenik-panel", kFont12}}));
  EXPECT_TRUE(bench.ieSheet.IsEmpty());

  CssSheet sheet(2, u".Style1", u" .bnk-pagewrapper");
  PanelBuilderNew list(bench.Node("common"), &sheet, &bench.ieSheet, &bench.New(), u"bnk-list");
  list.Build();
  // No border, radius, separator or shadow rules at all.
  EXPECT_EQ(Rules(sheet), (RuleList{{".bnk-list", "color: #000000;"},
                                    {".bnk-list", "background-color: #FFFFFF;"},
                                    {".bnk-list", kFont12}}));
}

TEST(PanelBuilderTest, ListBoxCornersAndSeparators) {
  struct Case {
    int radius, border, inner;
    RuleList extra;  // the rules after colour, background and font
  };
  const Case cases[] = {
      {6, 2, 0,
       {{".bnk-list", "border: solid #8899AA 2px;"},
        {".bnk-list", "border-radius:6px;"},
        {".bnk-list > :first-child", "border-top-left-radius:4px;border-top-right-radius:4px;"},
        {".bnk-list > :last-child", "border-bottom-left-radius:4px;border-bottom-right-radius:4px;"}}},
      // A radius smaller than the border leaves the children negative radii, as written.
      {2, 5, 0,
       {{".bnk-list", "border: solid #8899AA 5px;"},
        {".bnk-list", "border-radius:2px;"},
        {".bnk-list > :first-child", "border-top-left-radius:-3px;border-top-right-radius:-3px;"},
        {".bnk-list > :last-child", "border-bottom-left-radius:-3px;border-bottom-right-radius:-3px;"}}},
      // Separators take the border's colour even without an outer border.
      {0, 0, 3, {{".bnk-list > :not(:first-child)", "border-top: solid #8899AA 3px;"}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.radius);
    json common = {{"border",
                    {{"width", {{"width", c.border}}}, {"color", {{"color", "8899aa"}}}, {"innerwidth", {{"width", c.inner}}}}},
                   {"radius", {{"width", c.radius}}}};
    PanelBench bench(json{{"globals", {{"common", common}}}});
    PanelBuilderNew list(bench.Node("common"), &bench.sheet, &bench.ieSheet, &bench.New(), u"bnk-list");
    list.Build();
    RuleList rules = Rules(bench.sheet);
    ASSERT_EQ(rules.size(), 3 + c.extra.size());
    EXPECT_EQ(RuleList(rules.begin() + 3, rules.end()), c.extra);
  }
}

TEST(PanelBuilderTest, BorderWidthsAndMistypedValues) {
  struct Case {
    json common;
    std::string classicBorder;
    std::string background;
  };
  const Case cases[] = {
      {{{"border", {{"width", {{"width", 3}}}, {"color", {{"color", "102030"}}}}}},
       "border: solid #102030 3px;",
       "background-color: #FFFFFF;"},
      // A width given as a text or a real number is no width; a colour that is
      // not a text is the default.
      {{{"border", {{"width", {{"width", "3"}}}}}}, "border:none;", "background-color: #FFFFFF;"},
      {{{"border", {{"width", {{"width", 2.0}}}}}, {"bgcolor", {{"color", 255}}}},
       "border:none;",
       "background-color: #FFFFFF;"},
      {{{"bgcolor", {{"color", "#0a0B0c"}}}}, "border:none;", "background-color: #0A0B0C;"},
      // A negative width is no border, not an unsigned giant.
      {{{"border", {{"width", {{"width", -3}}}}}}, "border:none;", "background-color: #FFFFFF;"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.common.dump());
    PanelBench bench(json{{"globals", {{"common", c.common}}}});
    PanelBuilder classic(bench.Node("common"), &bench.sheet, &bench.ieSheet, &bench.Classic(), u"brenik-panel");
    classic.Build();
    RuleList rules = Rules(bench.sheet);
    ASSERT_EQ(rules.size(), 4u);
    EXPECT_EQ(rules[0].second, c.background);
    EXPECT_EQ(rules[1].second, c.classicBorder);
  }
}

TEST(PanelBuilderTest, AProgressNodeWithoutKeysGivesFlatWhiteSteps) {
  PanelBench bench(json::object());
  CssSheet sheet(2, u".Style1", u" .bnk-pagewrapper");
  ProgressBuilder progress(bench.Node("progress"), &sheet, &bench.ieSheet, &bench.New());
  progress.Build();
  const std::string flat = "background-image: none; background-color: #FFFFFF";
  EXPECT_EQ(Rules(sheet),
            (RuleList{
                {".bnk-stepnav > a.active | .bnk-stepnav > a:hover:not(.active) | .bnk-stepnav > a.active:after | "
                 ".bnk-stepnav > a:hover:not(.active):after",
                 flat},
                {".bnk-stepnav > a:not(.active) | .bnk-stepnav > a:not(.active):after", flat},
                {".bnk-stepnav > a:before", "background-image: none; background: none"},
                {".bnk-stepnav > a.active | .bnk-stepnav > a:hover:not(.active)", "color: #FFFFFF"},
                {".bnk-stepnav > a:not(.active)", "color: #FFFFFF"},
                {".bnk-stepnav > a:before ", "color: #FFFFFF"},
                {".bnk-stepnav > a", kFont12},
            }));
  // Only the font rule is repeated under the page wrappers.
  for (size_t i = 0; i < sheet.GetRules().size(); ++i) EXPECT_EQ(sheet.GetRules()[i].scoped, i == 6);
}

TEST(PanelBuilderTest, ProgressGradientsGiveTheLinksAndTheirTipsOneRuleEach) {
  json progress = {{"background",
                    {{"active", {{"color", {{"color", "0066CC"}}}, {"gradient", {{"direction", "east"}, {"contrast", -40}}}}},
                     {"inactive", {{"color", {{"color", "E0E0E0"}}}, {"gradient", {{"direction", "south"}, {"contrast", 30}}}}},
                     {"number", {{"color", "123456"}}}}}};
  PanelBench bench(json{{"globals", {{"progress", progress}}}});
  ProgressBuilder builder(bench.Node("progress"), &bench.sheet, &bench.ieSheet, &bench.New());
  builder.Build();
  const COLORREF active = HexToColor(u"0066CC");
  const COLORREF inactive = HexToColor(u"E0E0E0");
  RuleList rules = Rules(bench.sheet);
  ASSERT_GE(rules.size(), 5u);
  EXPECT_EQ(rules[0], (std::pair<std::string, std::string>{
                          ".bnk-stepnav > a.active | .bnk-stepnav > a:hover:not(.active)",
                          Utf8(GradientCss(false, 4, active, -40, 0.0))}));
  EXPECT_EQ(rules[1], (std::pair<std::string, std::string>{
                          ".bnk-stepnav > a.active:after | .bnk-stepnav > a:hover:not(.active):after",
                          Utf8(GradientCss(false, 4, active, -40, 0.875))}));
  EXPECT_EQ(rules[2], (std::pair<std::string, std::string>{".bnk-stepnav > a:not(.active)",
                                                           Utf8(GradientCss(true, 3, inactive, 30, 0.0))}));
  EXPECT_EQ(rules[3], (std::pair<std::string, std::string>{".bnk-stepnav > a:not(.active):after",
                                                           Utf8(GradientCss(true, 3, inactive, 30, 0.875))}));
  // The number's colour is one level shorter than the steps'.
  EXPECT_EQ(rules[4], (std::pair<std::string, std::string>{".bnk-stepnav > a:before",
                                                           "background-image: none; background: #123456"}));
  EXPECT_NE(rules[1].second.find("0.125000turn"), std::string::npos);  // 0.875 + 0.25, whole turns dropped
}

TEST(PanelBuilderTest, TheFixtureGivesTheGoldenSheets) {
  PanelBench bench(FixtureStyle());
  const std::string folder = "styles/builders/fixtures/panels/";
  {
    CssSheet sheet(1, u".Style1", u" .brenik-wrapper");
    PanelBuilder classic(bench.Node("common"), &sheet, &bench.ieSheet, &bench.Classic(), u"brenik-panel");
    classic.Build();
    const std::string css = Print(sheet, false);
    EXPECT_EQ(csscheck::CheckCss(css), "");
    EXPECT_TRUE(MatchesGolden(css, folder + "panel.css"));
  }
  {
    CssSheet sheet(2, u".Style1", u" .bnk-pagewrapper");
    PanelBuilderNew list(bench.Node("common"), &sheet, &bench.ieSheet, &bench.New(), u"bnk-list");
    list.Build();
    const std::string css = Print(sheet, true);
    EXPECT_EQ(csscheck::CheckCss(css), "");
    EXPECT_TRUE(MatchesGolden(css, folder + "list.css"));
  }
  {
    CssSheet sheet(2, u".Style1", u" .bnk-pagewrapper");
    ProgressBuilder progress(bench.Node("progress"), &sheet, &bench.ieSheet, &bench.New());
    progress.Build();
    const std::string css = Print(sheet, true);
    EXPECT_EQ(csscheck::CheckCss(css), "");
    EXPECT_TRUE(MatchesGolden(css, folder + "progress.css"));
  }
  EXPECT_TRUE(bench.ieSheet.IsEmpty());
}

}  // namespace
}  // namespace styleBuilder
