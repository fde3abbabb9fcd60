// The per-page overrides of the fixture project: its file loads and saves
// unchanged, list, edit, tab and admin pages get their values, the keys
// read back as the pages they were made from (also the keys of earlier
// versions where one page fits), and a scripted sequence of changes gives
// the golden project file.
#include "tests/styles/manager/StyleManagerFixture.h"

namespace styletests {
namespace {

using project::PageDescriptor;

constexpr int kEdit = 10;
constexpr int kList = 11;
constexpr int kView = 12;
constexpr int kAdminRights = 30;

PageDescriptor Page(const char16_t* table, int type) { return PageDescriptor(table, type, CString()); }
PageDescriptor Tab(const char16_t* table, int parentType, const char16_t* tab) {
  return PageDescriptor(table, parentType, tab, CString());
}

TEST_F(StyleManagerTest, TheFixtureProjectLoadsAndSavesByteIdenticalThroughEveryLookup) {
  const std::string stored = testing_support::ReadBytes(ProjectFolder() / "styled.zavk");
  for (const PageDescriptor& page : {Page(u"orders", kList), Page(u"orders", kEdit), Tab(u"orders", kEdit, u"t1"),
                                     Page(u"admin_rights", kAdminRights), Page(u"order_items", kView),
                                     Page(u"customers", kList)}) {
    manager->GetPageStyle(page);
    manager->GetPageColors(page);
    manager->GetPageTheme(page);
    manager->GetPageBootstrapSize(page);
    manager->GetPageCustomCss(page);
    manager->HasPageOverride(page);
    manager->HasPageBootstrapOverride(page);
  }
  EXPECT_EQ(Text(), stored);
}

TEST_F(StyleManagerTest, ListEditTabAndAdminPagesGetTheirOwnValuesOrTheProjects) {
  struct Case {
    const char* what;
    PageDescriptor page;
    const char16_t* style;
    const char16_t* colors;
    const char16_t* theme;
    const char16_t* size;
    const char16_t* css;
  } cases[] = {
      {"list page", Page(u"orders", kList), u"Office", u"Blue", u"cerulean", u"small", u".page { margin: 0; }"},
      {"edit page: own colours only", Page(u"orders", kEdit), u"House", u"Sand", u"flatly", u"normal",
       u".page { margin: 0; }"},
      {"tab page", Tab(u"orders", kEdit, u"t1"), u"Mobile", u"Blue", u"flatly", u"normal", u".page { margin: 0; }"},
      {"admin page of any table", Page(u"customers", kAdminRights), u"Sales", u"Sea", u"flatly", u"normal",
       u".admin { color: red; }"},
      {"a table name with _, stored the old way", Page(u"order_items", kView), u"Mobile", u"Sea", u"flatly",
       u"normal", u".page { margin: 0; }"},
      {"another old key of that table", Page(u"order_items", kList), u"Pdf", u"Sea", u"flatly", u"normal",
       u".page { margin: 0; }"},
      {"page without overrides", Page(u"customers", kList), u"House", u"Sea", u"flatly", u"normal",
       u".page { margin: 0; }"},
      {"the list page of the table order is not order_items'", Page(u"order", kList), u"House", u"Sea", u"flatly",
       u"normal", u".page { margin: 0; }"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(manager->GetPageStyle(c.page), CString(c.style));
    EXPECT_EQ(manager->GetPageStyleFor(c.page), CString(c.style));
    EXPECT_EQ(manager->GetPageColors(c.page), CString(c.colors));
    EXPECT_EQ(manager->GetPageTheme(c.page), CString(c.theme));
    EXPECT_EQ(manager->GetPageBootstrapSize(c.page), CString(c.size));
    EXPECT_EQ(manager->GetPageCustomCss(c.page), CString(c.css));
  }
  EXPECT_TRUE(manager->HasPageOverride(Page(u"orders", kEdit)));
  EXPECT_FALSE(manager->HasPageStyleOverride(Page(u"orders", kEdit)));
  EXPECT_TRUE(manager->HasPageColorsOverride(Page(u"orders", kEdit)));
  EXPECT_TRUE(manager->HasPageBootstrapOverride(Page(u"admin_members", kAdminRights)));
  EXPECT_FALSE(manager->HasPageBootstrapOverride(Page(u"orders", kEdit)));
  EXPECT_FALSE(manager->HasPageOverride(Tab(u"orders", kEdit, u"t2")));
}

TEST_F(StyleManagerTest, MissingCataloguesAndValuesFallBackAsEachLookupSays) {
  // A stored colour scheme that no catalogue knows is still the page's; a
  // stored style is not.
  manager->SetProjectStyle(u"Gone");
  manager->SetProjectColors(u"Gone");
  EXPECT_EQ(manager->GetPageStyle(Page(u"customers", kList)), CString(u"Office"));
  EXPECT_EQ(manager->GetPageColors(Page(u"customers", kList)), CString(u"Gone"));
  EXPECT_EQ(manager->GetEffectiveProjectColors(), CString(u"Office"));
  // Size: "normal" when neither page nor project has one.
  manager->SetProjectBootstrapSize(CString());
  EXPECT_EQ(manager->GetPageBootstrapSize(Page(u"customers", kList)), CString(u"normal"));
}

TEST_F(StyleManagerTest, AnEmptyProjectThemeReadsAsTheFirstInstalledThemeAndIsStoredOnlyBeforeABuild) {
  manager->SetProjectBootstrapTheme(CString());
  const std::string before = Text();
  EXPECT_EQ(manager->GetPageTheme(Page(u"customers", kList)), CString(u"cerulean"));
  EXPECT_EQ(manager->GetEffectiveProjectBootstrapTheme(), CString(u"cerulean"));
  EXPECT_EQ(Text(), before) << "a lookup never writes the project";
  manager->SetBuilding(true);
  EXPECT_TRUE(manager->IsBuilding());
  EXPECT_EQ(manager->GetProjectBootstrapTheme(), CString(u"cerulean"));
  manager->SetBuilding(false);
  // Without installed themes there is nothing to store.
  fs::remove_all(Install() / "less");
  Open("project/styled.zavk");
  manager->SetProjectBootstrapTheme(CString());
  manager->SetBuilding(true);
  EXPECT_EQ(manager->GetPageTheme(Page(u"customers", kList)), CString());
  EXPECT_EQ(manager->GetProjectBootstrapTheme(), CString());
}

TEST_F(StyleManagerTest, OverrideKeysReadBackAsThePagesTheyWereMadeFrom) {
  struct Case {
    const char* what;
    PageDescriptor page;
    const char16_t* key;
  } cases[] = {
      {"list page", Page(u"orders", kList), u"orders_list"},
      {"edit page", Page(u"orders", kEdit), u"orders_edit"},
      {"tab of an edit page", Tab(u"orders", kEdit, u"t1"), u"orders_edit_t1"},
      {"tab of a view page", Tab(u"orders", kView, u"t1"), u"orders_view_t1"},
      {"admin page", Page(u"admin_rights", kAdminRights), u"_admin_rights_list"},
      {"table name with _", Page(u"order_items", kList), u"order%5Fitems_list"},
      {"table name with %", Page(u"100%", kList), u"100%25_list"},
      {"tab id with _", Tab(u"order_items", kEdit, u"t_1"), u"order%5Fitems_edit_t%5F1"},
      {"page id", PageDescriptor(u"orders", kList, CString(u"list_2")), u"orders_list%5F2"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(manager->GetOverrideKey(c.page), CString(c.key));
    std::optional<PageDescriptor> read = manager->ReadOverrideKey(c.key, c.page.IsTab());
    ASSERT_TRUE(read.has_value());
    EXPECT_EQ(manager->GetOverrideKey(*read), CString(c.key));
    EXPECT_EQ(read->GetTableName(), project::IsAdminPageType(c.page.GetType()) ? CString() : c.page.GetTableName());
    EXPECT_EQ(read->GetPageName(), c.page.GetPageName());
    EXPECT_EQ(read->GetTabId(), c.page.GetTabId());
  }
  // A list page, an edit page and a tab of one table: three keys.
  EXPECT_NE(manager->GetOverrideKey(Page(u"orders", kList)), manager->GetOverrideKey(Page(u"orders", kEdit)));
  EXPECT_NE(manager->GetOverrideKey(Page(u"orders", kEdit)), manager->GetOverrideKey(Tab(u"orders", kEdit, u"t1")));
}

TEST_F(StyleManagerTest, KeysOfEarlierVersionsAreReadWhereOnePageFitsThem) {
  struct Case {
    const char* what;
    const char16_t* key;
    bool tab;
    const char16_t* table;  // null: not read
    int type;
    const char16_t* tabId;
  } cases[] = {
      {"the tables order and order_items: the page-type reading wins", u"order_items_view", false, u"order_items",
       kView, u""},
      {"the table orders", u"orders_list", false, u"orders", kList, u""},
      {"admin page", u"_admin_rights_list", false, u"", kAdminRights, u""},
      {"tab under a table with _", u"order_items_edit_t1", true, u"order_items", 25, u"t1"},
      {"tab id with _", u"orders_edit_t_1", true, u"orders", 25, u"t_1"},
      {"a table the project no longer has", u"gone_list", false, u"gone", kList, u""},
      {"no separator", u"orderslist", false, nullptr, 0, u""},
      {"an empty table part that is no admin page", u"_list_x", false, nullptr, 0, u""},
      {"a tab key without its tab", u"orders_edit", true, nullptr, 0, u""},
      {"a broken escape", u"orders%zz_list", false, nullptr, 0, u""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    std::optional<PageDescriptor> read = manager->ReadOverrideKey(c.key, c.tab);
    if (!c.table) {
      EXPECT_FALSE(read.has_value());
      continue;
    }
    ASSERT_TRUE(read.has_value());
    EXPECT_EQ(read->GetTableName(), CString(c.table));
    EXPECT_EQ(read->GetType(), c.type);
    EXPECT_EQ(read->GetTabId(), CString(c.tabId));
  }
}

TEST_F(StyleManagerTest, AnOldKeyThatFitsTwoPagesIsNeitherPages) {
  // With the tables "orders" and "orders_edit", the old tab key below is
  // both the tab edit_t of the edit page of orders and the tab t of the edit
  // page of orders_edit.
  auto tables = workspace->GetTables()->GetTables();
  tables.Add().Get()->SetDataSourceTable(u"orders_edit");
  EXPECT_FALSE(manager->ReadOverrideKey(u"orders_edit_edit_t", true).has_value());
  auto tabs = manager->GetTabOverrides();
  auto item = tabs.Add();
  item.Get()->SetPage(u"orders_edit_edit_t");
  item.Get()->SetStyle(u"Pdf");
  EXPECT_EQ(manager->GetPageStyle(Tab(u"orders_edit", kEdit, u"t")), CString(u"House"));
  EXPECT_EQ(manager->GetPageStyle(Tab(u"orders", kEdit, u"edit_t")), CString(u"House"));
}

TEST_F(StyleManagerTest, SettingAPageToTheDefaultRemovesOnlyWhatEqualsIt) {
  struct Case {
    const char* what;
    PageDescriptor page;
    const char16_t* style;
    bool force;
    bool itemAfter;
    const char16_t* storedStyle;
  } cases[] = {
      {"default without force on a page without item: nothing", Page(u"customers", kList), u"House", false, false,
       u""},
      {"default with force: stored", Page(u"customers", kList), u"House", true, true, u"House"},
      {"back to default on an item with colours: style emptied", Page(u"orders", kList), u"House", false, true,
       u""},
      {"back to default on an item without colours: item gone", Page(u"admin_rights", kAdminRights), u"House", false,
       false, u""},
      {"an empty style differs from the default: stored empty", Page(u"customers", kEdit), u"", false, true, u""},
      {"another style", Page(u"orders", kEdit), u"Office", false, true, u"Office"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Open("project/styled.zavk");
    manager->SetPageStyle(c.page, c.style, c.force);
    EXPECT_EQ(manager->HasPageOverride(c.page), c.itemAfter);
    auto list = manager->GetPageOverrides();
    auto item = list.Find(manager->GetOverrideKey(c.page));
    EXPECT_EQ(item.IsValid(), c.itemAfter);
    if (item.IsValid()) {
      EXPECT_EQ(item.Get()->GetStyle(), CString(c.storedStyle));
    }
  }
  // The page's table is marked modified for the build.
  Open("project/styled.zavk");
  manager->SetPageColors(Page(u"orders", kList), u"Sand", false);
  auto orders = workspace->GetTables()->FindTable(u"orders");
  ASSERT_TRUE(orders.IsValid());
  EXPECT_EQ(project::GetNodeModifiedState(orders.GetNode()), project::ModifiedState::Modified);
}

TEST_F(StyleManagerTest, AScriptedSequenceOfChangesGivesTheGoldenProjectFile) {
  // Colours of the list page back to the project's: the item keeps its style.
  manager->SetPageColors(Page(u"orders", kList), u"Sea", false);
  // An old key of a table with "_" is found and moves to the escaped key.
  manager->SetPageStyle(Page(u"order_items", kView), u"Office", false);
  // A new tab of a table with "_".
  manager->SetPageStyle(Tab(u"order_items", kView, u"t_2"), u"Sales", false);
  manager->SetPageColors(Tab(u"order_items", kView, u"t_2"), u"Blue", false);
  // Bootstrap values of a page, then those equal to the project's removed.
  manager->SetPageTheme(Page(u"orders", kEdit), u"flatly");
  manager->SetPageBootstrapSize(Page(u"orders", kEdit), u"small");
  manager->SetPageCustomCss(Page(u"orders", kEdit), u".page { margin: 0; }");
  manager->RemoveRedundantOverrides(Page(u"orders", kEdit));
  // An item repeating the project's values goes whole.
  manager->SetPageCustomCss(Page(u"customers", kList), u".page { margin: 0; }");
  manager->RemoveRedundantOverrides(Page(u"customers", kList));
  // The edit page gets a page id: its items follow.
  manager->RenamePageOverrides(Page(u"orders", kEdit), PageDescriptor(u"orders", kEdit, CString(u"edit2")));
  // The admin page's style back to the default: its item has no colours and goes.
  manager->SetPageStyle(Page(u"admin_rights", kAdminRights), u"House", false);
  EXPECT_TRUE(testing_support::MatchesGolden(Text(), "styles/manager/fixtures/golden/after_overrides.zavk"));
  // What the sequence left, read back.
  EXPECT_EQ(manager->GetPageColors(Page(u"orders", kList)), CString(u"Sea"));
  EXPECT_EQ(manager->GetPageStyle(Page(u"orders", kList)), CString(u"Office"));
  EXPECT_EQ(manager->GetPageColors(PageDescriptor(u"orders", kEdit, CString(u"edit2"))), CString(u"Sand"));
  EXPECT_EQ(manager->GetPageBootstrapSize(PageDescriptor(u"orders", kEdit, CString(u"edit2"))), CString(u"small"));
  EXPECT_EQ(manager->GetPageStyle(Tab(u"order_items", kView, u"t_2")), CString(u"Sales"));
  EXPECT_FALSE(manager->HasPageOverride(Page(u"admin_rights", kAdminRights)));
}

TEST_F(StyleManagerTest, RenamingKeepsAnItemInItsListAndMergingTakesTheLastOfEachKey) {
  // A tab key renamed to a page that is no tab stays among the tabs.
  manager->RenamePageOverrides(Tab(u"orders", kEdit, u"t1"), Page(u"orders", kView));
  EXPECT_TRUE(manager->GetTabOverrides().Find(u"orders_view").IsValid());
  EXPECT_FALSE(manager->GetPageOverrides().Find(u"orders_view").IsValid());

  // A business template's overrides: two items of one key, the last wins and
  // replaces ours.
  auto other = testitems::LoadDocument(
      "<project><m_styleManager><pageOverrides>"
      "<v><page>orders_list</page><style>Pdf</style><colors /></v>"
      "<v><page>orders_list</page><style>Sales</style><colors>Sand</colors></v>"
      "<v><page>customers_list</page><style>Mobile</style><colors /></v>"
      "</pageOverrides><tabOverrides /><bootstrapOverrides>"
      "<v><page>orders_list</page><theme>flatly</theme><size /><strCSS /></v>"
      "</bootstrapOverrides></m_styleManager></project>");
  project::Workspace otherProject;
  otherProject.BuildObjectTree(other, false, false);
  manager->MergeOverridesFrom(*otherProject.GetBuilder()->GetStyleSettings());
  EXPECT_EQ(manager->GetPageStyle(Page(u"orders", kList)), CString(u"Sales"));
  EXPECT_EQ(manager->GetPageColors(Page(u"orders", kList)), CString(u"Sand"));
  EXPECT_EQ(manager->GetPageStyle(Page(u"customers", kList)), CString(u"Mobile"));
  EXPECT_EQ(manager->GetPageTheme(Page(u"orders", kList)), CString(u"flatly"));
  EXPECT_EQ(manager->GetPageBootstrapSize(Page(u"orders", kList)), CString(u"normal"));
  int ordersItems = 0;
  auto pages = manager->GetPageOverrides();
  for (auto it = pages.Begin(); it.IsValid(); it.Next()) ordersItems += it.Get()->GetPage() == u"orders_list";
  EXPECT_EQ(ordersItems, 1);
}

}  // namespace
}  // namespace styletests
