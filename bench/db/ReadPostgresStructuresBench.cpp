// Reading the structure of every table of a PostgreSQL database of 10 and of
// 200 tables on the test server: the time, and the statements it takes (the
// "statements" counter stays the same for both sizes).
#include <benchmark/benchmark.h>

#include <map>
#include <string>

#include "db/description/DBException.h"
#include "db/readers/DBIFPostgre.h"
#include "project/connections/DatabaseRecords.h"
#include "tests/db/readers/CountingTransport.h"
#include "tests/db/readers/PostgresTestDatabase.h"

namespace {

// The database of that many tables, made once per program run: table i has
// an id, a reference to table i-1 and i % 8 text columns.
std::string DatabaseOf(int tables, std::string& failure) {
  static std::map<int, std::string> made;
  if (auto found = made.find(tables); found != made.end()) return found->second;
  std::string database = db_testing::CreatePostgresDatabase("h6_bench", failure);
  if (database.empty()) return database;
  CString connection = db_testing::PostgresConnectionString(database);
  auto reader = CreateFetcherForConnection(connection);
  if (!reader) {
    failure = "no reader for PostgreSQL";
    return std::string();
  }
  reader->Connect(connection);
  for (int t = 0; t < tables; ++t) {
    std::string sql = "CREATE TABLE table_" + std::to_string(t) + " (id serial PRIMARY KEY";
    if (t > 0) sql += ", parent integer REFERENCES table_" + std::to_string(t - 1) + " (id)";
    for (int c = 0; c < t % 8; ++c) sql += ", col_" + std::to_string(c) + " varchar(20) NOT NULL DEFAULT 'x'";
    reader->Execute(CString((sql + ")").c_str()));
  }
  return made[tables] = database;
}

void BM_ReadAllPostgresStructures(benchmark::State& state) {
  std::string failure;
  std::string database;
  try {
    database = DatabaseOf(static_cast<int>(state.range(0)), failure);
  } catch (const DBException& e) {
    failure = ToUtf8String(e.GetMessage());
  }
  if (database.empty()) {
    state.SkipWithError(failure.c_str());
    return;
  }
  CString connection = db_testing::PostgresConnectionString(database);
  db_testing::CountingReader<DBIFPostgre> reader(connection);
  if (reader.Statements() < 0) {
    state.SkipWithError("no transport for PostgreSQL");
    return;
  }
  reader.Connect(connection);
  int statements = 0;
  for (auto _ : state) {
    reader.ResetCount();
    // Listing the tables starts a fresh look at the catalogue each time.
    std::vector<CString> names;
    reader.ListTables(names, nullptr);
    for (const CString& name : names) {
      DBTableInfo table;
      reader.ReadTableStructure(name, table);
      benchmark::DoNotOptimize(table);
    }
    statements = reader.Statements();
  }
  state.counters["statements"] = statements;
  reader.Disconnect();
}
BENCHMARK(BM_ReadAllPostgresStructures)->Arg(10)->Arg(200)->Unit(benchmark::kMillisecond);

}  // namespace
