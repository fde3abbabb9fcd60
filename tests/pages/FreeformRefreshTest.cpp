// Whether a page is laid out free-form, and a built or customized page text
// brought up to date with the layout stored for its edition.
#include <gtest/gtest.h>

#include "pages/FreeformContent.h"
#include "pages/FreeformRefresh.h"
#include "tests/pages/FreeformTestProject.h"

namespace {

const char16_t kStored[] =
    u"<div class=\"bnk-ff-block\" style=\"width: 300px\"><div class=\"bnk-ff-cwrap\">placed</div></div>";

TEST(FreeformRefreshTest, OnlyAPageItsTableLaysOutFreeFormNeedsARefresh) {
  freeform_test::Project project;
  freeform_test::Table* customers = project.GetTable(u"customers");
  customers->AddFreeformInfo(u"list")->SetFreeformUsed(true);
  customers->AddFreeformInfo(u"edit")->SetFreeformUsed(false);
  FreeformPage tab = project.DescribePage(25, u"customers");
  tab.parentType = 9;
  tab.tabId = u"t1";
  tab.pageName = u"add";
  customers->AddFreeformInfo(u"add_t1")->SetFreeformUsed(true);
  struct Case {
    const char* what;
    IFreeformTable* table;
    FreeformPage page;
    bool expected;
  } cases[] = {
      {"a list page laid out free-form", customers, project.DescribePage(11, u"customers"), true},
      {"its setting is off", customers, project.DescribePage(10, u"customers"), false},
      {"no setting at all", customers, project.DescribePage(12, u"customers"), false},
      {"no table", nullptr, project.DescribePage(11, u"customers"), false},
      {"a page type that cannot be free-form", customers, project.DescribePage(2, u"customers"), false},
      {"a tab, by its tab id", customers, tab, true},
  };
  for (const Case& c : cases) {
    for (bool mobile : {false, true}) {
      EXPECT_EQ(NeedsFreeFormRefresh(c.table, c.page, mobile), c.expected) << c.what << (mobile ? " (mobile)" : "");
    }
  }
}

TEST(FreeformRefreshTest, TheStoredLayoutTakesThePlaceOfTheGridOrOfAnOlderBlock) {
  freeform_test::Project project;
  IFreeformTable* customers = project.GetTable(u"customers");
  const FreeformPage list = project.DescribePage(11, u"customers");
  ASSERT_TRUE(SaveFreeFormContent(project, kStored, list, customers, false, 1));
  struct Case {
    const char* what;
    const char16_t* text;
    bool changed;
  } cases[] = {
      {"a fresh page", u"<html><body><div class=\"bnk-vrecord\">grid</div><p>after</p></body></html>", true},
      {"an older block", u"<html><body><div class=\"bnk-ff-block\">old</div><p>after</p></body></html>", true},
      {"the same block laid out otherwise",
       u"<html><body>\r\n  <div class=\"bnk-ff-block\" style=\"width: 300px\"><div class=\"bnk-ff-cwrap\">placed</div>"
       u"</div><p>after</p></body></html>",
       false},
      {"neither grid nor block", u"<html><body><p>after</p></body></html>", false},
      {"no text", u"", false},
  };
  for (const Case& c : cases) {
    CString text = c.text;
    EXPECT_EQ(RefreshFreeFormPage(project, customers, list, false, text), c.changed) << c.what;
    if (c.changed) {
      EXPECT_GE(text.Find(u"placed"), 0) << c.what << ": " << ToUtf8String(text);
      EXPECT_GE(text.Find(u"after"), 0) << c.what << ": " << ToUtf8String(text);
      EXPECT_LT(text.Find(u"grid"), 0) << c.what;
      EXPECT_LT(text.Find(u"old"), 0) << c.what;
    } else {
      EXPECT_EQ(text, CString(c.text)) << c.what;
    }
  }
  // The mobile edition stores nothing yet: its page stays as built.
  CString mobile = u"<html><body><div class=\"bnk-vrecord\">grid</div></body></html>";
  EXPECT_FALSE(RefreshFreeFormPage(project, customers, list, true, mobile));
}

}  // namespace
