// Customised-file records against their copies in a real project folder:
// where the copies lie, lookups that drop records whose copy went, and the
// page an output file comes from.
#include <filesystem>

#include <gtest/gtest.h>

#include "project/ProjectDocument.h"
#include "project/Workspace.h"
#include "project/builder/SubVersions.h"
#include "tests/project/TestItems.h"
#include "tests/support/TestSupport.h"

namespace {

namespace fs = std::filesystem;

// A project whose folder the test chooses (and may take away).
class FolderWorkspace : public project::Workspace {
 public:
  FolderWorkspace() : Workspace(false) {}
  AbsolutePath GetProjectFolder() const override { return folder; }
  AbsolutePath folder;
};

class CustomFiles : public ::testing::Test {
 protected:
  void SetUp() override {
    document = testitems::LoadDocument(
        testing_support::ReadBytes(testing_support::TestDir() / "project/fixtures/shop.zavk"));
    workspace.BuildObjectTree(document, false, false);
    workspace.folder = AbsolutePath(testing_support::ProgramPath(temp.path()));
    versions = workspace.GetSubVersionManager();
    ASSERT_NE(versions, nullptr);
  }

  // A record in the list, with or without its copy on disk.
  void AddRecord(SubVersionManager::Files list, const CString& name, const fs::path& copyFolder, bool withCopy) {
    auto added = list.Add();
    added.Get()->SetKeyStringNoCase(CCustomFile::Key::m_name, name);
    added.Get()->Set_m_bCustom10(true);
    if (withCopy) {
      fs::create_directories(temp.path() / copyFolder);
      testing_support::WriteBytes(temp.path() / copyFolder / ToUtf8String(name), "<html></html>");
    }
  }
  AbsolutePath InProject(const char16_t* relative) const {
    return AbsolutePath(testing_support::ProgramPath(temp.path())) + RelativePath(relative);
  }

  testing_support::TempDir temp;
  std::shared_ptr<project::ProjectDocument> document;
  FolderWorkspace workspace;
  SubVersionManager* versions = nullptr;
};

TEST_F(CustomFiles, CopiesLieInTheVisualFolderOfTheirEditionOrAmongThePageTemplates) {
  struct Case {
    bool mobile;
    bool pageTemplates;
    const char16_t* expected;
  };
  for (const Case& c : {Case{false, false, u"tmp\\visual\\Orders_list.htm"},
                        Case{true, false, u"tmp\\visual\\mobile\\Orders_list.htm"},
                        Case{false, true, u"tmp\\pagetemplates\\Orders_list.htm"},
                        Case{true, true, u"tmp\\pagetemplates\\Orders_list.htm"}}) {
    SCOPED_TRACE(ToUtf8String(CString(c.expected)));
    EXPECT_EQ(versions->GetCustomPagePath(u"Orders_list.htm", c.mobile, c.pageTemplates), InProject(c.expected));
    AddRecord(versions->GetFileList(c.mobile, c.pageTemplates), u"Orders_list.htm", "unused", false);
    auto record = versions->GetFileList(c.mobile, c.pageTemplates).Find(u"orders_LIST.htm");
    ASSERT_TRUE(record.IsValid());
    EXPECT_EQ(record.Get()->GetPath(c.mobile, c.pageTemplates), InProject(c.expected));
    versions->GetFileList(c.mobile, c.pageTemplates).Clear();
  }
}

TEST_F(CustomFiles, ARecordCountsOnlyWhileItsCopyExistsAndGoesAtTheFirstLookupWithoutIt) {
  AddRecord(versions->GetCustomFiles(), u"Orders_list.htm", "tmp/visual", true);
  AddRecord(versions->GetCustomFiles(), u"Orders_edit.htm", "tmp/visual", false);
  AddRecord(versions->GetTemplateFiles(), u"list.htm", "tmp/pagetemplates", true);

  auto kept = versions->FindCustomFile(u"ORDERS_LIST.HTM", false, false);
  ASSERT_TRUE(kept.IsValid());
  EXPECT_TRUE(kept.Get()->Get_m_bCustom10());
  EXPECT_TRUE(versions->HasCustomFile(u"list.htm", false, true));
  EXPECT_FALSE(versions->HasCustomFile(u"list.htm", false, false)) << "a page template is not a page";
  EXPECT_FALSE(versions->HasCustomFile(u"Orders_list.htm", true, false)) << "the mobile edition has none";

  EXPECT_FALSE(versions->HasCustomFile(u"Orders_edit.htm", false, false));
  EXPECT_FALSE(versions->GetCustomFiles().Find(u"Orders_edit.htm").IsValid()) << "the stale record is erased";
  EXPECT_EQ(versions->GetCustomFiles().Count(), 1);

  // The copy of a kept record goes: the next lookup drops the record too.
  fs::remove(temp.path() / "tmp/visual/Orders_list.htm");
  EXPECT_FALSE(versions->HasCustomFile(u"Orders_list.htm", false, false));
  EXPECT_EQ(versions->GetCustomFiles().Count(), 0);
}

TEST_F(CustomFiles, WhileWorkersShareTheDocumentAStaleRecordIsSkippedButNotErased) {
  AddRecord(versions->GetMobileFiles(), u"Orders_view.htm", "tmp/visual/mobile", false);
  {
    project::SharedReadingScope reading(*document);
    EXPECT_FALSE(versions->FindCustomFile(u"Orders_view.htm", true, false).IsValid());
    EXPECT_EQ(versions->GetMobileFiles().Count(), 1);
  }
  EXPECT_FALSE(versions->FindCustomFile(u"Orders_view.htm", true, false).IsValid());
  EXPECT_EQ(versions->GetMobileFiles().Count(), 0);
}

TEST_F(CustomFiles, WithoutAProjectFolderNoRecordIsCheckedOrErased) {
  AddRecord(versions->GetCustomFiles(), u"Orders_list.htm", "tmp/visual", true);
  workspace.folder = AbsolutePath();
  EXPECT_TRUE(versions->GetCustomPagePath(u"Orders_list.htm", false, false).IsEmpty());
  EXPECT_FALSE(versions->HasCustomFile(u"Orders_list.htm", false, false));
  EXPECT_EQ(versions->GetCustomFiles().Count(), 1);
}

TEST_F(CustomFiles, TheCustomPageOfAnOutputFileIsFoundByTheOutputsFileName) {
  AddRecord(versions->GetCustomFiles(), u"Orders_list.htm", "tmp/visual", true);
  AddRecord(versions->GetMobileFiles(), u"Orders_add.htm", "tmp/visual/mobile", true);
  struct Case {
    const char16_t* output;
    bool mobile;
    bool found;
  };
  for (const Case& c : {Case{u"Z:\\out\\templates\\orders_list.htm", false, true},
                        Case{u"Z:/out/templates/Orders_list.htm", false, true},
                        Case{u"Orders_list.htm", false, true},
                        Case{u"Z:\\out\\templates\\Orders_list.htm", true, false},
                        Case{u"Z:\\out\\templates\\Orders_add.htm", true, true},
                        Case{u"Z:\\out\\templates\\Orders_add.htm", false, false},
                        Case{u"Z:\\out\\Orders_list.htm\\", false, false},
                        Case{u"", false, false}}) {
    SCOPED_TRACE(ToUtf8String(CString(c.output)));
    EXPECT_EQ(versions->FindCustomPage(c.output, c.mobile).IsValid(), c.found);
  }
}

}  // namespace
