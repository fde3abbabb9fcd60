// Reading the structure of every table of a database costs one catalogue
// statement per table, whatever the number of its columns.
#include <gtest/gtest.h>

#include <chrono>
#include <iostream>
#include <string>

#include "project/connections/DatabaseRecords.h"
#include "tests/db/readers/CountingSQLiteReader.h"
#include "tests/db/readers/SQLiteTestFile.h"

namespace {

// 200 tables of 1 to 40 columns, with keys and defaults.
std::string ManyTables(int tables) {
  std::string sql = "BEGIN;";
  for (int t = 0; t < tables; ++t) {
    sql += "CREATE TABLE table_" + std::to_string(t) + "(id INTEGER PRIMARY KEY AUTOINCREMENT";
    for (int c = 0; c < t % 40; ++c) sql += ", col_" + std::to_string(c) + " VARCHAR(20) NOT NULL DEFAULT 'x'";
    sql += ");";
  }
  return sql + "COMMIT;";
}

}  // namespace

TEST(ReadStructureCostTest, OneStatementPerTableWhateverItsColumns) {
  const int kTables = 200;
  db_testing::SQLiteTestFile file(ManyTables(kTables));
  db_testing::CountingSQLiteReader reader;
  reader.Connect(file.ConnectionString());
  reader.ResetCount();

  auto start = std::chrono::steady_clock::now();
  std::vector<CString> names;
  reader.ListTables(names, nullptr);
  ASSERT_EQ(static_cast<int>(names.size()), kTables + 1);  // and sqlite_sequence
  int columns = 0;
  for (const CString& name : names) {
    DBTableInfo table;
    reader.ReadTableStructure(name, table);
    columns += static_cast<int>(table.dbfields.size());
  }
  double ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();

  EXPECT_EQ(reader.Statements(), 1 + kTables + 1);
  int expectedColumns = 2;  // sqlite_sequence's
  for (int t = 0; t < kTables; ++t) expectedColumns += 1 + t % 40;
  EXPECT_EQ(columns, expectedColumns);
  std::cout << "Read " << static_cast<int>(names.size()) << " table structures (" << columns << " columns) with "
            << reader.Statements() << " statements in " << ms << " ms\n";
  RecordProperty("statements", reader.Statements());
}
