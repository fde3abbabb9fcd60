// The style sheets of page layouts: the three texts of fixture layouts of
// each family against golden files, and the page, block, container and brick
// rules case by case.
#include "layouts/css/LayoutCss.h"

#include <gtest/gtest.h>

#include <functional>

#include "foundation/css/CssSheet.h"
#include "foundation/text/StringBuffer.h"
#include "layouts/model/Layout.h"
#include "layouts/model/LayoutContext.h"
#include "tests/support/TestSupport.h"

namespace {

using layoutBuilder::Block;
using layoutBuilder::Brick;
using layoutBuilder::Container;
using layoutBuilder::Layout;
using layoutBuilder::LayoutContext;

std::string Utf8(const CString& text) { return platform::Utf16ToUtf8(text.view()); }

struct Texts {
  std::string ltr;
  std::string rtl;
  std::string common;
};

Texts Generate(const Layout& layout) {
  CString rtl = u"stale";
  CString common = u"stale";
  const CString ltr = layout.GenerateCss(CString(), rtl, common);
  return {Utf8(ltr), Utf8(rtl), Utf8(common)};
}

Layout ParseText(const char16_t* name, const CString& text) {
  Layout layout;
  int errorLine = -1;
  EXPECT_TRUE(layout.Parse(name, text, true, &errorLine, 1)) << "error in line " << errorLine;
  return layout;
}

// A fixture below tests/layouts, named after its file.
Layout ParseFixture(const std::string& relativePath) {
  const std::filesystem::path path = testing_support::TestDir() / "layouts" / relativePath;
  const std::string bytes = testing_support::ReadBytes(path);
  return ParseText(CString(platform::Utf8ToUtf16(path.stem().string())).c_str(),
                   CString(platform::Utf8ToUtf16(bytes)));
}

TEST(LayoutCssTest, FixtureLayoutsMatchTheirGoldenSheets) {
  // The layouts of this folder, then the shared fixtures of the layout tests.
  for (const char* fixture : {"css/fixtures/classic.ly", "css/fixtures/div.ly", "fixtures/classic-v1.ly",
                              "fixtures/div-v2.ly", "fixtures/bare-v2.ly"}) {
    SCOPED_TRACE(fixture);
    const Layout layout = ParseFixture(fixture);
    ASSERT_FALSE(layout.IsEmpty());
    const Texts texts = Generate(layout);
    const std::string golden = "layouts/css/fixtures/" + std::filesystem::path(fixture).stem().string();
    EXPECT_TRUE(testing_support::MatchesGolden(texts.ltr, golden + ".ltr.css"));
    EXPECT_TRUE(testing_support::MatchesGolden(texts.rtl, golden + ".rtl.css"));
    EXPECT_TRUE(testing_support::MatchesGolden(texts.common, golden + ".common.css"));
    // Generating changes nothing: a second run gives the same texts.
    const Texts again = Generate(layout);
    EXPECT_EQ(again.ltr, texts.ltr);
    EXPECT_EQ(again.rtl, texts.rtl);
    EXPECT_EQ(again.common, texts.common);
  }
}

TEST(LayoutCssTest, BootstrapLayoutsWriteNoCss) {
  for (const char* fixture : {"css/fixtures/bootstrap.ly", "fixtures/bootstrap-v3.ly"}) {
    SCOPED_TRACE(fixture);
    const Layout layout = ParseFixture(fixture);
    ASSERT_FALSE(layout.IsEmpty());
    const Texts texts = Generate(layout);
    EXPECT_EQ(texts.ltr, "");
    EXPECT_EQ(texts.rtl, "");
    EXPECT_EQ(texts.common, "");
  }
}

// The first lines of the left-to-right text, up to the first block's rules.
std::string PageRules(const CString& parameters) {
  CString text = parameters;
  text += u"beginblock b\r\nendblock\r\n";
  const std::string ltr = Generate(ParseText(u"p", text)).ltr;
  return ltr.substr(0, ltr.find("body.page-p .bnk-b\n"));
}

TEST(LayoutCssTest, PageAlignmentAndWidth) {
  const std::string body = "body.page-p\n{\npadding-top:10px; padding-left:10px;\n}\n";
  const std::string centred =
      ".page-p > .bnk-page\n{\ndisplay: table;\n}\n"
      "body.page-p > .bnk-page\n{\nmargin:auto;\n}\n"
      ".page-p > .bnk-page > .bnk-middle\n{\nwidth: 100%;\n}\n";
  struct Case {
    const char16_t* parameters;
    std::string expected;
  };
  const Case cases[] = {
      {u"@version=2\n", body},
      {u"@version=2\n@align=CENTER\n", body + centred + ".page-p > .bnk-page\n{\nwidth: 500px;\n}\n"},
      {u"@version=2\n@align=centre\n", body},
      {u"@version=2\n@align=Center\n@width=800\n", body + centred + ".page-p > .bnk-page\n{\nwidth: 800px;\n}\n"},
      {u"@version=2\n@width=80%\n", body + ".page-p > .bnk-page\n{\nwidth: 80%;\n}\n"},
      {u"@version=2\n@width=12.5\n", body + ".page-p > .bnk-page\n{\nwidth: 12.5px;\n}\n"},
      {u"@version=2\n@width=40EM\n", body + ".page-p > .bnk-page\n{\nwidth: 40em;\n}\n"},
      {u"@version=2\n@topmargin=x\n@leftmargin=-3px\n",
       "body.page-p\n{\npadding-top:0px; padding-left:-3px;\n}\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(Utf8(c.parameters));
    EXPECT_EQ(PageRules(c.parameters), c.expected);
  }
}

TEST(LayoutCssTest, BlockClassesAndSelectorsFollowTheFamily) {
  struct Case {
    int version;
    const char16_t* block;
    const char* blockClass;
    const char* selector;
  };
  const Case cases[] = {
      {1, u"top", "brenik-top", ".brenik-toptable"},  {1, u"left", "brenik-left", ".brenik-left"},
      {2, u"top", "bnk-top", ".bnk-toptable"},        {2, u"left", "bnk-left", " > * > * > .bnk-left"},
      {7, u"center", "bnk-center", " > * > * > .bnk-center"},
  };
  for (const Case& c : cases) {
    const LayoutContext context(c.version);
    EXPECT_EQ(Utf8(layoutBuilder::GetBlockClass(context, c.block)), c.blockClass);
    EXPECT_EQ(Utf8(layoutBuilder::GetBlockSelector(context, c.block)), c.selector);
  }
}

TEST(LayoutCssTest, ScreenBoundRulesAreLeftToRightMediaRules) {
  const std::vector<CssRule> rules = layoutBuilder::MakeScreenBoundRules(CssSelectors{u".a", u".b"});
  const char* media[] = {"max-width: 1920px", "max-width: 1680px", "max-width: 1366px", "max-width: 1280px",
                         "max-width: 1024px"};
  const char* declarations[] = {"max-width: 1880px;", "max-width: 1640px;", "max-width: 1326px;",
                                "max-width: 1240px;", "max-width: 984px;"};
  ASSERT_EQ(rules.size(), 5u);
  for (size_t i = 0; i < rules.size(); ++i) {
    EXPECT_EQ(Utf8(rules[i].media), media[i]);
    EXPECT_EQ(Utf8(rules[i].properties), declarations[i]);
    EXPECT_EQ(rules[i].selectors.size(), 2u);
    EXPECT_FALSE(rules[i].scoped);
    EXPECT_EQ(rules[i].direction, CssRule::LeftToRight);
  }
}

int CountOf(const std::string& text, const std::string& sought) {
  int count = 0;
  for (size_t at = text.find(sought); at != std::string::npos; at = text.find(sought, at + 1)) ++count;
  return count;
}

TEST(LayoutCssTest, ScreenBoundBlocksAndContainers) {
  // A screen-bound block with two screen-bound containers: five rules of three selectors.
  const Texts bound = Generate(ParseText(u"p",
                                         u"@version=2\nbeginblock screenbound side\n"
                                         u"begincontainer vertical screenbound one\nendcontainer\n"
                                         u"begincontainer vertical screenbound two\nendcontainer\nendblock\n"));
  EXPECT_EQ(CountOf(bound.ltr, "@media ("), 5);
  EXPECT_NE(bound.ltr.find("@media (max-width: 1024px) {\n.bnk-side,\n.page-p .bnk-side .bnk-c-one,\n"
                           ".page-p .bnk-side .bnk-c-two\n{\nmax-width: 984px;\n}\n\n}\n"),
            std::string::npos);
  EXPECT_EQ(CountOf(bound.rtl, "@media"), 0);

  const Texts plain = Generate(
      ParseText(u"p", u"@version=1\nbeginblock side\nbegincontainer vertical one\nbrick x\nendcontainer\nendblock\n"));
  EXPECT_EQ(CountOf(plain.ltr, "@media"), 0);
}

TEST(LayoutCssTest, RightPaddingIsTheLargestContainerMargin) {
  struct Case {
    const char16_t* text;
    const char* expected;
  };
  const Case cases[] = {
      {u"@version=2\nbeginblock b\nendblock\n", "padding-right: 0px;"},
      {u"@version=2\n@hspacing=7\nbeginblock b\nbegincontainer vertical c\nendcontainer\nendblock\n",
       "padding-right: 7px;"},
      {u"@version=2\n@hspacing=7\nbeginblock b\nbegincontainer vertical rmargin=2 c\nendcontainer\n"
       u"begincontainer vertical rmargin=12 d\nendcontainer\nbegincontainer vertical e\nendcontainer\nendblock\n",
       "padding-right: 12px;"},
      {u"@version=2\n@hspacing=20\nbeginblock b\nbegincontainer vertical rmargin=2 c\nendcontainer\n"
       u"begincontainer vertical d\nendcontainer\nendblock\n",
       "padding-right: 20px;"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(Utf8(c.text));
    const std::string ltr = Generate(ParseText(u"p", c.text)).ltr;
    EXPECT_NE(ltr.find(std::string("body.page-p .bnk-b\n{\n") + c.expected + "\n}\n"), std::string::npos) << ltr;
  }
}

TEST(LayoutCssTest, LeftBlockPercentageOnlyBesideALeftAlignedCentre) {
  struct Case {
    const char16_t* text;
    const char* common;
  };
  const Case cases[] = {
      {u"@version=2\nbeginblock width=200 left\nendblock\n"
       u"beginblock center\nbegincontainer vertical align=left c\nendcontainer\nendblock\n",
       "body.page-p  > * > * > .bnk-left\n{\nwidth: 25%;\n}\n"},
      {u"@version=1\nbeginblock width=207 left\nendblock\n"
       u"beginblock center\nbegincontainer vertical c\nendcontainer\nendblock\n",
       "body.page-p .brenik-left\n{\nwidth: 25%;\n}\n"},
      // Percent widths, a centre aligned otherwise, or one without containers: nothing.
      {u"@version=2\nbeginblock width=20% left\nendblock\n"
       u"beginblock center\nbegincontainer vertical align=left c\nendcontainer\nendblock\n",
       ""},
      {u"@version=2\nbeginblock width=200 left\nendblock\n"
       u"beginblock center\nbegincontainer vertical align=right c\nendcontainer\nendblock\n",
       ""},
      {u"@version=2\nbeginblock width=200 left\nendblock\nbeginblock center\nendblock\n", ""},
      {u"@version=2\nbeginblock width=200 left\nendblock\n", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(Utf8(c.text));
    EXPECT_EQ(Generate(ParseText(u"p", c.text)).common, c.common);
  }
}

// The rules a container adds, for a layout of the version with "vspacing" 8.
std::vector<CssRule> ContainerRules(const Container& container, int version) {
  CssSheet sheet(0, CString(), CString());
  LayoutContext context(version, &sheet, &sheet);
  context.pageClass = u"p";
  context.defaultBottomMargin = 8;
  container.WriteCss(context);
  return sheet.GetRules();
}

std::vector<std::string> Describe(const std::vector<CssRule>& rules) {
  std::vector<std::string> lines;
  for (const CssRule& rule : rules) {
    std::string line = Utf8(rule.selectors.at(0).text) + " {" + Utf8(rule.properties) + "}";
    if (!rule.scoped) line += " unscoped";
    if (rule.direction != 0) line += " dir" + std::to_string(rule.direction);
    lines.push_back(line);
  }
  return lines;
}

Brick MakeBrick(const char16_t* name, int align = layoutBuilder::kBrickLeft) {
  Brick brick;
  brick.name = name;
  brick.align = align;
  return brick;
}

Container MakeContainer(const char16_t* name, int type = layoutBuilder::kHorizontal) {
  Container container;
  container.name = name;
  container.type = type;
  return container;
}

TEST(ContainerCssTest, PlainContainerHasOnlyItsBottomMarginBeforeItsBricks) {
  Container container = MakeContainer(u"c");
  container.bricks.push_back(MakeBrick(u"grid"));
  container.bricks.push_back(MakeBrick(u"menu2"));
  EXPECT_EQ(Describe(ContainerRules(container, 2)),
            (std::vector<std::string>{
                ".page-p .bnk-c-c {margin-bottom:8px;}",
                ".page-p .bnk-b-grid {white-space: nowrap;}",
                ".page-p .bnk-b-grid {text-align: left;} dir1",
                ".page-p .bnk-b-grid {text-align: right;} dir2",
                // The scale rule comes even when it says nothing.
                ".page-p .bnk-b-grid > * {}",
                ".page-p .bnk-b-menu2 {white-space: nowrap;}",
                ".page-p .bnk-b-menu2 {text-align: left;} dir1",
                ".page-p .bnk-b-menu2 {text-align: right;} dir2",
                ".page-p .bnk-b-menu2 > * {}",
            }));
}

TEST(ContainerCssTest, DivContainerRulesByParameter) {
  struct Case {
    const char* what;
    std::function<void(Container&)> set;
    std::vector<std::string> expected;  // the container's rules, bricks left out
  };
  const Case cases[] = {
      {"delimx 0", [](Container& c) { c.parameters[u"delimx"] = u"0"; },
       {".page-p .bnk-c-c .bnk-cs.bnk-cs.bnk-cs.bnk-cs.bnk-cs.bnk-cs {width: 0px;}", ".page-p .bnk-c-c {margin-bottom:8px;}"}},
      {"negative delimx", [](Container& c) { c.parameters[u"delimx"] = u"-1"; },
       {".page-p .bnk-c-c {margin-bottom:8px;}"}},
      {"delimy and bmargin",
       [](Container& c) {
         c.parameters[u"delimy"] = u"6";
         c.parameters[u"bmargin"] = u"0";
       },
       {".page-p .bnk-c-c .bnk-rs {height: 6px;}", ".page-p .bnk-c-c {margin-bottom:0px;}"}},
      {"wrapper paddings",
       [](Container& c) {
         c.parameters[u"wpadding"] = u"3";
         c.parameters[u"wvpadding"] = u"1";
       },
       {".page-p .bnk-c-c {margin-bottom:8px;}", ".page-p .bnk-cbw-c.bnk-cbw-c.bnk-cbw-c.bnk-cbw-c {padding:3px;}",
        ".page-p .bnk-cbw-c.bnk-cbw-c.bnk-cbw-c.bnk-cbw-c {padding-top:1px;padding-bottom:1px;}"}},
      {"centred with width",
       [](Container& c) {
         c.align = layoutBuilder::kAlignCenter;
         c.width = 300;
         c.widthInPercent = true;  // the div family writes pixels regardless
       },
       {".page-p .bnk-c-c {margin-bottom:8px;}", ".page-p .bnk-c-c {min-width: 300px; display:inline-block}",
        ".page-p .bnk-cw-c {text-align: center;}"}},
      {"right without width", [](Container& c) { c.align = layoutBuilder::kAlignRight; },
       {".page-p .bnk-c-c {margin-bottom:8px;}", ".page-p .bnk-c-c {; display:inline-block}",
        ".page-p .bnk-cw-c {text-align: right;}"}},
      {"align out of range", [](Container& c) { c.align = 9; },
       {".page-p .bnk-c-c {margin-bottom:8px;}", ".page-p .bnk-c-c {; display:inline-block}",
        ".page-p .bnk-cw-c {text-align: ;}"}},
      {"width without align", [](Container& c) { c.width = 120; },
       {".page-p .bnk-c-c {margin-bottom:8px;}", ".page-p .bnk-c-c {min-width: 120px;}"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Container container = MakeContainer(u"c", layoutBuilder::kVertical);
    c.set(container);
    EXPECT_EQ(Describe(ContainerRules(container, 2)), c.expected);
  }
}

TEST(ContainerCssTest, HorizontalMenuEndsAndSplitHeights) {
  struct Case {
    const char* what;
    int type;
    std::vector<std::pair<const char16_t*, int>> bricks;
    const char16_t* height;  // null: no parameter
    std::vector<std::string> expected;
  };
  const std::string margin = ".page-p .bnk-c-c {margin-bottom:8px;}";
  const Case cases[] = {
      {"only an hmenu", layoutBuilder::kHorizontal, {{u"hmenu", 0}}, nullptr,
       {margin, ".page-p .bnk-c-c.bnk-c-c:before {display: none;}", ".page-p .bnk-c-c.bnk-c-c:after {display: none;}"}},
      {"hmenu last", layoutBuilder::kHorizontal, {{u"logo", 0}, {u"hmenu", 0}}, nullptr,
       {margin, ".page-p .bnk-c-c.bnk-c-c:after {display: none;}"}},
      {"vertical with hmenu", layoutBuilder::kVertical, {{u"hmenu", 0}}, nullptr, {margin}},
      {"split with height 40", layoutBuilder::kHorizontal, {{u"logo", 1}, {u"login", 2}}, u"40",
       {margin, ".page-p .bnk-c-c {min-height: 40px; height: 40px;}",
        ".page-p .bnk-c-c > .bnk-leftbricks {min-height: 40px; height: 40px;}",
        ".page-p .bnk-c-c > .bnk-rightbricks {min-height: 40px; height: 40px;}"}},
      {"split with height in em", layoutBuilder::kHorizontal, {{u"logo", 1}, {u"login", 0}}, u"3em",
       {margin, ".page-p .bnk-c-c {min-height: 3em; height: 3em;}",
        ".page-p .bnk-c-c > .bnk-leftbricks {min-height: 3em; height: 3em;}",
        ".page-p .bnk-c-c > .bnk-rightbricks {min-height: 3em; height: 3em;}"}},
      {"split without height", layoutBuilder::kHorizontal, {{u"logo", 1}, {u"login", 2}}, nullptr, {margin}},
      {"split with empty height", layoutBuilder::kHorizontal, {{u"logo", 1}, {u"login", 2}}, u"", {margin}},
      {"not split, with height", layoutBuilder::kHorizontal, {{u"logo", 0}, {u"login", 2}}, u"40", {margin}},
      {"all centred, with height", layoutBuilder::kHorizontal, {{u"logo", 1}, {u"login", 1}}, u"40", {margin}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Container container = MakeContainer(u"c", c.type);
    for (const auto& [name, align] : c.bricks) container.bricks.push_back(MakeBrick(name, align));
    if (c.height) container.parameters[u"height"] = c.height;
    std::vector<std::string> rules = Describe(ContainerRules(container, 2));
    // Only the container's own rules: each brick adds four.
    rules.resize(rules.size() - 4 * c.bricks.size());
    EXPECT_EQ(rules, c.expected);
  }
}

TEST(ContainerCssTest, ClassicContainerRulesAndHeaderBrick) {
  Container container = MakeContainer(u"c", layoutBuilder::kTableVertical);
  container.parameters[u"delimx"] = u"4";
  container.parameters[u"delimy"] = u"0";
  container.width = 40;
  container.widthInPercent = true;
  container.align = layoutBuilder::kAlignCenter;
  container.SetHeader(MakeBrick(u"caption", layoutBuilder::kBrickCenter));
  container.bricks.push_back(MakeBrick(u"list", layoutBuilder::kBrickRight));
  EXPECT_EQ(Describe(ContainerRules(container, 1)),
            (std::vector<std::string>{
                ".page-p .brenik-c-c .brenik-cs {width: 4px;}",
                ".page-p .brenik-c-c .brenik-rs {height: 0px;}",
                ".page-p .brenik-c-c {margin-bottom:8px;}",
                ".page-p .brenik-c-c {width: 40%;}",
                "body.page-p .brenik-c-c {margin-left:auto; margin-right:auto;} unscoped",
                ".page-p .brenik-b-caption {white-space: nowrap;}",
                ".page-p .brenik-b-caption {text-align: center;} dir1",
                ".page-p .brenik-b-caption {text-align: center;} dir2",
                ".page-p .brenik-b-caption > * {}",
                ".page-p .brenik-b-list {white-space: nowrap;}",
                ".page-p .brenik-b-list {text-align: right;} dir1",
                ".page-p .brenik-b-list {text-align: left;} dir2",
                ".page-p .brenik-b-list > * {}",
            }));
  // The div family writes no rules for a header brick.
  Container div = container;
  div.type = layoutBuilder::kVertical;
  div.parameters.clear();
  div.align = layoutBuilder::kAlignNone;
  div.width = 0;
  EXPECT_EQ(Describe(ContainerRules(div, 2)).size(), 1u + 4u);
}

TEST(ContainerCssTest, WrapperBricksStandForTheirNestedContainer) {
  Container inner = MakeContainer(u"inner", layoutBuilder::kVertical);
  inner.parameters[u"bmargin"] = u"1";
  inner.bricks.push_back(MakeBrick(u"search"));
  Container outer = MakeContainer(u"outer");
  outer.bricks.push_back(Brick::MakeWrapper(inner, nullptr));
  EXPECT_EQ(Describe(ContainerRules(outer, 2)),
            (std::vector<std::string>{
                ".page-p .bnk-c-outer {margin-bottom:8px;}",
                ".page-p .bnk-c-inner {margin-bottom:1px;}",
                ".page-p .bnk-b-search {white-space: nowrap;}",
                ".page-p .bnk-b-search {text-align: left;} dir1",
                ".page-p .bnk-b-search {text-align: right;} dir2",
                ".page-p .bnk-b-search > * {}",
            }));
}

TEST(BrickCssTest, StyleTexts) {
  struct Case {
    int align;
    const char16_t* scale;  // null: none
    const char* ltr;
    const char* rtl;
    const char* scaleStyle;
  };
  const Case cases[] = {
      {layoutBuilder::kBrickLeft, nullptr, "text-align: left;", "text-align: right;", ""},
      {layoutBuilder::kBrickRight, u"90", "text-align: right;", "text-align: left;", "font-size: 90%;"},
      {layoutBuilder::kBrickCenter, u"100", "text-align: center;", "text-align: center;", ""},
      {7, u"150%", "text-align: left;", "text-align: left;", "font-size: 150%;"},
  };
  const LayoutContext context(2);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.ltr);
    Brick brick = MakeBrick(u"b", c.align);
    if (c.scale) brick.parameters[u"scale"] = c.scale;
    EXPECT_EQ(Utf8(brick.GetTextAlignStyle(context, false)), c.ltr);
    EXPECT_EQ(Utf8(brick.GetTextAlignStyle(context, true)), c.rtl);
    EXPECT_EQ(Utf8(brick.GetScaleStyle(context)), c.scaleStyle);
  }
  Brick coloured = MakeBrick(u"b");
  coloured.color = 3;
  EXPECT_EQ(Utf8(coloured.GetStyleClass(context)), "style3");
  EXPECT_EQ(Utf8(coloured.GetWhiteSpaceStyle(context)), "white-space: nowrap;");
  EXPECT_FALSE(coloured.IsHMenu());
  EXPECT_TRUE(MakeBrick(u"hmenu").IsHMenu());
  EXPECT_FALSE(MakeBrick(u"HMenu").IsHMenu());
}

}  // namespace
