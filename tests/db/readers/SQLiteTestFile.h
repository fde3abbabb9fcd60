// A real SQLite file in a temporary folder for the reader and journal tests:
// set up and inspected through the SQLite library directly, so that what the
// tests check does not go through the code under test.
#pragma once

#include <sqlite3.h>

#include <filesystem>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "project/connections/ConnectionStrings.h"
#include "db/readers/DBIFSQLite.h"
#include "tests/support/TestSupport.h"

namespace db_testing {

class SQLiteTestFile {
 public:
  explicit SQLiteTestFile(const std::string& setupSql = std::string()) : m_path(m_dir / "test.sqlite") {
    if (sqlite3_open(m_path.c_str(), &m_db) != SQLITE_OK) throw std::runtime_error("cannot open the test file");
    if (!setupSql.empty()) Exec(setupSql);
  }
  ~SQLiteTestFile() { sqlite3_close(m_db); }
  SQLiteTestFile(const SQLiteTestFile&) = delete;
  SQLiteTestFile& operator=(const SQLiteTestFile&) = delete;

  void Exec(const std::string& sql) {
    char* error = nullptr;
    if (sqlite3_exec(m_db, sql.c_str(), nullptr, nullptr, &error) != SQLITE_OK) {
      std::string message = error ? error : "?";
      sqlite3_free(error);
      throw std::runtime_error(message + " in " + sql);
    }
  }

  // Every row of the query, NULL as "<null>".
  std::vector<std::vector<std::string>> Rows(const std::string& sql) {
    std::vector<std::vector<std::string>> rows;
    sqlite3_stmt* statement = nullptr;
    if (sqlite3_prepare_v2(m_db, sql.c_str(), -1, &statement, nullptr) != SQLITE_OK) {
      throw std::runtime_error(std::string(sqlite3_errmsg(m_db)) + " in " + sql);
    }
    while (sqlite3_step(statement) == SQLITE_ROW) {
      std::vector<std::string> row;
      for (int c = 0; c < sqlite3_column_count(statement); ++c) {
        const unsigned char* text = sqlite3_column_text(statement, c);
        row.push_back(text ? reinterpret_cast<const char*>(text) : "<null>");
      }
      rows.push_back(row);
    }
    sqlite3_finalize(statement);
    return rows;
  }

  // The first column of every row.
  std::vector<std::string> Column(const std::string& sql) {
    std::vector<std::string> values;
    for (auto& row : Rows(sql)) values.push_back(row.empty() ? std::string() : row[0]);
    return values;
  }

  std::string Value(const std::string& sql) {
    auto rows = Rows(sql);
    return rows.empty() || rows[0].empty() ? std::string("<no row>") : rows[0][0];
  }

  const std::filesystem::path& path() const { return m_path; }

  CString ConnectionString() const {
    std::vector<CString> parts;
    parts.push_back(u"sqlite");
    // The file as the operating system names it: the form a user's stored
    // connection to a file beside the program would hold.
    parts.push_back(FromUtf8String(m_path.string()));
    return JoinConnectionString(parts);
  }

  // A reader connected to the file.
  std::unique_ptr<DBIFSQLite> Connect() const {
    auto reader = std::make_unique<DBIFSQLite>();
    reader->Connect(ConnectionString());
    return reader;
  }

 private:
  testing_support::TempDir m_dir;
  std::filesystem::path m_path;
  sqlite3* m_db = nullptr;
};

inline std::string Utf8(const CString& text) { return ToUtf8String(text); }

}  // namespace db_testing
