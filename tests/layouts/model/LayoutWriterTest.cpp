// The description writer: the exact lines it writes, that what it writes reads
// back as the same layout (header bricks, quoted values and screen-bound
// standard blocks included), that it writes only the project's own layout
// copies, and the brick conversion from one page type to another.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "foundation/text/StringBuffer.h"
#include "layouts/model/Layout.h"
#include "layouts/model/LayoutWriter.h"
#include "tests/layouts/model/WriterProject.h"
#include "tests/support/TestSupport.h"

namespace {

namespace fs = std::filesystem;
using layoutBuilder::Block;
using layoutBuilder::Brick;
using layoutBuilder::Container;
using layoutBuilder::Layout;
using writertests::FixtureDir;
using writertests::FixtureText;
using writertests::WriterProject;

constexpr project::PageType kEdit = 10;
constexpr project::PageType kList = 11;
constexpr project::PageType kView = 12;

std::string Utf8(const CString& text) { return ToUtf8String(text); }

std::string Written(Layout& layout) {
  layout.WriteDescription(false);
  return Utf8(layout.GetDescriptionText());
}

Brick MakeBrick(const CString& name) {
  Brick brick;
  brick.name = name;
  return brick;
}

// Lines of a description as the writer ends them.
std::string Lines(std::initializer_list<const char*> lines) {
  std::string text;
  for (const char* line : lines) text += std::string(line) + "\r\n";
  return text;
}

// A layout with the block "top" holding one container main with one brick.
Layout OneBrickLayout(const Container& main, const Brick& brick) {
  Layout layout;
  Block block;
  block.name = u"top";
  Container container = main;
  container.bricks.push_back(brick);
  block.containers.push_back(container);
  layout.blocks[block.name] = block;
  return layout;
}

TEST(LayoutWriterLinesTest, TheLinesOfBlocksContainersAndBricks) {
  struct Case {
    const char* what;
    Layout layout;
    std::string expected;
  };
  std::vector<Case> cases;

  {
    Layout layout = OneBrickLayout(Container(layoutBuilder::kHorizontal, u"main"), MakeBrick(u"menu"));
    layout.parameters[u"template"] = u"page";
    layout.version = 2;
    layout.name = u"not written";
    layout.srcFile = u"Z:\\nowhere\\not written.ly";
    cases.push_back({"template, one block, one container, one brick", layout,
                     Lines({"@template=page", "beginblock top", "\tbegincontainer horizontal main", "\t\tbrick menu",
                            "\tendcontainer", "endblock"})});
  }
  {
    Layout layout;
    Block block;
    block.name = u"center";
    block.screenbound = true;
    block.width = 25;
    block.widthInPercent = true;
    layout.blocks[block.name] = block;
    block.name = u"left";
    block.screenbound = false;
    block.width = 200;
    block.widthInPercent = false;
    layout.blocks[block.name] = block;
    cases.push_back({"block settings go before the name, which may be a keyword", layout,
                     Lines({"beginblock screenbound width=25% center", "endblock", "beginblock width=200 left",
                            "endblock"})});
  }
  {
    Container container(layoutBuilder::kGridContainer, u"grid_1");
    container.screenbound = true;
    container.style = u"2";
    container.color = 3;
    container.columns = 4;
    container.width = 80;
    container.widthInPercent = true;
    container.align = layoutBuilder::kAlignRight;
    container.parameters[u"rmargin"] = u"12";
    container.parameters[u"caption"] = u"Latest orders";
    container.parameters[u"mode"] = u"\"quoted\"";
    cases.push_back({"every container setting in its order, parameters by name, values quoted where needed",
                     OneBrickLayout(container, MakeBrick(u"logo")),
                     Lines({"beginblock top",
                            "\tbegincontainer grid screenbound style=2 color=3 columns=4 width=80% align=right "
                            "caption=\"Latest orders\" mode=\"\"quoted\"\" rmargin=12 grid_1",
                            "\t\tbrick logo", "\tendcontainer", "endblock"})});
  }
  {
    Brick brick = MakeBrick(u"grid");
    brick.color = 2;
    brick.align = layoutBuilder::kBrickCenter;
    brick.bottomSeparator = true;
    brick.tableName = u"\"orders\"";
    brick.parameters[u"scale"] = u"120";
    brick.parameters[u"expr"] = u"a=\"b c\"";
    brick.parameters[u"empty"] = u"";
    cases.push_back({"every brick setting in its order; the table name keeps its own quotes",
                     OneBrickLayout(Container(layoutBuilder::kVertical, u"main"), brick),
                     Lines({"beginblock top", "\tbegincontainer vertical main",
                            "\t\tbrick color2 center bottomsep table=\"\"orders\"\" empty= expr=\"a=\"b c\"\" "
                            "scale=120 grid",
                            "\tendcontainer", "endblock"})});
  }
  {
    Container nested(layoutBuilder::kVertical, u"tools");
    nested.color = 2;
    nested.bricks.push_back(MakeBrick(u"search"));
    Brick wrapper = Brick::MakeWrapper(nested, nullptr);
    Container outer(layoutBuilder::kTableHorizontal, u"bar");
    outer.align = layoutBuilder::kAlignLeft;
    Brick header = MakeBrick(u"caption");
    header.align = layoutBuilder::kBrickRight;
    outer.SetHeader(header);
    outer.bricks.push_back(MakeBrick(u"left"));
    cases.push_back({"a wrapper writes its container in its place; a header brick its header line",
                     OneBrickLayout(outer, wrapper),
                     Lines({"beginblock top", "\tbegincontainer horizontal align=left bar", "\t\theader right caption",
                            "\t\tbrick left", "\tbegincontainer vertical color=2 tools", "\t\tbrick search",
                            "\tendcontainer", "\tendcontainer", "endblock"})});
  }
  {
    Container odd(99, u"odd");
    odd.align = 7;
    Brick brick = MakeBrick(u"x");
    brick.align = 5;
    cases.push_back({"an unknown type or alignment writes no word", OneBrickLayout(odd, brick),
                     Lines({"beginblock top", "\tbegincontainer odd", "\t\tbrick x", "\tendcontainer", "endblock"})});
  }

  {
    Layout layout = OneBrickLayout(Container(layoutBuilder::kHorizontal, u"main"), MakeBrick(u"menu"));
    layout.parameters[u"odd"] = CString(u"a\0b", 3);
    cases.push_back({"a NUL character in a value does not end the text", layout,
                     std::string("@odd=a\0b\r\n", 10) + Lines({"beginblock top", "\tbegincontainer horizontal main",
                                                              "\t\tbrick menu", "\tendcontainer", "endblock"})});
  }

  for (Case& c : cases) {
    EXPECT_EQ(Written(c.layout), c.expected) << c.what;
  }
}

TEST(LayoutWriterLinesTest, WritingChangesOnlyTheDescriptionText) {
  WriterProject project;
  Layout layout = project.Parse(FixtureText("tricky-v1.ly"), u"tricky");
  const Layout before = layout;
  layout.WriteDescription(false);
  EXPECT_TRUE(layout == before);
  EXPECT_EQ(layout.GetName(), CString(u"tricky"));
  EXPECT_EQ(layout.GetVersion(), 1);
  EXPECT_NE(layout.GetDescriptionText(), before.GetDescriptionText());
  EXPECT_TRUE(testing_support::MatchesGolden(Utf8(layout.GetDescriptionText()),
                                             "layouts/fixtures/writer/tricky-v1.written.ly"));
}

// One layout read, written and read again.
struct RoundTrip {
  bool read = false;
  bool equal = false;
  bool stable = false;
  std::string text;
};

RoundTrip ReadWriteRead(WriterProject& project, const fs::path& file) {
  RoundTrip result;
  Layout first(project.workspace.get());
  if (!first.Parse(u"first", FromUtf8String(testing_support::ReadBytes(file)), false, nullptr, 1)) return result;
  result.read = true;
  result.text = Written(first);
  Layout second(project.workspace.get());
  if (!second.Parse(u"second", FromUtf8String(result.text), false, nullptr, 1)) return result;
  result.equal = first == second && first.GetVersion() == second.GetVersion();
  result.stable = Written(second) == result.text;
  return result;
}

// Our fixtures, the reader's fixtures for every version and the shipped
// layouts, read, written and read again, are the same layouts, and a second
// writing gives the same text.
TEST(LayoutWriterRoundTripTest, WrittenLayoutsReadBackEqual) {
  const fs::path readerFixtures = testing_support::TestDir() / "layouts/fixtures";
  std::vector<fs::path> files = {FixtureDir() / "tricky-v1.ly",         FixtureDir() / "view-v2.ly",
                                 FixtureDir() / "odd-v2.ly",
                                 FixtureDir() / "export-v1.ly",         FixtureDir() / "export-v2.ly",
                                 readerFixtures / "classic-v1.ly",      readerFixtures / "div-v2.ly",
                                 readerFixtures / "bootstrap-v3.ly",    readerFixtures / "bare-v2.ly"};
  const fs::path shipped = testing_support::TestDir().parent_path() / "library/templates/layouts";
  if (fs::exists(shipped)) {
    for (const auto& entry : fs::recursive_directory_iterator(shipped)) {
      if (entry.path().extension() == ".ly") files.push_back(entry.path());
    }
  }
  WriterProject project;
  for (const fs::path& file : files) {
    SCOPED_TRACE(file.string());
    const RoundTrip trip = ReadWriteRead(project, file);
    EXPECT_TRUE(trip.read);
    EXPECT_TRUE(trip.equal) << trip.text;
    EXPECT_TRUE(trip.stable) << trip.text;
  }
}

// Any other description the tests hold (the markup's, the editor's, ...) may
// be read under a version that a later line changes, which the written text
// settles; written once more, it must not change again.
TEST(LayoutWriterRoundTripTest, EveryOtherFixtureSettlesAfterOneWriting) {
  int tried = 0;
  WriterProject project;
  for (const auto& entry : fs::recursive_directory_iterator(testing_support::TestDir() / "layouts")) {
    if (entry.path().extension() != ".ly") continue;
    SCOPED_TRACE(entry.path().string());
    const RoundTrip trip = ReadWriteRead(project, entry.path());
    if (!trip.read) continue;  // a reader test's faulty text
    ++tried;
    EXPECT_TRUE(trip.stable) << trip.text;
  }
  EXPECT_GE(tried, 8);
}

// What the reader keeps that the plain line forms would lose: header bricks
// of classic layouts, values with blanks or quotes, and the screen-bound
// standard blocks whose names are keywords.
TEST(LayoutWriterRoundTripTest, WhatTheLineFormsWouldLoseComesBack) {
  WriterProject project;
  Layout first = project.Parse(FixtureText("tricky-v1.ly"), u"tricky");
  Layout second = project.Parse(Written(first), u"tricky");

  ASSERT_EQ(second.blocks.size(), 3u);
  const Block& center = second.blocks.at(u"center");
  EXPECT_TRUE(center.screenbound);
  EXPECT_EQ(center.width, 25);
  EXPECT_TRUE(center.widthInPercent);
  EXPECT_TRUE(second.blocks.at(u"top").screenbound);

  const Container& menu = center.containers.at(0);
  EXPECT_EQ(menu.name, CString(u"menu"));
  EXPECT_EQ(menu.type, layoutBuilder::kMenuContainer);
  EXPECT_EQ(menu.parameters.at(u"caption"), CString(u"Latest orders and invoices"));
  EXPECT_EQ(menu.parameters.at(u"mode"), CString(u"\"quoted\""));
  ASSERT_TRUE(menu.HasHeader());
  EXPECT_EQ(menu.header->name, CString(u"grid_header"));
  EXPECT_EQ(menu.header->tableName, CString(u"\"order details\""));
  EXPECT_EQ(menu.header->parameters.at(u"note"), CString(u"two words"));
  ASSERT_EQ(menu.bricks.size(), 3u);
  EXPECT_EQ(menu.bricks[0].name, CString(u"left"));
  EXPECT_EQ(menu.bricks[1].parameters.at(u"info"), CString(u"a b c"));
  const Container& inner = menu.bricks[2].container;
  ASSERT_TRUE(inner.HasHeader()) << "the header of a nested container";
  EXPECT_EQ(inner.header->name, CString(u"caption"));
  EXPECT_EQ(menu.bricks[2].color, 3);

  const Container& topbar = second.blocks.at(u"top").containers.at(0);
  EXPECT_EQ(topbar.color, 1);
  EXPECT_EQ(topbar.parameters.at(u"color"), CString(u"2")) << "the colour of an outer container is a parameter";
  const Block& left = second.blocks.at(u"left");
  ASSERT_EQ(left.containers.size(), 2u);
  EXPECT_EQ(left.containers[1].name, CString(u"grid_1"));
  EXPECT_EQ(left.containers[1].bricks.at(0).parameters.at(u"expr"), CString(u"a=\"b c\""));
}

// A layout parameter whose value has blanks keeps all of it through writing
// and reading, as the values of containers and bricks do.
TEST(LayoutWriterRoundTripTest, LayoutParametersWithBlanksComeBackWhole) {
  WriterProject project;
  Layout first = project.Parse("@version=2\r\n@title=\"Orders and invoices\"\r\n@plain=one\r\n"
                               "beginblock top\r\nendblock\r\n",
                               u"titled", 2);
  EXPECT_EQ(first.parameters.at(u"title"), CString(u"Orders and invoices"));
  Layout second = project.Parse(Written(first), u"titled", 2);
  EXPECT_EQ(second.parameters.at(u"title"), CString(u"Orders and invoices"));
  EXPECT_EQ(second.parameters.at(u"plain"), CString(u"one"));
  EXPECT_TRUE(first == second);
}

// Lines far past the old fixed line length are written whole and read back.
TEST(LayoutWriterRoundTripTest, LongLinesAreWrittenWhole) {
  WriterProject project;
  const std::string value(3000, 'v');
  const std::string name(2000, 'n');
  Layout first = project.Parse("beginblock top\n\tbegincontainer horizontal main\n\t\tbrick caption=\"" + value +
                               " " + value + "\" " + name + "\n\tendcontainer\nendblock\n");
  const std::string text = Written(first);
  EXPECT_GT(text.size(), 8000u);
  Layout second = project.Parse(text);
  EXPECT_TRUE(first == second);
  const Brick& brick = second.blocks.at(u"top").containers.at(0).bricks.at(0);
  EXPECT_EQ(brick.name.GetLength(), 2000);
  EXPECT_EQ(brick.parameters.at(u"caption").GetLength(), 6001);
}

class LayoutFileTest : public ::testing::Test {
 protected:
  // A layout file at a path below the project or the installation, read.
  Layout Load(const fs::path& file, const std::string& text) {
    fs::create_directories(file.parent_path());
    testing_support::WriteBytes(file, text);
    Layout layout(project.workspace.get());
    EXPECT_TRUE(layout.LoadFromFile(u"test", project.Program(file)));
    return layout;
  }

  WriterProject project;
  const std::string original = "beginblock top\n\tbegincontainer horizontal main\n\t\tbrick viewpdf\n"
                               "\t\tbrick menu\n\tendcontainer\nendblock\n";
};

// Only the project's own copies in its working layouts folder are written:
// a layout of the library, of the user's shared folders, of a business
// template or of another folder keeps its file, whoever asks.
TEST_F(LayoutFileTest, OnlyTheProjectsOwnCopiesAreWritten) {
  struct Case {
    fs::path file;
    bool written;
  };
  const fs::path layouts = project.LayoutsFolder();
  const Case cases[] = {
      {layouts / "list~mine.ly", true},
      {layouts / "LIST~Upper.LY", true},
      {layouts / "sub" / "list~mine.ly", false},
      {layouts / ".." / "list~escaped.ly", false},
      {layouts / "list~mine.txt", false},
      {project.dir / "layouts" / "list~saved.ly", false},
      {project.dir / "business" / "Shop" / "layouts" / "list.ly", false},
      {writertests::Installation() / "templates" / "layouts" / "list" / "list.ly", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.file.string());
    Layout layout = Load(c.file, original);
    layout.blocks.at(u"top").containers.at(0).bricks.at(0).name = u"changed";
    EXPECT_EQ(layout.WriteDescription(true), c.written);
    EXPECT_TRUE(layout.GetDescriptionText().Find(u"brick changed") >= 0) << "the text is built all the same";
    const std::string onDisk = testing_support::ReadBytes(c.file);
    if (c.written) {
      EXPECT_EQ(onDisk, Utf8(layout.GetDescriptionText()));
    } else {
      EXPECT_EQ(onDisk, original);
    }
  }
}

TEST_F(LayoutFileTest, WithoutAProjectNothingIsWritten) {
  const fs::path file = project.LayoutsFolder() / "list~mine.ly";
  fs::create_directories(file.parent_path());
  testing_support::WriteBytes(file, original);
  Layout layout;
  ASSERT_TRUE(layout.LoadFromFile(u"test", project.Program(file)));
  EXPECT_FALSE(layout.WriteDescription(true));
  EXPECT_EQ(testing_support::ReadBytes(file), original);
}

// The conversion asks the installation's page-type brick lists.
class ConvertBricksTest : public LayoutFileTest {
 protected:
  void SetUp() override { ASSERT_TRUE(project.installed) << "another installation was chosen first in this process"; }
};

TEST_F(ConvertBricksTest, AViewLayoutBecomesAnEditLayout) {
  const fs::path file = project.LayoutsFolder() / "view~details.ly";
  Layout layout = Load(file, FixtureText("view-v2.ly"));
  EXPECT_TRUE(layout.ConvertBricks(kView, kEdit));
  EXPECT_TRUE(testing_support::MatchesGolden(Utf8(layout.GetDescriptionText()),
                                             "layouts/fixtures/writer/view-to-edit.written.ly"));
  EXPECT_EQ(testing_support::ReadBytes(file), Utf8(layout.GetDescriptionText()));

  // Every viewpdf went, in any letter case and depth, also two in a row; the
  // listed names were taken; the rest kept name and settings.
  std::set<const Brick*> all;
  layout.CollectBricks(all);
  std::multiset<CString> names;
  for (const Brick* brick : all) names.insert(brick->name);
  EXPECT_EQ(names, (std::multiset<CString>{u"logo", u"editfields", u"editbuttons", u"menu", u"details", u"wrapper",
                                           u"search", u"wrapper", u"editfields"}));
  const Brick& buttons = layout.blocks.at(u"center").containers.at(0).bricks.at(1);
  EXPECT_EQ(buttons.name, CString(u"editbuttons"));
  EXPECT_EQ(buttons.tableName, CString(u"\"orders\""));
  EXPECT_EQ(buttons.parameters.at(u"caption"), CString(u"Order details"));
  EXPECT_EQ(buttons.color, 2);
}

TEST_F(ConvertBricksTest, WhatChangesAndWhenTheFileIsWritten) {
  struct Case {
    const char* what;
    std::string text;
    project::PageType from;
    project::PageType to;
    std::vector<CString> bricksAfter;
    bool written;
  };
  const Case cases[] = {
      {"from another page type viewpdf stays; an unlisted converted name keeps the old one",
       "beginblock top\n\tbegincontainer vertical main\n\t\tbrick viewpdf\n\t\tbrick listpdf\n"
       "\tendcontainer\nendblock\n",
       kList, kEdit, {u"viewpdf", u"listpdf"}, false},
      {"a name listed for the target page type unchanged counts as a change",
       "beginblock top\n\tbegincontainer vertical main\n\t\tbrick menu\n\tendcontainer\nendblock\n", kEdit, kView,
       {u"menu"}, true},
      {"header bricks are not converted",
       "@version=1\nbeginblock top\n\tbegincontainer vertical main\n\t\theader viewpdf\n\t\tbrick viewfields\n"
       "\tendcontainer\nendblock\n",
       kView, kEdit, {u"editfields"}, true},
      {"a layout whose only bricks are removed is written empty of them",
       "beginblock top\n\tbegincontainer vertical main\n\t\tbrick viewpdf\n\t\tbrick viewPdf\n"
       "\tendcontainer\nendblock\n",
       kView, kEdit, {}, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const fs::path file = project.LayoutsFolder() / "edit~case.ly";
    Layout layout = Load(file, c.text);
    const CString textBefore = layout.GetDescriptionText();
    EXPECT_TRUE(layout.ConvertBricks(c.from, c.to));
    std::vector<CString> names;
    for (const Brick& brick : layout.blocks.at(u"top").containers.at(0).bricks) names.push_back(brick.name);
    EXPECT_EQ(names, c.bricksAfter);
    if (c.written) {
      EXPECT_EQ(testing_support::ReadBytes(file), Utf8(layout.GetDescriptionText()));
    } else {
      EXPECT_EQ(layout.GetDescriptionText(), textBefore) << "no text is built";
      EXPECT_EQ(testing_support::ReadBytes(file), c.text);
    }
  }
  Layout header = project.Parse("@version=1\nbeginblock top\n\tbegincontainer vertical main\n\t\theader viewpdf\n"
                                "\tendcontainer\nendblock\n");
  header.ConvertBricks(kView, kEdit);
  ASSERT_TRUE(header.blocks.at(u"top").containers.at(0).HasHeader());
  EXPECT_EQ(header.blocks.at(u"top").containers.at(0).header->name, CString(u"viewpdf"));
}

// A converted library layout stays as it is on disk; the caller learns that
// the change was not saved and makes the project's own copy first.
TEST_F(ConvertBricksTest, ALibraryLayoutIsConvertedButNotWritten) {
  const fs::path file = writertests::Installation() / "templates" / "layouts" / "view" / "details.ly";
  const std::string text = FixtureText("view-v2.ly");
  Layout layout = Load(file, text);
  EXPECT_FALSE(layout.ConvertBricks(kView, kEdit));
  EXPECT_EQ(testing_support::ReadBytes(file), text);
  EXPECT_TRUE(layout.GetDescriptionText().Find(u"editfields") >= 0);
}

}  // namespace
