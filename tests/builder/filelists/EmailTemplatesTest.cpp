// The e-mail template catalogue and the project's own e-mail texts per
// language.
#include <gtest/gtest.h>

#include "builder/filelists/EmailTextExpander.h"
#include "tests/builder/filelists/FileListsTestSupport.h"

namespace {

class EmailTemplatesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    EmailTemplateCatalogue::Instance().Reset();
    templates.SetTextExpander(std::make_shared<LibraryEmailTextExpander>());
  }

  templatetests::FixtureProject project;
  EmailTemplates templates{EmailTemplates::FindOrCreateElement(&project.workspace), &project.workspace};
};

TEST_F(EmailTemplatesTest, TheCatalogueKeepsTheFirstOfANameAndSkipsNamelessEntries) {
  EmailTemplateCatalogue& catalogue = EmailTemplateCatalogue::Instance();
  ASSERT_TRUE(catalogue.Load());
  EXPECT_EQ(catalogue.Find(u"welcome").file, CString(u"welcome.txt"));
  EXPECT_EQ(catalogue.Find(u"order").description, CString(u"Sent when an order is placed")) << "CDATA is read";
  EXPECT_TRUE(catalogue.Find(u"nameless").IsEmpty());
  EXPECT_FALSE(catalogue.Contains(u"Welcome")) << "names compare with case";
  EXPECT_EQ(catalogue.GetHelpText(u"welcome"), CString(u"The welcome e-mail goes to every user who registers.\r\n"));
  EXPECT_EQ(catalogue.GetHelpText(u"order"), CString());
}

TEST_F(EmailTemplatesTest, AnXPathDecidesWhetherATemplateApplies) {
  // "audit" selects nothing in this project; "broken" does not parse and
  // applies to nothing instead of stopping the build.
  EXPECT_EQ(templates.GetApplicableTemplates(), (std::set<CString>{u"order", u"welcome"}));
  project::FindOrAppendChild(project.Builder(), PropertyName("m_strAuditTable", true)).text().set("audit_log");
  EXPECT_EQ(templates.GetApplicableTemplates(), (std::set<CString>{u"audit", u"order", u"welcome"}));
}

TEST_F(EmailTemplatesTest, DefaultTextsAreExpandedForTheirLanguageOnce) {
  EXPECT_TRUE(templates.GetUseDefault(u"welcome", u"French"));
  EXPECT_EQ(templates.GetTemplate(u"welcome", u"French"),
            CString(u"Subject: Bienvenue à l&#39;épicerie\r\n\r\nBonjour, welcome to Corner Shop.\r\n"));
  EXPECT_EQ(templates.GetTemplate(u"order", CString()),
            CString(u"Subject: Orders\r\n\r\nHello. Your order has been received.\r\n"))
      << "an empty language is the main language";
  EXPECT_EQ(templates.GetExpansionCount(), 2);
  templates.GetDefaultTemplate(u"welcome", u"French");
  EXPECT_EQ(templates.GetExpansionCount(), 2) << "cached";
  templates.ClearDefaultCache();
  templates.GetDefaultTemplate(u"welcome", u"French");
  EXPECT_EQ(templates.GetExpansionCount(), 3);
  EXPECT_EQ(templates.GetTemplate(u"unknown", u"French"), CString());
}

TEST_F(EmailTemplatesTest, AnOwnTextCountsOnlyOnceTheDefaultIsSwitchedOff) {
  templates.SetTemplate(u"Own text", u"order", u"French");
  EXPECT_TRUE(templates.GetUseDefault(u"order", u"French"));
  EXPECT_NE(templates.GetTemplate(u"order", u"French"), CString(u"Own text"));
  templates.SetUseDefault(false, u"order", u"French");
  EXPECT_EQ(templates.GetTemplate(u"order", u"French"), CString(u"Own text"));
  templates.SetTemplate(CString(), u"order", u"French");
  EXPECT_NE(templates.GetTemplate(u"order", u"French"), CString()) << "an empty own text gives the default";
  templates.SetTemplate(u"Main", u"order", CString());
  templates.SetUseDefault(false, u"order", CString());
  EXPECT_EQ(templates.GetTemplate(u"order", u"English"), CString(u"Main"));
  templates.SetTemplateForAllLanguages(u"Everywhere", u"welcome");
  templates.SetUseDefault(false, u"welcome", u"English");
  EXPECT_EQ(templates.GetTemplate(u"welcome", u"English"), CString(u"Everywhere"));
  // The settings live in the project document.
  const pugi::xml_node stored = project.Builder().child("EmailTemplates");
  EXPECT_EQ(std::distance(stored.children("v").begin(), stored.children("v").end()), 2);
}

}  // namespace
