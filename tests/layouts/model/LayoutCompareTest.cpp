// Equality of layouts field by field, the collection of a layout's bricks,
// the default controls brick of a page text, a container made from a type and
// a name, and the plexpr of a catalogue entry.
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "layouts/model/Layout.h"
#include "layouts/model/LayoutControlsBrick.h"
#include "tests/layouts/model/WriterProject.h"

namespace {

using layoutBuilder::Brick;
using layoutBuilder::Container;
using layoutBuilder::Layout;
using writertests::WriterProject;

const char* const kBase =
    "@version=2\n"
    "@template=page\n"
    "beginblock top\n"
    "\tbegincontainer horizontal style=2 menu\n"
    "\t\tbrick color2 table=orders logo\n"
    "\t\tbegincontainer vertical color=3 tools\n"
    "\t\t\tbrick search\n"
    "\t\tendcontainer\n"
    "\tendcontainer\n"
    "endblock\n"
    "beginblock center\n"
    "\tbegincontainer vertical main\n"
    "\t\tbrick grid\n"
    "\tendcontainer\n"
    "endblock\n";

// The base with one text replaced by another.
std::string Changed(const std::string& from, const std::string& to) {
  std::string text = kBase;
  const size_t at = text.find(from);
  EXPECT_NE(at, std::string::npos) << from;
  if (at != std::string::npos) text.replace(at, from.size(), to);
  return text;
}

TEST(LayoutEqualityTest, TextsThatGiveTheSameModelAreEqualAndOneChangedFieldIsNot) {
  struct Case {
    const char* what;
    std::string other;
    bool equal;
  };
  const std::string reordered =
      "@template=page\n@version=2\n"
      "beginblock center\n begincontainer vertical main\n  brick grid\n endcontainer\nendblock\n"
      "beginblock top\n begincontainer horizontal style=2 menu\n  brick color2 table=orders logo\n"
      "  begincontainer vertical color=3 tools\n   brick search\n  endcontainer\n endcontainer\nendblock\n";
  const Case cases[] = {
      {"the same text", kBase, true},
      {"other indentation and line ends", Changed("\t\tbrick grid\n", "      brick grid\r\n"), true},
      {"blocks and parameters in another order", reordered, true},
      {"a parameter value", Changed("@template=page", "@template=page2"), false},
      {"one more parameter", Changed("@template=page\n", "@template=page\n@x=1\n"), false},
      {"a brick's table name", Changed("table=orders", "table=order"), false},
      {"a container name in another letter case", Changed("style=2 menu", "style=2 Menu"), false},
      {"a container style", Changed("style=2", "style=3"), false},
      {"a brick colour", Changed("color2 table", "color3 table"), false},
      {"a brick's bottom separator", Changed("brick grid", "brick bottomsep grid"), false},
      {"a brick parameter", Changed("brick grid", "brick scale=90 grid"), false},
      {"a brick inside a wrapper", Changed("brick search", "brick right search"), false},
      {"a wrapper's colour", Changed("color=3 tools", "color=2 tools"), false},
      {"a block width", Changed("beginblock center", "beginblock width=200 center"), false},
      {"a screen-bound block", Changed("beginblock center", "beginblock screenbound center"), false},
      {"a container type", Changed("vertical main", "grid main"), false},
      {"one brick more", Changed("\t\tbrick grid\n", "\t\tbrick grid\n\t\tbrick grid\n"), false},
  };
  WriterProject project;
  const Layout base = project.Parse(kBase, u"base");
  for (const Case& c : cases) {
    const Layout other = project.Parse(c.other, u"other");
    EXPECT_EQ(base == other, c.equal) << c.what;
    EXPECT_EQ(other == base, c.equal) << c.what << " (the other way round)";
  }
}

TEST(LayoutEqualityTest, NamesFilesTextsAndVersionTakeNoPart) {
  WriterProject project;
  const Layout base = project.Parse(kBase, u"base");
  Layout other = project.Parse(std::string(kBase) + "\n\n", u"other");
  other.srcFile = u"Z:\\elsewhere\\other.ly";
  other.version = 3;
  other.usedContainerNames.clear();
  EXPECT_TRUE(base == other);
}

TEST(LayoutEqualityTest, HeaderBricksAndOrientationsCount) {
  WriterProject project;
  const std::string classic =
      "@version=1\nbeginblock top\n\tbegincontainer vertical main\n\t\theader caption\n\t\tbrick grid\n"
      "\tendcontainer\nendblock\n";
  const Layout withHeader = project.Parse(classic);
  std::string noHeader = classic;
  noHeader.erase(noHeader.find("\t\theader caption\n"), std::string("\t\theader caption\n").size());
  std::string titled = classic;
  titled.replace(titled.find("caption"), 7, "title");
  const Layout withoutHeader = project.Parse(noHeader);
  const Layout otherHeader = project.Parse(titled);
  EXPECT_FALSE(withHeader == withoutHeader);
  EXPECT_FALSE(withoutHeader == withHeader);
  EXPECT_FALSE(withHeader == otherHeader);
  EXPECT_TRUE(withHeader == project.Parse(classic)) << "equal header bricks, held apart";

  Layout turned = withHeader;
  turned.blocks.at(u"top").containers.at(0).bricks.at(0).orientation = layoutBuilder::kOrientHorizontal;
  EXPECT_FALSE(turned == withHeader) << "bricks differing only in orientation";

  Brick plain;
  plain.name = u"grid";
  Brick other = plain;
  EXPECT_TRUE(plain == other);
  other.container.name = u"inside";
  EXPECT_FALSE(plain == other) << "the nested container counts for every brick";
}

TEST(LayoutEqualityTest, AContainerFromATypeAndANameIsANewContainerOtherwise) {
  const Container row(layoutBuilder::kRow, u"main");
  Container expected;
  expected.type = layoutBuilder::kRow;
  expected.name = u"main";
  EXPECT_TRUE(row == expected);
  EXPECT_EQ(row.color, 1);
  EXPECT_EQ(row.columns, 1);
  EXPECT_EQ(row.align, layoutBuilder::kAlignNone);
  EXPECT_FALSE(row.HasHeader());
  Container withHeader = row;
  Brick caption;
  caption.name = u"caption";
  withHeader.SetHeader(caption);
  EXPECT_TRUE(withHeader.HasHeader());
  EXPECT_FALSE(withHeader == row);
}

TEST(CollectBricksTest, EveryBrickOnceWithWrappersAndTheirBricksButNoHeaders) {
  WriterProject project;
  const Layout layout = project.Parse(
      "@version=1\nbeginblock top\n\tbegincontainer vertical main\n\t\theader caption\n\t\tbrick grid\n"
      "\t\tbegincontainer horizontal inner\n\t\t\tbrick grid\n\t\t\tbrick search\n\t\tendcontainer\n"
      "\tendcontainer\nendblock\n");
  const Brick kept;
  std::set<const Brick*> found{&kept};
  layout.CollectBricks(found);
  EXPECT_EQ(found.size(), 5u) << "what the set held stays";
  EXPECT_TRUE(found.count(&kept));

  const Container& main = layout.blocks.at(u"top").containers.at(0);
  const std::set<const Brick*> expected{&kept, &main.bricks[0], &main.bricks[1], &main.bricks[1].container.bricks[0],
                                        &main.bricks[1].container.bricks[1]};
  EXPECT_EQ(found, expected) << "references into the layout: the two grid bricks are two members";
  EXPECT_FALSE(found.count(main.header.get()));

  layout.CollectBricks(found);
  EXPECT_EQ(found.size(), 5u) << "no brick is added twice";
}

TEST(DefaultControlsBrickTest, TheFirstAnchorInTheListDecides) {
  struct Case {
    const char16_t* text;
    const char16_t* expected;
  };
  const Case cases[] = {
      {u"<html><body>x{BEGIN body}y", u"<html><body>x{BEGIN body}##brick controls 2 ANY##y"},
      {u"{BEGIN body}<body>{$header}{$header}",
       u"{BEGIN body}<body>{$header}##brick controls 2 ANY##{$header}"},
      {u"<head></head><body><body>", u"<head></head><body>##brick controls 2 ANY##<body>"},
      {u"<BODY>{begin body}", u"##brick controls 2 ANY##<BODY>{begin body}"},
      {u"", u"##brick controls 2 ANY##"},
  };
  for (const Case& c : cases) {
    CString text = c.text;
    layoutBuilder::InsertDefaultControlsBrick(text);
    EXPECT_EQ(text, CString(c.expected)) << ToUtf8String(CString(c.text));
  }
}

TEST(CatalogueEntryTest, PlExprIsTheEntrysPlExpr) {
  WriterProject project;
  ASSERT_TRUE(project.installed) << "another installation was chosen first in this process";
  const Layout layout = project.Parse(kBase);
  const layoutBuilder::LayoutContext context(2);
  EXPECT_EQ(layout.blocks.at(u"center").containers.at(0).bricks.at(0).GetDescriptor(context).GetPlExpr(),
            CString(u"$table->hasGrid()"));
  EXPECT_EQ(layout.blocks.at(u"top").containers.at(0).bricks.at(0).GetDescriptor(context).GetPlExpr(), CString());
}

}  // namespace
