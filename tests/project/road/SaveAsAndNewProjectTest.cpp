// Save as with the project's SQLite database, and new projects in folders
// that already hold something.
#include "project/connections/ConnectionStrings.h"
#include "project/items/ConnectionManager.h"
#include "tests/project/road/ShopSample.h"

namespace {

using roadtest::ShopSampleTest;
namespace fs = std::filesystem;

CString ConnectionString(project::Workspace& workspace) {
  return workspace.GetConnectionManager()->FindConnection(u"conn1").Get()->GetConnectionString();
}

TEST_F(ShopSampleTest, SaveAsCopiesTheTreesAndTheDatabaseUnderAFreeName) {
  project::Workspace& workspace = Open();
  fs::create_directories(folder / "source");
  testing_support::WriteBytes(folder / "source/custom.php", "custom");
  testing_support::WriteBytes(folder / "tmp/files/logo.txt", "logo");
  fs::path target = temp.path() / "copy";
  fs::create_directories(target);
  testing_support::WriteBytes(target / "shop.sqlite", "someone else's database");

  AbsolutePath newFile = In(target / "Shop2.zavk");
  ASSERT_TRUE(workspace.SaveAs(newFile, nullptr));
  EXPECT_EQ(boxes.CallCount(), 0u);
  EXPECT_EQ(workspace.GetProjectFilePath(), newFile);
  EXPECT_EQ(FileBytes(target / "shop.sqlite"), "someone else's database");
  EXPECT_EQ(FileBytes(target / "shop1.sqlite"), FileBytes(folder / "shop.sqlite"));
  EXPECT_EQ(ConnectionString(workspace), CString(u"sqlite;shop1.sqlite"));
  std::string saved = FileBytes(target / "Shop2.zavk");
  EXPECT_NE(saved.find("<m_strConnectionString>sqlite;shop1.sqlite</m_strConnectionString>"), std::string::npos);
  EXPECT_EQ(FileBytes(target / "source/custom.php"), "custom");
  EXPECT_EQ(FileBytes(target / "files/logo.txt"), "logo");
  EXPECT_TRUE(fs::exists(target / "subversion/PAGES.sqlite"));
  EXPECT_TRUE(fs::is_directory(target / "tmp/visual/mobile/original"));
  // The old project is left as it was.
  EXPECT_NE(FileBytes(folder / "shop.zavk").find("sqlite;shop.sqlite"), std::string::npos);
  EXPECT_FALSE(fs::exists(folder / "files/logo.txt"));
}

TEST_F(ShopSampleTest, SaveAsOverAnotherProjectAsksFirst) {
  project::Workspace& workspace = Open();
  fs::path target = temp.path() / "other";
  fs::create_directories(target / "backup");
  testing_support::WriteBytes(target / "Other.zavk", "their project");
  testing_support::WriteBytes(target / "backup/Other.zip", "their backup");

  boxes.Answer(IDNO);
  EXPECT_FALSE(workspace.SaveAs(In(target / "Other.zavk"), nullptr));
  ASSERT_EQ(boxes.CallCount(), 1u);
  EXPECT_NE(boxes.Calls()[0].text.Find(u"Other.zavk"), -1);
  EXPECT_EQ(FileBytes(target / "Other.zavk"), "their project");
  EXPECT_EQ(FileBytes(target / "backup/Other.zip"), "their backup");
  EXPECT_EQ(workspace.GetProjectFilePath(), ProjectFile());

  boxes.Answer(IDYES);
  EXPECT_TRUE(workspace.SaveAs(In(target / "Other.zavk"), nullptr));
  EXPECT_NE(FileBytes(target / "Other.zavk").find("<project app=\"Quarnelle\""), std::string::npos);
}

TEST_F(ShopSampleTest, ANewProjectCreatesItsFoldersAndAsksBeforeReplacingOrEmptying) {
  fs::path fresh = temp.path() / "a/b/fresh";
  ASSERT_TRUE(holder.NewProject(u"Fresh", In(fresh), nullptr));
  EXPECT_EQ(boxes.CallCount(), 0u);
  for (const char* name : {"subversion", "visual/mobile/original", "tmp/styleCache/bootstrap/fonts", "pagetemplates",
                           "output"}) {
    EXPECT_TRUE(fs::is_directory(fresh / name)) << name;
  }
  project::Workspace* workspace = holder.GetWorkspace();
  EXPECT_EQ(workspace->GetVersionText(), CString(u"10.3"));
  EXPECT_FALSE(workspace->IsSaveState());
  pugi::xml_node root = workspace->GetDocument().child("project");
  EXPECT_TRUE(root.child("tables"));
  EXPECT_TRUE(root.child("DeletedTablesInfo"));
  EXPECT_FALSE(fs::exists(fresh / "Fresh.zavk")) << "a new project lives in memory until saved";

  // A folder that holds a project: the overwrite question, and No keeps it.
  fs::path taken = temp.path() / "taken";
  fs::create_directories(taken / "source");
  testing_support::WriteBytes(taken / "Old.zavk", "old project");
  testing_support::WriteBytes(taken / "source/keep.php", "keep");
  boxes.Answer(IDNO);
  project::WorkspaceHolder other;
  EXPECT_FALSE(other.NewProject(u"Old", In(taken), nullptr));
  ASSERT_EQ(boxes.CallCount(), 1u);
  EXPECT_EQ(boxes.Calls()[0].text, FormatString(u"Directory %s exists already. Do you want to overwrite it?",
                                                 In(taken).GetText()));
  EXPECT_EQ(FileBytes(taken / "Old.zavk"), "old project");
  EXPECT_EQ(FileBytes(taken / "source/keep.php"), "keep");
  EXPECT_FALSE(other.IsProjectOpen());

  // No project file, but files in the folders a new project empties.
  fs::path used = temp.path() / "used";
  fs::create_directories(used / "business");
  testing_support::WriteBytes(used / "business/plan.txt", "plan");
  boxes.Answer(IDNO);
  EXPECT_FALSE(other.NewProject(u"Used", In(used), nullptr));
  EXPECT_EQ(boxes.CallCount(), 2u);
  EXPECT_EQ(FileBytes(used / "business/plan.txt"), "plan");
  boxes.Answer(IDYES);
  EXPECT_TRUE(other.NewProject(u"Used", In(used), nullptr));
  EXPECT_FALSE(fs::exists(used / "business/plan.txt"));
}

}  // namespace
