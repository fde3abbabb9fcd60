// A project for the writer, comparison and export tests: an installation
// whose brick catalogue and page-type brick lists are the fixture's (named in
// a machine settings file of the test's own), and a workspace over an empty
// project folder.
#pragma once

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "foundation/environment/AppEnvironment.h"
#include "foundation/system/Registry.h"
#include "layouts/model/Layout.h"
#include "platform/NativePath.h"
#include "project/ProjectDocument.h"
#include "project/Workspace.h"
#include "project/items/ScriptBuilder.h"
#include "tests/support/TestSupport.h"

namespace writertests {

namespace fs = std::filesystem;

inline fs::path FixtureDir() { return testing_support::TestDir() / "layouts/fixtures/writer"; }
inline std::string FixtureText(const fs::path& name) { return testing_support::ReadBytes(FixtureDir() / name); }

inline fs::path InstallationRoot() {
  return fs::temp_directory_path() / ("quarnelle-writer-" + std::to_string(getpid()));
}

// The installation is chosen once per process (the program reads its folder
// once): the first test that needs it makes it.
inline const fs::path& Installation() {
  static const fs::path root = [] {
    const fs::path folder = InstallationRoot();
    fs::remove_all(folder);
    fs::create_directories(folder);
    fs::copy(FixtureDir() / "install", folder, fs::copy_options::recursive);
    setenv("QUARNELLE_MACHINE_REGISTRY", (folder / "machine-registry.json").c_str(), 1);
    CRegistry registry(HKEY_LOCAL_MACHINE);
    EXPECT_TRUE(registry.CreateKey(HKEY_LOCAL_MACHINE, GetSettingsVersionKey()));
    EXPECT_TRUE(registry.WriteString(u"InstallationPath", platform::NativeToProgramPath(folder.string())));
    registry.Close();
    std::atexit([] { fs::remove_all(InstallationRoot()); });
    return folder;
  }();
  return root;
}

// A project whose folder is given, without a project file.
class FolderWorkspace : public project::Workspace {
 public:
  explicit FolderWorkspace(const AbsolutePath& folder) : m_folder(folder) {}
  AbsolutePath GetProjectFolder() const override { return m_folder; }

 private:
  AbsolutePath m_folder;
};

class WriterProject {
 public:
  WriterProject() {
    const fs::path& install = Installation();
    // ctest runs every test in a process of its own; a run of the whole
    // program may have chosen another test's installation first.
    installed = GetInstallationPath() == platform::NativeToProgramPath(install.string());
    workspace = std::make_unique<FolderWorkspace>(testing_support::ProgramPath(dir.path()));
    auto document = std::make_shared<project::ProjectDocument>();
    EXPECT_TRUE(document->LoadText("<project app=\"Quarnelle\" version=\"10.3\" build=\"33793\"/>"));
    workspace->BuildObjectTree(document, false, false);
  }

  // The layout of a description text; a text that does not parse fails the
  // test.
  layoutBuilder::Layout Parse(const std::string& text, const CString& name = u"test", int defaultVersion = 1) {
    layoutBuilder::Layout layout(workspace.get());
    int errorLine = -1;
    EXPECT_TRUE(layout.Parse(name, FromUtf8String(text), true, &errorLine, defaultVersion)) << "line " << errorLine;
    return layout;
  }

  fs::path LayoutsFolder() const { return dir.path() / "tmp" / "layouts"; }
  CString Program(const fs::path& path) const { return testing_support::ProgramPath(path); }

  testing_support::TempDir dir;
  std::unique_ptr<FolderWorkspace> workspace;
  bool installed = false;
};

}  // namespace writertests
