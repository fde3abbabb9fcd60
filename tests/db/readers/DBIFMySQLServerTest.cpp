// The MySQL reader against a real MariaDB server: the catalogue snapshot
// reads what the per-table statements read, its cost does not grow with the
// number of tables, it follows changes, and paging falls back when the
// server refuses the rewritten statement.
#include <gtest/gtest.h>

#include <chrono>
#include <iostream>
#include <string>
#include <thread>

#include "db/description/DBException.h"
#include "db/description/DBResultSet.h"
#include "db/readers/DBIFMySQL.h"
#include "tests/db/readers/CountingTransport.h"
#include "tests/db/readers/MariaDbTestDatabase.h"
#include "tests/db/readers/SQLiteTestFile.h"
#include "tests/support/TestSupport.h"

using db_testing::CountingReader;
using db_testing::MariaDbTestDatabase;
using db_testing::Utf8;

namespace {

// Tables t0 .. t<n-1>: a key, a few columns, and from t1 on a foreign key
// to t0.
std::string ManyTables(int tables) {
  std::string sql = "CREATE TABLE t0 (id INT AUTO_INCREMENT PRIMARY KEY, name VARCHAR(20) NOT NULL DEFAULT 'x');";
  for (int t = 1; t < tables; ++t) {
    std::string name = "t" + std::to_string(t);
    sql += "CREATE TABLE " + name + " (id INT AUTO_INCREMENT PRIMARY KEY, parent INT NULL, kind ENUM('a','b'), " +
           "amount DECIMAL(8,2) DEFAULT 0, note TEXT, CONSTRAINT fk_" + name +
           " FOREIGN KEY (parent) REFERENCES t0 (id) ON DELETE CASCADE);";
  }
  return sql;
}

// Statements that a listing and a read of every table cost.
int ReadAllStatements(MariaDbTestDatabase& db, double* ms) {
  CountingReader<DBIFMySQL> reader(db.ConnectionString());
  reader.Connect(db.ConnectionString());
  reader.ResetCount();
  auto start = std::chrono::steady_clock::now();
  std::vector<CString> names;
  reader.ListTables(names, nullptr);
  int fields = 0;
  for (const CString& name : names) {
    DBTableInfo table;
    reader.ReadTableStructure(name, table);
    fields += static_cast<int>(table.dbfields.size());
    EXPECT_EQ(table.dbfkeys.size(), name == u"t0" ? 0u : 1u) << Utf8(name);
  }
  if (ms) *ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
  EXPECT_GT(fields, static_cast<int>(names.size()));
  return reader.Statements();
}

}  // namespace

TEST(DBIFMySQLServerTest, CatalogueSnapshotReadsWhatTheTableStatementsRead) {
  MariaDbTestDatabase db("h5_catalogue");
  ASSERT_TRUE(db.Ready());
  ASSERT_TRUE(db.Run(testing_support::ReadBytes(testing_support::TestDir() / "db/fixtures/roundtrip/mariadb.sql")));
  ASSERT_TRUE(db.Run("CREATE TABLE quirks (a VARCHAR(20) DEFAULT 'it''s \\\\ here', b VARCHAR(5) DEFAULT 'NULL', "
                     "c VARCHAR(5) DEFAULT NULL, d VARCHAR(5) DEFAULT '', e INT DEFAULT -1, f DOUBLE DEFAULT 1.5, "
                     "g DATE DEFAULT '2020-01-02', h BIT(1) DEFAULT b'1');"
                     "CREATE VIEW order_totals AS SELECT id, total FROM orders;"));
  DBIFMySQL snapshot;
  snapshot.Connect(db.ConnectionString());
  DBIFMySQL single;
  single.Connect(db.ConnectionString());
  single.SetCatalogueLifetime(std::chrono::milliseconds(0));
  for (const char16_t* name : {u"customers", u"orders", u"quirks", u"order_totals"}) {
    DBTableInfo a, b;
    snapshot.ReadTableStructure(name, a);
    single.ReadTableStructure(name, b);
    SCOPED_TRACE(Utf8(name));
    ASSERT_EQ(a.dbfields.size(), b.dbfields.size());
    for (size_t i = 0; i < a.dbfields.size(); ++i) {
      EXPECT_EQ(Utf8(a.dbfields[i].defaultValue), Utf8(b.dbfields[i].defaultValue)) << Utf8(a.dbfields[i].name);
      EXPECT_TRUE(a.dbfields[i] == b.dbfields[i]) << Utf8(a.dbfields[i].name);
    }
    EXPECT_EQ(a.dbkeys, b.dbkeys);
    EXPECT_EQ(a.dbfkeys, b.dbfkeys);
  }
  // A table the snapshot does not know is still the server's to refuse.
  DBTableInfo missing;
  EXPECT_THROW(snapshot.ReadTableStructure(u"no_such_table", missing), DBException);
}

// Reading every structure of a database costs the same statements for 200
// tables as for 5: one pass per kind of metadata, not one per table.
TEST(DBIFMySQLServerTest, StructureReadCostDoesNotGrowWithTheTables) {
  MariaDbTestDatabase small("h5_cost_small");
  MariaDbTestDatabase large("h5_cost_large");
  ASSERT_TRUE(small.Ready() && large.Ready());
  ASSERT_TRUE(small.Run(ManyTables(5)));
  ASSERT_TRUE(large.Run(ManyTables(200)));
  double smallMs = 0, largeMs = 0;
  int smallCount = ReadAllStatements(small, &smallMs);
  int largeCount = ReadAllStatements(large, &largeMs);
  EXPECT_EQ(largeCount, smallCount);
  EXPECT_LE(largeCount, 6);
  std::cout << "MariaDB: 200 table structures with " << largeCount << " statements in " << largeMs << " ms (5 tables: "
            << smallCount << " statements, " << smallMs << " ms)\n";
  RecordProperty("statements", largeCount);
}

TEST(DBIFMySQLServerTest, StructureReadsFollowChanges) {
  MariaDbTestDatabase db("h5_follow");
  ASSERT_TRUE(db.Ready());
  ASSERT_TRUE(db.Run("CREATE TABLE t (id INT PRIMARY KEY);"));
  DBIFMySQL reader;
  reader.Connect(db.ConnectionString());
  DBTableInfo table;
  reader.ReadTableStructure(u"t", table);
  ASSERT_EQ(table.dbfields.size(), 1u);

  // Through the reader: seen at once.
  DBFieldInfo note;
  note.name = u"note";
  note.type = 200;
  note.size = 30;
  reader.AddColumn(u"t", note);
  reader.ReadTableStructure(u"t", table);
  ASSERT_EQ(table.dbfields.size(), 2u);
  EXPECT_EQ(table.dbfields[1].size, 30);

  // A table created since the snapshot is read on its own.
  ASSERT_TRUE(db.Run("CREATE TABLE later (x INT);"));
  reader.ReadTableStructure(u"later", table);
  EXPECT_EQ(table.dbfields.size(), 1u);

  // By someone else: seen once the snapshot has aged.
  reader.SetCatalogueLifetime(std::chrono::milliseconds(200));
  reader.ReadTableStructure(u"t", table);
  ASSERT_TRUE(db.Run("ALTER TABLE t ADD COLUMN extra INT;"));
  std::this_thread::sleep_for(std::chrono::milliseconds(300));
  reader.ReadTableStructure(u"t", table);
  EXPECT_EQ(table.dbfields.size(), 3u);
}

TEST(DBIFMySQLServerTest, PagingOnTheServer) {
  MariaDbTestDatabase db("h5_paging");
  ASSERT_TRUE(db.Ready());
  ASSERT_TRUE(db.Run("CREATE TABLE n (v INT PRIMARY KEY) ENGINE=InnoDB;"
                     "INSERT INTO n VALUES (1),(2),(3),(4),(5),(6),(7),(8),(9),(10);"));
  struct Case {
    const char16_t* sql;
    int maxRows;
    int skip;
    std::vector<CString> values;
    int statements;
  } cases[] = {
      {u"SELECT v FROM n ORDER BY v", 3, 2, {u"3", u"4", u"5"}, 1},
      {u"SELECT v FROM n ORDER BY v", 0, 0, {}, 1},
      {u"SELECT v FROM n ORDER BY v;", -1, 8, {u"9", u"10"}, 1},
      {u"SELECT v FROM n ORDER BY v LIMIT 4", 2, 0, {u"1", u"2"}, 1},
      // LIMIT may not follow FOR UPDATE: the server refuses the rewrite and
      // the statement runs as written, the rows limited by the transport.
      {u"SELECT v FROM n ORDER BY v FOR UPDATE", 2, 1, {u"2", u"3"}, 2},
  };
  for (const Case& c : cases) {
    CountingReader<DBIFMySQL> reader(db.ConnectionString());
    reader.Connect(db.ConnectionString());
    reader.ResetCount();
    DBResultSet rows;
    reader.QueryRows(c.sql, rows, c.maxRows, c.skip, kDBNoBinaryLimit);
    std::vector<CString> values;
    for (int r = 0; r < rows.GetRowCount(); ++r) values.push_back(rows.GetValue(r, 0));
    EXPECT_EQ(values, c.values) << Utf8(c.sql);
    EXPECT_EQ(reader.Statements(), c.statements) << Utf8(c.sql);
  }
}
