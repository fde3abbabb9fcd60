// The layout description reader: the shipped-style fixtures of every version
// read into the expected model, how the words of a line are understood, and
// which lines are errors, with the line reported.
#include <gtest/gtest.h>

#include <filesystem>

#include "layouts/model/Layout.h"
#include "tests/support/TestSupport.h"

namespace layoutBuilder {
namespace {

std::filesystem::path Fixture(const char* name) { return testing_support::TestDir() / "layouts/fixtures" / name; }

Layout LoadFixture(const char* name) {
  Layout layout;
  EXPECT_TRUE(layout.LoadFromFile(u"page", testing_support::ProgramPath(Fixture(name)))) << name;
  return layout;
}

// Reads a text that must parse, as a layout of the given default version.
Layout Read(const CString& text, int defaultVersion = 2) {
  Layout layout;
  int errorLine = -1;
  EXPECT_TRUE(layout.Parse(u"p", text, true, &errorLine, defaultVersion)) << "error on line " << errorLine;
  return layout;
}

// The only brick of the only container of the block "b".
Brick ReadBrick(const CString& brickLine, int version = 2) {
  Layout layout = Read(u"beginblock b\nbegincontainer vertical c\n" + brickLine + u"\nendcontainer\nendblock\n", version);
  EXPECT_EQ(layout.blocks.count(u"b"), 1u);
  const std::vector<Container>& containers = layout.blocks[u"b"].containers;
  if (containers.size() != 1 || containers[0].bricks.size() != 1) {
    ADD_FAILURE() << "expected one brick";
    return Brick();
  }
  return containers[0].bricks[0];
}

// The outermost container of the block "b" read from one container line.
Container ReadContainer(const CString& containerLine, int version = 2) {
  Layout layout = Read(u"beginblock b\n" + containerLine + u"\nendcontainer\nendblock\n", version);
  const std::vector<Container>& containers = layout.blocks[u"b"].containers;
  if (containers.size() != 1) {
    ADD_FAILURE() << "expected one container";
    return Container();
  }
  return containers[0];
}

TEST(LayoutReaderTest, ClassicFixtureReadsHeaderBricksTablesAndQuotedValues) {
  Layout layout = LoadFixture("classic-v1.ly");
  EXPECT_EQ(layout.GetVersion(), 1);
  EXPECT_EQ(layout.GetName(), CString(u"page"));
  EXPECT_EQ(layout.GetTemplateName(), CString(u"page_tables"));
  EXPECT_EQ(layout.parameters.size(), 5u);
  EXPECT_EQ(layout.GetParameter(u"width"), CString(u"900"));
  ASSERT_EQ(layout.blocks.size(), 3u);

  const Block& top = layout.blocks.at(u"top");
  EXPECT_TRUE(top.screenbound);
  ASSERT_EQ(top.containers.size(), 1u);
  const Container& topbar = top.containers[0];
  EXPECT_EQ(topbar.type, kTableHorizontal);
  EXPECT_EQ(topbar.align, kAlignLeft);  // version 1: no align word means left
  // A colour on a container directly in a block is a parameter, not a colour.
  EXPECT_EQ(topbar.color, 1);
  EXPECT_EQ(topbar.parameters, (ParameterMap{{u"color", u"2"}, {u"delimx", u"0"}}));
  ASSERT_EQ(topbar.bricks.size(), 2u);
  EXPECT_EQ(topbar.bricks[1].name, CString(u"search"));
  EXPECT_EQ(topbar.bricks[1].align, kBrickRight);
  EXPECT_TRUE(topbar.bricks[1].bottomSeparator);
  EXPECT_EQ(topbar.bricks[1].orientation, kOrientHorizontal);

  const Block& left = layout.blocks.at(u"left");
  EXPECT_EQ(left.width, 200);
  EXPECT_FALSE(left.widthInPercent);
  const Container& menu = left.containers.at(0);
  EXPECT_EQ(menu.type, kTableVertical);
  EXPECT_EQ(menu.columns, 2);
  ASSERT_TRUE(menu.HasHeader());
  EXPECT_EQ(menu.header->name, CString(u"menuheader"));
  EXPECT_EQ(menu.header->color, 2);
  ASSERT_EQ(menu.bricks.size(), 2u);  // the header brick is not among them
  const Brick& details = menu.bricks[1];
  EXPECT_EQ(details.tableName, CString(u"\"orders\""));
  EXPECT_EQ(details.parameters, (ParameterMap{{u"caption", u"Orders and invoices"}}));
  EXPECT_EQ(details.orientation, kOrientVertical);

  const Container& main = layout.blocks.at(u"center").containers.at(0);
  ASSERT_EQ(main.bricks.size(), 2u);
  EXPECT_EQ(main.bricks[0].color, 3);
  const Brick& wrapper = main.bricks[1];
  EXPECT_TRUE(wrapper.IsWrapper());
  EXPECT_EQ(wrapper.color, 3);  // from the nested container's colour
  EXPECT_EQ(wrapper.orientation, kOrientAny);
  EXPECT_EQ(wrapper.container.name, CString(u"pager"));
  EXPECT_EQ(wrapper.container.color, 3);
  EXPECT_EQ(wrapper.container.bricks.size(), 2u);

  std::map<CString, bool> headers;
  layout.CollectHeaderBricks(headers);
  EXPECT_EQ(headers, (std::map<CString, bool>{{u"grid_header", true}, {u"menuheader", true}}));
}

TEST(LayoutReaderTest, DivFixtureReadsNestedWrappersAndUniqueNames) {
  Layout layout = LoadFixture("div-v2.ly");
  EXPECT_EQ(layout.GetVersion(), 2);
  EXPECT_EQ(layout.GetTemplateName(), CString(u"page"));
  ASSERT_EQ(layout.blocks.size(), 4u);
  const Container& topbar = layout.blocks.at(u"top").containers.at(0);
  EXPECT_EQ(topbar.type, kHorizontal);
  EXPECT_EQ(topbar.style, CString(u"2"));
  EXPECT_EQ(topbar.align, kAlignCenter);
  EXPECT_EQ(topbar.width, 80);
  EXPECT_TRUE(topbar.widthInPercent);
  EXPECT_TRUE(topbar.HasMixedAlignment());

  const Container& menu = layout.blocks.at(u"left").containers.at(0);
  EXPECT_EQ(menu.name, CString(u"menu"));  // a keyword can name a container
  EXPECT_EQ(menu.type, kVertical);

  const Block& center = layout.blocks.at(u"center");
  ASSERT_EQ(center.containers.size(), 2u);
  const Container& grid = center.containers[0];
  EXPECT_TRUE(grid.screenbound);
  EXPECT_EQ(grid.name, CString(u"grid"));
  EXPECT_EQ(grid.bricks.at(0).parameters.at(u"message"), CString(u"Nothing was found"));
  const Container& toolbar = grid.bricks.at(1).container;
  EXPECT_EQ(toolbar.name, CString(u"toolbar"));
  EXPECT_EQ(toolbar.color, 2);
  const Brick& toolsWrapper = toolbar.bricks.at(1);
  ASSERT_TRUE(toolsWrapper.IsWrapper());
  EXPECT_EQ(toolsWrapper.color, 3);
  const Brick& found = toolsWrapper.container.bricks.at(1);
  EXPECT_EQ(found.name, CString(u"details_found"));
  EXPECT_EQ(found.tableName, CString(u"\"order details\""));
  EXPECT_EQ(found.orientation, kOrientVertical);
  // The second container named grid is renamed; its type is the first word.
  EXPECT_EQ(center.containers[1].name, CString(u"grid_1"));
  EXPECT_EQ(center.containers[1].type, kGridContainer);

  Container nested;
  ASSERT_TRUE(layout.FindContainer(u"tools", nested));
  EXPECT_EQ(nested.bricks.size(), 2u);
  EXPECT_EQ(layout.GetContainerStyle(u"topbar"), CString(u"2"));
  EXPECT_EQ(layout.GetContainerStyle(u"tools"), CString(u"1"));
  EXPECT_EQ(layout.GetContainerStyle(u"nowhere"), CString(u"1"));
}

TEST(LayoutReaderTest, BootstrapFixtureReadsRowsColumnsAndNavbar) {
  Layout layout = LoadFixture("bootstrap-v3.ly");
  EXPECT_EQ(layout.GetVersion(), 3);
  EXPECT_EQ(layout.GetTemplateName(), CString(u"bspage"));
  const Container& nav = layout.blocks.at(u"top").containers.at(0);
  EXPECT_EQ(nav.type, kNavbar);
  EXPECT_EQ(nav.parameters.at(u"class"), CString(u"navbar-fixed-top"));
  EXPECT_EQ(nav.bricks.at(1).container.type, kNavbarForm);
  EXPECT_EQ(nav.bricks.at(0).orientation, kOrientAny);

  const Container& main = layout.blocks.at(u"center").containers.at(0);
  EXPECT_EQ(main.type, kBsContainer);
  ASSERT_EQ(main.bricks.size(), 2u);
  const Container& row = main.bricks[0].container;
  EXPECT_EQ(row.type, kRow);
  ASSERT_EQ(row.bricks.size(), 2u);
  const Container& right = row.bricks[1].container;
  EXPECT_EQ(right.type, kColumn);
  EXPECT_EQ(right.align, kAlignRight);
  EXPECT_EQ(right.parameters, (ParameterMap{{u"col-md", u"4"}, {u"md-offset", u"0"}}));
  // Outside version 1 a header line adds an ordinary brick.
  EXPECT_FALSE(right.HasHeader());
  EXPECT_EQ(right.bricks.size(), 2u);
  const Container& buttons = main.bricks[1].container;
  EXPECT_EQ(buttons.type, kBsGrid);
  EXPECT_EQ(buttons.parameters.at(u"class"), CString(u"bs-grid wide"));
}

TEST(LayoutReaderTest, BareFixtureIsOneBareBlock) {
  Layout layout = LoadFixture("bare-v2.ly");
  ASSERT_EQ(layout.blocks.size(), 1u);
  const Container& page = layout.blocks.at(u"bare").containers.at(0);
  EXPECT_EQ(page.name, CString(u"page"));
  EXPECT_EQ(page.type, kBareContainer);
}

TEST(LayoutReaderTest, LoadingKeepsTheFileAndAMissingFileReadsAsNoText) {
  testing_support::TempDir dir;
  const CString missing = testing_support::ProgramPath(dir / "gone.ly");
  Layout layout;
  EXPECT_TRUE(layout.LoadFromFile(u"gone", missing));
  EXPECT_EQ(layout.srcFile, missing);
  EXPECT_TRUE(layout.IsEmpty());
  EXPECT_EQ(layout.GetVersion(), 1);
  EXPECT_EQ(layout.GetDescriptionText(), CString());

  // UTF-8 names and values survive the file.
  testing_support::WriteBytes(dir / "utf8.ly", "beginblock top\nbegincontainer vertical c\nbrick title=\"Caf\xc3\xa9 \xe2\x82\xac\" b\n"
                                               "endcontainer\nendblock\n");
  ASSERT_TRUE(layout.LoadFromFile(u"utf8", testing_support::ProgramPath(dir / "utf8.ly")));
  EXPECT_EQ(layout.blocks.at(u"top").containers.at(0).bricks.at(0).parameters.at(u"title"), CString(u"Caf\u00e9 \u20ac"));
}

TEST(LayoutReaderTest, BrickWordsEarlierWinsAndTableNamesAreQuotedOnce) {
  struct Case {
    const char16_t* line;
    const char16_t* name;
    int align;
    int color;
    bool separator;
    const char16_t* table;
    ParameterMap parameters;
  };
  const Case cases[] = {
      {u"brick left center x", u"x", kBrickLeft, 1, false, u"", {}},
      {u"brick right color3 color2 x", u"x", kBrickRight, 3, false, u"", {}},
      {u"brick table=orders grid", u"grid", kBrickLeft, 1, false, u"\"orders\"", {}},
      {u"brick table=\"orders\" grid", u"grid", kBrickLeft, 1, false, u"\"orders\"", {}},
      {u"brick table=\"\"orders\"\" grid", u"grid", kBrickLeft, 1, false, u"\"orders\"", {}},
      {u"brick mytable=x z", u"z", kBrickLeft, 1, false, u"", {{u"mytable", u"x"}}},
      {u"brick bottomsep a=1 a=2 x", u"x", kBrickLeft, 1, true, u"", {{u"a", u"1"}}},
      {u"brick v=\"a  b\" x", u"x", kBrickLeft, 1, false, u"", {{u"v", u"a b"}}},
      {u"brick v= x", u"x", kBrickLeft, 1, false, u"", {{u"v", u""}}},
      {u"brick v=a=b x", u"x", kBrickLeft, 1, false, u"", {{u"v", u"a=b"}}},
      // Only keywords: the last word without an equals sign names the brick.
      {u"brick center left", u"left", kBrickCenter, 1, false, u"", {}},
      // The last word of a text without a final line feed.
      {u"brick\tcolor2\tlast", u"last", kBrickLeft, 2, false, u"", {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(CStringA(CString(c.line)).GetString());
    const Brick brick = ReadBrick(c.line);
    EXPECT_EQ(brick.name, CString(c.name));
    EXPECT_EQ(brick.align, c.align);
    EXPECT_EQ(brick.color, c.color);
    EXPECT_EQ(brick.bottomSeparator, c.separator);
    EXPECT_EQ(brick.tableName, CString(c.table));
    EXPECT_EQ(brick.parameters, c.parameters);
  }
}

TEST(LayoutReaderTest, ContainerWordsByVersionAndNesting) {
  struct Case {
    const char16_t* line;
    int version;
    const char16_t* name;
    int type;
    int align;
    int width;
    bool percent;
  };
  const Case cases[] = {
      {u"begincontainer horizontal grid", 1, u"grid", kTableHorizontal, kAlignLeft, 0, false},
      {u"begincontainer horizontal grid", 2, u"grid", kHorizontal, kAlignNone, 0, false},
      {u"begincontainer vertical c", 1, u"c", kTableVertical, kAlignLeft, 0, false},
      {u"begincontainer grid grid", 2, u"grid", kGridContainer, kAlignNone, 0, false},
      {u"begincontainer menu div bare c", 2, u"c", kMenuContainer, kAlignNone, 0, false},
      {u"begincontainer align=right align=center c", 2, u"c", kHorizontal, kAlignRight, 0, false},
      {u"begincontainer align=middle c", 2, u"c", kHorizontal, kAlignNone, 0, false},
      {u"begincontainer align=center c", 1, u"c", kHorizontal, kAlignCenter, 0, false},
      {u"begincontainer width=80% c", 2, u"c", kHorizontal, kAlignNone, 80, true},
      {u"begincontainer width=300px c", 2, u"c", kHorizontal, kAlignNone, 300, false},
      {u"begincontainer width=-20 c", 2, u"c", kHorizontal, kAlignNone, -20, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(CStringA(CString(c.line)).GetString());
    const Container container = ReadContainer(c.line, c.version);
    EXPECT_EQ(container.name, CString(c.name));
    EXPECT_EQ(container.type, c.type);
    EXPECT_EQ(container.align, c.align);
    EXPECT_EQ(container.width, c.width);
    EXPECT_EQ(container.widthInPercent, c.percent);
  }
}

TEST(LayoutReaderTest, ColourOfANestedContainerPassesToItsWrapper) {
  Layout layout = Read(
      u"beginblock b\n"
      u"begincontainer vertical color=3 style=4 columns=2 key=\"quoted value\" outer\n"
      u"  begincontainer horizontal color=3 inner\n"
      u"    brick x\n"
      u"  endcontainer\n"
      u"endcontainer\n"
      u"endblock\n");
  const Container& outer = layout.blocks.at(u"b").containers.at(0);
  EXPECT_EQ(outer.color, 1);
  EXPECT_EQ(outer.style, CString(u"4"));
  EXPECT_EQ(outer.columns, 2);
  EXPECT_EQ(outer.parameters, (ParameterMap{{u"color", u"3"}, {u"key", u"quoted value"}}));
  ASSERT_EQ(outer.bricks.size(), 1u);
  EXPECT_EQ(outer.bricks[0].color, 3);
  EXPECT_EQ(outer.bricks[0].container.color, 3);
  EXPECT_EQ(outer.bricks[0].container.bricks.at(0).orientation, kOrientHorizontal);
}

TEST(LayoutReaderTest, ContainerNamesAreUniqueAcrossTheLayout) {
  Layout layout = Read(
      u"beginblock a\nbegincontainer vertical menu\nendcontainer\nendblock\n"
      u"beginblock b\nbegincontainer vertical menu\nbegincontainer horizontal menu\nendcontainer\nendcontainer\n"
      u"endblock\n");
  EXPECT_EQ(layout.blocks.at(u"a").containers.at(0).name, CString(u"menu"));
  const Container& second = layout.blocks.at(u"b").containers.at(0);
  EXPECT_EQ(second.name, CString(u"menu_1"));
  EXPECT_EQ(second.bricks.at(0).container.name, CString(u"menu_2"));
  EXPECT_EQ(layout.usedContainerNames, (std::set<CString>{u"menu", u"menu_1", u"menu_2"}));

  // A new reading starts the names afresh, but keeps what it does not replace.
  ASSERT_TRUE(layout.Parse(u"p", u"beginblock c\nbegincontainer vertical menu\nendcontainer\nendblock\n", false,
                           nullptr, 2));
  EXPECT_EQ(layout.blocks.at(u"c").containers.at(0).name, CString(u"menu"));
  EXPECT_EQ(layout.blocks.size(), 3u);
}

TEST(LayoutReaderTest, HeaderLinesByVersion) {
  const CString text =
      u"beginblock b\nbegincontainer vertical c\nheader first\nheader second\nbrick x\nendcontainer\nendblock\n";
  Layout classic = Read(text, 1);
  const Container& table = classic.blocks.at(u"b").containers.at(0);
  ASSERT_TRUE(table.HasHeader());
  EXPECT_EQ(table.header->name, CString(u"second"));
  EXPECT_EQ(table.header->orientation, kOrientVertical);
  EXPECT_EQ(table.bricks.size(), 1u);

  Layout div = Read(text, 2);
  const Container& plain = div.blocks.at(u"b").containers.at(0);
  EXPECT_FALSE(plain.HasHeader());
  ASSERT_EQ(plain.bricks.size(), 3u);
  EXPECT_EQ(plain.bricks[0].name, CString(u"first"));
}

TEST(LayoutReaderTest, BlockWordsAndUnfinishedParts) {
  Layout layout = Read(
      u"beginblock width=25% screenbound center\nendblock\n"
      u"beginblock screenbound top\nendblock\n"
      u"beginblock left width=200\nbegincontainer vertical kept\nendcontainer\nbegincontainer vertical open\n");
  EXPECT_EQ(layout.blocks.at(u"center").width, 25);
  EXPECT_TRUE(layout.blocks.at(u"center").widthInPercent);
  EXPECT_TRUE(layout.blocks.at(u"center").screenbound);
  EXPECT_TRUE(layout.blocks.at(u"top").screenbound);
  // A block without its end line is dropped, with the container still open.
  EXPECT_EQ(layout.blocks.count(u"left"), 0u);
  EXPECT_EQ(layout.blocks.size(), 2u);

  // A block read again replaces the earlier one of its name.
  Layout twice = Read(u"beginblock b width=10\nendblock\nbeginblock b\nendblock\n");
  EXPECT_EQ(twice.blocks.at(u"b").width, 0);
}

TEST(LayoutReaderTest, ParameterLinesAndTheVersion) {
  struct Case {
    const char16_t* text;
    ParameterMap parameters;
    int version;
  };
  const Case cases[] = {
      {u"@template=page_tables\n", {{u"template", u"page_tables"}}, 2},
      {u"@version=1 ignored words\n", {{u"version", u"1"}}, 1},
      {u"x=1\n", {{u"", u"1"}}, 2},
      {u"@a=\n@a=b=c\n", {{u"a", u"b=c"}}, 2},
      {u"@version=3\n@version=abc\n", {{u"version", u"abc"}}, 0},
      {u"\n\n   \r\n\t\n", {}, 2},
      {u"@last=word", {{u"last", u"word"}}, 2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(CStringA(CString(c.text)).GetString());
    Layout layout = Read(c.text, 2);
    EXPECT_EQ(layout.parameters, c.parameters);
    EXPECT_EQ(layout.GetVersion(), c.version);
  }

  // The version in force when a container line is read decides its type.
  Layout late = Read(u"beginblock b\nbegincontainer horizontal c\nendcontainer\nendblock\n@version=1\n", 2);
  EXPECT_EQ(late.GetVersion(), 1);
  EXPECT_EQ(late.blocks.at(u"b").containers.at(0).type, kHorizontal);
}

TEST(LayoutReaderTest, ErrorsStopTheReadingAndReportTheirLine) {
  struct Case {
    const char16_t* text;
    int line;
  };
  const Case cases[] = {
      {u"=1\n", 0},
      {u"@novalue\n", 0},
      {u"\n\nendcontainer\n", 2},
      {u"beginblock\n", 0},
      {u"beginblock a:b\nendblock\n", 0},
      {u"@v=1\nbeginblock a/b\n", 1},
      {u"beginblock 'quoted'\n", 0},
      {u"beginblock b wide\n", 0},
      {u"beginblock width=10\n", 0},
      {u"beginblock b\nbeginblock c\n", 1},
      {u"beginblock b\nbrick x\n", 1},
      {u"beginblock b\n@p=1\n", 1},
      {u"beginblock b\nbegincontainer\n", 1},
      {u"beginblock b\nbegincontainer vertical c\n\nbrick\n", 3},
      {u"beginblock b\nbegincontainer vertical c\nbrick a=1 b=2\n", 2},
      {u"beginblock b\nbegincontainer vertical c\nbrick x v=\"open ended\n", 2},
      {u"beginblock b\nbegincontainer vertical c\nbrick v=\" x\n", 2},
      {u"beginblock b\nbegincontainer vertical c\nbrick v=\"a\"b x\n", 2},
      {u"beginblock b\nbegincontainer vertical c\nbrick name other\n", 2},
      {u"beginblock b\nbegincontainer vertical c\nbegincontainer nested inner\n", 2},
      {u"beginblock b\nbegincontainer vertical c\nendblock\nbeginblock d\nendblock\nfoo\n", 5},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(CStringA(CString(c.text)).GetString());
    Layout layout;
    int errorLine = -1;
    EXPECT_FALSE(layout.Parse(u"p", c.text, true, &errorLine, 2));
    EXPECT_EQ(errorLine, c.line);
    // Not asked for, the line is left alone.
    int untouched = 77;
    EXPECT_FALSE(Layout().Parse(u"p", c.text, false, &untouched, 2));
    EXPECT_EQ(untouched, 77);
  }
}

TEST(LayoutReaderTest, WhatWasReadBeforeAnErrorStays) {
  Layout layout;
  EXPECT_FALSE(layout.Parse(u"p", u"@a=1\nbeginblock top\nendblock\nbeginblock x:y\n", false, nullptr, 2));
  EXPECT_EQ(layout.GetParameter(u"a"), CString(u"1"));
  EXPECT_EQ(layout.blocks.count(u"top"), 1u);
  EXPECT_EQ(layout.GetDescriptionText(), CString(u"@a=1\nbeginblock top\nendblock\nbeginblock x:y\n"));
}

// Lines far longer than any fixed buffer are read whole, not cut or split.
TEST(LayoutReaderTest, LongLinesAreReadWhole) {
  const CString longValue(u'v', 5000);
  const CString longName(u'n', 3000);
  Brick brick = ReadBrick(u"brick text=\"" + longValue + u" " + longValue + u"\" " + longName);
  EXPECT_EQ(brick.name, longName);
  EXPECT_EQ(brick.parameters.at(u"text"), longValue + u" " + longValue);

  Layout layout = Read(u"@title=" + longValue + u"\n");
  EXPECT_EQ(layout.GetParameter(u"title"), longValue);
}

TEST(LayoutReaderTest, NameIndexRules) {
  struct Case {
    std::vector<CString> words;
    int index;
  };
  const Case cases[] = {
      {{u"horizontal", u"grid"}, 1},
      {{u"grid", u"grid"}, 0},
      {{u"vertical", u"main", u"style=2"}, 1},
      {{u"left", u"center"}, 1},
      {{u"a=1", u"left", u"b=2"}, 1},
      {{u"a=1", u"b=2"}, -1},
      {{}, -1},
      {{u"x=1", u"x=1"}, -1},
      {{u"Grid", u"grid"}, 0},
  };
  for (const Case& c : cases) EXPECT_EQ(FindNameIndex(c.words), c.index);
}

}  // namespace
}  // namespace layoutBuilder
