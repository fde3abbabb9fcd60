// The build engine's whole road for tests: the fixture template library laid
// over the test installation, the fixture project (three tables on a real
// SQLite file, two languages, a view plugin, a customized page) copied into a
// temporary folder and opened as the program opens it, with its layout, style
// and build managers attached, and helpers to read the output folder.
#pragma once

#include <chrono>
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "builder/designer/DesignerServer.h"
#include "builder/engine/BuildEngine.h"
#include "builder/layouts/BusinessLayoutLists.h"
#include "db/description/DatabaseInfo.h"
#include "foundation/environment/AppEnvironment.h"
#include "foundation/environment/EmbeddedServer.h"
#include "layouts/manager/LayoutManager.h"
#include "platform/MessageBox.h"
#include "platform/NativePath.h"
#include "project/ProjectRoadHooks.h"
#include "project/Workspace.h"
#include "project/WorkspaceHolder.h"
#include "project/items/Connections.h"
#include "project/items/ScriptBuilder.h"
#include "project/store/SqliteDatabase.h"
#include "styles/manager/StyleManager.h"
#include "tests/support/TestSupport.h"
#include "tests/templating/TemplateInstallation.h"

namespace enginetests {

namespace fs = std::filesystem;

inline fs::path Fixtures() { return testing_support::TestDir() / "builder/engine/fixtures"; }
inline AbsolutePath ProgramPathOf(const fs::path& path) { return AbsolutePath(testing_support::ProgramPath(path)); }
inline fs::path NativeOf(const CString& programPath) {
  return fs::path(platform::ProgramToNativePath(programPath).value_or(std::string()));
}

// Lays the fixture library over the program's installation and puts back
// what it covered when it goes. Template sources that other fixtures sharing
// the installation in this process added (the file-list tests' extra list)
// are moved aside meanwhile, so that only the library and ours are built.
class InstallationOverlay {
 public:
  InstallationOverlay() {
    // Without another suite's installation in this process, the template
    // tests' own one is made first.
    if (!fs::exists(templatetests::InstallRoot() / "source/files.txt")) {
      templatetests::InstallationEnvironment installation;
      installation.SetUp();
    }
    m_root = NativeOf(GetInstallationPath());
    m_backup = m_root.parent_path() / (m_root.filename().string() + "-engine-covered");
    fs::remove_all(m_backup);
    // Only the shipped library and ours: what other fixtures added to the
    // template sources (lists, their templates) is moved aside.
    const fs::path shipped = templatetests::RepositoryRoot() / "library";
    std::vector<fs::path> foreign;
    for (const fs::directory_entry& entry : fs::recursive_directory_iterator(m_root / "source")) {
      const fs::path relative = fs::relative(entry.path(), m_root);
      if (entry.is_regular_file() && !fs::exists(shipped / relative)) foreign.push_back(relative);
    }
    for (const fs::path& relative : foreign) {
      Cover(relative);
      fs::remove(m_root / relative);
    }
    const fs::path library = Fixtures() / "library";
    for (const fs::directory_entry& entry : fs::recursive_directory_iterator(library)) {
      if (!entry.is_regular_file()) continue;
      const fs::path relative = fs::relative(entry.path(), library);
      Cover(relative);
      fs::create_directories((m_root / relative).parent_path());
      fs::copy_file(entry.path(), m_root / relative, fs::copy_options::overwrite_existing);
    }
  }
  ~InstallationOverlay() {
    for (const fs::path& relative : m_added) fs::remove(m_root / relative);
    for (const fs::path& relative : m_covered) {
      fs::copy_file(m_backup / relative, m_root / relative, fs::copy_options::overwrite_existing);
    }
    std::error_code ignored;
    fs::remove_all(m_backup, ignored);
  }
  InstallationOverlay(const InstallationOverlay&) = delete;
  InstallationOverlay& operator=(const InstallationOverlay&) = delete;

  const fs::path& Root() const { return m_root; }

 private:
  void Cover(const fs::path& relative) {
    if (fs::exists(m_root / relative)) {
      fs::create_directories((m_backup / relative).parent_path());
      fs::copy_file(m_root / relative, m_backup / relative, fs::copy_options::overwrite_existing);
      m_covered.push_back(relative);
    } else {
      m_added.push_back(relative);
    }
  }

  fs::path m_root;
  fs::path m_backup;
  std::vector<fs::path> m_covered;
  std::vector<fs::path> m_added;
};

// Every regular file below a folder, by its path relative to it with "/".
inline std::map<std::string, std::string> ReadTree(const fs::path& folder) {
  std::map<std::string, std::string> files;
  if (!fs::is_directory(folder)) return files;
  for (const fs::directory_entry& entry : fs::recursive_directory_iterator(folder)) {
    if (entry.is_regular_file()) {
      files[fs::relative(entry.path(), folder).generic_string()] = testing_support::ReadBytes(entry.path());
    }
  }
  return files;
}

// The page designer's server in process, as the program's start-up installs
// and starts it; stopped when it goes.
class InProcessDesignerServer {
 public:
  // The server the test program's environment started stays as it is.
  InProcessDesignerServer() {
    if (dynamic_cast<designerServer::InProcessServerLauncher*>(GetEmbeddedServer()) &&
        GetEmbeddedServer()->GetPort() != 0) {
      m_bStarted = true;
      return;
    }
    InstallEmbeddedServer(std::make_unique<designerServer::InProcessServerLauncher>());
    m_bStarted = StartEmbeddedServer();
    m_bOwned = true;
  }
  ~InProcessDesignerServer() {
    if (m_bOwned) StopEmbeddedServer();
  }
  InProcessDesignerServer(const InProcessDesignerServer&) = delete;
  InProcessDesignerServer& operator=(const InProcessDesignerServer&) = delete;
  bool IsStarted() const { return m_bStarted; }

 private:
  bool m_bStarted = false;
  bool m_bOwned = false;
};

// The fixture project copied into a temporary folder and opened through the
// project road, with the designer's server in process, with a home folder of its own (where the view plugin is
// installed) and scripted message boxes. A test may derive and install a
// driver of its own before it builds.
class EngineProject {
 public:
  // The folder below the temporary one that the project's copy lands in;
  // `prepare` may change the copy (the project file, its files) before it
  // is opened.
  explicit EngineProject(const std::function<void(const fs::path& projectFolder)>& prepare = nullptr)
      : EngineProject(Fixtures() / "project", "engine.zavk", [&](const fs::path& folder) {
          fs::remove(folder / "engine.sql");
          // An empty page store, as a new project gets it.
          fs::create_directories(folder / "subversion");
          fs::copy_file(templatetests::RepositoryRoot() / "samples/shop/subversion/PAGES.sqlite",
                        folder / "subversion/PAGES.sqlite");
          MakeDatabase(folder / "engine.sqlite", testing_support::ReadBytes(Fixtures() / "project/engine.sql"));
          if (prepare) prepare(folder);
        }) {}
  // Another project folder (the bundled sample, ...) copied whole and opened
  // by the named project file.
  EngineProject(const fs::path& source, const std::string& projectFile,
                const std::function<void(const fs::path& projectFolder)>& prepare) {
    m_env.Set("HOME", (m_temp.path() / "home").string());
    m_env.Set("XDG_CONFIG_HOME", (m_temp.path() / "home/.config").string());
    fs::create_directories(m_temp.path() / "home/.config");
    fs::create_directories(PluginFolder());
    fs::copy(Fixtures() / "plugins/view", PluginFolder(), fs::copy_options::recursive);

    fs::create_directories(ProjectFolder());
    fs::copy(source, ProjectFolder(), fs::copy_options::recursive);
    if (prepare) prepare(ProjectFolder());

    m_savedHook = project::GetProjectRoadHooks().initBuilderAfterLoad;
    // As the program's start-up does: every opened project gets its layout,
    // style and build managers, and its connections reach their databases.
    ConnectionManager::SetDatabaseInfoFactory(MakeConnectionDatabaseInfo);
    project::GetProjectRoadHooks().initBuilderAfterLoad = [this](project::Workspace& workspace, bool) {
      CScriptBuilder* builder = workspace.GetBuilder();
      if (!builder) return;
      layoutManager::LayoutManager::Attach(*builder, &workspace, layoutManager::LayoutFolders::Default(),
                                           std::make_shared<layoutManager::BusinessLayoutLists>(&workspace));
      if (builder->GetStyleSettings()) {
        styleManager::StyleManager::Attach(*builder, &workspace, styleManager::StyleFolders::Default());
      }
      m_engine = &buildEngine::BuildEngine::Attach(*builder, &workspace);
    };
    m_opened = m_holder.OpenProject(ProgramPathOf(ProjectFolder() / projectFile), false, true, nullptr);
  }
  ~EngineProject() {
    m_holder.CloseProject(false, nullptr);
    project::GetProjectRoadHooks().initBuilderAfterLoad = m_savedHook;
  }
  EngineProject(const EngineProject&) = delete;
  EngineProject& operator=(const EngineProject&) = delete;

  // A file database made from SQL text.
  static void MakeDatabase(const fs::path& file, const std::string& sql) {
    SqliteDatabase database;
    ASSERT_TRUE(database.Open(file.string(), SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE)) << database.ErrorUtf8();
    ASSERT_TRUE(database.Exec(sql)) << database.ErrorUtf8();
  }

  bool IsOpen() const { return m_opened && m_engine != nullptr && m_designer.IsStarted(); }
  fs::path ProjectFolder() const { return m_temp.path() / "project"; }
  fs::path PluginFolder() const { return m_temp.path() / "home/Documents/QuarnellePlugins/view"; }
  fs::path Output() const { return NativeOf(m_engine->GetOutputDir().GetText()); }
  project::Workspace& Workspace() { return *m_holder.GetWorkspace(); }
  CScriptBuilder& Builder() { return *Workspace().GetBuilder(); }
  buildEngine::BuildEngine& Engine() { return *m_engine; }
  std::map<std::string, std::string> OutputFiles() const { return ReadTree(Output()); }

  // A build of the given mode on the calling thread, as the command line
  // runs it; false when the engine threw, with the message in `error`.
  bool Build(int mode, unsigned workers, std::string* error = nullptr) {
    m_engine->SetWorkerCount(workers);
    m_engine->GetProgress().Reset();
    try {
      return m_engine->Build(mode);
    } catch (const CScriptProcException& e) {
      if (error) *error = ToUtf8String(e.GetMessage());
      return false;
    }
  }

 private:
  InProcessDesignerServer m_designer;
  testing_support::TempDir m_temp;
  testing_support::ScopedEnv m_env;
  project::WorkspaceHolder m_holder;
  std::function<void(project::Workspace&, bool)> m_savedHook;
  buildEngine::BuildEngine* m_engine = nullptr;
  bool m_opened = false;
};

// Moves every file's last-write time below a folder back, so that a later
// write is seen even on file systems with coarse stamps.
inline void AgeFiles(const fs::path& folder, std::chrono::seconds by) {
  for (const fs::directory_entry& entry : fs::recursive_directory_iterator(folder)) {
    if (entry.is_regular_file()) fs::last_write_time(entry.path(), entry.last_write_time() - by);
  }
}

}  // namespace enginetests
