// Opening, saving and closing the sample project through the holder: the
// working copies, byte-identical saves, the checksum, the close question,
// failed saves, the page-store and language checks and the version rules.
#include <sqlite3.h>
#include <sys/stat.h>
#include <zlib.h>

#include <fstream>

#include "foundation/text/Crc32.h"
#include "project/ProjectRoadHooks.h"
#include "project/ProjectVersion.h"
#include "project/WIStorage.h"
#include "project/designer/DesignerDataStore.h"
#include "project/items/BuilderStorage.h"
#include "project/items/Connections.h"
#include "project/tables/TableInfo.h"
#include "tests/project/road/ShopSample.h"

namespace {

using roadtest::ShopSampleTest;
namespace fs = std::filesystem;

std::string QuickCheck(const fs::path& path) {
  sqlite3* db = nullptr;
  std::string answer;
  if (sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
    sqlite3_stmt* statement = nullptr;
    if (sqlite3_prepare_v2(db, "PRAGMA quick_check;", -1, &statement, nullptr) == SQLITE_OK &&
        sqlite3_step(statement) == SQLITE_ROW) {
      answer = reinterpret_cast<const char*>(sqlite3_column_text(statement, 0));
    }
    sqlite3_finalize(statement);
  }
  sqlite3_close(db);
  return answer;
}

int CountRows(const fs::path& path, const char* table) {
  sqlite3* db = nullptr;
  int count = -1;
  if (sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
    std::string sql = std::string("SELECT count(*) FROM ") + table;
    sqlite3_stmt* statement = nullptr;
    if (sqlite3_prepare_v2(db, sql.c_str(), -1, &statement, nullptr) == SQLITE_OK &&
        sqlite3_step(statement) == SQLITE_ROW) {
      count = sqlite3_column_int(statement, 0);
    }
    sqlite3_finalize(statement);
  }
  sqlite3_close(db);
  return count;
}

TEST_F(ShopSampleTest, TheSampleIsInTheProgramsOwnFormAndSavesByteForByte) {
  std::string original = FileBytes(folder / "shop.zavk");
  project::Workspace& workspace = Open();
  std::string text = workspace.GetXmlText(false);
  // The bundled file is what the program writes for it (regenerate the sample,
  // then run once with QUARNELLE_UPDATE_GOLDEN=1).
  EXPECT_TRUE(testing_support::MatchesGolden(text, "../samples/shop/shop.zavk"));
  EXPECT_TRUE(text == original) << "the text read is the text written";
  EXPECT_EQ(workspace.GetSavedChecksum(),
            ::crc32(::crc32(0, nullptr, 0), reinterpret_cast<const Bytef*>(text.data()), text.size()));
  EXPECT_EQ(workspace.GetTables()->GetTables().Count(), 4);

  ASSERT_TRUE(holder.SaveProject(true, false, nullptr));
  EXPECT_TRUE(FileBytes(folder / "shop.zavk") == original);
  ASSERT_TRUE(holder.SaveProject(true, false, nullptr));
  EXPECT_TRUE(FileBytes(folder / "shop.zavk") == original) << "a second save writes the same bytes";
  EXPECT_EQ(boxes.CallCount(), 0u);

  struct stat info {};
  ASSERT_EQ(::stat((folder / "shop.zavk").c_str(), &info), 0);
  EXPECT_EQ(info.st_mode & 0777, 0600u) << "the project file holds connection passwords";
}

TEST_F(ShopSampleTest, OpeningFillsTheWorkingCopies) {
  fs::create_directories(folder / "visual/mobile");
  testing_support::WriteBytes(folder / "visual/list.php", "<p>list</p>");
  testing_support::WriteBytes(folder / "visual/mobile/footer.php", "footer");
  fs::create_directories(folder / "files/docs");
  testing_support::WriteBytes(folder / "files/docs/terms.txt", "terms");
  fs::create_directories(folder / "tmp/visual");
  // Left by an earlier run: the project has no header, so it goes.
  testing_support::WriteBytes(folder / "tmp/visual/header.php", "stale");
  fs::create_directories(folder / "tmp/files");
  testing_support::WriteBytes(folder / "tmp/files/stale.txt", "stale");

  Open();
  for (const char* name : {"tmp/styles/colors", "tmp/visual/ff/mobile", "tmp/styleCache/bootstrap/css", "tmp/include",
                           "tmp/pagetemplates", "styles/custom", "business", "layouts"}) {
    EXPECT_TRUE(fs::is_directory(folder / name)) << name;
  }
  EXPECT_EQ(FileBytes(folder / "tmp/visual/list.php"), "<p>list</p>");
  EXPECT_EQ(FileBytes(folder / "tmp/visual/mobile/footer.php"), "footer");
  EXPECT_FALSE(fs::exists(folder / "tmp/visual/header.php"));
  EXPECT_EQ(FileBytes(folder / "tmp/files/docs/terms.txt"), "terms");
  EXPECT_FALSE(fs::exists(folder / "tmp/files/stale.txt"));
  EXPECT_EQ(FileBytes(folder / "tmp/subversion/PAGES.sqlite"), FileBytes(folder / "subversion/PAGES.sqlite"));
}

TEST_F(ShopSampleTest, DesignerDataIsKeptInThePageStoreAcrossSaveAndReopen) {
  const std::string committed = FileBytes(folder / "subversion/PAGES.sqlite");
  {
    project::Workspace& workspace = Open();
    DesignerDataStore& store = workspace.GetDesignerStorage().GetDataStore();
    ASSERT_TRUE(store.IsOpen()) << "opening the project opens the designer's data";
    store.Handle("setTableProp", {{"table", "orders"}, {"prop", "MoveNext"}, {"value", true}});
    EXPECT_EQ(FileBytes(folder / "subversion/PAGES.sqlite"), committed)
        << "the designer writes to the working copy until the project is saved";
    ASSERT_TRUE(holder.SaveProject(true, false, nullptr));
    ASSERT_TRUE(holder.CloseProject(true, nullptr));
  }
  EXPECT_EQ(QuickCheck(folder / "subversion/PAGES.sqlite"), "ok");
  EXPECT_EQ(CountRows(folder / "subversion/PAGES.sqlite", "pages"), 0) << "the page versions are kept apart";
  project::Workspace& reopened = Open();
  EXPECT_EQ(reopened.GetDesignerStorage().GetDataStore().Handle("getTableProp", {{"table", "orders"}, {"prop", "MoveNext"}}),
            nlohmann::json(true));
}

TEST_F(ShopSampleTest, SavingCommitsTheWorkingCopiesAndWritesThePageStoreWhole) {
  Open();
  fs::create_directories(folder / "files");
  testing_support::WriteBytes(folder / "files/old.txt", "old");
  testing_support::WriteBytes(folder / "tmp/files/new.txt", "new");
  testing_support::WriteBytes(folder / "tmp/visual/footer.php", "f");
  testing_support::WriteBytes(folder / "visual/footer.php", "committed");
  testing_support::WriteBytes(folder / "visual/page.php", "kept");
  // The page designer works on the working copy of the store.
  sqlite3* db = nullptr;
  ASSERT_EQ(sqlite3_open((folder / "tmp/subversion/PAGES.sqlite").c_str(), &db), SQLITE_OK);
  ASSERT_EQ(sqlite3_exec(db, "INSERT INTO pages VALUES (1, 'orders', 'list', 1, x'00ff')", nullptr, nullptr, nullptr),
            SQLITE_OK);
  sqlite3_close(db);

  ASSERT_TRUE(holder.SaveProject(true, false, nullptr));
  EXPECT_EQ(FileBytes(folder / "files/new.txt"), "new");
  EXPECT_FALSE(fs::exists(folder / "files/old.txt")) << "what the working copy lost goes";
  EXPECT_EQ(FileBytes(folder / "visual/footer.php"), "f");
  EXPECT_EQ(FileBytes(folder / "visual/page.php"), "kept") << "pages deleted from the working copy stay";
  EXPECT_EQ(QuickCheck(folder / "subversion/PAGES.sqlite"), "ok");
  EXPECT_EQ(CountRows(folder / "subversion/PAGES.sqlite", "pages"), 1);
  for (const auto& entry : fs::directory_iterator(folder / "subversion")) {
    EXPECT_EQ(entry.path().filename(), "PAGES.sqlite") << "no temporary file is left";
  }

  // A file that cannot be copied leaves the committed one as it was; the
  // rest of the commit goes on.
  testing_support::WriteBytes(folder / "tmp/files/new.txt", "newer");
  fs::create_symlink(folder / "nowhere.txt", folder / "tmp/files/broken.txt");
  testing_support::WriteBytes(folder / "files/broken.txt", "committed before");
  ASSERT_TRUE(holder.SaveProject(true, false, nullptr));
  EXPECT_EQ(FileBytes(folder / "files/broken.txt"), "committed before");
  EXPECT_EQ(FileBytes(folder / "files/new.txt"), "newer");
  fs::remove(folder / "tmp/files/broken.txt");

  // A working copy that is gone does not empty the project's own folder.
  fs::remove_all(folder / "tmp/files");
  ASSERT_TRUE(holder.SaveProject(true, false, nullptr));
  EXPECT_EQ(FileBytes(folder / "files/new.txt"), "newer");
}

TEST_F(ShopSampleTest, ClosingAsksOnlyAfterAnEdit) {
  Open();
  EXPECT_TRUE(holder.CloseProject(true, nullptr));
  EXPECT_EQ(boxes.CallCount(), 0u) << "an unchanged project asks nothing";

  auto customers = holder.GetWorkspace()->GetTables()->GetTables().Find(u"customers");
  ASSERT_TRUE(customers.IsValid());
  customers.Get()->SetShortTableName(u"clients");

  EXPECT_TRUE(holder.CloseProject(false, nullptr)) << "without asking the project may go";
  EXPECT_EQ(boxes.CallCount(), 0u);

  boxes.Answer(IDCANCEL);
  EXPECT_FALSE(holder.CloseProject(true, nullptr));
  ASSERT_EQ(boxes.CallCount(), 1u);
  EXPECT_EQ(boxes.Calls()[0].text, FormatString(u"Save changes to %s?", ProjectFile().GetText()));
  EXPECT_TRUE(holder.IsProjectOpen());

  boxes.Answer(IDNO);
  EXPECT_TRUE(holder.CloseProject(true, nullptr));
  boxes.Answer(IDYES);
  EXPECT_TRUE(holder.CloseProject(true, nullptr));
  EXPECT_NE(FileBytes(folder / "shop.zavk").find("<m_strShortTableName>clients</m_strShortTableName>"),
            std::string::npos);
  size_t asked = boxes.CallCount();
  EXPECT_TRUE(holder.CloseProject(true, nullptr));
  EXPECT_EQ(boxes.CallCount(), asked) << "saved: nothing to ask";
}

TEST_F(ShopSampleTest, AFailedSaveKeepsTheChangesAndCancelsTheClose) {
  Open();
  std::string original = FileBytes(folder / "shop.zavk");
  holder.GetWorkspace()->GetTables()->GetTables().Find(u"orders").Get()->SetShortTableName(u"purchases");
  unsigned before = holder.GetWorkspace()->GetSavedChecksum();
  // The project file cannot be replaced: a folder stands in its place.
  fs::remove(folder / "shop.zavk");
  fs::create_directory(folder / "shop.zavk");

  EXPECT_FALSE(holder.SaveProject(true, false, nullptr));
  ASSERT_EQ(boxes.CallCount(), 1u);
  EXPECT_EQ(boxes.Calls()[0].caption, CString(u"Error"));
  EXPECT_EQ(holder.GetWorkspace()->GetSavedChecksum(), before) << "still counts as changed";

  boxes.Answer(IDYES);
  EXPECT_FALSE(holder.CloseProject(true, nullptr)) << "closing after a failed save would lose the edit";
  EXPECT_TRUE(holder.IsProjectOpen());

  fs::remove(folder / "shop.zavk");
  EXPECT_TRUE(holder.SaveProject(true, false, nullptr));
  EXPECT_NE(FileBytes(folder / "shop.zavk"), original);
}

TEST_F(ShopSampleTest, ADamagedOrMissingPageStoreRefusesTheProject) {
  testing_support::WriteBytes(folder / "subversion/PAGES.sqlite", std::string(4096, 'x'));
  EXPECT_FALSE(holder.OpenProject(ProjectFile(), true, true, nullptr));
  ASSERT_EQ(boxes.CallCount(), 1u);
  EXPECT_EQ(boxes.Calls()[0].caption, CString(u"Project integrity check failed."));
  EXPECT_FALSE(holder.IsProjectOpen());

  fs::remove(folder / "subversion/PAGES.sqlite");
  EXPECT_FALSE(holder.OpenProject(ProjectFile(), true, true, nullptr));
  ASSERT_EQ(boxes.CallCount(), 2u);
  EXPECT_EQ(boxes.Calls()[1].caption, CString(u"Can't open project"));

  // A project of an older major version has no store yet.
  std::string text = FileBytes(folder / "shop.zavk");
  text.replace(text.find("version=\"10.3\""), 14, "version=\"9.8\"");
  testing_support::WriteBytes(folder / "shop.zavk", text);
  EXPECT_TRUE(holder.OpenProject(ProjectFile(), true, true, nullptr));
}

TEST_F(ShopSampleTest, AMissingDefaultLanguageRefusesAndAMissingExtraLanguageWarns) {
  std::string text = FileBytes(folder / "shop.zavk");
  std::string extra = text;
  size_t list = extra.find("<m_arrLanguages>");
  ASSERT_NE(list, std::string::npos);
  extra.insert(extra.find("</m_arrLanguages>", list), "\t<v>German</v>\n\t");
  testing_support::WriteBytes(folder / "shop.zavk", extra);
  EXPECT_TRUE(holder.OpenProject(ProjectFile(), true, true, nullptr));
  ASSERT_EQ(boxes.CallCount(), 1u);
  EXPECT_EQ(boxes.Calls()[0].caption, CString(u"Warning"));
  EXPECT_NE(boxes.Calls()[0].text.Find(u"German"), -1);

  std::string wrongDefault = text;
  size_t at = wrongDefault.find("<m_strDefaultLanguage>English<");
  ASSERT_NE(at, std::string::npos);
  wrongDefault.replace(at, 29, "<m_strDefaultLanguage>German<");
  testing_support::WriteBytes(folder / "shop.zavk", wrongDefault);
  project::WorkspaceHolder other;
  EXPECT_FALSE(other.OpenProject(ProjectFile(), true, true, nullptr));
  ASSERT_EQ(boxes.CallCount(), 2u);
  EXPECT_EQ(boxes.Calls()[1].caption, CString(u"Error"));
}

struct VersionCase {
  const char* version;
  int build;
  ProjectVersion sniffed;
  bool olderFormat;
  int state;
};

TEST(ProjectVersionTest, FormatDecisionsCompareMajorAndMinorAsIntegers) {
  const VersionCase cases[] = {
      {"10.3", 33793, {10, 3, 33793}, false, kVersionStateCurrent},
      {"10.3", 33792, {10, 3, 33792}, true, kVersionStateCurrent},
      {"10.2", 40000, {10, 2, 40000}, true, kVersionStateOlder},
      {"10.31", 33793, {10, 31, 33793}, false, kVersionStateNewer},
      // "10.295" is minor 295, later than minor 3, as "10.10" is.
      {"10.295", 33793, {10, 295, 33793}, false, kVersionStateNewer},
      {"10.10", 33793, {10, 10, 33793}, false, kVersionStateNewer},
      {"9.8", 40000, {9, 8, 40000}, true, kVersionStateOlder},
      {"11.0", 1, {11, 0, 1}, true, kVersionStateNewer},
  };
  testing_support::TempDir temp;
  for (const VersionCase& c : cases) {
    std::string head = std::string("<?xml version=\"1.0\"?>\n<project app=\"Quarnelle\" version=\"") + c.version +
                       "\" build=\"" + std::to_string(c.build) + "\">\n</project>\n";
    testing_support::WriteBytes(temp / "p.zavk", head);
    ProjectVersion sniffed = project::Workspace::ReadVersionHeader(AbsolutePath(testing_support::ProgramPath(temp / "p.zavk")));
    EXPECT_EQ(sniffed, c.sniffed) << c.version;
    EXPECT_EQ(IsOlderProjectFormat(sniffed), c.olderFormat) << c.version << " " << c.build;
    EXPECT_EQ(GetVersionState(sniffed), c.state) << c.version;
  }
  // Without the declaration the root's version is the first marker, which
  // the sniff does not take; a head of a few bytes is read as far as it goes.
  testing_support::WriteBytes(temp / "p.zavk", "<project version=\"10.3\" build=\"7\">");
  EXPECT_EQ(project::Workspace::ReadVersionHeader(AbsolutePath(testing_support::ProgramPath(temp / "p.zavk"))),
            (ProjectVersion{0, 0, 7}));
  EXPECT_EQ(project::Workspace::ReadVersionHeader(AbsolutePath(testing_support::ProgramPath(temp / "none.zavk"))),
            ProjectVersion{});
}

TEST_F(ShopSampleTest, ANewerProjectOpensAfterTheWarningAndAnOlderOneIsOfferedACopyOnce) {
  std::string text = FileBytes(folder / "shop.zavk");
  std::string newer = text;
  newer.replace(newer.find("version=\"10.3\""), 14, "version=\"10.31\"");
  testing_support::WriteBytes(folder / "shop.zavk", newer);
  EXPECT_TRUE(holder.OpenProject(ProjectFile(), true, true, nullptr));
  ASSERT_EQ(boxes.CallCount(), 1u);
  EXPECT_EQ(boxes.Calls()[0].text, CString(u"Warning! This project was created by newer version of Quarnelle!"));
  EXPECT_EQ(holder.GetWorkspace()->GetVersionState(), kVersionStateNewer);

  std::string older = text;
  older.replace(older.find("version=\"10.3\""), 14, "version=\"10.2\"");
  testing_support::WriteBytes(folder / "shop.zavk", older);
  EXPECT_TRUE(holder.OpenProject(ProjectFile(), true, true, nullptr));
  EXPECT_TRUE(holder.GetWorkspace()->IsSaveState());
  int offers = 0;
  project::ProjectRoadHooks saved = project::GetProjectRoadHooks();
  project::GetProjectRoadHooks().askSaveProjectAs = [&](project::SaveAsDialogMode mode, const CString& name) {
    ++offers;
    EXPECT_EQ(mode, project::SaveAsDialogMode::OlderProject);
    EXPECT_EQ(name, CString(u"shop"));
    return project::SaveProjectAsChoice{project::SaveProjectAsChoice::kOverwriteInPlace, {}, {}};
  };
  EXPECT_TRUE(holder.SaveProject(true, true, nullptr));
  EXPECT_TRUE(holder.SaveProject(true, true, nullptr));
  project::GetProjectRoadHooks() = saved;
  EXPECT_EQ(offers, 1);
  EXPECT_FALSE(holder.GetWorkspace()->IsSaveState());
  EXPECT_NE(FileBytes(folder / "shop.zavk").find("version=\"10.3\""), std::string::npos);
}

}  // namespace
