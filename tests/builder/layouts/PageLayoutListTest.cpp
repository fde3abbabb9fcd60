// A business template's page layouts: the entries of its "layouts.xml", the
// ".ly" files beside it checked against a real SQLite database of the
// project, the pages each serves, and reading again when the list changes.
#include <gtest/gtest.h>

#include <sqlite3.h>

#include <chrono>
#include <filesystem>

#include "builder/layouts/DatabaseTableCheck.h"
#include "builder/layouts/PageLayoutList.h"
#include "db/description/DatabaseInfo.h"
#include "project/connections/ConnectionStrings.h"
#include "tests/support/TestSupport.h"

namespace {

namespace fs = std::filesystem;
using layoutManager::PageLayoutEntry;
using layoutManager::PageLayoutList;
using project::PageDescriptor;

constexpr int kList = 11;
constexpr int kView = 12;
constexpr int kEdit = 10;

class PageLayoutListTest : public ::testing::Test {
 protected:
  void SetUp() override {
    fs::copy(testing_support::TestDir() / "builder/layouts/fixtures", dir.path(), fs::copy_options::recursive);
    const fs::path file = dir / "shop.sqlite";
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(file.c_str(), &db), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(db, "CREATE TABLE orders (id INTEGER); CREATE TABLE AB (id INTEGER);"
                               "CREATE VIEW register AS SELECT id FROM orders;",
                           nullptr, nullptr, nullptr),
              SQLITE_OK);
    sqlite3_close(db);
    ASSERT_TRUE(database.Connect(JoinConnectionString({u"sqlite", testing_support::ProgramPath(file)})))
        << ToUtf8String(database.GetLastError());
    list = PageLayoutList(ListFile(), u"Shop", [this](const CString& table) {
      return layoutManager::DatabaseHasTable(database, table);
    });
  }

  AbsolutePath ListFile() const { return testing_support::ProgramPath(dir / "layouts/layouts.xml"); }
  AbsolutePath Layout(const char* name) const { return testing_support::ProgramPath(dir / "layouts" / name); }
  std::vector<CString> Names(const PageDescriptor& page) {
    std::vector<CString> names;
    for (const PageLayoutEntry& entry : list.GetPageLayouts(page)) names.push_back(entry.name);
    return names;
  }
  std::vector<AbsolutePath> Files(const PageDescriptor& page) {
    std::vector<AbsolutePath> files;
    for (const PageLayoutEntry& entry : list.GetPageLayouts(page)) files.push_back(entry.file);
    return files;
  }

  testing_support::TempDir dir;
  DatabaseInfo database{u"conn1"};
  PageLayoutList list;
};

TEST_F(PageLayoutListTest, TheDatabaseHasATableWhateverItsCaseOrKind) {
  EXPECT_TRUE(layoutManager::DatabaseHasTable(database, u"orders"));
  EXPECT_TRUE(layoutManager::DatabaseHasTable(database, u"ORDERS"));
  EXPECT_TRUE(layoutManager::DatabaseHasTable(database, u"ab"));
  EXPECT_TRUE(layoutManager::DatabaseHasTable(database, u"register")) << "views count";
  EXPECT_FALSE(layoutManager::DatabaseHasTable(database, u"customers"));
  EXPECT_FALSE(layoutManager::DatabaseHasTable(database, u"main.orders"));
}

TEST_F(PageLayoutListTest, ListedAndScannedLayoutsServeTheirPages) {
  using Names_ = std::vector<CString>;
  const PageDescriptor ordersList(u"orders", kList, CString(), CString());
  EXPECT_EQ(Names(ordersList), (Names_{u"Named", u"OrdersGrid"})) << "in the order of their names";
  // The asked page loses its schema, page id and tab; an entry filed with a
  // schema prefix or under a tab is therefore never returned.
  EXPECT_EQ(Names(PageDescriptor(u"dbo.orders", kList, CString(), u"list2")), (Names_{u"Named", u"OrdersGrid"}));
  EXPECT_EQ(Names(PageDescriptor(u"main.orders", kList, CString(), CString())), (Names_{u"Named", u"OrdersGrid"}));
  EXPECT_TRUE(Names(PageDescriptor(u"orders", kEdit, u"t1", CString())).empty());
  EXPECT_TRUE(list.HasLayout(u"Tabbed"));
  EXPECT_TRUE(list.HasLayout(u"Schema"));

  // A listed file that does not exist is left out, name and all.
  EXPECT_EQ(Names(PageDescriptor(kList, CString())), Names_{u"Wide"});
  EXPECT_FALSE(list.HasLayout(u"Gone"));
  EXPECT_FALSE(list.HasLayout(u"wide")) << "names compare exactly";

  // Scanned files carry the template's name: "<table>_<key>.ly" for a table
  // of the database, "<key>.ly" for the page type alone.
  EXPECT_EQ(Names(PageDescriptor(u"ab", kList, CString(), CString())), Names_{u"Shop"});
  const std::vector<PageLayoutEntry> view = list.GetPageLayouts(PageDescriptor(kView, CString()));
  ASSERT_EQ(view.size(), 1u);
  EXPECT_EQ(view[0].file, Layout("view.ly"));
  EXPECT_EQ(view[0].pageType, kView);
  EXPECT_EQ(view[0].businessTemplate, CString()) << "scanned entries name no template of their own";
  const std::vector<PageLayoutEntry> wide = list.GetPageLayouts(PageDescriptor(kList, CString()));
  EXPECT_EQ(wide[0].businessTemplate, CString(u"Shop"));
  EXPECT_EQ(wide[0].pageType, kList);
  EXPECT_EQ(wide[0].managerFlags, (std::array<bool, 2>{false, false}));

  // Files are known without regard to case: of two names that differ only in
  // case, the first by name serves the page and the other is the same file.
  EXPECT_EQ(Files(PageDescriptor(u"orders", kView, CString(), CString())),
            std::vector<AbsolutePath>{Layout("orders_view.LY")});
  // customers is no table of the database; "x_list" has its underscore too
  // early and is no page key; "register_success" is split, and "success" is
  // no page key; "orders_nosuch" names no page type.
  EXPECT_TRUE(Names(PageDescriptor(u"customers", kView, CString(), CString())).empty());
  EXPECT_TRUE(Names(PageDescriptor(u"x", kList, CString(), CString())).empty());
  EXPECT_TRUE(Names(PageDescriptor(6, CString())).empty());
  // Listed: wide, orders_grid, tabbed, schema, odd, orders_list; scanned:
  // ab_list, orders_view and view. A listed file is not scanned again.
  EXPECT_EQ(list.GetFileCount(), 9u);
  EXPECT_EQ(Names(PageDescriptor()), Names_{u"Odd"}) << "an unknown key in the list files under no type";
}

TEST_F(PageLayoutListTest, TheListIsReadAgainOnlyWhenTheListFileChanges) {
  using Names_ = std::vector<CString>;
  const PageDescriptor ordersEdit(u"orders", kEdit, CString(), CString());
  EXPECT_TRUE(Names(ordersEdit).empty());
  testing_support::WriteBytes(dir / "layouts/orders_edit.ly", "<layout/>");
  EXPECT_TRUE(Names(ordersEdit).empty()) << "a new layout file alone changes nothing";

  const fs::path listFile = dir / "layouts/layouts.xml";
  const fs::file_time_type before = fs::last_write_time(listFile);
  testing_support::WriteBytes(listFile, "<layouts><l><name>Only</name><file>wide.ly</file><page>edit</page>"
                                        "<table>orders</table></l></layouts>");
  fs::last_write_time(listFile, before + std::chrono::seconds(10));
  EXPECT_EQ(Names(ordersEdit), (Names_{u"Only", u"Shop"}));
  EXPECT_FALSE(list.HasLayout(u"Wide"));

  testing_support::WriteBytes(listFile, "<layouts><l>");
  fs::last_write_time(listFile, before + std::chrono::seconds(20));
  EXPECT_TRUE(Names(ordersEdit).empty()) << "a list that does not parse gives nothing, scan and all";
  EXPECT_EQ(list.GetFileCount(), 0u);

  list.SetFile(testing_support::ProgramPath(dir / "elsewhere/layouts.xml"));
  EXPECT_FALSE(list.HasLayout(u"Only"));
  EXPECT_EQ(list.GetFileCount(), 0u);
  PageLayoutList empty;
  EXPECT_TRUE(empty.GetPageLayouts(ordersEdit).empty());
}

}  // namespace
