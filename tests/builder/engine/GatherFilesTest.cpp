// Gathering a build's files on real folders: the files folder and its LESS
// and CSS, folder copies of the library, customized pages copied in place of
// their templates, missing sources and plugins, mobile pages, and a whole
// gathering of the template project against the library with a few records
// of our own laid over it.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "builder/engine/BuildEngine.h"
#include "foundation/system/CustomMessageBox.h"
#include "layouts/manager/LayoutManager.h"
#include "platform/MessageBox.h"
#include "project/builder/OverriddenFiles.h"
#include "project/builder/SubVersions.h"
#include "project/items/EventHandlers.h"
#include "project/items/ScriptBuilder.h"
#include "project/languages/LanguageInfo.h"
#include "project/tables/VisualEditorItems.h"
#include "tests/builder/engine/BuildDriverSupport.h"
#include "tests/builder/filelists/FileListsTestSupport.h"
#include "tests/project/TestItems.h"
#include "tests/support/TestSupport.h"

namespace {

namespace fs = std::filesystem;
using buildEngine::BuildEngine;
using buildEngine::BuildFileKind;
using buildEngine::BuildFileTask;

[[maybe_unused]] const ::testing::Environment* const kInstallation =
    ::testing::AddGlobalTestEnvironment(new filelisttests::InstallationEnvironment);

using drivertests::FolderWorkspace;

// Records of our own beside the library's lists, with the files they name:
// a folder record, a missing file, two files of a missing plugin, the plugin
// the build does without, and a file the build never takes.
const char* const kOwnList =
    "gatherdir/ gathered/\r\n"
    "include/absent.php include/absent.php\r\n"
    "plugins/wkhtmltopdf/a.js plugins/wkhtmltopdf/a.js\r\n"
    "plugins/wkhtmltopdf/b.js plugins/wkhtmltopdf/b.js\r\n"
    "plugins/ckfinder plugins/ckfinder\r\n"
    "project.xml project.xml\r\n";

// Names list pages by their table, as the page editor's list item does.
class ListPageItem : public project::IVisualEditorItem {
 public:
  project::PageType GetPageType() const override { return 11; }
  CString GetFileName(const CString& table, project::PageType, const CString&, const CString&,
                      project::IWorkspace*) const override {
    return table + u"_list.htm";
  }
};

struct InstalledEditorItems {
  InstalledEditorItems() { project::VisualEditorItems::Install({std::make_shared<ListPageItem>()}); }
  ~InstalledEditorItems() { project::VisualEditorItems::Install({}); }
};

class GatherFilesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    fs::create_directories(Project() / "tmp/files");
    document = testitems::LoadDocument(
        testing_support::ReadBytes(testing_support::TestDir() / "templating/fixtures/project.zavk"));
    workspace = std::make_unique<FolderWorkspace>(In(Project()));
    workspace->BuildObjectTree(document, false, false);
    builder = workspace->GetBuilder();
    ASSERT_NE(builder, nullptr);
    builder->SetOutputDir(In(m_root.path() / "output"));
    engine = std::make_unique<BuildEngine>(*builder, workspace.get());
  }
  void TearDown() override {
    for (const fs::path& path : m_installed) fs::remove_all(path);
  }

  fs::path Project() const { return m_root.path() / "project"; }
  static AbsolutePath In(const fs::path& path) { return drivertests::ProgramPathOf(path); }
  static void Write(const fs::path& path, const std::string& bytes) {
    fs::create_directories(path.parent_path());
    testing_support::WriteBytes(path, bytes);
  }
  // A file of the installation's library, removed again after the test.
  void Install(const std::string& relative, const std::string& bytes) {
    const fs::path path = templatetests::InstallRoot() / "source" / relative;
    const fs::path top = templatetests::InstallRoot() / "source" / fs::path(relative).begin()->string();
    if (!fs::exists(top)) m_installed.push_back(top);
    Write(path, bytes);
  }
  void InstallOwnRecords() {
    Install("files_gather.txt", kOwnList);
    Install("gatherdir/a.txt", "a");
    Install("gatherdir/sub/b.txt", "b");
    Install("project.xml", "<x/>");
  }
  // A customized copy of a page file in the desktop or the mobile view.
  void Customize(const CString& name, bool mobile, const std::string& bytes, bool newKind = false) {
    SubVersionManager* versions = workspace->GetSubVersionManager();
    auto files = mobile ? versions->GetMobileFiles() : versions->GetCustomFiles();
    auto added = files.Add();
    added.Get()->SetKeyStringNoCase(CCustomFile::Key::m_name, name);
    if (newKind) added.Get()->Set_m_bCustom10(true);
    Write(Project() / (mobile ? "tmp/visual/mobile" : "tmp/visual") / ToUtf8String(name), bytes);
  }

  const BuildFileTask* Task(const char16_t* output) const {
    const auto& queue = engine->GetFileQueue();
    auto found = queue.find(RelativePath(output));
    return found == queue.end() ? nullptr : &found->second;
  }
  std::vector<CString> QueuedUnder(const char16_t* folder) const {
    std::vector<CString> paths;
    for (const auto& [path, task] : engine->GetFileQueue()) {
      if (path.IsUnder(RelativePath(folder))) paths.push_back(path.GetText());
    }
    return paths;
  }

  testing_support::TempDir m_root;
  std::vector<fs::path> m_installed;
  std::shared_ptr<project::ProjectDocument> document;
  std::unique_ptr<FolderWorkspace> workspace;
  CScriptBuilder* builder = nullptr;
  std::unique_ptr<BuildEngine> engine;
  platform::ScriptedMessageBoxDriver boxes;
};

TEST_F(GatherFilesTest, FolderFilesCompileLessAndCopyTheRest) {
  const fs::path folder = m_root.path() / "folder";
  Write(folder / "site.less", "@a: 1px;");
  Write(folder / "plain.css", "p{}");
  Write(folder / "app.js", "var a;");
  Write(folder / "sub/deeper.LESS", "@b: 2px;");
  Write(folder / "sub/inner.css", "q{}");
  Write(folder / ".svn/entries", "never copied");
  const struct {
    bool recursive;
    bool directionSheets;
    std::vector<std::pair<const char16_t*, BuildFileKind>> expected;
  } cases[] = {
      {false, false,
       {{u"base\\app.js", BuildFileKind::CopyFile},
        {u"base\\plain.css", BuildFileKind::CopyFile},
        {u"base\\site.css", BuildFileKind::CompileLess}}},
      {true, true,
       {{u"base\\app.js", BuildFileKind::CopyFile},
        {u"base\\plain.css", BuildFileKind::DirectionStyleSheet},
        {u"base\\site.css", BuildFileKind::CompileLess},
        {u"base\\sub\\deeper.css", BuildFileKind::CompileLess},
        {u"base\\sub\\inner.css", BuildFileKind::DirectionStyleSheet}}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << "recursive " << c.recursive << " direction " << c.directionSheets);
    engine = std::make_unique<BuildEngine>(*builder, workspace.get());
    engine->AddFolderFiles(RelativePath(u"base"), In(folder), c.recursive, c.directionSheets);
    ASSERT_EQ(engine->GetFileQueue().size(), c.expected.size());
    for (const auto& [output, kind] : c.expected) {
      const BuildFileTask* task = Task(output);
      ASSERT_NE(task, nullptr) << ToUtf8String(output);
      EXPECT_EQ(task->GetKind(), kind) << ToUtf8String(output);
      EXPECT_EQ(task->GetOutputPath(), engine->GetOutputPath(RelativePath(output)));
    }
    EXPECT_EQ(Task(u"base\\site.css")->GetSourcePath(), In(folder / "site.less"));
    EXPECT_EQ(Task(u"base\\plain.css")->GetSourcePath(), In(folder / "plain.css"));
  }
}

TEST_F(GatherFilesTest, OnePathAddedTwiceInAnyCaseKeepsTheTaskAddedLast) {
  Write(m_root.path() / "first/Readme.txt", "first");
  Write(m_root.path() / "second/README.TXT", "second");
  engine->AddFolderFiles(RelativePath(u"docs"), In(m_root.path() / "first"), false, false);
  engine->AddFolderFiles(RelativePath(u"Docs"), In(m_root.path() / "second"), false, false);
  ASSERT_EQ(engine->GetFileQueue().size(), 1u);
  const auto& [path, task] = *engine->GetFileQueue().begin();
  EXPECT_EQ(path.GetText(), u"Docs\\README.TXT");
  EXPECT_EQ(task.GetSourcePath(), In(m_root.path() / "second/README.TXT"));
  EXPECT_EQ(engine->GetGeneratedFiles().size(), 1u);
}

TEST_F(GatherFilesTest, ALinkBackUpTheFilesFolderEndsTheWalk) {
  Write(Project() / "tmp/files/a.txt", "a");
  Write(Project() / "tmp/files/sub/b.txt", "b");
  fs::create_directory_symlink(Project() / "tmp/files", Project() / "tmp/files/sub/up");
  engine->AddFolderFiles(RelativePath(), In(Project() / "tmp/files"), true, false);
  std::vector<CString> queued;
  for (const auto& [path, task] : engine->GetFileQueue()) queued.push_back(path.GetText());
  EXPECT_EQ(queued, (std::vector<CString>{u"a.txt", u"sub\\b.txt"}));
}

TEST_F(GatherFilesTest, CustomizedPageIsCopiedInItsProjectCodePage) {
  builder->GetLanguageSettings()->SetCodepage(1252);
  const PageDescriptor page = PageDescriptor::ForTable(u"orders", 11, CString());
  const RelativePath output(u"templates\\orders_list.htm");

  // No customized copy: the page is built from its template.
  EXPECT_EQ(engine->AddCustomizedPage(page, output, false), 1);
  EXPECT_TRUE(engine->GetFileQueue().empty());

  Customize(u"orders_list.htm", false, "<p>caf\xc3\xa9</p>");
  // The mobile view has no copy of its own.
  EXPECT_EQ(engine->AddCustomizedPage(page, RelativePath(u"mobile\\orders_list.htm"), true), 1);
  EXPECT_EQ(engine->AddCustomizedPage(page, output, false), 0);
  const BuildFileTask* task = Task(u"templates\\orders_list.htm");
  ASSERT_NE(task, nullptr);
  EXPECT_EQ(task->GetKind(), BuildFileKind::CopyFile);
  EXPECT_EQ(task->GetSourcePath(), In(Project() / "tmp/visual/orders_list.htm"));
  EXPECT_EQ(task->GetInputCodePage(), 65001u);
  EXPECT_EQ(task->GetOutputCodePage(), 1252u);
  EXPECT_TRUE(task->IsRecoded());
  // The user's copy is left as it was.
  EXPECT_EQ(testing_support::ReadBytes(Project() / "tmp/visual/orders_list.htm"), "<p>caf\xc3\xa9</p>");
}

TEST_F(GatherFilesTest, CustomizedRecordOfTheNewKindIsBuiltFromTheTemplate) {
  Customize(u"orders_list.htm", false, "<p>x</p>", true);
  EXPECT_EQ(engine->AddCustomizedPage(PageDescriptor::ForTable(u"orders", 11, CString()),
                                      RelativePath(u"templates\\orders_list.htm"), false),
            1);
  EXPECT_TRUE(engine->GetFileQueue().empty());
}

TEST_F(GatherFilesTest, PluginHelpTopics) {
  EXPECT_EQ(BuildEngine::GetPluginHelpTopic(u"wkhtmltopdf"), u"PDF_View_option.htm");
  EXPECT_EQ(BuildEngine::GetPluginHelpTopic(u"WKHTMLTOPDF"), CString());
  EXPECT_EQ(BuildEngine::GetPluginHelpTopic(u"ckeditor"), CString());
}

// The whole gathering of a full build, with the files folder, the project's
// images, a customized page and the custom functions.
TEST_F(GatherFilesTest, FullGatheringQueuesEveryFileOnce) {
  InstallOwnRecords();
  builder->SetBool(CScriptBuilder::Key::m_compressJSFiles, true);
  Customize(u"orders_list.htm", false, "<p>mine</p>");
  auto handlers = builder->GetEventHandlers()->GetHandlers();
  auto handler = handlers.Add();
  handler.Get()->SetName(u"EVENT_JS_CUSTOM_FUNCTIONS");
  handler.Get()->SetEventCode(u"function mine() {}");
  Write(Project() / "tmp/files/look.less", "@a: 1px;");
  Write(Project() / "tmp/files/look.css", "p{}");
  Write(Project() / "tmp/files/include/yui2/lib.js", "1");
  Write(Project() / "tmp/files/include/yuiX/lib.js", "2");
  Write(Project() / "tmp/files/include/anychart.min.js", "3");
  Write(Project() / "tmp/files/include/app.js", "4");
  Write(Project() / "tmp/files/deep/er/file.txt", "5");
  Write(Project() / "images/logo.png", "png");
  Write(Project() / "images/sub/never.png", "not recursive");

  std::vector<CString> customBoxes;
  CustomMessageBoxPresenter previous = SetCustomMessageBoxPresenter(
      [&](HWND, const CString& heading, const CString& text, int, int, const CString& topic) {
        customBoxes.push_back(heading + u"|" + text + u"|" + topic);
        return IDOK;
      });
  ASSERT_TRUE(engine->GatherFiles());
  SetCustomMessageBoxPresenter(previous);

  // A full build leaves nothing for later.
  EXPECT_TRUE(engine->GetRemainingFiles().empty());
  EXPECT_EQ(engine->GetBuildFileTotal(), static_cast<int>(engine->GetFileQueue().size()));

  // The library's files of the project's tables, expanded with their pages.
  const BuildFileTask* customers = Task(u"templates\\customers_list.htm");
  ASSERT_NE(customers, nullptr);
  EXPECT_EQ(customers->GetKind(), BuildFileKind::ExpandTemplate);
  EXPECT_EQ(customers->GetFileType(), 0);
  EXPECT_EQ(customers->GetPage().GetTableName(), u"customers");
  EXPECT_EQ(customers->GetSourcePath(), In(templatetests::InstallRoot() / "source/templates/list.htm"));
  ASSERT_NE(Task(u"include\\config.php"), nullptr);
  EXPECT_EQ(Task(u"include\\config.php")->GetFileType(), 2);
  // The customized page is copied, not expanded.
  const BuildFileTask* orders = Task(u"templates\\orders_list.htm");
  ASSERT_NE(orders, nullptr);
  EXPECT_EQ(orders->GetKind(), BuildFileKind::CopyFile);
  EXPECT_EQ(orders->GetSourcePath(), In(Project() / "tmp/visual/orders_list.htm"));

  // A folder record copies the folder; the library's unlisted files are
  // copied, its listed ones are not copied a second time.
  EXPECT_EQ(QueuedUnder(u"gathered"), (std::vector<CString>{u"gathered\\a.txt", u"gathered\\sub\\b.txt"}));
  EXPECT_EQ(Task(u"gatherdir\\a.txt"), nullptr);
  ASSERT_NE(Task(u"macros.txt"), nullptr);
  EXPECT_EQ(Task(u"macros.txt")->GetKind(), BuildFileKind::CopyFile);
  EXPECT_EQ(Task(u"templates\\list.htm"), nullptr);
  EXPECT_EQ(Task(u"project.xml"), nullptr);

  // Missing sources: one box for the file, one for the plugin, none for the
  // plugin the build does without.
  std::vector<CString> texts;
  for (const platform::MessageBoxCall& call : boxes.Calls()) texts.push_back(call.text);
  EXPECT_EQ(std::count(texts.begin(), texts.end(), CString(u"Unable to process file:\r\ninclude\\absent.php")), 1);
  EXPECT_EQ(customBoxes, (std::vector<CString>{
                             u"|You need to install wkhtmltopdf plugin to build this project.|PDF_View_option.htm"}));
  EXPECT_EQ(Task(u"plugins\\ckfinder"), nullptr);

  // The custom functions, written as they are.
  const BuildFileTask* functions = Task(u"include\\custom_functions.js");
  ASSERT_NE(functions, nullptr);
  EXPECT_EQ(functions->GetKind(), BuildFileKind::WriteText);
  EXPECT_EQ(functions->GetText(), u"function mine() {}");
  EXPECT_EQ(functions->GetOutputCodePage(), 65001u);

  // The files folder: LESS compiled, CSS copied unchanged, scripts minified
  // unless they lie in a library folder or are shipped minified.
  ASSERT_NE(Task(u"look.css"), nullptr);
  EXPECT_EQ(Task(u"look.css")->GetKind(), BuildFileKind::CompileLess);
  EXPECT_EQ(Task(u"look.css")->GetSourcePath(), In(Project() / "tmp/files/look.less"));
  // The CSS file of the same name is queued under the same output: the LESS
  // file, added after it, replaced it.
  const struct {
    const char16_t* output;
    bool minified;
  } scripts[] = {
      {u"include\\yui2\\lib.js", false},
      {u"include\\yuiX\\lib.js", true},
      {u"include\\anychart.min.js", false},
      {u"include\\app.js", true},
  };
  for (const auto& s : scripts) {
    const BuildFileTask* task = Task(s.output);
    ASSERT_NE(task, nullptr) << ToUtf8String(s.output);
    EXPECT_EQ(task->GetKind(), BuildFileKind::CopyFile);
    EXPECT_EQ(task->IsMinified(), s.minified) << ToUtf8String(s.output);
  }
  // The files folder's own folders are left to the copies.
  const auto& folders = engine->GetOutputFolders();
  EXPECT_NE(Task(u"deep\\er\\file.txt"), nullptr);
  EXPECT_EQ(folders.count(RelativePath(u"deep\\er")), 0u);
  EXPECT_EQ(folders.count(RelativePath(u"include\\yuiX")), 0u);
  EXPECT_EQ(folders.count(RelativePath(u"templates")), 1u);
  EXPECT_EQ(folders.count(RelativePath(u"gathered\\sub")), 1u);
  // The project's images, without their subfolders.
  EXPECT_NE(Task(u"images\\logo.png"), nullptr);
  EXPECT_EQ(Task(u"images\\sub\\never.png"), nullptr);

  // Nothing mobile while the project builds no mobile pages.
  EXPECT_TRUE(QueuedUnder(u"mobile").empty());
}

// Copies of one file in several source trees: a folder copy takes the copy a
// lookup would, the security pages come from the security business template,
// and the developer's own Web.config stands in for the library's.
TEST_F(GatherFilesTest, StandInsComeFromTheProjectSide) {
  Install("files_gather.txt",
          "gatherdir/ gathered/\r\n"
          "include/secure.php login.php\r\n"
          "include/plain.php remind_other.php\r\n"
          "Web.config Web.config\r\n");
  Install("gatherdir/a.txt", "library a");
  Install("gatherdir/sub/b.txt", "library b");
  Install("include/plain.php", "library plain");
  Install("Web.config", "library config");
  Write(Project() / "source/gatherdir/a.txt", "project a");
  Write(Project() / "business/Alpha/Alpha.zavkt10", "<project/>");
  Write(Project() / "business/Alpha/source/gatherdir/a.txt", "alpha a");
  Write(Project() / "business/Alpha/source/gatherdir/only.txt", "alpha only");
  Write(Project() / "business/Alpha/source/login.php", "alpha login");
  Write(Project() / "business/Alpha/source/remind_other.php", "alpha, but not a security page");
  Write(Project() / "business/Zeta/Zeta.zavkt10", "<project/>");
  Write(Project() / "business/Zeta/source/login.php", "zeta login");
  // A business template lists what it brings, so that the copy of the
  // library's unlisted files leaves it alone.
  Write(Project() / "business/Zeta/source/files.txt", "login.php login.php\r\n");
  builder->SetSecurityBusinessTemplate(u"Zeta");
  Customize(u"Web.config", false, "my config");

  ASSERT_TRUE(engine->GatherFiles());
  // The library's own lists name files it lacks; none of ours is missing.
  for (const auto& call : boxes.Calls()) {
    for (const char16_t* ours : {u"secure.php", u"plain.php", u"Web.config", u"gatherdir"}) {
      EXPECT_LT(call.text.Find(ours), 0) << ToUtf8String(call.text);
    }
  }
  const struct {
    const char16_t* output;
    const char* source;  // below the project folder, or "@" and below the library
  } cases[] = {
      {u"gathered\\a.txt", "source/gatherdir/a.txt"},
      {u"gathered\\only.txt", "business/Alpha/source/gatherdir/only.txt"},
      {u"gathered\\sub\\b.txt", "@gatherdir/sub/b.txt"},
      // The security page comes from the security business template, though
      // a lookup of its source finds Alpha's first.
      {u"login.php", "business/Zeta/source/login.php"},
      // Any business template may bring any other output file.
      {u"remind_other.php", "business/Alpha/source/remind_other.php"},
      {u"Web.config", "tmp/visual/Web.config"},
  };
  for (const auto& c : cases) {
    const BuildFileTask* task = Task(c.output);
    ASSERT_NE(task, nullptr) << ToUtf8String(c.output);
    const fs::path expected = *c.source == '@' ? templatetests::InstallRoot() / "source" / (c.source + 1)
                                               : Project() / c.source;
    EXPECT_EQ(task->GetSourcePath(), In(expected)) << ToUtf8String(c.output);
  }
  EXPECT_EQ(Task(u"Web.config")->GetKind(), BuildFileKind::ExpandTemplate);
  EXPECT_EQ(Task(u"gathered\\only.txt")->GetKind(), BuildFileKind::CopyFile);
}

TEST_F(GatherFilesTest, AListThatFailsToExpandIsNamedInTheBuildLog) {
  Install("files_gather.txt", "include/config.php include/never.php\r\n##brick nothing 0 VERTICAL##\r\n");
  ASSERT_TRUE(engine->GatherFiles());
  // The library's lists expand as one text: none of their files is queued.
  EXPECT_EQ(Task(u"include\\config.php"), nullptr);
  EXPECT_EQ(Task(u"include\\never.php"), nullptr);
  const std::vector<CString> log = engine->GetBuildLog();
  EXPECT_EQ(std::count_if(log.begin(), log.end(),
                          [](const CString& line) { return line.Find(u"Include: unknown file nothing") >= 0; }),
            1);
}

TEST_F(GatherFilesTest, CssBesideNoLessIsCopiedUnchanged) {
  Write(Project() / "tmp/files/only.css", "p{}");
  ASSERT_TRUE(engine->GatherFiles());
  ASSERT_NE(Task(u"only.css"), nullptr);
  EXPECT_EQ(Task(u"only.css")->GetKind(), BuildFileKind::CopyFile);
  EXPECT_FALSE(Task(u"only.css")->IsRecoded());
}

TEST_F(GatherFilesTest, MobileBuildWithoutAMobileLayoutIsSwitchedOff) {
  builder->SetBool(CScriptBuilder::Key::m_bBuildMobile, true);
  ASSERT_TRUE(engine->GatherFiles());
  EXPECT_FALSE(builder->GetBool(CScriptBuilder::Key::m_bBuildMobile));
  EXPECT_FALSE(engine->IsMobileBuild());
  EXPECT_TRUE(QueuedUnder(u"mobile").empty());
  for (const auto& [path, task] : engine->GetFileQueue()) EXPECT_FALSE(task.IsMobile()) << ToUtf8String(path.GetText());
}

TEST_F(GatherFilesTest, OverriddenFilesAreNotConsultedWithoutMobilePages) {
  InstalledEditorItems items;
  // The user chose the mobile view for the desktop page, but the project
  // builds no mobile pages: the desktop view's copy is taken.
  AddOverriddenFile(*builder, u"orders_list.htm", COverridenFile::kDesktopMode);
  Customize(u"orders_list.htm", false, "<p>desktop</p>");
  Customize(u"orders_list.htm", true, "<p>mobile</p>");
  EXPECT_EQ(engine->FindOverriddenFileType(u"orders_list.htm"), 0);
  ASSERT_TRUE(engine->GatherFiles());
  const BuildFileTask* orders = Task(u"templates\\orders_list.htm");
  ASSERT_NE(orders, nullptr);
  EXPECT_EQ(orders->GetSourcePath(), In(Project() / "tmp/visual/orders_list.htm"));

  builder->SetBool(CScriptBuilder::Key::m_bBuildMobile, true);
  EXPECT_EQ(engine->FindOverriddenFileType(u"orders_list.htm"), COverridenFile::kDesktopMode);
}

// With a layout named "Mobile" the pages get their mobile variants, and the
// user's choice of view decides which customized copy each variant takes.
TEST_F(GatherFilesTest, MobilePagesTakeTheViewTheUserChose) {
  InstalledEditorItems items;
  fs::copy(testing_support::TestDir() / "layouts/manager/fixtures/install", m_root.path() / "layouts",
           fs::copy_options::recursive);
  fs::create_directories(m_root.path() / "docs");
  layoutManager::LayoutManager::Attach(*builder, workspace.get(),
                                       {In(m_root.path() / "layouts"), In(m_root.path() / "docs")});
  builder->SetBool(CScriptBuilder::Key::m_bBuildMobile, true);
  ASSERT_TRUE(engine->IsMobileBuild());
  AddOverriddenFile(*builder, u"orders_list.htm", COverridenFile::kDesktopMode);
  Customize(u"orders_list.htm", true, "<p>mobile</p>");

  ASSERT_TRUE(engine->GatherFiles());
  EXPECT_TRUE(builder->GetBool(CScriptBuilder::Key::m_bBuildMobile));
  // Desktop mode uses the mobile view's copy; the mobile variant takes the
  // mobile view as well, since the user did not choose the desktop view.
  const BuildFileTask* desktop = Task(u"templates\\orders_list.htm");
  const BuildFileTask* mobile = Task(u"mobile\\orders_list.htm");
  ASSERT_NE(desktop, nullptr);
  ASSERT_NE(mobile, nullptr);
  EXPECT_EQ(desktop->GetSourcePath(), In(Project() / "tmp/visual/mobile/orders_list.htm"));
  EXPECT_EQ(mobile->GetSourcePath(), In(Project() / "tmp/visual/mobile/orders_list.htm"));
  // A page without a customized copy is expanded twice, once per variant.
  const BuildFileTask* customers = Task(u"mobile\\customers_list.htm");
  ASSERT_NE(customers, nullptr);
  EXPECT_EQ(customers->GetKind(), BuildFileKind::ExpandTemplate);
  EXPECT_TRUE(customers->IsMobile());
  ASSERT_NE(Task(u"templates\\customers_list.htm"), nullptr);
  EXPECT_FALSE(Task(u"templates\\customers_list.htm")->IsMobile());
}

}  // namespace
