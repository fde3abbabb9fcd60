// A schema read from one SQLite file, created in a second one and read back
// must come out the same, and its data script must carry every row across.
#include <gtest/gtest.h>

#include "db/description/DatabaseInfo.h"
#include "platform/MessageBox.h"
#include "project/connections/DatabaseRecords.h"
#include "tests/db/readers/SQLiteTestFile.h"
#include "tests/support/TestSupport.h"

namespace {

using db_testing::SQLiteTestFile;
using db_testing::Utf8;

std::string Fixture() {
  return testing_support::ReadBytes(testing_support::TestDir() / "db/fixtures/roundtrip/sqlite.sql");
}

// Every column property the copy must keep, as one comparable text.
std::string Describe(const DBFieldInfo& field) {
  std::string text = Utf8(field.name) + " type=" + std::to_string(field.type) + " name=" + Utf8(field.typeName) +
                     " size=" + std::to_string(field.size) + " scale=" + std::to_string(field.scale) +
                     " null=" + std::to_string(field.nullable) + " auto=" + std::to_string(field.autoInc) +
                     " default=" + Utf8(field.defaultValue);
  for (const CString& value : field.enumValues) text += " enum=" + Utf8(value);
  return text;
}

std::string Describe(const DBFKInfo& key) {
  std::string text = "-> " + Utf8(key.refTable) + " del=" + Utf8(FKRuleName(key.del_rule)) +
                     " upd=" + Utf8(FKRuleName(key.upd_rule));
  for (const DBFKColumn& pair : key.dbfkcolumns) text += " " + Utf8(pair.column) + "=" + Utf8(pair.ref_column);
  return text;
}

void ExpectSameStructure(const DBTableInfo& original, const DBTableInfo& copy) {
  SCOPED_TRACE(Utf8(original.name));
  EXPECT_EQ(Utf8(copy.name), Utf8(original.name));
  ASSERT_EQ(copy.dbfields.size(), original.dbfields.size());
  for (size_t i = 0; i < original.dbfields.size(); ++i) {
    EXPECT_EQ(Describe(copy.dbfields[i]), Describe(original.dbfields[i]));
  }
  EXPECT_EQ(copy.dbkeys, original.dbkeys);
  ASSERT_EQ(copy.dbfkeys.size(), original.dbfkeys.size());
  for (size_t i = 0; i < original.dbfkeys.size(); ++i) {
    EXPECT_EQ(Describe(copy.dbfkeys[i]), Describe(original.dbfkeys[i]));
  }
}

class RoundTripSQLiteTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(source.Connect(sourceFile.ConnectionString())) << Utf8(source.GetLastError());
    ASSERT_TRUE(target.Connect(targetFile.ConnectionString())) << Utf8(target.GetLastError());
  }

  SQLiteTestFile sourceFile{Fixture()};
  SQLiteTestFile targetFile;
  DatabaseInfo source{u"source"};
  DatabaseInfo target{u"target"};
};

TEST_F(RoundTripSQLiteTest, TheCopiedSchemaReadsBackTheSame) {
  // Referenced tables first, as a user copying a schema would.
  for (const char16_t* name : {u"warehouses", u"items"}) {
    DBTableInfo original;
    ASSERT_TRUE(source.ReadTableStructure(name, original)) << Utf8(source.GetLastError());
    ASSERT_TRUE(target.CreateTable(original)) << Utf8(target.GetLastError());

    DatabaseInfo reread(u"reread");
    ASSERT_TRUE(reread.Connect(targetFile.ConnectionString()));
    DBTableInfo copy;
    ASSERT_TRUE(reread.ReadTableStructure(name, copy)) << Utf8(reread.GetLastError());
    ExpectSameStructure(original, copy);
  }

  // What the reader reported is what the fixture declares, not merely the
  // same loss on both sides.
  DBTableInfo items;
  ASSERT_TRUE(source.ReadTableStructure(u"items", items));
  EXPECT_EQ(items.dbkeys, std::vector<CString>{u"id"});
  ASSERT_NE(items.FindField(u"id"), nullptr);
  EXPECT_EQ(items.FindField(u"id")->autoInc, 1);
  EXPECT_EQ(items.FindField(u"name")->nullable, 0);
  EXPECT_EQ(Utf8(items.FindField(u"price")->defaultValue), "0");
  EXPECT_EQ(Utf8(items.FindField(u"added")->defaultValue), "CURRENT_TIMESTAMP");
  ASSERT_EQ(items.dbfkeys.size(), 1u);
  EXPECT_EQ(Describe(items.dbfkeys[0]), "-> warehouses del=SET NULL upd=CASCADE wh_code=code wh_bin=bin");
  DBTableInfo warehouses;
  ASSERT_TRUE(source.ReadTableStructure(u"warehouses", warehouses));
  EXPECT_EQ(warehouses.dbkeys, (std::vector<CString>{u"code", u"bin"}));
  EXPECT_EQ(Utf8(warehouses.FindField(u"label")->defaultValue), "'unnamed'");

  // The copy's engine enforces the key it was given.
  targetFile.Exec("PRAGMA foreign_keys=ON; INSERT INTO warehouses VALUES ('X', 1, NULL);"
                  "INSERT INTO items (name, wh_code, wh_bin) VALUES ('probe', 'X', 1);"
                  "DELETE FROM warehouses WHERE code='X';");
  EXPECT_EQ(targetFile.Value("SELECT coalesce(wh_code, 'emptied') FROM items WHERE name='probe'"), "emptied");
  EXPECT_THROW(targetFile.Exec("PRAGMA foreign_keys=ON; INSERT INTO items (name, wh_code, wh_bin) "
                               "VALUES ('orphan', 'NONE', 9)"),
               std::runtime_error);
}

TEST_F(RoundTripSQLiteTest, TheDataScriptCopiesEveryRowBinaryIncluded) {
  const char* tables[] = {"warehouses", "items"};
  for (const char* name : tables) {
    DBTableInfo structure;
    ASSERT_TRUE(source.ReadTableStructure(FromUtf8String(name), structure));
    ASSERT_TRUE(target.CreateTable(structure)) << Utf8(target.GetLastError());
  }
  for (const char* name : tables) {
    CString script = source.GetDataInsertScript(FromUtf8String(name), -1, nullptr);
    ASSERT_FALSE(source.HasError()) << Utf8(source.GetLastError());
    testing_support::TempDir dir;
    testing_support::WriteBytes(dir / "data.sql", Utf8(script));
    platform::ScriptedMessageBoxDriver boxes;
    ASSERT_TRUE(target.RunSqlScript(testing_support::ProgramPath(dir / "data.sql"), nullptr))
        << Utf8(target.GetLastError());
    EXPECT_EQ(boxes.CallCount(), 0u);
  }
  // Values, their storage classes (NULL apart from empty text) and the bytes
  // of the binary column.
  const std::string itemsQuery =
      "SELECT id, name, typeof(name), price, added, hex(picture), typeof(picture), coalesce(wh_code, '<null>'), "
      "wh_bin FROM items ORDER BY id";
  auto copied = targetFile.Rows(itemsQuery);
  EXPECT_EQ(copied, sourceFile.Rows(itemsQuery));
  ASSERT_EQ(copied.size(), 3u);
  EXPECT_EQ(copied[0][5], "00FF10270A");
  EXPECT_EQ(copied[1][1], "Ada's \"mug\"");
  EXPECT_EQ(copied[2][2], "text") << "the empty name stays an empty text";
  EXPECT_EQ(copied[2][7], "<null>");
  const std::string warehouseQuery = "SELECT code, bin, coalesce(label, '<null>') FROM warehouses ORDER BY code, bin";
  EXPECT_EQ(targetFile.Rows(warehouseQuery), sourceFile.Rows(warehouseQuery));
  // The counter goes on after the copied keys.
  targetFile.Exec("INSERT INTO items (name) VALUES ('next')");
  EXPECT_EQ(targetFile.Value("SELECT id FROM items WHERE name='next'"), "4");
}

TEST_F(RoundTripSQLiteTest, CreatingATableThatExistsChangesNothing) {
  DBTableInfo warehouses;
  ASSERT_TRUE(source.ReadTableStructure(u"warehouses", warehouses));
  // The source itself holds the table and its rows.
  EXPECT_FALSE(source.CreateTable(warehouses));
  EXPECT_NE(source.GetLastError().Find(u"already exists"), -1) << Utf8(source.GetLastError());
  EXPECT_EQ(sourceFile.Value("SELECT count(*) FROM warehouses"), "3");

  // Another letter case names the same table to SQLite.
  warehouses.name = u"WAREHOUSES";
  EXPECT_FALSE(source.CreateTable(warehouses));
  EXPECT_EQ(sourceFile.Value("SELECT count(*) FROM warehouses"), "3");
}

}  // namespace
