// A real SQLite file made from fixtures/staff.sql (employees joined to their
// managers, and a table whose names need quotes) with a connection to it, for
// the editing and designer tests.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "db/description/DatabaseInfo.h"
#include "project/connections/ConnectionStrings.h"
#include "project/store/SqliteDatabase.h"
#include "tests/support/TestSupport.h"

namespace sql_testing {

class StaffDatabase {
 public:
  StaffDatabase() : m_info(u"staff") {
    const std::filesystem::path file = m_dir / "staff.sqlite";
    SqliteDatabase db;
    EXPECT_TRUE(db.Open(file.string(), SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE)) << ToUtf8String(db.Error());
    const std::string script = testing_support::ReadBytes(testing_support::TestDir() / "db/sql/fixtures/staff.sql");
    EXPECT_TRUE(db.Exec(script.c_str())) << ToUtf8String(db.Error());
    db.Close();
    EXPECT_TRUE(m_info.Connect(JoinConnectionString({u"sqlite", testing_support::ProgramPath(file)})))
        << ToUtf8String(m_info.GetLastError());
  }
  StaffDatabase(const StaffDatabase&) = delete;
  StaffDatabase& operator=(const StaffDatabase&) = delete;

  DatabaseInfo* info() { return &m_info; }

 private:
  testing_support::TempDir m_dir;
  DatabaseInfo m_info;
};

}  // namespace sql_testing
