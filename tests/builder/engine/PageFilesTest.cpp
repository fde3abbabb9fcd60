// The builder's answers about pages and files over a real project document:
// customised copies on disk, the designer's pages from the project's own
// designer data, and the lists publishing uploads.
#include <filesystem>

#include <gtest/gtest.h>

#include "builder/engine/BuildEngine.h"
#include "project/WIStorage.h"
#include "project/items/BuilderStorage.h"
#include "project/items/ScriptBuilder.h"
#include "project/tables/TableInfo.h"
#include "project/tables/TableParts.h"
#include "project/tables/VisualEditorItems.h"
#include "tests/project/builder/ShopProjectFolder.h"

namespace {

namespace fs = std::filesystem;
using buildEngine::BuildEngine;
using project::PageDescriptor;

// An editor item that names files as the editor's items of its kind do:
// table pages by table and type, tabs by table, parent type and tab.
class NamingItem : public project::IVisualEditorItem {
 public:
  NamingItem(int type, int kind, const char16_t* name = nullptr) : m_type(type), m_kind(kind), m_name(name) {}
  project::PageType GetPageType() const override { return m_type; }
  int GetKind() const override { return m_kind; }
  CString GetName() const override { return m_name ? CString(m_name) : IVisualEditorItem::GetName(); }
  CString GetFileName(const CString& table, project::PageType parentType, const CString& tabId, const CString& pageId,
                      project::IWorkspace*) const override {
    const CString page = pageId.IsEmpty() ? project::PageTypeToKey(m_type) : pageId;
    if (m_kind == 4) return table + u"_" + project::PageTypeToKey(parentType) + u"_" + tabId + u".htm";
    if (m_kind == 1) return table + u"_" + page + u".htm";
    return page + u".htm";
  }

 private:
  int m_type;
  int m_kind;
  const char16_t* m_name;
};

class PageFiles : public ::testing::Test, protected testitems::ShopProjectFolder {
 protected:
  void SetUp() override {
    project::VisualEditorItems::Install({std::make_shared<NamingItem>(3, 1), std::make_shared<NamingItem>(10, 1),
                                         std::make_shared<NamingItem>(11, 1), std::make_shared<NamingItem>(25, 4),
                                         std::make_shared<NamingItem>(21, 0), std::make_shared<NamingItem>(27, 3),
                                         std::make_shared<NamingItem>(0, 3, u"custom")});
    builder = workspace.GetBuilder();
    ASSERT_NE(builder, nullptr);
    engine = std::make_unique<BuildEngine>(*builder, &workspace);
  }
  void TearDown() override { project::VisualEditorItems::Install({}); }

  void Customize(const CString& name, bool mobile) { AddCustomFile(name, mobile, false); }
  void AddEditTabs(const CString& table, std::initializer_list<const char16_t*> ids) {
    TableHandle handle = workspace.GetTables()->FindTable(table);
    ASSERT_TRUE(handle.IsValid());
    auto tabs = handle.Get()->GetEditTabsOwn();
    for (const char16_t* id : ids) tabs.Add().Get()->SetTabId(id);
  }

  CScriptBuilder* builder = nullptr;
  std::unique_ptr<BuildEngine> engine;
};

TEST_F(PageFiles, APageIsCustomizedByItsTemplatesCopyInItsEdition) {
  Customize(u"Orders_list.htm", false);
  const PageDescriptor list(u"Orders", 11, CString());
  EXPECT_TRUE(engine->IsPageFileCustomized(list));
  EXPECT_FALSE(engine->IsPageFileCustomized(list, true));
  EXPECT_EQ(engine->GetPageCustomFile(list), CString(u"Orders_list.htm"));
  EXPECT_EQ(engine->GetPageCustomFile(list, true), CString());
  EXPECT_FALSE(engine->IsPageFileCustomized(PageDescriptor(u"Customers", 11, CString())));
  EXPECT_FALSE(engine->IsPageFileCustomized(PageDescriptor(u"Orders", 12, CString())))
      << "a page type without an editor item has no file";
}

TEST_F(PageFiles, AFormPageWithoutACopyIsRepresentedByItsFirstCustomizedTab) {
  AddEditTabs(u"Orders", {u"general", u"shipping", u"notes"});
  const PageDescriptor edit(u"Orders", 10, CString());
  EXPECT_EQ(engine->GetPageCustomFile(edit), CString()) << "nothing customised yet";

  Customize(u"Orders_edit_notes.htm", false);
  Customize(u"Orders_edit_shipping.htm", false);
  EXPECT_EQ(engine->GetPageCustomFile(edit), CString(u"Orders_edit_shipping.htm")) << "the first in tab order";
  EXPECT_FALSE(engine->IsPageFileCustomized(edit)) << "the page itself has no copy";
  EXPECT_EQ(engine->GetPageCustomFile(edit, true), CString()) << "the tabs are customised on the desktop only";

  Customize(u"Orders_edit.htm", false);
  EXPECT_EQ(engine->GetPageCustomFile(edit), CString(u"Orders_edit.htm")) << "the page's own copy comes first";

  const PageDescriptor tab(u"Orders", 10, u"general", CString());
  ASSERT_TRUE(tab.IsTab());
  EXPECT_EQ(engine->GetPageCustomFile(tab), CString()) << "a tab answers for itself alone";
  EXPECT_EQ(engine->GetPageCustomFile(PageDescriptor(u"Orders", 10, u"notes", CString())),
            CString(u"Orders_edit_notes.htm"));
  EXPECT_EQ(engine->GetPageCustomFile(PageDescriptor(u"Suppliers", 10, CString())), CString()) << "no such table";
}

TEST_F(PageFiles, TheRegisterPageLooksAtTheLoginTablesTabs) {
  TableHandle customers = workspace.GetTables()->FindTable(u"Customers");
  ASSERT_TRUE(customers.IsValid());
  customers.Get()->GetRegisterTabsOwn().Add().Get()->SetTabId(u"account");
  builder->SetString(CScriptBuilder::Key::m_strLoginDataSource, u"Customers");
  ASSERT_TRUE(builder->GetLoginTable().IsValid()) << "the fixture logs in against Customers";
  Customize(u"Customers_register_account.htm", true);
  const PageDescriptor registerPage(3, CString());
  EXPECT_EQ(engine->GetPageCustomFile(registerPage, true), CString(u"Customers_register_account.htm"));
  EXPECT_EQ(engine->GetPageCustomFile(registerPage, false), CString());
}

TEST_F(PageFiles, TheDesignersPagesAreListedByTableWithUnknownKindsLeftOut) {
  WIStorage* storage = engine->GetDesignerStorage();
  ASSERT_NE(storage, nullptr);
  storage->GetWI(u"<global>")->setPageTypes({u"menu", u"register_success", u"login", u"admin_rights_list", u"nonsense"});
  storage->GetWI(u"Orders")->setPageTypes({u"list", u"edit"});
  ASSERT_EQ(storage->GetWI(u"Orders")->createPage(u"list", u"list_compact"), CString(u"list_compact"));

  std::vector<project::NamedPage> global;
  engine->ListNamedPages(global, true);
  ASSERT_EQ(global.size(), 4u);
  std::set<std::pair<int, CString>> globalPages;
  for (const auto& page : global) {
    EXPECT_TRUE(page.table.IsEmpty()) << "global pages belong to no table";
    globalPages.insert({page.type, page.pageId});
  }
  EXPECT_EQ(globalPages, (std::set<std::pair<int, CString>>{
                             {30, u"admin_rights_list"}, {2, u"login"}, {21, u"menu"}, {6, u"register_success"}}));

  std::vector<project::NamedPage> tables;
  engine->ListNamedPages(tables, false);
  std::set<std::tuple<CString, int, CString>> tablePages;
  for (const auto& page : tables) tablePages.insert({page.table, page.type, page.pageId});
  // Customers keeps nothing in the designer: its pages are the defaults of a
  // table without key fields.
  EXPECT_EQ(tablePages, (std::set<std::tuple<CString, int, CString>>{{u"Customers", 11, u"list"},
                                                                      {u"Customers", 14, u"export"},
                                                                      {u"Customers", 15, u"import"},
                                                                      {u"Customers", 17, u"print"},
                                                                      {u"Orders", 10, u"edit"},
                                                                      {u"Orders", 11, u"list"},
                                                                      {u"Orders", 11, u"list_compact"}}));
}

TEST_F(PageFiles, TheLabelEditorOffersTheGlobalPageTypesLessTheFollowUpAndAdminPagesWhenRestricted) {
  engine->GetDesignerStorage()->GetWI(u"<global>")->setPageTypes(
      {u"menu", u"login", u"register_success", u"changepwd_success", u"remind_success", u"admin_members_list",
       u"admin_rights_list", u"admin_admembers_list", u"remind", u"nonsense"});
  std::vector<int> all{99};
  engine->GetLabelEditorPageTypes(all, false);
  EXPECT_EQ(std::multiset<int>(all.begin(), all.end()), (std::multiset<int>{99, 21, 2, 6, 7, 8, 29, 30, 31, 5}))
      << "appended to what the list held";
  std::vector<int> restricted;
  engine->GetLabelEditorPageTypes(restricted, true);
  EXPECT_EQ(std::multiset<int>(restricted.begin(), restricted.end()), (std::multiset<int>{21, 2, 5}));
}

TEST_F(PageFiles, FixedAnswersForTheWelcomePageAndTheIncludeFiles) {
  const PageDescriptor welcome = BuildEngine::GetWelcomePageDescriptor();
  EXPECT_EQ(welcome.GetType(), 21);
  EXPECT_EQ(welcome.GetPageId(), CString(u"menu"));
  EXPECT_TRUE(welcome.GetTableName().IsEmpty());

  std::vector<RelativePath> names{RelativePath(u"index.php")};
  BuildEngine::GetIncludeFileNames(names);
  EXPECT_EQ(names, (std::vector<RelativePath>{RelativePath(u"index.php"), RelativePath(u"include\\header.php"),
                                              RelativePath(u"include\\footer.php"), RelativePath(u"include\\mheader.php"),
                                              RelativePath(u"include\\mfooter.php")}));
}

TEST_F(PageFiles, EditorItemsAreSplitIntoTablePagesAndTheRest) {
  std::set<CString> tablePages{u"kept"};
  engine->GetVisualEditorItemNames(tablePages);
  EXPECT_EQ(tablePages, (std::set<CString>{u"kept", u"register", u"edit", u"list", u"tab"}));
  std::set<CString> others;
  engine->GetOtherVisualEditorItemNames(others);
  EXPECT_EQ(others, (std::set<CString>{u"menu", u"custom"}))
      << "the header script (kind 3 with a type) is in neither list; an item of kind 3 without a type is";
}

TEST_F(PageFiles, PublishingGetsTheGeneratedFilesAndTheWritableFoldersOfTheBuild) {
  std::vector<RelativePath> files{RelativePath(u"stale.php")};
  engine->GetOutputFiles(files);
  EXPECT_TRUE(files.empty()) << "before any build the array is emptied and stays so";

  using buildEngine::BuildFileKind;
  const AbsolutePath source(testing_support::ProgramPath(temp.path() / "source/page.php"));
  struct Queued {
    const char16_t* output;
    BuildFileKind kind;
  };
  for (const Queued& q : {Queued{u"orders_list.php", BuildFileKind::ExpandTemplate},
                          Queued{u"include\\header.php", BuildFileKind::DeleteOutput},
                          Queued{u"Include\\common.js", BuildFileKind::CopyFile},
                          Queued{u"styles\\default.css", BuildFileKind::BuildStyle},
                          Queued{u"about.html", BuildFileKind::WriteText}}) {
    const RelativePath output(q.output);
    engine->AddBuildFile(output, buildEngine::BuildFileTask(q.kind, source, engine->GetOutputPath(output)));
  }
  files.assign({RelativePath(u"stale.php")});
  engine->GetOutputFiles(files);
  EXPECT_EQ(files, (std::vector<RelativePath>{RelativePath(u"about.html"), RelativePath(u"Include\\common.js"),
                                              RelativePath(u"orders_list.php")}))
      << "deletions and style builds write no file of their own; set order ignores letter case";

  engine->AddTemplatesCacheFolder();
  std::vector<RelativePath> folders{RelativePath(u"files")};
  engine->GetWritableFolders(folders);
  EXPECT_EQ(folders, (std::vector<RelativePath>{RelativePath(u"files"), RelativePath(u"templates_c")}))
      << "appended to what the array held";
}

// Nothing kept in the designer yet: every list is what the project file
// alone gives, the five project-wide pages and each table's defaults (no
// table names a key field; the orders' older edit switch adds their edit page).
TEST_F(PageFiles, WithoutDesignerDataThePageListsAreTheProjectsDefaults) {
  std::vector<project::NamedPage> global;
  engine->ListNamedPages(global, true);
  std::set<std::pair<int, CString>> globalPages;
  for (const auto& page : global) globalPages.insert({page.type, page.pageId});
  EXPECT_EQ(globalPages, (std::set<std::pair<int, CString>>{
                             {21, u"menu"}, {2, u"login"}, {3, u"register"}, {4, u"changepwd"}, {5, u"remind"}}));
  std::vector<project::NamedPage> tables;
  engine->ListNamedPages(tables, false);
  std::set<std::tuple<CString, int, CString>> tablePages;
  for (const auto& page : tables) tablePages.insert({page.table, page.type, page.pageId});
  EXPECT_EQ(tablePages, (std::set<std::tuple<CString, int, CString>>{{u"Customers", 11, u"list"},
                                                                      {u"Customers", 14, u"export"},
                                                                      {u"Customers", 15, u"import"},
                                                                      {u"Customers", 17, u"print"},
                                                                      {u"Orders", 10, u"edit"},
                                                                      {u"Orders", 11, u"list"},
                                                                      {u"Orders", 14, u"export"},
                                                                      {u"Orders", 15, u"import"},
                                                                      {u"Orders", 17, u"print"}}));
  std::vector<int> types;
  engine->GetLabelEditorPageTypes(types, false);
  EXPECT_EQ(std::multiset<int>(types.begin(), types.end()), (std::multiset<int>{21, 2, 3, 4, 5}));
}

}  // namespace
