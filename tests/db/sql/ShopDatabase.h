// A real SQLite file made from fixtures/shop.sql (customers, orders,
// products, order_details and the view big_orders) with a connection to it,
// for the parser, column index and corpus tests.
#pragma once

#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "db/description/DatabaseInfo.h"
#include "db/sql/SqlQuery.h"
#include "project/connections/ConnectionStrings.h"
#include "project/store/SqliteDatabase.h"
#include "tests/support/TestSupport.h"

namespace sql_testing {

// A connection that reports the database kind a test asks for (-2 keeps the
// reader's own), to print for engines that have no reader here: the SQLite
// quotes stay.
class KindDatabaseInfo : public DatabaseInfo {
 public:
  KindDatabaseInfo() : DatabaseInfo(u"shop") {}
  int GetDatabaseType() override { return m_kind == -2 ? DatabaseInfo::GetDatabaseType() : m_kind; }
  int m_kind = -2;
};

class ShopDatabase {
 public:
  ShopDatabase() {
    const std::filesystem::path file = m_dir / "shop.sqlite";
    SqliteDatabase db;
    EXPECT_TRUE(db.Open(file.string(), SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE)) << ToUtf8String(db.Error());
    const std::string script = testing_support::ReadBytes(testing_support::TestDir() / "db/sql/fixtures/shop.sql");
    EXPECT_TRUE(db.Exec(script.c_str())) << ToUtf8String(db.Error());
    db.Close();
    EXPECT_TRUE(m_info.Connect(JoinConnectionString({u"sqlite", testing_support::ProgramPath(file)})))
        << ToUtf8String(m_info.GetLastError());
  }
  DatabaseInfo* info() { return &m_info; }
  void SetKind(int kind) { m_info.m_kind = kind; }

 private:
  testing_support::TempDir m_dir;
  KindDatabaseInfo m_info;
};

inline std::string U8(const CString& text) { return ToUtf8String(text); }

// A query the test expects to be accepted. Whatever is accepted must print to
// SQL that reads back to the same text.
inline std::unique_ptr<SQL::MainQuery> ParsedAndStable(DatabaseInfo* info, const CString& text) {
  auto query = std::make_unique<SQL::MainQuery>(info);
  EXPECT_TRUE(query->Parse(text)) << U8(text);
  const CString printed = query->GetSQL();
  SQL::MainQuery again(info);
  EXPECT_TRUE(again.Parse(printed)) << U8(printed);
  EXPECT_EQ(U8(again.GetSQL()), U8(printed));
  return query;
}

}  // namespace sql_testing
