// The sample shop project copied into a temporary folder with a layout
// library of our own (tests/layouts/manager/fixtures/install), a Documents
// folder of its own, and the business template Sales whose edit page of the
// table products has a layout, for the layout manager's tests.
#pragma once

#include <filesystem>
#include <map>
#include <memory>
#include <set>

#include <gtest/gtest.h>

#include <unistd.h>

#include "foundation/environment/AppEnvironment.h"
#include "foundation/system/Registry.h"
#include "layouts/manager/LayoutManager.h"
#include "platform/NativePath.h"
#include "platform/MessageBox.h"
#include "project/Workspace.h"
#include "project/WorkspaceHolder.h"
#include "project/builder/SubVersions.h"
#include "project/items/ScriptBuilder.h"
#include "project/tables/VisualEditorItems.h"
#include "tests/layouts/LayoutTestInstallation.h"
#include "tests/support/TestSupport.h"

namespace layouttests {

namespace fs = std::filesystem;

// The business layout lists as the build engine keeps them, reduced to files
// on disk: the layouts of a template are the ".ly" files of its
// "layouts" folder, each serving the page type its title names on the tables
// given. Names in `taken` count as used by a template, for name exhaustion.
class FolderBusinessLayouts : public layoutManager::IBusinessLayouts {
 public:
  FolderBusinessLayouts(fs::path businessFolder, std::map<CString, std::vector<CString>> tables)
      : m_folder(std::move(businessFolder)), m_tables(std::move(tables)) {}

  void AddBusinessTemplate(const CString& name) override { m_names.insert(name); }
  void UpdateBusinessTemplatePaths() override {}
  bool HasLayout(const CString& name) override {
    for (const CString& prefix : taken) {
      if (name.Left(prefix.GetLength()) == prefix) return true;
    }
    for (const CString& business : m_names) {
      for (const auto& entry : FilesOf(business)) {
        if (entry.name == name) return true;
      }
    }
    return false;
  }
  std::vector<CString> GetTemplateNames() override { return {m_names.begin(), m_names.end()}; }
  std::vector<layoutManager::BusinessPageLayout> GetLayoutsOfPage(const CString& business,
                                                                  const project::PageDescriptor& page) override {
    std::vector<layoutManager::BusinessPageLayout> found;
    if (!m_names.count(business)) return found;
    auto tables = m_tables.find(business);
    if (tables == m_tables.end()) return found;
    if (std::find(tables->second.begin(), tables->second.end(), page.GetTableName()) == tables->second.end()) {
      return found;
    }
    for (const auto& entry : FilesOf(business)) {
      if (AbsolutePath(entry.file).GetTitle() == project::PageTypeToKey(page.GetType())) found.push_back(entry);
    }
    return found;
  }

  std::vector<CString> taken;

 private:
  std::vector<layoutManager::BusinessPageLayout> FilesOf(const CString& business) const {
    std::vector<layoutManager::BusinessPageLayout> entries;
    const fs::path folder = m_folder / ToUtf8String(business) / "layouts";
    if (!fs::is_directory(folder)) return entries;
    for (const auto& file : fs::directory_iterator(folder)) {
      if (file.path().extension() != ".ly") continue;
      CString title = FromUtf8String(file.path().stem().string());
      CString lower = business;
      lower.MakeLower();
      entries.push_back({lower + title, AbsolutePath(testing_support::ProgramPath(file.path())),
                         business});
    }
    return entries;
  }

  fs::path m_folder;
  std::map<CString, std::vector<CString>> m_tables;
  std::set<CString> m_names;
};

// Names the template files of the pages whose records the tests give, as
// the visual editor's items do.
class TemplateFileItem : public project::IVisualEditorItem {
 public:
  explicit TemplateFileItem(int type) : m_type(type) {}
  project::PageType GetPageType() const override { return m_type; }
  CString GetFileName(const CString& table, project::PageType, const CString& tabId, const CString&,
                      project::IWorkspace*) const override {
    return table + u"_" + project::PageTypeToKey(m_type) + tabId + u".htm";
  }

 private:
  int m_type;
};

// Opening a project reads the program's installation (languages, bricks).
// The program reads its folder once per process: the first test that needs
// it chooses it (ctest runs each test in a process of its own).
inline const fs::path& Installation() {
  static const fs::path root = [] {
    layouttests::ChooseInstallation(testing_support::TestDir() / "project/fixtures/install", "layout-manager");
    return layouttests::InstallationCopy("layout-manager");
  }();
  return root;
}

class LayoutManagerTest : public ::testing::Test {
 protected:
  void TearDown() override { project::VisualEditorItems::Install({}); }
  void SetUp() override {
    const fs::path& install = Installation();
    if (GetInstallationPath() != platform::NativeToProgramPath(install.string())) {
      GTEST_SKIP() << "another test of this process chose the installation first; run through ctest";
    }
    std::vector<std::shared_ptr<const project::IVisualEditorItem>> items;
    for (int type : {10, 11, 12, 25}) items.push_back(std::make_shared<TemplateFileItem>(type));
    project::VisualEditorItems::Install(std::move(items));
    folder = temp.path() / "shop";
    const fs::path sample = testing_support::TestDir().parent_path() / "samples/shop";
    fs::create_directories(folder / "subversion");
    for (const char* name : {"shop.zavk", "shop.sqlite", "subversion/PAGES.sqlite"}) {
      fs::copy_file(sample / name, folder / name);
    }
    fs::copy(Fixtures() / "install", temp.path() / "install", fs::copy_options::recursive);
    fs::create_directories(folder / "business");
    fs::copy(Fixtures() / "business", folder / "business", fs::copy_options::recursive);
    fs::create_directories(temp.path() / "docs");
    env.Set("HOME", (temp.path() / "home").string());
    env.Set("XDG_CONFIG_HOME", (temp.path() / "home/.config").string());
    fs::create_directories(temp.path() / "home/.config");
    Open();
  }

  static fs::path Fixtures() { return testing_support::TestDir() / "layouts/manager/fixtures"; }
  AbsolutePath In(const fs::path& path) const { return AbsolutePath(testing_support::ProgramPath(path)); }
  fs::path Library() const { return temp.path() / "install/templates/layouts"; }

  // Opens the project and attaches a manager over our library.
  void Open() {
    ASSERT_TRUE(holder.OpenProject(In(folder / "shop.zavk"), false, true, nullptr))
        << (boxes.CallCount() ? ToUtf8String(boxes.Calls().back().text) : std::string("no message"));
    workspace = holder.GetWorkspace();
    ASSERT_NE(workspace, nullptr);
    std::map<CString, std::vector<CString>> salesTables{{u"Sales", {u"products"}}};
    business = std::make_shared<FolderBusinessLayouts>(folder / "business", salesTables);
    business->AddBusinessTemplate(u"Sales");
    manager = &layoutManager::LayoutManager::Attach(
        *workspace->GetBuilder(), workspace, {In(temp.path() / "install"), In(temp.path() / "docs")}, business);
  }
  void SaveAndReopen() {
    ASSERT_TRUE(holder.SaveProject(false, false, nullptr));
    ASSERT_TRUE(holder.CloseProject(false, nullptr));
    Open();
  }

  // Gives the page a customised-page record that does not keep the page to
  // the standard layout, so that the overrides apply to it.
  void FollowOverrides(const project::PageDescriptor& page) {
    SubVersionManager* versions = workspace->GetSubVersionManager();
    auto files = versions->GetCustomFiles();
    auto added = files.Add();
    added.Get()->SetKeyStringNoCase(CCustomFile::Key::m_name, page.GetTemplateFile(workspace).GetText());
    added.Get()->SetString(CCustomFile::Key::m_strTable, page.GetTableName());
  }

  testing_support::TempDir temp;
  testing_support::ScopedEnv env;
  fs::path folder;
  platform::ScriptedMessageBoxDriver boxes;
  project::WorkspaceHolder holder;
  project::Workspace* workspace = nullptr;
  std::shared_ptr<FolderBusinessLayouts> business;
  layoutManager::LayoutManager* manager = nullptr;
};

}  // namespace layouttests
