// Reading the structure of every table of a 200-table MariaDB database: the
// time and the statements it takes, with the catalogue snapshot and with one
// read per table for comparison.
#include <benchmark/benchmark.h>

#include <chrono>
#include <string>

#include "db/readers/DBIFMySQL.h"
#include "foundation/text/Encoding.h"
#include "project/connections/ConnectionStrings.h"
#include "tests/db/readers/CountingTransport.h"
#include "tests/support/DatabaseServers.h"

namespace {

constexpr int kTables = 200;

// The database, made once per run; empty when the server is not there.
const CString& BenchDatabase() {
  static const CString connection = [] {
    auto& server = testing_support::MariaDbServer::Shared();
    if (!server.IsRunning()) return CString();
    std::string name = testing_support::UniqueDatabaseName("h5_bench");
    if (!server.CreateDatabase(name)) return CString();
    std::string sql = "USE " + name + ";";
    sql += "CREATE TABLE t0 (id INT AUTO_INCREMENT PRIMARY KEY, name VARCHAR(20) NOT NULL DEFAULT 'x');";
    for (int t = 1; t < kTables; ++t) {
      std::string table = "t" + std::to_string(t);
      sql += "CREATE TABLE " + table + " (id INT AUTO_INCREMENT PRIMARY KEY, parent INT NULL, kind ENUM('a','b'), ";
      for (int c = 0; c < t % 20; ++c) sql += "c" + std::to_string(c) + " VARCHAR(30) NOT NULL DEFAULT 'v', ";
      sql += "CONSTRAINT fk_" + table + " FOREIGN KEY (parent) REFERENCES t0 (id) ON DELETE SET NULL);";
    }
    if (!server.RunAdminSql(sql)) return CString();
    const auto& login = server.Login();
    auto text = [](const std::string& s) { return Utf8ToCString(CStringA(s.c_str())); };
    return JoinConnectionString({u"mysql", text(login.host), text(login.user), text(login.password),
                                 text(std::to_string(login.port)), text(name), CString(), u"1"});
  }();
  return connection;
}

void ReadAll(benchmark::State& state, bool snapshot) {
  const CString& connection = BenchDatabase();
  if (connection.IsEmpty()) {
    state.SkipWithError("MariaDB did not start");
    return;
  }
  long statements = 0;
  for (auto _ : state) {
    db_testing::CountingReader<DBIFMySQL> reader(connection);
    reader.Connect(connection);
    if (!snapshot) reader.SetCatalogueLifetime(std::chrono::milliseconds(0));
    reader.ResetCount();
    std::vector<CString> names;
    reader.ListTables(names, nullptr);
    for (const CString& name : names) {
      DBTableInfo table;
      reader.ReadTableStructure(name, table);
      benchmark::DoNotOptimize(table.dbfields.size());
    }
    statements = reader.Statements();
  }
  state.counters["statements"] = static_cast<double>(statements);
  state.counters["tables"] = kTables;
}

void BM_ReadMariaDbStructures(benchmark::State& state) { ReadAll(state, true); }
void BM_ReadMariaDbStructuresTableByTable(benchmark::State& state) { ReadAll(state, false); }

BENCHMARK(BM_ReadMariaDbStructures)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ReadMariaDbStructuresTableByTable)->Unit(benchmark::kMillisecond);

}  // namespace
