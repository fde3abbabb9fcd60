// How much SQL reading table structures costs: every statement SQLite starts
// on any connection of this process is counted, so the count covers the
// listing, the catalogue and whatever else the layers below run.
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <atomic>
#include <chrono>
#include <cstdio>
#include <string>
#include <vector>

#include "db/description/DatabaseInfo.h"
#include "project/connections/ConnectionStrings.h"
#include "project/store/SqliteDatabase.h"
#include "tests/support/TestSupport.h"

namespace {

namespace fs = std::filesystem;

std::atomic<long> g_statements{0};

int CountStatement(unsigned /*event*/, void* /*context*/, void* /*statement*/, void* /*sql*/) {
  g_statements.fetch_add(1, std::memory_order_relaxed);
  return 0;
}

int TraceConnection(sqlite3* db, const char** /*error*/, const sqlite3_api_routines* /*api*/) {
  sqlite3_trace_v2(db, SQLITE_TRACE_STMT, CountStatement, nullptr);
  return SQLITE_OK;
}

// Every connection opened while it lives is traced.
class StatementCounter {
 public:
  StatementCounter() {
    sqlite3_auto_extension(reinterpret_cast<void (*)()>(TraceConnection));
    g_statements = 0;
  }
  ~StatementCounter() { sqlite3_cancel_auto_extension(reinterpret_cast<void (*)()>(TraceConnection)); }
  long Count() const { return g_statements.load(); }
  void Reset() { g_statements = 0; }
};

// `tables` tables of `columns` columns each; every table after the first has
// a foreign key to the one before it.
void MakeWideDatabase(const fs::path& file, int tables, int columns) {
  SqliteDatabase db;
  ASSERT_TRUE(db.Open(file.string(), SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE));
  std::string sql = "BEGIN;";
  for (int t = 0; t < tables; ++t) {
    sql += "CREATE TABLE t" + std::to_string(t) + " (id INTEGER PRIMARY KEY";
    for (int c = 1; c < columns; ++c) sql += ", c" + std::to_string(c) + " VARCHAR(20) DEFAULT 'x'";
    if (t > 0) sql += ", parent INTEGER REFERENCES t" + std::to_string(t - 1) + "(id)";
    sql += ");";
  }
  sql += "COMMIT;";
  ASSERT_TRUE(db.Exec(sql.c_str())) << ToUtf8String(db.Error());
}

struct ReadCost {
  long statements = 0;
  double seconds = 0;
};

ReadCost ReadAllStructures(const fs::path& file, int tables) {
  ReadCost cost;
  StatementCounter counter;
  DatabaseInfo database(u"conn1");
  EXPECT_TRUE(database.Connect(JoinConnectionString({u"sqlite", testing_support::ProgramPath(file)})))
      << ToUtf8String(database.GetLastError());
  counter.Reset();
  auto start = std::chrono::steady_clock::now();
  for (int t = 0; t < tables; ++t) {
    DBTableInfo table;
    EXPECT_TRUE(database.ReadTableStructure(FormatString(u"t%d", t), table)) << ToUtf8String(database.GetLastError());
  }
  cost.seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  cost.statements = counter.Count();
  return cost;
}

TEST(DatabaseInfoStatementsTest, ReadingStructuresCostsAFewStatementsPerTableWhateverItsWidth) {
  constexpr int kTables = 200;
  testing_support::TempDir dir;
  MakeWideDatabase(dir / "narrow.sqlite", kTables, 4);
  MakeWideDatabase(dir / "wide.sqlite", kTables, 40);

  ReadCost narrow = ReadAllStructures(dir / "narrow.sqlite", kTables);
  ReadCost wide = ReadAllStructures(dir / "wide.sqlite", kTables);
  std::printf("[ figures  ] %d tables of 4 columns: %ld statements, %.3f s; of 40 columns: %ld statements, %.3f s\n",
              kTables, narrow.statements, narrow.seconds, wide.statements, wide.seconds);

  EXPECT_EQ(wide.statements, narrow.statements) << "a column must not cost a statement of its own";
  // One listing for the whole run, then one catalogue pass per table.
  EXPECT_LE(narrow.statements, 4L * kTables + 4);

  // Read again, every structure comes from the cache.
  StatementCounter counter;
  DatabaseInfo database(u"conn1");
  ASSERT_TRUE(database.Connect(JoinConnectionString({u"sqlite", testing_support::ProgramPath(dir / "narrow.sqlite")})));
  DBTableInfo table;
  ASSERT_TRUE(database.ReadTableStructure(u"t7", table));
  counter.Reset();
  for (int round = 0; round < 3; ++round) ASSERT_TRUE(database.ReadTableStructure(u"t7", table));
  EXPECT_EQ(counter.Count(), 0);
}

}  // namespace
