// The page the generated application opens first, and the version stamp and
// tool help the builder answers.
#include <gtest/gtest.h>

#include <pugixml.hpp>

#include "project/Workspace.h"
#include "project/items/ScriptBuilder.h"
#include "tests/project/TestItems.h"

namespace {

using project::PageDescriptor;
using testitems::LoadDocument;

TEST(LandingPageTest, TheLandingPageIsFoundByItsIdOrItsKeyAndComparedWhole) {
  struct Case {
    const char* what;
    int landingType;
    const char16_t* table;
    const char16_t* key;
    const char16_t* id;
    PageDescriptor expected;
    PageDescriptor other;
  } cases[] = {
      {"an id of its own", 1, u"orders", u"list", u"list2", PageDescriptor(u"orders", 11, u"list2"),
       PageDescriptor(u"orders", 11, u"list")},
      {"no id: the key", 1, u"orders", u"list", u"", PageDescriptor(u"orders", 11, u"list"),
       PageDescriptor(u"customers", 11, u"list")},
      {"a project page keeps no table", 1, u"orders", u"login", u"", PageDescriptor(2, u"login"),
       PageDescriptor(u"orders", 11, u"login")},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    auto doc = LoadDocument("<project/>");
    project::Workspace workspace;
    workspace.BuildObjectTree(doc, false, false);
    CScriptBuilder& builder = *workspace.GetBuilder();
    builder.SetLandingPageType(c.landingType);
    builder.SetString(CScriptBuilder::Key::m_strLandingTable, c.table);
    builder.SetString(CScriptBuilder::Key::m_strLandingPage, c.key);
    builder.SetString(CScriptBuilder::Key::m_strLandingPageID, c.id);
    EXPECT_EQ(builder.GetLandingPage(), c.expected);
    EXPECT_TRUE(builder.IsLandingPage(c.expected));
    EXPECT_FALSE(builder.IsLandingPage(c.other));
    EXPECT_FALSE(builder.IsLandingPage(PageDescriptor(21, u"menu")));

    // None chosen: the welcome page opens first; an address: no page does.
    builder.SetLandingPageType(0);
    EXPECT_TRUE(builder.IsLandingPage(PageDescriptor(21, u"menu")));
    EXPECT_FALSE(builder.IsLandingPage(c.expected));
    builder.SetLandingPageType(2);
    EXPECT_FALSE(builder.IsLandingPage(PageDescriptor(21, u"menu")));
    EXPECT_FALSE(builder.IsLandingPage(c.expected));
  }
}

TEST(LandingPageTest, OnlyPagesThatCanOpenAnApplicationAreAllowed) {
  for (int type = 0; type <= 40; ++type) {
    const bool allowed = type == 2 || type == 3 || type == 9 || type == 11 || type == 14 || type == 15 ||
                         type == 16 || type == 17 || type == 18 || type == 19 || type == 20 || type == 21 ||
                         type == 38;
    EXPECT_EQ(CScriptBuilder::IsLandingPageTypeAllowed(type), allowed) << type;
  }
}

TEST(LandingPageTest, TheStampReplacesOlderValuesAndKeepsTheOrderOfAnExistingRoot) {
  pugi::xml_document doc;
  doc.load_string("<project build=\"100\" app=\"Old\"><x/></project>");
  CScriptBuilder::StampVersion(doc.document_element());
  pugi::xml_node root = doc.document_element();
  EXPECT_STREQ(root.attribute("app").value(), "Quarnelle");
  EXPECT_STREQ(root.attribute("version").value(), "10.3");
  EXPECT_STREQ(root.attribute("build").value(), "33793");
  EXPECT_STREQ(root.first_attribute().name(), "build");
  EXPECT_STREQ(root.first_attribute().next_attribute().name(), "app");
  EXPECT_STREQ(root.last_attribute().name(), "version");
}

TEST(LandingPageTest, OnlyThePdfToolHasAHelpTopic) {
  EXPECT_EQ(CScriptBuilder::GetToolHelpTopic(u"wkhtmltopdf"), CString(u"PDF_View_option.htm"));
  EXPECT_TRUE(CScriptBuilder::GetToolHelpTopic(u"WKHTMLTOPDF").IsEmpty());
  EXPECT_TRUE(CScriptBuilder::GetToolHelpTopic(u"lessc").IsEmpty());
}

}  // namespace
