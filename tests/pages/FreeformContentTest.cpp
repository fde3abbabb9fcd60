#include "pages/FreeformContent.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <filesystem>

#include "tests/html/HtmlTestSupport.h"
#include "tests/pages/FreeformTestProject.h"

namespace {

namespace fs = std::filesystem;
using freeform_test::Project;
using html_test::U8;
using testing_support::ReadBytes;
using testing_support::WriteBytes;

const char* const kText =
    "<tbody class=\"bnk-ff-block\" style=\"width: 640px; height: 480px\"><tr><td class=\"bnk-ff-container\">"
    "<div class='bnk-ff-cwrap'>{$name_editcontrol} Gr\xc3\xbc\xc3\x9f\x65</div></td></tr></tbody>";

FreeformPage AddPage(Project& project) { return project.DescribePage(9, u"customers"); }

TEST(FreeformContentTest, KeysNameThePageAndItsTab) {
  FreeformPage page;
  page.type = 9;
  page.pageName = u"add";
  EXPECT_EQ(U8(GetFreeFormKey(page)), "add");
  page.type = 25;
  page.pageName = u"view";
  page.tabId = u"t1";
  EXPECT_EQ(U8(GetFreeFormKey(page)), "view_t1");
  page.tabId = u"t2";
  EXPECT_EQ(U8(GetFreeFormKey(page)), "view_t2");
  page.tabId = CString();
  EXPECT_EQ(U8(GetFreeFormKey(page)), "view_");
  EXPECT_EQ(U8(GetFreeFormActionLetter(3)), "m");
  EXPECT_EQ(U8(GetFreeFormActionLetter(9)), "");
}

TEST(FreeformContentTest, SavingTheSameTextTwiceWritesOnce) {
  Project project;
  freeform_test::Table* table = project.GetTable(u"customers");
  FreeformPage page = AddPage(project);
  CString text = FromUtf8String(kText);
  ASSERT_TRUE(SaveFreeFormContent(project, text, page, table, false, 1));
  fs::path file = project.FreeformFolder(false) / "customers_add.htm";
  EXPECT_EQ(ReadBytes(file), kText);
  auto versions = project.Store().ListVersions(false, u"ff/customers_add.htm");
  ASSERT_EQ(versions.size(), 1u);
  EXPECT_EQ(U8(versions[0].text), kText);
  EXPECT_EQ(U8(versions[0].parameters[u"action"]), "s");
  EXPECT_EQ(U8(versions[0].tableName), "customers");
  freeform_test::Info* info = table->Item(u"add");
  ASSERT_TRUE(info);
  EXPECT_FALSE(info->used);
  EXPECT_EQ(info->width, 640);
  EXPECT_EQ(info->height, 480);
  EXPECT_EQ(info->crc, HTMLParser::Map(text).GetCrc());

  WriteBytes(file, std::string(kText) + " ");  // marks the file: a second write would replace it
  EXPECT_TRUE(SaveFreeFormContent(project, text, page, table, false, 2));
  // The same page in other white space is the same page.
  CString spaced = text;
  spaced.Replace(u"} Gr", u"}   Gr");
  EXPECT_TRUE(SaveFreeFormContent(project, spaced, page, table, false, 2));
  EXPECT_EQ(ReadBytes(file), std::string(kText) + " ");
  EXPECT_EQ(project.Store().ListVersions(false, u"ff/customers_add.htm").size(), 1u);

  // A real edit, even one a low-byte checksum missed, is stored.
  CString edited = text;
  edited.Replace(u"\u00fc", u"\u01fc");
  EXPECT_TRUE(SaveFreeFormContent(project, edited, page, table, false, 4));
  EXPECT_EQ(U8(FromUtf8String(ReadBytes(file))), U8(edited));
  // The rows are in the SQLite file, as another connection reads them.
  SqliteSubVersionStore reader;
  ASSERT_TRUE(reader.Open(Project::Program(project.Folder() / "subversion" / "PAGES.sqlite")));
  auto stored = reader.ListVersions(false, u"ff/customers_add.htm");
  ASSERT_EQ(stored.size(), 2u);
  EXPECT_EQ(U8(stored[1].parameters[u"action"]), "r");
  EXPECT_EQ(U8(ReadFreeFormContent(project, page, table, false)), U8(edited));
}

TEST(FreeformContentTest, AVersionWhoseCommitFailsIsNotReportedAsStored) {
  testing_support::TempDir dir;
  fs::path file = dir / "PAGES.sqlite";
  SqliteSubVersionStore store;
  ASSERT_TRUE(store.Open(Project::Program(file)));
  FreeformPage page;
  page.tableName = u"customers";
  page.pageName = u"add";

  // Another connection in the middle of a read transaction keeps its shared
  // lock, so the store's commit cannot take the file.
  sqlite3* reader = nullptr;
  ASSERT_EQ(sqlite3_open(file.c_str(), &reader), SQLITE_OK);
  ASSERT_EQ(sqlite3_exec(reader, "BEGIN; SELECT count(*) FROM versions;", nullptr, nullptr, nullptr), SQLITE_OK);
  EXPECT_FALSE(store.AddSubVersion(false, u"ff/customers_add.htm", page, u"<p>one</p>", {{u"action", u"s"}}));
  ASSERT_EQ(sqlite3_exec(reader, "COMMIT", nullptr, nullptr, nullptr), SQLITE_OK);
  sqlite3_close(reader);

  // Nothing of the failed version is left, and the store still works.
  EXPECT_TRUE(store.ListVersions(false, u"ff/customers_add.htm").empty());
  EXPECT_TRUE(store.AddSubVersion(false, u"ff/customers_add.htm", page, u"<p>two</p>", {{u"action", u"s"}}));
  auto versions = store.ListVersions(false, u"ff/customers_add.htm");
  ASSERT_EQ(versions.size(), 1u);
  EXPECT_EQ(U8(versions[0].text), "<p>two</p>");
}

TEST(FreeformContentTest, EachEditionIsStoredEvenWhenTheTextsAgree) {
  Project project;
  freeform_test::Table* table = project.GetTable(u"customers");
  FreeformPage page = AddPage(project);
  CString text = FromUtf8String(kText);
  ASSERT_TRUE(SaveFreeFormContent(project, text, page, table, false, 1));
  ASSERT_TRUE(SaveFreeFormContent(project, text, page, table, true, 1));
  EXPECT_EQ(ReadBytes(project.FreeformFolder(true) / "customers_add.htm"), kText);
  EXPECT_EQ(project.Store().ListVersions(true, u"ff/customers_add.htm").size(), 1u);
  EXPECT_EQ(U8(ReadFreeFormContent(project, page, table, true)), kText);
}

TEST(FreeformContentTest, SizesComeFromTheBlock) {
  Project project;
  freeform_test::Table* table = project.GetTable(u"customers");
  FreeformPage page = AddPage(project);
  ASSERT_TRUE(SaveFreeFormContent(project, u"<div class=\"bnk-ff-block\" width=\"320\" height=\"\" style=\"height:600px\"></div>",
                                  page, table, false, 1));
  EXPECT_EQ(table->Item(u"add")->width, 320);
  EXPECT_EQ(table->Item(u"add")->height, 600);
  // A text without a block keeps the sizes but gets its checksum.
  CString plain(u"<p>no block</p>");
  ASSERT_TRUE(SaveFreeFormContent(project, plain, page, table, false, 1));
  EXPECT_EQ(table->Item(u"add")->width, 320);
  EXPECT_EQ(table->Item(u"add")->crc, HTMLParser::Map(plain).GetCrc());
  ASSERT_TRUE(SaveFreeFormContent(project, u"<div class=\"bnk-ff-block\" style=\"width: auto\"></div>", page, table, false, 1));
  EXPECT_EQ(table->Item(u"add")->width, 0);
}

TEST(FreeformContentTest, OnlyFreeFormPagesOfValidTablesAreRead) {
  Project project;
  freeform_test::Table* table = project.GetTable(u"customers");
  FreeformPage chart = project.DescribePage(20, u"customers");
  table->AddFreeformInfo(GetFreeFormKey(chart));
  fs::create_directories(project.FreeformFolder(false));
  WriteBytes(project.FreeformFolder(false) / ToUtf8String(chart.templateFileName), "<p>x</p>");
  EXPECT_EQ(U8(ReadFreeFormContent(project, chart, table, false)), "");
  EXPECT_FALSE(SaveFreeFormContent(project, u"<p>y</p>", chart, table, false, 1));
  FreeformPage add = AddPage(project);
  EXPECT_EQ(U8(ReadFreeFormContent(project, add, nullptr, false)), "");
  EXPECT_FALSE(SaveFreeFormContent(project, u"<p>y</p>", add, nullptr, false, 1));
  // No settings item: nothing is read, whatever lies on disk.
  WriteBytes(project.FreeformFolder(false) / "customers_add.htm", "<p>x</p>");
  EXPECT_EQ(U8(ReadFreeFormContent(project, add, table, false)), "");
}

TEST(FreeformContentTest, AFailedWriteChangesNothing) {
  Project project;
  freeform_test::Table* table = project.GetTable(u"customers");
  FreeformPage page = AddPage(project);
  // A file where the free-form folder should be: the text cannot be written.
  fs::create_directories(project.FreeformFolder(false).parent_path());
  WriteBytes(project.FreeformFolder(false), "in the way");
  EXPECT_FALSE(SaveFreeFormContent(project, FromUtf8String(kText), page, table, false, 1));
  EXPECT_EQ(table->Item(u"add"), nullptr);
  EXPECT_TRUE(project.Store().ListVersions(false, u"ff/customers_add.htm").empty());

  fs::remove(project.FreeformFolder(false));
  ASSERT_TRUE(SaveFreeFormContent(project, u"<p>first</p>", page, table, false, 1));
  unsigned crc = table->Item(u"add")->crc;
  fs::path file = project.FreeformFolder(false) / "customers_add.htm";
  fs::remove(file);
  fs::create_directory(file);  // now the file itself cannot be replaced
  EXPECT_FALSE(SaveFreeFormContent(project, u"<p>second</p>", page, table, false, 1));
  EXPECT_EQ(table->Item(u"add")->crc, crc);
  EXPECT_EQ(project.Store().ListVersions(false, u"ff/customers_add.htm").size(), 1u);
}

TEST(FreeformContentTest, DeletingOneEditionKeepsTheOther) {
  Project project;
  freeform_test::Table* table = project.GetTable(u"customers");
  FreeformPage page = AddPage(project);
  ASSERT_TRUE(SaveFreeFormContent(project, u"<p>desktop</p>", page, table, false, 1));
  ASSERT_TRUE(SaveFreeFormContent(project, u"<p>mobile</p>", page, table, true, 1));
  table->Item(u"add")->used = true;
  DeleteFreeFormContent(project, page, true);
  EXPECT_FALSE(fs::exists(project.FreeformFolder(true) / "customers_add.htm"));
  ASSERT_NE(table->Item(u"add"), nullptr);
  EXPECT_TRUE(table->Item(u"add")->used);
  EXPECT_EQ(U8(ReadFreeFormContent(project, page, table, false)), "<p>desktop</p>");
  DeleteFreeFormContent(project, page, false);
  EXPECT_EQ(table->Item(u"add"), nullptr);
  EXPECT_FALSE(fs::exists(project.FreeformFolder(false) / "customers_add.htm"));

  // A register page keeps its settings in the login table.
  FreeformPage reg = project.DescribePage(3, u"users");
  freeform_test::Table* users = project.GetTable(u"users");
  ASSERT_TRUE(SaveFreeFormContent(project, u"<p>r</p>", reg, users, false, 1));
  reg.tableName = u"whatever";
  DeleteFreeFormContent(project, reg, false);
  EXPECT_EQ(users->Item(u"register"), nullptr);
}

TEST(FreeformContentTest, ClearingTheDesktopFolderSparesTheMobileOne) {
  Project project;
  freeform_test::Table* customers = project.GetTable(u"customers");
  FreeformPage add = AddPage(project);
  FreeformPage edit = project.DescribePage(10, u"customers");
  ASSERT_TRUE(SaveFreeFormContent(project, u"<p>a</p>", add, customers, false, 1));
  ASSERT_TRUE(SaveFreeFormContent(project, u"<p>e</p>", edit, customers, false, 1));
  ASSERT_TRUE(SaveFreeFormContent(project, u"<p>m</p>", add, customers, true, 1));
  fs::create_directories(project.FreeformFolder(false) / "old" / "mobile");
  WriteBytes(project.FreeformFolder(false) / "old" / "mobile" / "x.htm", "x");

  DeleteAllFreeFormContent(project, false);
  EXPECT_FALSE(fs::exists(project.FreeformFolder(false) / "customers_add.htm"));
  EXPECT_FALSE(fs::exists(project.FreeformFolder(false) / "old"));
  EXPECT_EQ(ReadBytes(project.FreeformFolder(true) / "customers_add.htm"), "<p>m</p>");
  ASSERT_NE(customers->Item(u"add"), nullptr);
  EXPECT_EQ(U8(ReadFreeFormContent(project, add, customers, true)), "<p>m</p>");

  DeleteAllFreeFormContent(project, true);
  EXPECT_TRUE(fs::is_empty(project.FreeformFolder(true)));
  EXPECT_TRUE(customers->items.empty());
}

}  // namespace
