// Page renames and field event removal on a real project folder: titles,
// style overrides, customised copies with their stored versions, landing page
// and permissions follow a renamed page; ids that could not be file names
// rename nothing; field event links go where they stand.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "project/ProjectDocument.h"
#include "project/Workspace.h"
#include "project/builder/StyleSettings.h"
#include "project/builder/SubVersions.h"
#include "project/items/BuilderStorage.h"
#include "project/items/ScriptBuilder.h"
#include "project/store/SqliteDatabase.h"
#include "project/store/SqliteStatement.h"
#include "project/tables/Field.h"
#include "project/tables/VisualEditorItems.h"
#include "tests/project/TestItems.h"
#include "tests/support/TestSupport.h"

namespace {

namespace fs = std::filesystem;
using project::PageDescriptor;
using testing_support::ReadBytes;
using testing_support::TestDir;
using testing_support::WriteBytes;
using Names = std::vector<std::string>;

constexpr const char* kFixture = "project/items/fixtures/page_renames.zavk";
constexpr project::PageType kList = 11;
constexpr project::PageType kEdit = 10;

// A project whose folders all lie in a folder of the test's own.
class FolderWorkspace : public project::Workspace {
 public:
  explicit FolderWorkspace(const fs::path& folder) : m_folder(folder) {}
  AbsolutePath GetProjectFolder() const override { return In(m_folder / "project"); }
  AbsolutePath GetVisualFolder(bool mobile) const override {
    return In(m_folder / "project/tmp/visual" / (mobile ? "mobile" : ""));
  }
  AbsolutePath GetSubversionFolder() const override { return In(m_folder / "project/tmp/subversion"); }

 private:
  static AbsolutePath In(const fs::path& path) { return AbsolutePath(testing_support::ProgramPath(path)); }
  fs::path m_folder;
};

// The style manager lives in a library above the project; the builder only
// hands it the pages, which is what this records.
class RecordingStyles : public styleManager::IStyleManager {
 public:
  explicit RecordingStyles(std::vector<std::pair<PageDescriptor, PageDescriptor>>& renames) : m_renames(renames) {}
  void SetBuilding(bool) override {}
  void InvalidateCatalogues() override {}
  void RenamePageOverrides(const PageDescriptor& oldPage, const PageDescriptor& newPage) override {
    m_renames.emplace_back(oldPage, newPage);
  }
  void MergeOverridesFrom(styleManager::StyleSettings&) override {}

 private:
  std::vector<std::pair<PageDescriptor, PageDescriptor>>& m_renames;
};

// Page files named as the editors name a table's pages.
class TablePageItem : public project::IVisualEditorItem {
 public:
  explicit TablePageItem(int type) : m_type(type) {}
  project::PageType GetPageType() const override { return m_type; }
  CString GetFileName(const CString& table, project::PageType, const CString&, const CString& pageId,
                      project::IWorkspace*) const override {
    const CString page = pageId.IsEmpty() ? project::PageTypeToKey(m_type) : pageId;
    return table.IsEmpty() ? page + u".htm" : table + u"_" + page + u".htm";
  }

 private:
  int m_type;
};

struct RenameProject {
  RenameProject() : document(testitems::LoadDocument(ReadBytes(TestDir() / kFixture))), workspace(folder.path()) {
    project::VisualEditorItems::Install({std::make_shared<TablePageItem>(kList), std::make_shared<TablePageItem>(kEdit),
                                         std::make_shared<TablePageItem>(12), std::make_shared<TablePageItem>(21)});
    workspace.BuildObjectTree(document, false, false);
    builder = workspace.GetBuilder();
    builder->SetStyleManager(std::make_unique<RecordingStyles>(styleRenames));
    // The customised copies and their stored versions.
    WriteBytes(Visual(false) / "orders_list.htm", "<p>desktop list</p>");
    WriteBytes(Visual(true) / "orders_list.htm", "<p>mobile list</p>");
    WriteBytes(Visual(false) / "orders_edit.htm", "<p>edit</p>");
    fs::create_directories(Project() / "tmp/subversion");
    SqliteDatabase store;
    EXPECT_TRUE(store.Open((Project() / "tmp/subversion/PAGES.sqlite").string(),
                           SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE));
    EXPECT_TRUE(store.Exec(
        "CREATE TABLE versions (id INTEGER PRIMARY KEY AUTOINCREMENT, store TEXT NOT NULL, name TEXT NOT NULL,"
        " table_name TEXT NOT NULL, page TEXT NOT NULL, text TEXT NOT NULL);"
        "INSERT INTO versions(store, name, table_name, page, text) VALUES"
        " ('DESKTOP', 'orders_list.htm', 'orders', 'list', 'v1'), ('MOBILE', 'orders_list.htm', 'orders', 'list', 'v2'),"
        " ('DESKTOP', 'orders_edit.htm', 'orders', 'edit', 'v3');"));
  }
  ~RenameProject() { project::VisualEditorItems::Install({}); }

  fs::path Project() const { return folder.path() / "project"; }
  fs::path Visual(bool mobile) const { return Project() / "tmp/visual" / (mobile ? "mobile" : ""); }

  // Language -> "page=title" of the table, in list order.
  std::vector<std::string> Titles(const CString& table) {
    std::vector<std::string> titles;
    auto languages = builder->GetProjectLabels()->GetLanguageLabels();
    for (auto language = languages.Begin(); language.IsValid(); language.Next()) {
      auto tables = language.Get()->GetTableLabels();
      auto entry = tables.Find(table);
      if (!entry.IsValid()) continue;
      auto list = entry.Get()->GetPageTitles();
      for (auto title = list.Begin(); title.IsValid(); title.Next()) {
        titles.push_back(ToUtf8String(language.Get()->GetLanguage() + u":" + title.Get()->GetPage() + u"=" +
                                      title.Get()->GetTitle()));
      }
    }
    return titles;
  }
  // The group's permitted pages of the table.
  std::set<CString> Permitted(const CString& group, const CString& table) {
    auto groups = builder->GetUserGroups()->GetGroups();
    auto found = groups.Find(group);
    if (!found.IsValid()) return {};
    auto permissions = found.Get()->GetTablePermissions();
    auto permission = permissions.Find(table);
    return permission.IsValid() ? permission.Get()->GetStringSetCopy(CTablePermission::Key::m_restrictedPages)
                                : std::set<CString>();
  }
  // "store name" of every stored version, in id order.
  Names StoredVersions() {
    SqliteDatabase store;
    EXPECT_TRUE(store.Open((Project() / "tmp/subversion/PAGES.sqlite").string(), SQLITE_OPEN_READONLY));
    SqliteStatement query(store, "SELECT store, name FROM versions ORDER BY id");
    Names rows;
    while (query.Step() == SQLITE_ROW) rows.push_back(query.Utf8(0) + " " + query.Utf8(1));
    return rows;
  }
  Names CustomRecords(bool mobile) {
    Names names;
    SubVersionManager* versions = workspace.GetSubVersionManager();
    auto list = mobile ? versions->GetMobileFiles() : versions->GetCustomFiles();
    for (auto it = list.Begin(); it.IsValid(); it.Next()) {
      names.push_back(ToUtf8String(it.Get()->GetName() + u"/" + it.Get()->GetString(CCustomFile::Key::m_strPageID)));
    }
    return names;
  }
  std::string ProjectText() { return document->GetXmlText(); }

  testing_support::TempDir folder;
  std::shared_ptr<project::ProjectDocument> document;
  FolderWorkspace workspace;
  CScriptBuilder* builder = nullptr;
  std::vector<std::pair<PageDescriptor, PageDescriptor>> styleRenames;
};

TEST(BuilderPageRenamesTest, ARenameMovesTitlesStylesCopiesVersionsLandingIdAndPermissions) {
  RenameProject project;
  ASSERT_TRUE(project.builder->RenamePage(PageDescriptor(u"orders", kList, u"list"), u"list_main"));

  // Titles in every language that holds the table, in any letter case.
  EXPECT_EQ(project.Titles(u"orders"), (Names{"English:list_main=All orders", "English:edit=Edit an order",
                                              "French:list_main=Toutes les commandes"}));
  EXPECT_EQ(project.Titles(u"customers"), (Names{"German:list=Kunden"}));
  // The style manager is handed the old page and the new one.
  ASSERT_EQ(project.styleRenames.size(), 1u);
  EXPECT_EQ(project.styleRenames[0].first, PageDescriptor(u"orders", kList, u"list"));
  EXPECT_EQ(project.styleRenames[0].second, PageDescriptor(u"orders", kList, u"list_main"));
  // The customised copies, their records and their versions.
  EXPECT_EQ(project.CustomRecords(false), (Names{"orders_list_main.htm/list_main", "orders_edit.htm/edit"}));
  EXPECT_EQ(project.CustomRecords(true), (Names{"orders_list_main.htm/list_main"}));
  EXPECT_EQ(ReadBytes(project.Visual(false) / "orders_list_main.htm"), "<p>desktop list</p>");
  EXPECT_EQ(ReadBytes(project.Visual(true) / "orders_list_main.htm"), "<p>mobile list</p>");
  EXPECT_FALSE(fs::exists(project.Visual(false) / "orders_list.htm"));
  EXPECT_FALSE(fs::exists(project.Visual(true) / "orders_list.htm"));
  EXPECT_EQ(project.StoredVersions(),
            (Names{"DESKTOP orders_list_main.htm", "MOBILE orders_list_main.htm", "DESKTOP orders_edit.htm"}));
  EXPECT_TRUE(project.workspace.GetSubVersionManager()->HasCustomFile(u"orders_list_main.htm", false, false));
  // The landing page.
  EXPECT_EQ(project.builder->GetString(CScriptBuilder::Key::m_strLandingPageID), CString(u"list_main"));
  EXPECT_EQ(project.builder->GetLandingPage(), PageDescriptor(u"orders", kList, u"list_main"));
  // Permissions: out with the old name, in with the new one, once; groups
  // that did not list the page are left alone.
  EXPECT_EQ(project.Permitted(u"admins", u"orders"), (std::set<CString>{u"edit", u"list_main"}));
  EXPECT_EQ(project.Permitted(u"clerks", u"orders"), (std::set<CString>{u"list_main"}));
  EXPECT_EQ(project.Permitted(u"guests", u"orders"), (std::set<CString>{u"edit"}));
  EXPECT_EQ(project.Permitted(u"guests", u"customers"), (std::set<CString>{u"list"}));
  // The walk added no list to the group that had none.
  auto nobody = project.builder->GetUserGroups()->GetGroups().Find(u"nobody");
  ASSERT_TRUE(nobody.IsValid());
  EXPECT_FALSE(project::FindChildElement(nobody.GetNode(), CUserGroups::Key::m_TablePermissions));
}

TEST(BuilderPageRenamesTest, OnlyTheLandingPageMovesTheLandingId) {
  struct Case {
    PageDescriptor page;
    const char16_t* newId;
    const char16_t* landingId;
  };
  const Case cases[] = {
      {PageDescriptor(u"orders", kList, u"list"), u"list2", u"list2"},
      {PageDescriptor(u"orders", kEdit, u"edit"), u"edit2", u"list"},
      {PageDescriptor(u"customers", kList, u"list"), u"list2", u"list"},
  };
  for (const Case& c : cases) {
    RenameProject project;
    ASSERT_TRUE(project.builder->RenamePage(c.page, c.newId));
    EXPECT_EQ(project.builder->GetString(CScriptBuilder::Key::m_strLandingPageID), CString(c.landingId))
        << ToUtf8String(c.page.ToKeyText());
  }
}

// Ids the designer hands over reach file names: one that could be no plain
// file name of the templates folder renames nothing at all.
TEST(BuilderPageRenamesTest, IdsThatCouldNotBeFileNamesRenameNothing) {
  const struct {
    const char16_t* oldId;
    const char16_t* newId;
  } cases[] = {
      {u"list", u"../../outside"}, {u"list", u"a/b"},  {u"list", u"a\\b"},      {u"list", u".."},
      {u"list", u""},             {u"list", u"x y"},  {u"list", u"c:evil"},    {u"list", u"na\u00efve"},
      {u"../list", u"list_main"}, {u"li/st", u"list_main"},
  };
  for (const auto& c : cases) {
    RenameProject project;
    const std::string before = project.ProjectText();
    EXPECT_FALSE(project.builder->RenamePage(PageDescriptor(u"orders", kList, c.oldId), c.newId))
        << ToUtf8String(c.oldId) << " -> " << ToUtf8String(c.newId);
    EXPECT_EQ(project.ProjectText(), before) << ToUtf8String(c.newId);
    EXPECT_TRUE(project.styleRenames.empty());
    EXPECT_EQ(ReadBytes(project.Visual(false) / "orders_list.htm"), "<p>desktop list</p>");
    EXPECT_EQ(project.StoredVersions().front(), "DESKTOP orders_list.htm");
  }
}

class ApplyPageRenamesTest : public ::testing::Test {
 protected:
  // A business template's folder with customised templates.
  fs::path Source() const { return project.folder.path() / "business"; }
  AbsolutePath SourceFolder() const { return AbsolutePath(testing_support::ProgramPath(Source())); }
  fs::path ProjectTemplates() const { return project.Project() / "source/templates"; }

  RenameProject project;
};

TEST_F(ApplyPageRenamesTest, RenamesEveryPageOfTheSetAndCopiesTheCustomisedTemplatesReplacing) {
  WriteBytes(Source() / "source/templates/orders_list.htm", "<p>the template's list</p>");
  WriteBytes(ProjectTemplates() / "orders_list_main.htm", "<p>older copy</p>");
  // "edit" is no object: nothing of that type is renamed. The view page has
  // no customised template: only its copy is skipped.
  const nlohmann::json renames = {{"list", {{"list", "list_main"}}},
                                  {"edit", "edit2"},
                                  {"view", {{"view", "view_big"}}}};
  project.builder->ApplyPageRenames(u"orders", renames, SourceFolder());

  EXPECT_EQ(project.builder->GetString(CScriptBuilder::Key::m_strLandingPageID), CString(u"list_main"));
  EXPECT_EQ(project.Permitted(u"admins", u"orders"), (std::set<CString>{u"edit", u"list_main"}));
  EXPECT_EQ(ReadBytes(ProjectTemplates() / "orders_list_main.htm"), "<p>the template's list</p>");
  EXPECT_FALSE(fs::exists(ProjectTemplates() / "orders_edit2.htm"));
  EXPECT_FALSE(fs::exists(ProjectTemplates() / "orders_view_big.htm"));
  EXPECT_EQ(project.Titles(u"orders")[1], "English:edit=Edit an order");
  ASSERT_EQ(project.styleRenames.size(), 2u);
  EXPECT_EQ(project.styleRenames[0].second, PageDescriptor(u"orders", kList, u"list_main"));
  EXPECT_EQ(project.styleRenames[1].second, PageDescriptor(u"orders", 12, u"view_big"));
}

TEST_F(ApplyPageRenamesTest, AnEmptySourceRenamesButCopiesNothing) {
  WriteBytes(Source() / "source/templates/orders_list.htm", "<p>the template's list</p>");
  project.builder->ApplyPageRenames(u"orders", {{"list", {{"list", "list_main"}}}}, AbsolutePath());
  EXPECT_EQ(project.builder->GetString(CScriptBuilder::Key::m_strLandingPageID), CString(u"list_main"));
  EXPECT_FALSE(fs::exists(ProjectTemplates()));
}

TEST_F(ApplyPageRenamesTest, GlobalPagesAreThePagesOfNoTable) {
  WriteBytes(Source() / "source/templates/menu.htm", "<p>menu</p>");
  project.builder->ApplyPageRenames(u"<global>", {{"menu", {{"menu", "menu_new"}}}}, SourceFolder());
  EXPECT_EQ(ReadBytes(ProjectTemplates() / "menu_new.htm"), "<p>menu</p>");
  ASSERT_EQ(project.styleRenames.size(), 1u);
  EXPECT_EQ(project.styleRenames[0].second.GetTableName(), CString());
}

// A rename set whose ids would climb out of the templates folder writes
// nowhere: not in the project, not beside it.
TEST_F(ApplyPageRenamesTest, UnsafeIdsOfTheSetCopyNothingAnywhere) {
  WriteBytes(Source() / "source/templates/orders_list.htm", "<p>the template's list</p>");
  WriteBytes(Source() / "source/templates/orders_...htm", "<p>dots</p>");
  const nlohmann::json renames = {{"list", {{"list", "../../../escaped"}, {"..", "list_x"}}}};
  project.builder->ApplyPageRenames(u"orders", renames, SourceFolder());
  EXPECT_FALSE(fs::exists(ProjectTemplates()));
  std::vector<std::string> everything;
  for (const fs::directory_entry& entry : fs::recursive_directory_iterator(project.folder.path())) {
    if (entry.is_regular_file()) everything.push_back(entry.path().filename().string());
  }
  EXPECT_EQ(std::count_if(everything.begin(), everything.end(),
                          [](const std::string& name) { return name.find("escaped") != std::string::npos; }),
            0);
  EXPECT_EQ(project.builder->GetString(CScriptBuilder::Key::m_strLandingPageID), CString(u"list"));
}

// Links of the fixture, format by format: table/field/page -> handler ids.
Names FieldLinks(CScriptBuilder& builder) {
  Names rows;
  CBuilderStorage::Tables tables = builder.GetTables()->GetTables();
  for (auto table = tables.Begin(); table.IsValid(); table.Next()) {
    auto fields = table.Get()->GetFields();
    for (auto field = fields.Begin(); field.IsValid(); field.Next()) {
      auto describe = [&](auto formats, const char* kind) {
        for (auto format = formats.Begin(); format.IsValid(); format.Next()) {
          std::string row = ToUtf8String(table.Get()->GetDataSourceTable() + u"." + field.Get()->GetString(CField::Key::m_strName) +
                                         u"." + format.Get()->GetPage()) + " " + kind + ":";
          auto links = format.Get()->GetFieldEventLinks();
          for (auto link = links.Begin(); link.IsValid(); link.Next()) row += " " + ToUtf8String(link.Get()->GetHandlerID());
          rows.push_back(row);
        }
      };
      describe(field.Get()->GetViewFormats(), "view");
      describe(field.Get()->GetEditFormats(), "edit");
    }
  }
  return rows;
}

Names FieldHandlers(CScriptBuilder& builder) {
  Names names;
  auto list = builder.GetControlHandlers()->GetHandlers();
  for (auto it = list.Begin(); it.IsValid(); it.Next()) names.push_back(ToUtf8String(it.Get()->GetName()));
  return names;
}

TEST(BuilderFieldEventRemovalTest, EveryLinkToTheEventGoesAndTheHandlerWhenAsked) {
  const Names untouched{"orders.Name.list view: upper upper lower upper", "orders.Name.view view:",
                        "orders.Name.edit edit: Upper upper", "customers.Email.add edit: upper"};
  const Names allHandlers{"upper", "lower", "unlinked", "button1"};
  const struct Case {
    const char16_t* id;
    bool removeHandler;
    Names links;
    Names handlers;
  } cases[] = {
      {u"upper", true,
       {"orders.Name.list view: lower", "orders.Name.view view:", "orders.Name.edit edit: Upper",
        "customers.Email.add edit:"},
       {"lower", "unlinked", "button1"}},
      {u"upper", false,
       {"orders.Name.list view: lower", "orders.Name.view view:", "orders.Name.edit edit: Upper",
        "customers.Email.add edit:"},
       allHandlers},
      // Letter case counts: only the link written so goes, and no handler
      // of that spelling exists.
      {u"Upper", true,
       {"orders.Name.list view: upper upper lower upper", "orders.Name.view view:", "orders.Name.edit edit: upper",
        "customers.Email.add edit: upper"},
       allHandlers},
      // Nothing links it: the formats stay, the handler still goes.
      {u"unlinked", true, untouched, {"upper", "lower", "button1"}},
      // Not a field event: the links it has none of stay, so does the handler.
      {u"button1", true, untouched, allHandlers},
      {u"missing", true, untouched, allHandlers},
  };
  for (const Case& c : cases) {
    RenameProject project;
    project.builder->RemoveFieldEvent(c.id, c.removeHandler);
    // The walk opened no list: the field without formats has none.
    auto city = project.workspace.GetTables()->FindTable(u"orders").Get()->GetFields().Find(u"City");
    ASSERT_TRUE(city.IsValid());
    EXPECT_FALSE(project::FindChildElement(city.GetNode(), CField::Key::m_viewFormats));
    EXPECT_FALSE(project::FindChildElement(city.GetNode(), CField::Key::m_editFormats));
    EXPECT_EQ(FieldLinks(*project.builder), c.links) << ToUtf8String(c.id) << " " << c.removeHandler;
    EXPECT_EQ(FieldHandlers(*project.builder), c.handlers) << ToUtf8String(c.id) << " " << c.removeHandler;
  }
}

TEST(BuilderFieldEventRemovalTest, OneFieldLosesItsLinksAndNoOtherField) {
  RenameProject project;
  auto fields = project.workspace.GetTables()->FindTable(u"orders").Get()->GetFields();
  auto name = fields.Find(u"Name");
  ASSERT_TRUE(name.IsValid());
  project.builder->RemoveFieldEventFromField(*name.Get(), u"upper");
  EXPECT_EQ(FieldLinks(*project.builder),
            (Names{"orders.Name.list view: lower", "orders.Name.view view:", "orders.Name.edit edit: Upper",
                   "customers.Email.add edit: upper"}));
  EXPECT_EQ(FieldHandlers(*project.builder), (Names{"upper", "lower", "unlinked", "button1"}));
}

}  // namespace
