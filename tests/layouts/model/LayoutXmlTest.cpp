// The XML copy of a layout that the build records: the whole model with each
// brick's catalogue entry, compared with golden files, and names that are no
// XML names kept readable.
#include <gtest/gtest.h>

#include <sstream>
#include <string>

#include <pugixml.hpp>

#include "layouts/model/Layout.h"
#include "layouts/model/LayoutXml.h"
#include "tests/layouts/model/WriterProject.h"

namespace {

using layoutBuilder::Layout;
using writertests::FixtureText;
using writertests::WriterProject;

std::string Print(const pugi::xml_document& document) {
  std::ostringstream out;
  document.save(out, "  ", pugi::format_indent | pugi::format_no_declaration);
  return out.str();
}

class LayoutXmlTest : public ::testing::Test {
 protected:
  void SetUp() override { ASSERT_TRUE(project.installed) << "another installation was chosen first in this process"; }

  // The export of a fixture, loaded from a fixed place so that srcFile is
  // the same text on every machine.
  pugi::xml_document Export(const std::string& fixture) {
    Layout layout = project.Parse(FixtureText(fixture), u"orders_list");
    layout.srcFile = u"Z:\\layouts\\" + FromUtf8String(fixture);
    pugi::xml_document document;
    layout.WriteXml(document.append_child("layout"));
    return document;
  }

  WriterProject project;
};

TEST_F(LayoutXmlTest, ADivLayoutWithCatalogueEntries) {
  const pugi::xml_document document = Export("export-v2.ly");
  EXPECT_TRUE(testing_support::MatchesGolden(Print(document), "layouts/fixtures/writer/export-v2.xml"));

  const pugi::xml_node top = document.child("layout").child("blocks").child("top");
  EXPECT_STREQ(top.child("containers").child("topbar").child("bricks").child("logo").child("name").child_value(),
               "logo");
  EXPECT_STREQ(top.child("containers").child("topbar").child("width").child_value(), "80");
  EXPECT_STREQ(top.child("containers").child("topbar").child("widthInPercent").child_value(), "1");
  int searches = 0;
  for (pugi::xml_node brick : top.child("containers").child("topbar").child("bricks").children("search")) {
    EXPECT_STREQ(brick.child("bdFunction").child_value(), "SearchBox");
    ++searches;
  }
  EXPECT_EQ(searches, 2) << "two bricks of one name are two elements";

  const pugi::xml_node main = document.child("layout").child("blocks").child("center").child("containers").child("main");
  EXPECT_TRUE(main.child("header")) << "always there";
  EXPECT_FALSE(main.child("header").first_child());
  const pugi::xml_node wrapper = main.child("bricks").child("wrapper");
  EXPECT_STREQ(wrapper.child("isWrapper").child_value(), "1");
  EXPECT_STREQ(wrapper.child("container").child("name").child_value(), "tools");
  EXPECT_STREQ(wrapper.child("container").child("tempColor").child_value(), "3");
  EXPECT_FALSE(main.child("bricks").child("grid").child("container")) << "no container for a plain brick";
  EXPECT_STREQ(main.child("bricks").child("grid").child("tableName").child_value(), "\"orders\"");
  EXPECT_STREQ(main.child("bricks").child("grid").child("bdBlockName").child_value(), "grid_block");
  EXPECT_STREQ(wrapper.child("container").child("bricks").child("unknown").child("bdName").child_value(), "")
      << "a brick the catalogue does not hold";
}

TEST_F(LayoutXmlTest, AClassicLayoutWithAHeaderAndNamesThatAreNoXmlNames) {
  const pugi::xml_document document = Export("export-v1.ly");
  const std::string printed = Print(document);
  EXPECT_TRUE(testing_support::MatchesGolden(printed, "layouts/fixtures/writer/export-v1.xml"));

  pugi::xml_document back;
  ASSERT_TRUE(back.load_string(printed.c_str())) << "the recorded document reads back";
  const pugi::xml_node block = back.child("layout").child("blocks").first_child();
  EXPECT_STREQ(block.name(), "_x0032_nd");
  EXPECT_STREQ(block.child("name").child_value(), "2nd") << "the name element keeps the name itself";
  const pugi::xml_node list = block.child("containers").child("list");
  EXPECT_STREQ(list.child("header").child("name").child_value(), "menu") << "the header brick's own elements";
  EXPECT_STREQ(list.child("header").child("bdFunction").child_value(), "MenuBrick");
  EXPECT_STREQ(list.child("bricks").child("grid").child("parameters").child("data-x_x003C_y").child_value(), "1");
  EXPECT_STREQ(list.child("bricks").child("grid").child("bdFunction").child_value(), "ClassicGrid")
      << "the version 1 entry for a version 1 layout";
  EXPECT_TRUE(list.child("bricks").child("_x0032_col"));
}

TEST(LayoutXmlElementsTest, NumbersAndFlags) {
  pugi::xml_document document;
  pugi::xml_node node = document.append_child("n");
  layoutBuilder::AppendIntElement(node, u"neg", -42);
  layoutBuilder::AppendIntElement(node, u"zero", 0);
  layoutBuilder::AppendBoolElement(node, u"yes", true);
  layoutBuilder::AppendBoolElement(node, u"no", false);
  EXPECT_EQ(Print(document), "<n>\n  <neg>-42</neg>\n  <zero>0</zero>\n  <yes>1</yes>\n  <no>0</no>\n</n>\n");
}

}  // namespace
