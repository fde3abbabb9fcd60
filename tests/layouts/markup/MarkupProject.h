// A project for the page-markup tests: an installation whose brick catalogue
// is the fixture's (named in a machine settings file of the test's own), and
// a workspace over a copy of the fixture project folder, which holds the
// business template "shop" with bricks of its own.
#pragma once

#include <unistd.h>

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

namespace markuptests {

namespace fs = std::filesystem;

inline fs::path FixtureDir() { return testing_support::TestDir() / "layouts/markup/fixtures"; }

inline std::string FixtureText(const std::string& name) { return testing_support::ReadBytes(FixtureDir() / name); }

// The installation is chosen once per process: the first test that needs it
// makes it, and every later one finds the same.
inline const fs::path& Installation() {
  static const fs::path root = [] {
    layouttests::ChooseInstallation(FixtureDir() / "install", "markup");
    return layouttests::InstallationCopy("markup");
  }();
  return root;
}

using layouttests::FolderWorkspace;

class MarkupProject {
 public:
  MarkupProject() {
    const fs::path& install = Installation();
    if (GetInstallationPath() != platform::NativeToProgramPath(install.string()))
      ADD_FAILURE() << "another installation was chosen first in this process";
    fs::copy(FixtureDir() / "project", dir.path(), fs::copy_options::recursive);
    workspace = std::make_unique<FolderWorkspace>(testing_support::ProgramPath(dir.path()));
    auto document = std::make_shared<project::ProjectDocument>();
    EXPECT_TRUE(document->LoadText("<project app=\"Quarnelle\" version=\"10.3\" build=\"33793\"/>"));
    workspace->BuildObjectTree(document, false, false);
  }

  // The layout of a description text; a text that does not parse fails the
  // test.
  layoutBuilder::Layout Parse(const std::string& text, const CString& name = u"test") {
    layoutBuilder::Layout layout(workspace.get());
    int errorLine = -1;
    EXPECT_TRUE(layout.Parse(name, FromUtf8String(text), true, &errorLine, 1)) << "line " << errorLine;
    return layout;
  }
  layoutBuilder::Layout ParseFixture(const std::string& file) { return Parse(FixtureText(file), u"fixture"); }

  testing_support::TempDir dir;
  std::unique_ptr<FolderWorkspace> workspace;
};

}  // namespace markuptests
