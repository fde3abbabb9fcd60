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
#include "tests/layouts/LayoutTestInstallation.h"
#include "tests/support/TestSupport.h"

namespace writertests {

namespace fs = std::filesystem;

inline fs::path FixtureDir() { return testing_support::TestDir() / "layouts/fixtures/writer"; }
inline std::string FixtureText(const fs::path& name) { return testing_support::ReadBytes(FixtureDir() / name); }

// The installation is chosen once per process (the program reads its folder
// once): the first test that needs it makes it.
inline const fs::path& Installation() {
  static const fs::path root = [] {
    layouttests::ChooseInstallation(FixtureDir() / "install", "writer");
    return layouttests::InstallationCopy("writer");
  }();
  return root;
}

using layouttests::FolderWorkspace;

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
