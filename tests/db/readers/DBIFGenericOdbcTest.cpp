// The generic reader over a real ODBC driver: the SQLite3 driver of this
// machine on a real SQLite file, reached by a driver connection text.
#include <gtest/gtest.h>

#include <sqlite3.h>

#include <algorithm>
#include <filesystem>

#include "db/description/DBException.h"
#include "db/description/DBResultSet.h"
#include "db/readers/DBIFGeneric.h"
#include "db/readers/FetcherFactory.h"
#include "project/connections/ConnectionProperties.h"
#include "project/connections/DatabaseRecords.h"
#include "tests/db/readers/SQLiteTestFile.h"

using db_testing::SQLiteTestFile;
using db_testing::Utf8;

namespace {

constexpr const char* kSchema =
    "CREATE TABLE customers(id INTEGER PRIMARY KEY, name TEXT NOT NULL, note TEXT);"
    "CREATE TABLE orders(id INTEGER PRIMARY KEY, customer INTEGER REFERENCES customers(id), amount NUMERIC(10,2));"
    "INSERT INTO customers VALUES (1, 'Ann', NULL), (2, 'Bob', '');";

// The driver text written by the properties writer, as every reader writes it.
CString DriverConnection(const std::filesystem::path& file) {
  ConnectionProperties properties{CString()};
  properties.SetValue(u"Driver", u"{SQLite3}");
  properties.SetValue(u"Database", FromUtf8String(file.string()));
  return u"custom;" + properties.ToText();
}

std::unique_ptr<DBInfoFetcher> ConnectedReader(const std::filesystem::path& file) {
  auto reader = CreateFetcherForConnection(DriverConnection(file));
  EXPECT_TRUE(dynamic_cast<DBIFGeneric*>(reader.get()));
  try {
    reader->Connect(DriverConnection(file));
  } catch (const DBException& e) {
    ADD_FAILURE() << Utf8(e.GetMessage()) << " connecting with " << Utf8(DriverConnection(file));
    throw;
  }
  return reader;
}

}  // namespace

TEST(DBIFGenericOdbcTest, ReadsTheCatalogueOfASQLiteFile) {
  SQLiteTestFile file(kSchema);
  auto reader = ConnectedReader(file.path());
  EXPECT_TRUE(reader->HasTransport());
  EXPECT_EQ(reader->GetDatabaseKind(), 14);
  EXPECT_EQ(reader->GetDefaultSchema(), u"");

  std::vector<CString> names, types;
  reader->ListTablesOfSchema(names, types, u"");
  ASSERT_EQ(names.size(), types.size());
  EXPECT_NE(std::find(names.begin(), names.end(), CString(u"customers")), names.end());
  EXPECT_NE(std::find(names.begin(), names.end(), CString(u"orders")), names.end());

  DBTableInfo orders;
  reader->ReadTableStructure(u"orders", orders);
  ASSERT_EQ(orders.dbfields.size(), 3u);
  EXPECT_EQ(orders.dbfields[0].name, u"id");
  EXPECT_EQ(orders.dbfields[1].name, u"customer");
  EXPECT_EQ(orders.dbfields[2].name, u"amount");
  EXPECT_EQ(orders.dbkeys, std::vector<CString>{u"id"});

  DBTableInfo customers;
  reader->ReadTableStructure(u"customers", customers);
  ASSERT_EQ(customers.dbfields.size(), 3u);
  EXPECT_EQ(customers.dbfields[1].nullable, 0);
  EXPECT_EQ(customers.dbfields[2].nullable, 1);
}

TEST(DBIFGenericOdbcTest, RowsKeepNullApartFromEmptyTextAndLongTextWhole) {
  SQLiteTestFile file(kSchema);
  std::string longText(3000, 'x');
  longText[2999] = 'z';
  file.Exec("INSERT INTO customers VALUES (3, '" + longText + "', 'long');");
  auto reader = ConnectedReader(file.path());
  DBResultSet rows;
  reader->QueryRows(u"SELECT id, name, note FROM customers ORDER BY id", rows, -1, 0, static_cast<unsigned>(-1));
  ASSERT_EQ(rows.GetRowCount(), 3);
  EXPECT_TRUE(rows.GetRow(0).GetField(2).IsNull());
  EXPECT_FALSE(rows.GetRow(1).GetField(2).IsNull());
  EXPECT_EQ(rows.GetRow(1).GetField(2).GetValue(), u"");
  EXPECT_EQ(rows.GetRow(2).GetField(1).GetValue(), FromUtf8String(longText));
}

TEST(DBIFGenericOdbcTest, AFolderNameWithASeparatorStaysOneValue) {
  // The folder holds ";" and "=": written bare, the text would be cut there
  // and the rest read as a key of its own. The text keeps the path in one
  // braced value; the SQLite3 driver does not read braces and refuses the
  // connection with its own error instead of opening some other file.
  SQLiteTestFile seed;
  std::filesystem::path folder = seed.path().parent_path() / "a;Database=other";
  std::filesystem::create_directories(folder);
  std::filesystem::path path = folder / "shop.sqlite";
  sqlite3* db = nullptr;
  ASSERT_EQ(sqlite3_open(path.c_str(), &db), SQLITE_OK);
  ASSERT_EQ(sqlite3_exec(db, kSchema, nullptr, nullptr, nullptr), SQLITE_OK);
  sqlite3_close(db);

  CString text = DriverConnection(path);
  ConnectionProperties parsed(text.Mid(7));
  EXPECT_EQ(parsed.Pairs().size(), 2u) << Utf8(text);
  EXPECT_EQ(parsed.GetValue(u"Database"), FromUtf8String(path.string())) << Utf8(text);

  auto reader = CreateFetcherForConnection(text);
  ASSERT_TRUE(reader);
  EXPECT_THROW(reader->Connect(text), DBException);
  EXPECT_FALSE(reader->HasTransport());
}
