// The template source folders on real folders: which copy of a file wins in
// either mode, what the scanned trees hold and list, and the business
// templates a project folder holds.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "project/upgrade/SourceFiles.h"
#include "tests/support/TestSupport.h"

namespace {

using sourceFiles::Manager;
using sourceFiles::SourceFileEntry;
namespace fs = std::filesystem;

// An installation and a project folder with two business templates ("Alpha"
// and "Beta") and one folder below "business" that is no template.
class SourceFilesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Write("install/source/templates/list.htm", "library list");
    Write("install/source/templates/view.htm", "library view");
    Write("install/source/include/common.php", "library common");
    Write("install/source/include.txt", "beside include");
    Write("install/source/include_x/a.js", "beside include too");
    Write("install/source/onlylibrary/a.txt", "a");
    Write("install/source/onlylibrary/sub/b.txt", "b");
    Write("install/source/.svn/entries", "svn");
    Write("install/source/CVS/Root", "cvs");
    Write("install/source/cvs/kept.txt", "lower-case cvs is no skipped name");
    Write("project/source/templates/list.htm", "project list");
    Write("project/business/Alpha/Alpha.zavkt10", "<project/>");
    Write("project/business/Alpha/source/templates/view.htm", "alpha view");
    Write("project/business/Alpha/source/include/shared.php", "alpha shared");
    Write("project/business/Beta/Beta.zavkt10", "<project/>");
    Write("project/business/Beta/source/include/shared.php", "beta shared");
    Write("project/business/Beta/source/login.php", "beta login");
    Write("project/business/Loose/source/include/loose.php", "no template file");
  }

  void Write(const std::string& relative, const std::string& bytes) {
    fs::create_directories((m_root.path() / relative).parent_path());
    testing_support::WriteBytes(m_root.path() / relative, bytes);
  }
  AbsolutePath Path(const std::string& relative) const {
    return AbsolutePath(testing_support::ProgramPath(m_root.path() / relative));
  }
  Manager MakeManager() const { return Manager(nullptr, Path("project"), Path("install")); }

  static std::vector<CString> Relatives(const std::vector<SourceFileEntry>& entries) {
    std::vector<CString> out;
    for (const SourceFileEntry& entry : entries) out.push_back(entry.GetRelativePath().GetText());
    return out;
  }

  testing_support::TempDir m_root;
};

TEST_F(SourceFilesTest, LookupsAnswerTheSameCopyInBothModes) {
  const struct {
    const char16_t* request;
    const char* expected;  // below the temporary root; empty: not found
    const char16_t* business;
  } cases[] = {
      // The project's own copy wins over the library's.
      {u"templates\\list.htm", "project/source/templates/list.htm", u""},
      // A business template's copy wins over the library's.
      {u"templates\\view.htm", "project/business/Alpha/source/templates/view.htm", u"Alpha"},
      // Two business templates: the one whose name sorts first.
      {u"include\\shared.php", "project/business/Alpha/source/include/shared.php", u"Alpha"},
      {u"include\\common.php", "install/source/include/common.php", u""},
      // Forward slashes name the same file.
      {u"templates/list.htm", "project/source/templates/list.htm", u""},
      // A folder without its template file is no business template.
      {u"include\\loose.php", "", u""},
      {u"nowhere.php", "", u""},
  };
  Manager manager = MakeManager();
  for (bool caching : {false, true}) {
    manager.SetCaching(caching);
    for (const auto& c : cases) {
      SCOPED_TRACE(testing::Message() << "caching " << caching << " case " << (&c - cases));
      const SourceFileEntry found = manager.FindFile(RelativePath(c.request));
      if (*c.expected == 0) {
        EXPECT_TRUE(found.IsEmpty());
        EXPECT_TRUE(found.GetName().IsEmpty());
        continue;
      }
      ASSERT_FALSE(found.IsEmpty());
      EXPECT_EQ(found.GetName(), Path(c.expected));
      EXPECT_EQ(found.GetRelativePath(), RelativePath(c.request));
      EXPECT_FALSE(found.IsFolder());
      // Both ways name the business template that supplied the file.
      EXPECT_EQ(found.GetBusinessTemplate(), CString(c.business));
    }
  }
}

TEST_F(SourceFilesTest, ProjectSideLookupLeavesTheLibraryOutWhileCaching) {
  Manager manager = MakeManager();
  const RelativePath libraryOnly(u"include\\common.php");
  EXPECT_EQ(manager.FindFileInBusinessTemplate(CString(), libraryOnly).GetName(),
            Path("install/source/include/common.php"));
  EXPECT_EQ(manager.FindFileInBusinessTemplate(u"Beta", libraryOnly).GetName(),
            Path("install/source/include/common.php"));
  const SourceFileEntry betaDirect = manager.FindFileInBusinessTemplate(u"Beta", RelativePath(u"login.php"));
  EXPECT_EQ(betaDirect.GetName(), Path("project/business/Beta/source/login.php"));
  EXPECT_EQ(betaDirect.GetBusinessTemplate(), u"Beta");
  EXPECT_EQ(manager.FindFileInBusinessTemplate(CString(), RelativePath(u"login.php")).GetBusinessTemplate(), u"Beta");
  // A named template is the only one asked: Alpha has no login page.
  EXPECT_TRUE(manager.FindFileInBusinessTemplate(u"Alpha", RelativePath(u"login.php")).IsEmpty());

  manager.SetCaching(true);
  EXPECT_TRUE(manager.FindFileInBusinessTemplate(CString(), libraryOnly).IsEmpty());
  EXPECT_TRUE(manager.FindFileInBusinessTemplate(u"Beta", libraryOnly).IsEmpty());
  EXPECT_TRUE(manager.FindFileInBusinessTemplate(u"Unknown", RelativePath(u"login.php")).IsEmpty());
  const SourceFileEntry beta = manager.FindFileInBusinessTemplate(u"Beta", RelativePath(u"login.php"));
  EXPECT_EQ(beta.GetName(), Path("project/business/Beta/source/login.php"));
  EXPECT_EQ(beta.GetBusinessTemplate(), u"Beta");
  const SourceFileEntry any = manager.FindFileInBusinessTemplate(CString(), RelativePath(u"templates\\list.htm"));
  EXPECT_EQ(any.GetName(), Path("project/source/templates/list.htm"));
  // Lookups change nothing: the library's copy is still found the usual way.
  EXPECT_EQ(manager.FindFile(libraryOnly).GetName(), Path("install/source/include/common.php"));
}

TEST_F(SourceFilesTest, ScannedTreesMatchTheDiskSpellingAndKnowFolders) {
  Manager manager = MakeManager();
  // The disk is asked without regard to case, and tells folders from files.
  const SourceFileEntry direct = manager.FindFile(RelativePath(u"Templates\\LIST.htm"));
  EXPECT_EQ(direct.GetName().GetText().CompareNoCase(Path("project/source/templates/list.htm").GetText()), 0);
  EXPECT_TRUE(manager.FindFile(RelativePath(u"onlylibrary")).IsFolder());
  EXPECT_FALSE(manager.FindFile(RelativePath(u"onlylibrary\\a.txt")).IsFolder());
  EXPECT_FALSE(manager.FindFile(RelativePath(u"CVS\\Root")).IsEmpty());

  manager.SetCaching(true);
  EXPECT_TRUE(manager.FindFile(RelativePath(u"Templates\\LIST.htm")).IsEmpty());
  const SourceFileEntry folder = manager.FindFile(RelativePath(u"onlylibrary"));
  EXPECT_TRUE(folder.IsFolder());
  EXPECT_EQ(folder.GetName(), Path("install/source/onlylibrary"));
  EXPECT_TRUE(manager.FindFile(RelativePath(u"CVS\\Root")).IsEmpty());
  EXPECT_TRUE(manager.FindFile(RelativePath(u".svn\\entries")).IsEmpty());
  EXPECT_FALSE(manager.FindFile(RelativePath(u"cvs\\kept.txt")).IsEmpty());
  // The root is never a hit.
  EXPECT_TRUE(manager.FindFile(RelativePath()).IsEmpty());
}

TEST_F(SourceFilesTest, ListingsFollowTheSourcesInOrder) {
  Manager manager = MakeManager();
  std::vector<SourceFileEntry> entries{SourceFileEntry(RelativePath(u"stale"), AbsolutePath(u"C:\\x"), false)};
  manager.ListFolder(RelativePath(u"include"), entries);
  EXPECT_TRUE(entries.empty()) << "nothing is listed from the disk directly";

  manager.SetCaching(true);
  manager.ListFolder(RelativePath(u"include"), entries);
  EXPECT_EQ(Relatives(entries), (std::vector<CString>{u"include\\common.php", u"include\\shared.php",
                                                      u"include\\shared.php"}));
  EXPECT_EQ(entries[1].GetBusinessTemplate(), u"Alpha");
  EXPECT_EQ(entries[2].GetBusinessTemplate(), u"Beta");

  manager.ListFolder(RelativePath(u"onlylibrary"), entries);
  EXPECT_EQ(Relatives(entries), (std::vector<CString>{u"onlylibrary\\a.txt", u"onlylibrary\\sub",
                                                      u"onlylibrary\\sub\\b.txt"}));
  EXPECT_TRUE(entries[1].IsFolder());

  manager.ListFolder(RelativePath(), entries);
  std::vector<CString> all = Relatives(entries);
  EXPECT_EQ(std::count(all.begin(), all.end(), CString()), 0) << "roots are never listed";
  EXPECT_EQ(std::count(all.begin(), all.end(), u"include\\shared.php"), 2);
  EXPECT_EQ(std::count(all.begin(), all.end(), u"include.txt"), 1);
  EXPECT_EQ(std::count(all.begin(), all.end(), u"login.php"), 1);
  EXPECT_EQ(std::count(all.begin(), all.end(), u"include\\loose.php"), 0);
  EXPECT_EQ(std::count(all.begin(), all.end(), u".svn\\entries"), 0);
  EXPECT_EQ(std::count(all.begin(), all.end(), u"CVS"), 0);
  EXPECT_EQ(std::count(all.begin(), all.end(), u"cvs\\kept.txt"), 1);
  // 14 library entries (files and folders), 2 of the project, 4 and 3 of the
  // business templates.
  EXPECT_EQ(all.size(), 14u + 2u + 4u + 3u);

  manager.ListFolder(RelativePath(u"nowhere"), entries);
  EXPECT_TRUE(entries.empty());
  manager.SetCaching(false);
  manager.ListFolder(RelativePath(), entries);
  EXPECT_TRUE(entries.empty());
}

TEST_F(SourceFilesTest, ScansSeeChangesOnlyWhenRepeated) {
  Manager manager = MakeManager();
  manager.SetCaching(true);
  Write("install/source/late.txt", "late");
  EXPECT_TRUE(manager.FindFile(RelativePath(u"late.txt")).IsEmpty());
  manager.Rescan();
  EXPECT_FALSE(manager.FindFile(RelativePath(u"late.txt")).IsEmpty());

  // Moving the project re-roots its own tree and its business templates.
  Write("moved/source/templates/list.htm", "moved list");
  manager.UpdateProjectFolder(Path("moved"));
  EXPECT_EQ(manager.FindFile(RelativePath(u"templates\\list.htm")).GetName(), Path("moved/source/templates/list.htm"));
  EXPECT_EQ(manager.FindFile(RelativePath(u"templates\\view.htm")).GetName(), Path("install/source/templates/view.htm"));
  EXPECT_TRUE(manager.IsCaching());
}

TEST_F(SourceFilesTest, ALinkBackUpTheTreeEndsTheScan) {
  fs::create_symlink(m_root.path() / "install/source", m_root.path() / "install/source/onlylibrary/loop");
  Manager manager = MakeManager();
  manager.SetCaching(true);
  const SourceFileEntry loop = manager.FindFile(RelativePath(u"onlylibrary\\loop"));
  EXPECT_TRUE(loop.IsFolder());
  EXPECT_TRUE(manager.FindFile(RelativePath(u"onlylibrary\\loop\\include\\common.php")).IsEmpty());
}

TEST_F(SourceFilesTest, BusinessTemplatesAreFoldersWithTheirOwnProjectFile) {
  Manager manager = MakeManager();
  std::vector<CString> names{u"kept"};
  manager.GetBusinessTemplates(names);
  EXPECT_EQ(names, (std::vector<CString>{u"kept", u"Alpha", u"Beta"}));

  Manager none(nullptr, AbsolutePath(), Path("install"));
  names.clear();
  none.GetBusinessTemplates(names);
  EXPECT_TRUE(names.empty());
  EXPECT_TRUE(none.GetProjectSourceFolder().IsEmpty());
  // Without a project only the library answers.
  EXPECT_EQ(none.FindFile(RelativePath(u"templates\\list.htm")).GetName(), Path("install/source/templates/list.htm"));
  none.SetCaching(true);
  EXPECT_EQ(none.FindFile(RelativePath(u"templates\\list.htm")).GetName(), Path("install/source/templates/list.htm"));
}

}  // namespace
