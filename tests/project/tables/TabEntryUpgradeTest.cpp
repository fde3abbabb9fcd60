// Tab entries that an older project kept as plain texts become entry items
// before the project's items are built.
#include <gtest/gtest.h>

#include "project/items/BuilderStorage.h"
#include "project/tables/TabEntryUpgrade.h"
#include "tests/project/tables/TablesTestSupport.h"

namespace {

std::vector<std::pair<std::string, int>> Entries(project::PropertyContainerVector<FormFieldsTab> tabs) {
  std::vector<std::pair<std::string, int>> result;
  for (auto tab = tabs.Begin(); tab.IsValid(); tab.Next()) {
    auto entries = tab.Get()->GetEntries();
    for (auto e = entries.Begin(); e.IsValid(); e.Next()) {
      result.emplace_back(ToUtf8String(e.Get()->GetName()), e.Get()->GetType());
    }
  }
  return result;
}

using EntryList = std::vector<std::pair<std::string, int>>;

TEST(TabEntryUpgradeTest, TextEntriesOfEveryTableTabListBecomeFieldEntriesInTheirOrder) {
  auto document = testitems::LoadDocument(tabletest::FixtureText("older_tabs.zavk"));
  pugi::xml_node project = testitems::At(*document, "project");

  // Four entries of the edit tab, the alternative view tab's and the deleted
  // table's register tab's one each.
  EXPECT_EQ(UpgradeTabFieldEntries(project), 6);
  EXPECT_TRUE(testing_support::MatchesGolden(document->GetXmlText(), "project/tables/fixtures/older_tabs.golden"));
  const std::string upgraded = document->GetXmlText();
  EXPECT_EQ(UpgradeTabFieldEntries(project), 0);
  EXPECT_EQ(document->GetXmlText(), upgraded) << "a second run changes nothing";

  project::Workspace workspace;
  workspace.BuildObjectTree(document, false, false);
  TableInfo orders(workspace.GetTables()->GetTables().Find(u"orders").GetNode(), &workspace);
  EXPECT_EQ(Entries(orders.GetEditTabsOwn()), (EntryList{{"id", 0}, {"name", 0}, {"Order <Date>", 0}, {"", 0}}));
  EXPECT_EQ(Entries(orders.GetAddTabsOwn()), (EntryList{{"kept", 3}}));
  EXPECT_EQ(Entries(orders.GetAltTabs().GetViewTabs()), (EntryList{{"amount", 0}}));
  EXPECT_EQ(orders.GetEditTabsOwn().Begin().Get()->GetFieldNames(),
            (std::vector<CString>{u"id", u"name", u"Order <Date>", u""}));

  pugi::xml_node deleted = testitems::At(*document, "project/DeletedTablesInfo/m_arrDeletedTables/v");
  TableInfo suppliers(deleted, &workspace);
  EXPECT_EQ(Entries(suppliers.GetRegisterTabsOwn()), (EntryList{{"email", 0}}));

  // The project-wide register tabs are not the tables': their text stays.
  EXPECT_STREQ(testitems::At(*document, "project/m_arrRegisterTabs/v/m_arrFields/v").child_value(), "username");
}

TEST(TabEntryUpgradeTest, AProjectWithoutTablesOrTabsIsLeftAlone) {
  for (const char* text : {"<project />", "<project><tables /></project>",
                           "<project><tables><v><m_arrEditTabs>text</m_arrEditTabs></v></tables></project>",
                           "<project><tables><v><m_arrEditTabs><v>no list</v></m_arrEditTabs></v></tables></project>"}) {
    auto document = testitems::LoadDocument(text);
    const std::string before = document->GetXmlText();
    EXPECT_EQ(UpgradeTabFieldEntries(testitems::At(*document, "project")), 0) << text;
    EXPECT_EQ(document->GetXmlText(), before);
  }
  EXPECT_EQ(UpgradeTabFieldEntries(pugi::xml_node()), 0);
}

}  // namespace
