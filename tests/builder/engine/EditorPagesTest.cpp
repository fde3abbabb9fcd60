// Pages and library files expanded for the editors and the publishing dialogs:
// which template a page takes, the security business template, layouts for
// both devices, stored customized copies, errors handed back as text, and
// connection settings switched for a profile and always put back.
#include <filesystem>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "builder/engine/BuildEngine.h"
#include "foundation/environment/AppEnvironment.h"
#include "layouts/manager/LayoutManager.h"
#include "platform/NativePath.h"
#include "project/ProjectDocument.h"
#include "project/designer/DesignerPageRenderer.h"
#include "project/Workspace.h"
#include "project/items/Connections.h"
#include "project/items/ScriptBuilder.h"
#include "project/tables/PageTypes.h"
#include "project/tables/VisualEditorItems.h"
#include "tests/layouts/LayoutTestInstallation.h"
#include "tests/support/TestSupport.h"
#include "tests/templating/TemplateInstallation.h"

namespace {

namespace fs = std::filesystem;
using buildEngine::BuildEngine;
using project::PageDescriptor;

fs::path Fixture() { return testing_support::TestDir() / "builder/engine/fixtures/editor"; }

// The visual editor's catalogue items as the page model knows them: the file
// name follows the item's kind (the table's short name is its data-source
// name in the fixture project).
class CatalogueItem : public project::IVisualEditorItem {
 public:
  enum Kind { kGlobal = 0, kTable = 1, kGlobalTable = 2, kInclude = 3, kTab = 4 };
  CatalogueItem(int type, Kind kind) : m_type(type), m_kind(kind) {}
  project::PageType GetPageType() const override { return m_type; }
  int GetKind() const override { return m_kind; }
  CString GetFileName(const CString& table, project::PageType parentType, const CString& tabId,
                      const CString& pageId, project::IWorkspace*) const override {
    auto pageName = [&](int type) { return pageId.IsEmpty() ? project::PageTypeToKey(type) : pageId; };
    if (m_kind == kGlobal || m_kind == kGlobalTable) return pageName(m_type) + u".htm";
    if (parentType == 27 || parentType == 28 || m_kind == kInclude) return project::PageTypeToKey(m_type) + u".php";
    if (m_kind == kTable) return table + u"_" + pageName(m_type) + u".htm";
    if (parentType == 0 || tabId.IsEmpty()) return CString();
    const bool named = parentType == 9 || parentType == 10 || parentType == 12 || parentType == 3;
    return table + u"_" + (named ? pageName(parentType) : CString()) + u"_" + tabId + u".htm";
  }

 private:
  int m_type;
  Kind m_kind;
};

// A test file in the program's template library, gone with the object.
class LibraryFile {
 public:
  LibraryFile(const std::string& relative, const fs::path& from)
      : m_path(fs::path(platform::ProgramToNativePath(GetInstallationPath()).value_or("")) / "source" / relative) {
    fs::create_directories(m_path.parent_path());
    fs::copy_file(from, m_path, fs::copy_options::overwrite_existing);
  }
  ~LibraryFile() { fs::remove(m_path); }
  LibraryFile(const LibraryFile&) = delete;
  LibraryFile& operator=(const LibraryFile&) = delete;

 private:
  fs::path m_path;
};

// The fixture project opened over a copy of its folder, with a layout library
// of its own and the engine made over its builder.
class EditorPagesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!fs::exists(templatetests::InstallRoot() / "source/files.txt")) {
      templatetests::InstallationEnvironment installation;
      installation.SetUp();
    }
    project::VisualEditorItems::Install({
        std::make_shared<CatalogueItem>(2, CatalogueItem::kGlobal),       // login
        std::make_shared<CatalogueItem>(3, CatalogueItem::kGlobalTable),  // register
        std::make_shared<CatalogueItem>(21, CatalogueItem::kGlobal),      // menu
        std::make_shared<CatalogueItem>(11, CatalogueItem::kTable),       // list
        std::make_shared<CatalogueItem>(9, CatalogueItem::kTable),        // add
        std::make_shared<CatalogueItem>(10, CatalogueItem::kTable),       // edit
        std::make_shared<CatalogueItem>(12, CatalogueItem::kTable),       // view
        std::make_shared<CatalogueItem>(16, CatalogueItem::kTable),       // search
        std::make_shared<CatalogueItem>(17, CatalogueItem::kTable),       // print
        std::make_shared<CatalogueItem>(25, CatalogueItem::kTab),         // tab
        std::make_shared<CatalogueItem>(27, CatalogueItem::kInclude),     // header
    });
    fs::copy(Fixture() / "project", Folder(), fs::copy_options::recursive);
    fs::copy(Fixture() / "layouts", m_temp.path() / "layouts", fs::copy_options::recursive);
    fs::create_directories(m_temp.path() / "documents");
    Open(testing_support::ReadBytes(Fixture() / "editor.zavk"));
  }
  void TearDown() override { project::VisualEditorItems::Install({}); }

  void Open(const std::string& projectText) {
    m_engine.reset();
    m_workspace = std::make_unique<layouttests::FolderWorkspace>(testing_support::ProgramPath(Folder()));
    auto document = std::make_shared<project::ProjectDocument>();
    ASSERT_TRUE(document->LoadText(projectText));
    m_workspace->BuildObjectTree(document, false, false);
    layoutManager::LayoutManager::Attach(Builder(), m_workspace.get(),
                                         {AbsolutePath(testing_support::ProgramPath(m_temp.path() / "layouts")),
                                          AbsolutePath(testing_support::ProgramPath(m_temp.path() / "documents"))});
    m_engine = std::make_unique<BuildEngine>(Builder(), m_workspace.get());
  }

  fs::path Folder() const { return m_temp.path() / "project"; }
  CScriptBuilder& Builder() { return *m_workspace->GetBuilder(); }
  BuildEngine& Engine() { return *m_engine; }
  std::string ProjectText() { return m_workspace->GetXmlText(false); }

  // The connections' custom settings by identifier, in list order.
  std::vector<std::string> CustomSettings() {
    std::vector<std::string> settings;
    ConnectionManager::Connections list = m_workspace->GetConnectionManager()->GetConnections();
    for (auto it = list.Begin(); it.IsValid(); it.Next()) {
      settings.push_back(ToUtf8String(it.Get()->GetID() + u"=" +
                                      it.Get()->GetString(ConnectionInfo::Key::m_strCustomDBConnection)));
    }
    return settings;
  }

  static PageDescriptor Orders(int type, const CString& pageId = CString()) {
    return PageDescriptor::ForTable(u"orders", type, pageId);
  }
  static PageDescriptor OrdersTab(int parentType, const CString& tabId) {
    return PageDescriptor(u"orders", parentType, tabId, CString());
  }

  testing_support::TempDir m_temp;
  std::unique_ptr<layouttests::FolderWorkspace> m_workspace;
  std::unique_ptr<BuildEngine> m_engine;
};

TEST_F(EditorPagesTest, APageTakesTheTemplateFileItsCatalogueItemNames) {
  struct Case {
    PageDescriptor page;
    const char16_t* file;
  } cases[] = {
      {Orders(11), u"templates\\orders_list.htm"},
      {Orders(11, u"list1"), u"templates\\orders_list1.htm"},
      {PageDescriptor(2, CString()), u"templates\\login.htm"},
      {OrdersTab(10, u"t1"), u"templates\\orders_edit_t1.htm"},
      // An item with no file for the page, and a type without an item.
      {Orders(25), u""},
      {Orders(13), u""},
      {PageDescriptor(), u""},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(Engine().GetPageTemplateFile(c.page).GetText(), CString(c.file)) << ToUtf8String(c.page.ToKeyText());
  }
}

TEST_F(EditorPagesTest, TemplateFilesAreTypedByTheirExtensionInAnyCase) {
  struct Case {
    const char16_t* path;
    int type;
  } cases[] = {
      {u"templates\\a.htm", 0}, {u"a.HTML", 0}, {u"b\\c.cshtml", 0}, {u"include\\x.js", 1}, {u"X.JS", 1},
      {u"a.php", 2},           {u"a.css", 2},  {u"noextension", 2}, {u"a.json", 2},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(BuildEngine::GetTemplateFileType(RelativePath(c.path)), c.type) << ToUtf8String(c.path);
  }
}

TEST_F(EditorPagesTest, PagesAreListedUnderTheNamesTheirItemsGive) {
  struct Case {
    PageDescriptor page;
    CString name;
  } cases[] = {
      {Orders(13), u"Unknown page"},
      {PageDescriptor(), u"Unknown page"},
      {OrdersTab(10, u"t1"), u"orders - t1"},
      {Orders(11), u"orders - " + project::PageTypeToDisplayName(11)},
      {PageDescriptor(2, CString()), project::PageTypeToDisplayName(2)},
      {PageDescriptor(21, CString()), project::PageTypeToDisplayName(21)},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(ToUtf8String(Engine().GetPageDisplayName(c.page)), ToUtf8String(c.name))
        << ToUtf8String(c.page.ToKeyText());
  }
  EXPECT_FALSE(project::PageTypeToDisplayName(11).IsEmpty());
}

TEST_F(EditorPagesTest, APageIsExpandedFromItsTemplateInThePagesContext) {
  CString error;
  EXPECT_EQ(Engine().ProcessPageTemplate(Orders(11), error, false), CString(u"List of orders in Editor Pages\n"));
  EXPECT_TRUE(error.IsEmpty()) << ToUtf8String(error);
}

// Login pages come from the business template the project names for its
// security, whichever other template also has one.
TEST_F(EditorPagesTest, ASecurityPageComesFromTheSecurityBusinessTemplate) {
  CString error;
  const PageDescriptor login(2, CString());
  EXPECT_EQ(Engine().ProcessPageTemplate(login, error, false), CString(u"Members login of Editor Pages\n"));
  Builder().SetSecurityBusinessTemplate(u"Shop");
  EXPECT_EQ(Engine().ProcessPageTemplate(login, error, false), CString(u"Shop login\n"));
  EXPECT_TRUE(error.IsEmpty()) << ToUtf8String(error);
}

// The processor's message comes back with an empty text, and the same
// processor serves the next page as if nothing had happened.
TEST_F(EditorPagesTest, ATemplateErrorComesBackAsTextAndTheNextPageWorks) {
  struct Case {
    int type;
    const char* file;
  } cases[] = {{9, "orders_add.htm"}, {16, "orders_search.htm"}};
  for (const Case& c : cases) {
    CString error;
    EXPECT_TRUE(Engine().ProcessPageTemplate(Orders(c.type), error, false).IsEmpty()) << c.file;
    EXPECT_NE(ToUtf8String(error).find(c.file), std::string::npos) << ToUtf8String(error);
    CString next;
    EXPECT_EQ(Engine().ProcessPageTemplate(Orders(11), next, false), CString(u"List of orders in Editor Pages\n"));
    EXPECT_TRUE(next.IsEmpty()) << ToUtf8String(next);
  }
}

// Without a template of its own a page is made from its layout; one with a
// page id is the page designer's, which answers nothing while no server runs.
TEST_F(EditorPagesTest, APageWithoutTemplateComesFromItsLayoutOrTheDesigner) {
  struct Case {
    PageDescriptor page;
    const char16_t* text;
  } cases[] = {
      {Orders(10), u"Desktop edit layout page of [orders]\n"},
      {Orders(13), u"Desktop copy layout page of [orders]\n"},
      {Orders(11, u"list2"), u""},
      // No template, no layout.
      {PageDescriptor(21, CString()), u""},
  };
  for (const Case& c : cases) {
    CString error;
    EXPECT_EQ(ToUtf8String(Engine().ProcessPageTemplate(c.page, error, false)), ToUtf8String(CString(c.text)))
        << ToUtf8String(c.page.ToKeyText());
    EXPECT_TRUE(error.IsEmpty()) << ToUtf8String(error);
  }
}

// The page renderer of the designer's data as a test installs it: each page
// noted, the page named back as its HTML with CSS of its own.
class NamingRenderer : public DesignerPageRenderer {
 public:
  nlohmann::json BuildPage(project::IWorkspace*, const nlohmann::json& args) override {
    std::lock_guard<std::mutex> lock(m_lock);
    calls.push_back(args);
    return nlohmann::json{{"html", "<head></head>designed " + args.value("id", std::string())}, {"css", "p{}"}};
  }
  std::vector<nlohmann::json> calls;

 private:
  std::mutex m_lock;
};

// A page of the designer comes from the designer's data of its table, with
// its CSS before the head ends; a page with a template of its own never does.
TEST_F(EditorPagesTest, ADesignerPageIsBuiltByTheDesignerDataOfItsTable) {
  NamingRenderer renderer;
  DesignerPageRenderer* previous = GetDesignerPageRenderer();
  InstallDesignerPageRenderer(&renderer);
  for (bool designer : {false, true}) {
    CString error;
    EXPECT_EQ(Engine().ProcessPageTemplate(Orders(11, u"list2"), error, designer),
              CString(u"<head>\r\n<style id='customCSS'>\r\np{}\r\n</style>\r\n</head>designed list2"));
    ASSERT_FALSE(renderer.calls.empty());
    EXPECT_EQ(renderer.calls.back().value("page", std::string()), "list");
    EXPECT_EQ(renderer.calls.back().value("id", std::string()), "list2");
  }
  renderer.calls.clear();
  CString error;
  EXPECT_EQ(Engine().ProcessPageTemplate(Orders(11), error, true), CString(u"List of orders in Editor Pages\n"));
  EXPECT_EQ(Engine().ProcessPageTemplate(Orders(10), error, true), CString(u"Desktop edit layout page of [orders]\n"));
  EXPECT_TRUE(renderer.calls.empty());
  InstallDesignerPageRenderer(previous);
}

TEST_F(EditorPagesTest, AStoredCustomizedPageIsShownAsStoredAndAnUnlistedCopyIsMadeAgain) {
  struct Case {
    PageDescriptor page;
    bool mobile;
    const char16_t* text;
  } cases[] = {
      // Listed and present: the stored text, directives unexpanded.
      {Orders(12), false, u"Customized view ##@TABLE.strDataSourceTable## kept as stored\n"},
      {Orders(10), true, u"Mobile copy\n"},
      // Present but not listed: made again from the template.
      {Orders(17), false, u"Print page of orders\n"},
      // Neither: the template, or the layout.
      {Orders(11), false, u"List of orders in Editor Pages\n"},
      {Orders(10), false, u"Desktop edit layout page of [orders]\n"},
  };
  for (const Case& c : cases) {
    CString error;
    EXPECT_EQ(ToUtf8String(Engine().GetPageText(c.page, error, c.mobile)), ToUtf8String(CString(c.text)))
        << ToUtf8String(c.page.ToKeyText()) << (c.mobile ? " mobile" : "");
    EXPECT_TRUE(error.IsEmpty()) << ToUtf8String(error);
  }
  EXPECT_TRUE(Engine().HasCustomFile(Orders(12)));
  EXPECT_FALSE(Engine().HasCustomFile(Orders(17)));
  EXPECT_FALSE(Engine().HasCustomFile(Orders(11)));
  // A listed copy that went is made again.
  fs::remove(Folder() / "tmp/visual/orders_view.htm");
  CString error;
  EXPECT_EQ(Engine().GetPageText(Orders(12), error, false), CString(u"Desktop view layout page of [orders]\n"));
}

// The mobile text exists only while the project builds mobile pages, and
// never for a page whose desktop layout is a Bootstrap one.
TEST_F(EditorPagesTest, TheMobileTextExistsOnlyForAMobileBuildWithoutBootstrapLayout) {
  struct Case {
    PageDescriptor page;
    bool buildMobile;
    const char16_t* text;
  } cases[] = {
      {Orders(12), true, u"Mobile view layout page of [orders]\n"},
      {Orders(12), false, u""},
      // The list page's desktop layout is a Bootstrap layout.
      {Orders(11), true, u""},
  };
  for (const Case& c : cases) {
    Builder().SetBool(CScriptBuilder::Key::m_bBuildMobile, c.buildMobile);
    CString error;
    EXPECT_EQ(ToUtf8String(Engine().ProcessPageLayout(c.page, error)), ToUtf8String(CString(c.text)))
        << ToUtf8String(c.page.ToKeyText()) << " mobile build " << c.buildMobile;
    EXPECT_EQ(ToUtf8String(Engine().GetPageText(c.page, error, true)), ToUtf8String(CString(c.text)));
    EXPECT_TRUE(error.IsEmpty()) << ToUtf8String(error);
  }
}

TEST_F(EditorPagesTest, ALibraryFileIsExpandedInTheGivenContextAndAMissingOneLeavesTheErrorAlone) {
  CString error = u"earlier";
  filesTxt::Context table(m_workspace.get(), filesTxt::ContextKind::Table, u"orders");
  EXPECT_EQ(Engine().ProcessSourceFile(RelativePath(u"templates\\orders_list.htm"), table, error),
            CString(u"List of orders in Editor Pages\n"));
  EXPECT_TRUE(Engine().ProcessSourceFile(RelativePath(u"templates\\nothing.htm"), table, error).IsEmpty());
  EXPECT_TRUE(Engine().ProcessSourceFile(RelativePath(u"templates"), table, error).IsEmpty());
  EXPECT_EQ(error, CString(u"earlier"));
  EXPECT_TRUE(Engine().ProcessSourceFile(RelativePath(u"templates\\orders_search.htm"), table, error).IsEmpty());
  EXPECT_NE(ToUtf8String(error).find("orders_search.htm"), std::string::npos) << ToUtf8String(error);
}

// The editors' processor reads the project as it is now, also after it was
// prepared, and is made afresh after a reset.
TEST_F(EditorPagesTest, TheEditorsProcessorFollowsTheProject) {
  CString error;
  EXPECT_EQ(Engine().ProcessPageTemplate(Orders(11), error, false), CString(u"List of orders in Editor Pages\n"));
  Builder().SetString(CScriptBuilder::Key::m_strProjectName, u"Renamed");
  EXPECT_EQ(Engine().ProcessPageTemplate(Orders(11), error, false), CString(u"List of orders in Renamed\n"));
  Engine().ResetEditorProcessor();
  EXPECT_EQ(Engine().ProcessPageTemplate(Orders(11), error, false), CString(u"List of orders in Renamed\n"));
  EXPECT_TRUE(error.IsEmpty()) << ToUtf8String(error);
}

// Every connection switches to the entry of the profile (the first one of
// several), or to none; afterwards each holds what it held, also after a
// template error, and the project text is as it was.
TEST_F(EditorPagesTest, AProfilesConnectionSettingsHoldOnlyWhileItsFileIsExpanded) {
  LibraryFile connections("editorpages/connections.php", Fixture() / "library/connections.php");
  LibraryFile broken("editorpages/broken.php", Fixture() / "library/broken.php");
  const std::vector<std::string> before = CustomSettings();
  ASSERT_EQ(before, (std::vector<std::string>{"main=Local", "archive="}));
  const std::string text = ProjectText();
  struct Case {
    const char16_t* profile;
    const char16_t* expanded;
  } cases[] = {
      {u"Live", u"// main: Hosted;// archive: ;\n"},
      {u"Staging", u"// main: ;// archive: ArchiveStaging;\n"},
      {u"Nobody", u"// main: ;// archive: ;\n"},
  };
  const CString header = u"<?php\n// connection settings of the publishing profile\n";
  for (const Case& c : cases) {
    EXPECT_EQ(ToUtf8String(Engine().ExpandSourceFileForProfile(RelativePath(u"editorpages\\connections.php"),
                                                                c.profile)),
              ToUtf8String(header + c.expanded))
        << ToUtf8String(c.profile);
    EXPECT_EQ(CustomSettings(), before) << ToUtf8String(c.profile);
  }
  EXPECT_TRUE(Engine().ExpandSourceFileForProfile(RelativePath(u"editorpages\\broken.php"), u"Live").IsEmpty());
  EXPECT_EQ(CustomSettings(), before);
  EXPECT_EQ(ProjectText(), text);
  // Nothing is written into the output folder.
  EXPECT_FALSE(fs::exists(fs::path(platform::ProgramToNativePath(Engine().GetOutputDir().GetText()).value_or("")) /
                          "editorpages"));
}

}  // namespace
