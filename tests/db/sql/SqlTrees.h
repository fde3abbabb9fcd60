// Query trees built by hand for the model, printer and project-file tests, and
// a connection over a real SQLite file whose database kind a test can set
// (the engines without a reader here: Oracle, MS Access, PostgreSQL).
#pragma once

#include <memory>
#include <string>

#include "db/description/DatabaseInfo.h"
#include "db/sql/SqlQuery.h"
#include "project/connections/ConnectionStrings.h"
#include "project/store/SqliteDatabase.h"
#include "tests/support/TestSupport.h"

namespace sql_testing {

// A SQLite connection (double quotes around names) that reports the kind the
// test asks for; -2 keeps the reader's own kind.
class KindDatabaseInfo : public DatabaseInfo {
 public:
  KindDatabaseInfo() : DatabaseInfo(u"test") {}
  int GetDatabaseType() override { return m_kind == -2 ? DatabaseInfo::GetDatabaseType() : m_kind; }
  int m_kind = -2;
};

// A database file with the tables orders(id, cust_id, total) and
// customers(id, name), and a connection to it.
class ShopConnection {
 public:
  explicit ShopConnection(int kind = -2) {
    SqliteDatabase db;
    std::string file = (m_dir / "shop.sqlite").string();
    EXPECT_TRUE(db.Open(file, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE));
    EXPECT_TRUE(db.Exec("CREATE TABLE orders (id INTEGER PRIMARY KEY, cust_id INTEGER, total REAL);"
                        "CREATE TABLE customers (id INTEGER PRIMARY KEY, name TEXT);"));
    db.Close();
    m_info.m_kind = kind;
    EXPECT_TRUE(m_info.Connect(JoinConnectionString({u"sqlite", testing_support::ProgramPath(m_dir / "shop.sqlite")})))
        << ToUtf8String(m_info.GetLastError());
  }
  DatabaseInfo* info() { return &m_info; }
  void SetKind(int kind) { m_info.m_kind = kind; }

 private:
  testing_support::TempDir m_dir;
  KindDatabaseInfo m_info;
};

inline std::unique_ptr<SQL::SQLField> Field(DatabaseInfo* info, const CString& table, const CString& name) {
  auto field = std::make_unique<SQL::SQLField>(info);
  field->m_strTable = table;
  field->m_strName = name;
  field->m_sql = table.IsEmpty() ? name : table + u"." + name;
  field->m_parsed = true;
  return field;
}

inline std::unique_ptr<SQL::NonParsedEntity> Text(DatabaseInfo* info, const CString& text) {
  auto item = std::make_unique<SQL::NonParsedEntity>(info);
  item->SetText(text);
  return item;
}

inline std::unique_ptr<SQL::FunctionCall> Call(DatabaseInfo* info, const CString& name, int32_t type,
                                               SQL::EntityPtr argument) {
  auto call = std::make_unique<SQL::FunctionCall>(info);
  call->m_strFunctionName = name;
  call->m_functiontype = type;
  if (argument) call->m_arguments.push_back(std::move(argument));
  call->m_parsed = true;
  return call;
}

inline std::unique_ptr<SQL::Table> TableItem(DatabaseInfo* info, const CString& name,
                                             std::vector<CString> columns = {}) {
  auto table = std::make_unique<SQL::Table>(info);
  table->m_strName = name;
  table->m_columns = std::move(columns);
  table->m_sql = name;
  table->m_parsed = true;
  return table;
}

// A simple condition: the column and the rest of the condition.
inline std::unique_ptr<SQL::LogicalExpr> Condition(DatabaseInfo* info, SQL::EntityPtr column, const CString& rest) {
  auto condition = std::make_unique<SQL::LogicalExpr>(info);
  condition->m_column = std::move(column);
  condition->m_strCase = rest;
  condition->m_parsed = true;
  return condition;
}

// An AND or OR node over the operands.
inline void MakeNode(SQL::LogicalExpr& node, int32_t unionType, std::vector<std::unique_ptr<SQL::LogicalExpr>> operands) {
  node.m_uniontype = unionType;
  node.m_contained = std::move(operands);
  node.m_parsed = true;
}

inline SQL::FromListItem& AddFrom(SQL::Query& query, SQL::EntityPtr table, int32_t link = SQL::SQLL_MAIN,
                                  const CString& alias = CString()) {
  auto item = std::make_unique<SQL::FromListItem>(query.m_pDatabaseInfo);
  item->m_table = std::move(table);
  item->m_link = link;
  item->m_alias = alias;
  item->m_parsed = true;
  query.m_fromlist.push_back(std::move(item));
  return *query.m_fromlist.back();
}

inline SQL::FieldListItem& AddSelect(SQL::Query& query, SQL::EntityPtr expression, const CString& alias = CString()) {
  auto item = std::make_unique<SQL::FieldListItem>(query.m_pDatabaseInfo);
  item->m_sql = expression ? expression->m_sql : CString();
  item->m_expr = std::move(expression);
  item->m_alias = alias;
  query.m_fieldlist.push_back(std::move(item));
  return *query.m_fieldlist.back();
}

inline void AddGroupBy(SQL::Query& query, SQL::EntityPtr column) {
  auto item = std::make_unique<SQL::GroupByItem>(query.m_pDatabaseInfo);
  item->m_column = std::move(column);
  item->m_parsed = true;
  query.m_groupby.push_back(std::move(item));
}

inline void AddOrderBy(SQL::Query& query, SQL::EntityPtr column, bool ascending, int number = 0) {
  auto item = std::make_unique<SQL::OrderByItem>(query.m_pDatabaseInfo);
  item->m_column = std::move(column);
  item->m_bAsc = ascending ? 1 : 0;
  item->m_nColumn = number;
  item->m_parsed = true;
  query.m_orderby.push_back(std::move(item));
}

// A parsed, empty SELECT.
inline void StartQuery(SQL::Query& query, const CString& head = u"SELECT") {
  query.m_strHead = head;
  query.m_parsed = true;
  query.m_where.m_parsed = true;
}

inline std::string Utf8(const CString& text) { return ToUtf8String(text); }

}  // namespace sql_testing
