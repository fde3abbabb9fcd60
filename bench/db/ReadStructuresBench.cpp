// Reading the structure of every table of a 200-table SQLite database: the
// time, and the statements it takes (the "statements" counter).
#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <filesystem>
#include <string>

#include "project/connections/ConnectionStrings.h"
#include "project/connections/DatabaseRecords.h"
#include "db/readers/DBIFSQLite.h"
#include "db/transports/DBTLSQLite.h"

namespace {

class CountingTransport : public DBTLSQLite {
 public:
  void Query(const CString& sql, DBResultSet& result, int maxRows, int skip, unsigned maxBinaryBytes,
             bool blobsAsChars) override {
    ++statements;
    DBTLSQLite::Query(sql, result, maxRows, skip, maxBinaryBytes, blobsAsChars);
  }
  void Execute(const CString& sql) override {
    ++statements;
    DBTLSQLite::Execute(sql);
  }
  long statements = 0;
};

class CountingReader : public DBIFSQLite {
 public:
  CountingReader() {
    auto transport = std::make_unique<CountingTransport>();
    counter = transport.get();
    m_pTransport = std::move(transport);
  }
  CountingTransport* counter = nullptr;
};

std::filesystem::path MakeDatabase(int tables) {
  auto path = std::filesystem::temp_directory_path() / ("quarnelle-bench-" + std::to_string(tables) + ".sqlite");
  std::filesystem::remove(path);
  sqlite3* db = nullptr;
  sqlite3_open(path.c_str(), &db);
  std::string sql = "BEGIN;";
  for (int t = 0; t < tables; ++t) {
    sql += "CREATE TABLE table_" + std::to_string(t) + "(id INTEGER PRIMARY KEY AUTOINCREMENT";
    for (int c = 0; c < t % 40; ++c) sql += ", col_" + std::to_string(c) + " VARCHAR(20) NOT NULL DEFAULT 'x'";
    sql += ");";
  }
  sql += "COMMIT;";
  sqlite3_exec(db, sql.c_str(), nullptr, nullptr, nullptr);
  sqlite3_close(db);
  return path;
}

void BM_ReadAllStructures(benchmark::State& state) {
  auto path = MakeDatabase(static_cast<int>(state.range(0)));
  std::vector<CString> parts;
  parts.push_back(u"sqlite");
  parts.push_back(FromUtf8String(path.string()));
  CountingReader reader;
  reader.Connect(JoinConnectionString(parts));
  long statements = 0;
  for (auto _ : state) {
    reader.counter->statements = 0;
    std::vector<CString> names;
    reader.ListTables(names, nullptr);
    for (const CString& name : names) {
      DBTableInfo table;
      reader.ReadTableStructure(name, table);
      benchmark::DoNotOptimize(table);
    }
    statements = reader.counter->statements;
  }
  state.counters["statements"] = static_cast<double>(statements);
  reader.Disconnect();
  std::filesystem::remove(path);
}
BENCHMARK(BM_ReadAllStructures)->Arg(200)->Unit(benchmark::kMillisecond);

}  // namespace
