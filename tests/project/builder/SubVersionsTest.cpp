// Customised-file records against their copies in a real project folder:
// where the copies lie, lookups that drop records whose copy went, and the
// page an output file comes from.
#include <filesystem>

#include <gtest/gtest.h>

#include "project/ProjectDocument.h"
#include "tests/project/builder/ShopProjectFolder.h"

namespace {

namespace fs = std::filesystem;

class CustomFiles : public ::testing::Test, protected testitems::ShopProjectFolder {
 protected:
  void SetUp() override {
    versions = workspace.GetSubVersionManager();
    ASSERT_NE(versions, nullptr);
  }
  AbsolutePath InProject(const char16_t* relative) const {
    return AbsolutePath(testing_support::ProgramPath(temp.path())) + RelativePath(relative);
  }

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
    AddCustomFile(u"Orders_list.htm", c.mobile, c.pageTemplates, false);
    auto record = versions->GetFileList(c.mobile, c.pageTemplates).Find(u"orders_LIST.htm");
    ASSERT_TRUE(record.IsValid());
    EXPECT_EQ(record.Get()->GetPath(c.mobile, c.pageTemplates), InProject(c.expected));
    versions->GetFileList(c.mobile, c.pageTemplates).Clear();
  }
}

TEST_F(CustomFiles, ARecordCountsOnlyWhileItsCopyExistsAndGoesAtTheFirstLookupWithoutIt) {
  AddCustomFile(u"Orders_list.htm", false, false);
  AddCustomFile(u"Orders_edit.htm", false, false, false);
  AddCustomFile(u"list.htm", false, true);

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
  fs::remove(CopyFile(u"Orders_list.htm", false));
  EXPECT_FALSE(versions->HasCustomFile(u"Orders_list.htm", false, false));
  EXPECT_EQ(versions->GetCustomFiles().Count(), 0);
}

TEST_F(CustomFiles, WhileWorkersShareTheDocumentAStaleRecordIsSkippedButNotErased) {
  AddCustomFile(u"Orders_view.htm", true, false, false);
  {
    project::SharedReadingScope reading(*document);
    EXPECT_FALSE(versions->FindCustomFile(u"Orders_view.htm", true, false).IsValid());
    EXPECT_EQ(versions->GetMobileFiles().Count(), 1);
  }
  EXPECT_FALSE(versions->FindCustomFile(u"Orders_view.htm", true, false).IsValid());
  EXPECT_EQ(versions->GetMobileFiles().Count(), 0);
}

TEST_F(CustomFiles, WithoutAProjectFolderNoRecordIsCheckedOrErased) {
  AddCustomFile(u"Orders_list.htm", false, false);
  workspace.folder = AbsolutePath();
  EXPECT_TRUE(versions->GetCustomPagePath(u"Orders_list.htm", false, false).IsEmpty());
  EXPECT_FALSE(versions->HasCustomFile(u"Orders_list.htm", false, false));
  EXPECT_EQ(versions->GetCustomFiles().Count(), 1);
}

TEST_F(CustomFiles, TheCustomPageOfAnOutputFileIsFoundByTheOutputsFileName) {
  AddCustomFile(u"Orders_list.htm", false, false);
  AddCustomFile(u"Orders_add.htm", true, false);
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
