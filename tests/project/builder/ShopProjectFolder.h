// The shop fixture project opened in a temporary folder of its own, with
// customised page copies written where the project keeps them: for the tests
// of customised files and of the build steps that ask about them.
#pragma once

#include <filesystem>
#include <memory>

#include "project/Workspace.h"
#include "project/builder/SubVersions.h"
#include "tests/project/TestItems.h"
#include "tests/support/TestSupport.h"

namespace testitems {

// A project whose folder the test chooses (and may take away).
class FolderWorkspace : public project::Workspace {
 public:
  FolderWorkspace() : Workspace(false) {}
  AbsolutePath GetProjectFolder() const override { return folder; }
  AbsolutePath folder;
};

class ShopProjectFolder {
 public:
  ShopProjectFolder() {
    document = LoadDocument(testing_support::ReadBytes(testing_support::TestDir() / "project/fixtures/shop.zavk"));
    workspace.BuildObjectTree(document, false, false);
    workspace.folder = AbsolutePath(testing_support::ProgramPath(temp.path()));
  }

  // A customised-file record in the list of the edition (or of the page
  // templates), with its copy on disk unless told otherwise.
  void AddCustomFile(const CString& name, bool mobile, bool pageTemplates, bool withCopy = true) {
    auto record = workspace.GetSubVersionManager()->GetFileList(mobile, pageTemplates).Add();
    record.Get()->SetKeyStringNoCase(CCustomFile::Key::m_name, name);
    record.Get()->Set_m_bCustom10(true);
    if (!withCopy) return;
    const std::filesystem::path folder =
        temp.path() / (pageTemplates ? "tmp/pagetemplates" : mobile ? "tmp/visual/mobile" : "tmp/visual");
    std::filesystem::create_directories(folder);
    testing_support::WriteBytes(folder / ToUtf8String(name), "<p>mine</p>");
  }
  std::filesystem::path CopyFile(const CString& name, bool mobile) const {
    return temp.path() / (mobile ? "tmp/visual/mobile" : "tmp/visual") / ToUtf8String(name);
  }

  testing_support::TempDir temp;
  std::shared_ptr<project::ProjectDocument> document;
  FolderWorkspace workspace;
};

}  // namespace testitems
