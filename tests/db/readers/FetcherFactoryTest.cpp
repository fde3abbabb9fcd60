// The reader factories and the detection of a connection's kind.
#include "db/readers/FetcherFactory.h"

#include <gtest/gtest.h>

#include "db/description/DBException.h"
#include "db/readers/DBIFSQLite.h"
#include "tests/db/readers/SQLiteTestFile.h"

using db_testing::Utf8;

TEST(FetcherFactoryTest, DisplayNamesCoverTheKnownKinds) {
  EXPECT_EQ(DatabaseTypeDisplayName(0), u"MySQL");
  EXPECT_EQ(DatabaseTypeDisplayName(6), u"SQLite");
  EXPECT_EQ(DatabaseTypeDisplayName(17), u"SQL Server Compact");
  for (int kind : {18, -1, 19}) EXPECT_EQ(DatabaseTypeDisplayName(kind), u"") << kind;
}

TEST(FetcherFactoryTest, DriverNamesDecideTheKind) {
  struct Case {
    const char16_t* name;
    int driverId;
    int kind;
  } cases[] = {
      {u"C:\\WINDOWS\\system32\\odbcjt32.dll", 25, 3},   {u"C:\\WINDOWS\\system32\\odbcjt32.dll", 790, 8},
      {u"C:\\WINDOWS\\system32\\odbcjt32.dll", 27, 11},  {u"C:\\WINDOWS\\system32\\odbcjt32.dll", 533, 9},
      {u"C:\\WINDOWS\\system32\\odbcjt32.dll", 538, 12}, {u"C:\\WINDOWS\\system32\\odbcjt32.dll", 1, 3},
      {u"iSeries Access ODBC Driver", 0, 18},             {u"Microsoft Access Driver (*.mdb)", 0, 3},
      {u"Adaptive Server Enterprise", 0, 14},             {u"Sybase ASE", 0, 15},
      {u"SQL Server Native Client 11.0", 0, 2},           {u"PostgreSQL Unicode", 0, 4},
      {u"MySQL ODBC 8.0 Unicode Driver", 0, 0},           {u"Microsoft.SQLSERVER.CE.OLEDB.3.5", 0, 17},
      {u"Firebird/InterBase(r) driver", 0, 16},           {u"something else", 0, 14},
  };
  for (const Case& c : cases) EXPECT_EQ(ClassifyDriverName(c.name, c.driverId), c.kind) << Utf8(c.name);
}

TEST(FetcherFactoryTest, StoredStringsDecideTheKind) {
  struct Case {
    const char16_t* connection;
    int kind;
  } cases[] = {
      {u"mysql;localhost;root;secret;3306;shop;;1", 0},
      {u"sqlite;C:\\\\data\\\\shop.db", 6},
      {u"custom;Provider=Microsoft.ACE.OLEDB.12.0;Data Source=a.xlsx;Extended Properties=\"Excel 12.0 Xml;HDR=YES\"", 8},
      {u"custom;Provider=Microsoft.ACE.OLEDB.12.0;Data Source=a.xls;Extended Properties='Excel 12.0 Xml;HDR=YES'", 8},
      {u"custom;Provider=Microsoft.ACE.OLEDB.12.0;Data Source=a.accdb", 3},
      {u"custom;Provider=Microsoft.Jet.OLEDB.4.0;Data Source=a.xls;Extended Properties=\"Excel 5.0\"", 14},
      {u"Driver={SQL Server};Server=s;Database=d", 2},
      {u"file;C:\\\\data\\\\x.Sqlite3;;;Microsoft Access Driver (*.mdb);0;access", 6},
      {u"file;C:\\\\data\\\\x.dbf;;;;0;dbf", 9},
      {u"file;C:\\\\data\\\\x.mdb;;;Microsoft Access Driver (*.mdb);0;", 3},
  };
  for (const Case& c : cases) {
    int kind = -1;
    EXPECT_TRUE(GetDatabaseKindFromConnection(c.connection, kind)) << Utf8(c.connection);
    EXPECT_EQ(kind, c.kind) << Utf8(c.connection);
  }
  int kind = -1;
  EXPECT_TRUE(GetDatabaseKindFromConnection(u"file;folder;;;;0;", kind));
  EXPECT_EQ(kind, -1);
}

TEST(FetcherFactoryTest, MakesTheReadersThatExist) {
  auto reader = CreateFetcherByType(6);
  ASSERT_TRUE(reader);
  EXPECT_EQ(reader->GetDatabaseKind(), 6);
  EXPECT_FALSE(reader->HasTransport());
  EXPECT_EQ(reader->GetLeftQuote(), u"\"");
  for (int kind : {10, 13, 14, 15, 16, -1, 99}) EXPECT_FALSE(CreateFetcherByType(kind)) << kind;

  db_testing::SQLiteTestFile file("CREATE TABLE t(x);");
  auto connected = CreateFetcherForConnection(file.ConnectionString());
  ASSERT_TRUE(dynamic_cast<DBIFSQLite*>(connected.get()));
  connected->Connect(file.ConnectionString());
  std::vector<CString> names;
  connected->ListTables(names, nullptr);
  ASSERT_EQ(static_cast<int>(names.size()), 1);
  EXPECT_EQ(names[0], u"t");
}

TEST(FetcherFactoryTest, UnusableStringsAreReportedWithoutTheirPassword) {
  DBIFSQLite reader;
  try {
    reader.Connect(u"nosuchkey;host;user;hunter2");
    FAIL();
  } catch (const DBException& e) {
    EXPECT_EQ(e.GetCode(), -1);
    EXPECT_NE(Utf8(e.GetMessage()).find("Unable to process connection string"), std::string::npos);
  }
  try {
    reader.Connect(u"mysql;host;user;hunter2;3306;db;;1");
    FAIL();
  } catch (const DBException& e) {
    std::string message = Utf8(e.GetMessage());
    EXPECT_EQ(message.find("hunter2"), std::string::npos) << message;
  }
}
