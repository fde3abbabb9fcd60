// One session of the query designer as a script of edits on an empty query:
// the staff table twice (the second under an alias), the manager's name and
// the sum of salaries, two criteria rows, grouping, a descending sort and a
// left join of the table to itself. The printed SQL is the text the designer
// shows, the column index is its grid, and the database runs the text.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "db/description/DBResultSet.h"
#include "db/description/DatabaseInfo.h"
#include "db/sql/SqlQuery.h"
#include "tests/db/sql/StaffDatabase.h"

namespace {

using SQL::LogicalExpr;
using SQL::MainQuery;
using SQL::SQLField;

std::string U8(const CString& text) { return ToUtf8String(text); }

// One column of the designer grid, as the rows show it.
struct GridColumn {
  std::string column;
  std::string alias;
  std::string table;
  bool output;
  std::string sortType;  // "Ascending", "Descending" or empty
  int sortOrder;         // 0 when not sorted
  std::vector<std::string> filters;  // Filter and the Or... rows
  std::string groupBy;   // "Group By", the aggregate, or empty
  std::string having;

  bool operator==(const GridColumn&) const = default;
};

void PrintTo(const GridColumn& c, std::ostream* out) {
  *out << "{" << c.column << ", alias " << c.alias << ", table " << c.table << ", output " << c.output << ", sort "
       << c.sortType << " " << c.sortOrder << ", filters [";
  for (const std::string& f : c.filters) *out << f << ";";
  *out << "], group " << c.groupBy << ", having " << c.having << "}";
}

std::vector<GridColumn> Grid(MainQuery& query) {
  query.BuildColumnIndex();
  std::vector<GridColumn> grid;
  for (int entry = 0; entry < query.GetColumnCount(); ++entry) {
    GridColumn c;
    c.column = U8(query.GetColumnName(entry));
    c.alias = U8(query.GetColumnAlias(entry));
    c.table = U8(query.GetColumnTable(entry));
    c.output = query.IsColumnOutput(entry);
    const bool sorted = query.IsColumnSorted(entry);
    c.sortType = sorted ? (query.IsColumnAscending(entry) ? "Ascending" : "Descending") : "";
    c.sortOrder = sorted ? query.GetColumnSortPosition(entry) : 0;
    std::vector<CString> filters;
    query.GetColumnFilters(entry, filters);
    for (const CString& f : filters) c.filters.push_back(U8(f));
    const std::string aggregate = U8(query.GetColumnAggregate(entry));
    c.groupBy = query.IsColumnGrouped(entry) ? "Group By" : aggregate;
    c.having = U8(query.GetColumnHaving(entry));
    grid.push_back(c);
  }
  return grid;
}

const char kExpectedSql[] =
    "SELECT\r\n"
    "employees1.name,\r\n"
    "SUM(employees.salary) AS total_salary\r\n"
    "FROM employees\r\n"
    "LEFT OUTER JOIN employees AS employees1 ON employees1.id = employees.manager_id\r\n"
    "WHERE (employees.dept = 'Sales' OR employees.dept = 'Support') AND (employees.city = 'Leeds' OR "
    "employees.city IS NULL)\r\n"
    "GROUP BY employees1.name\r\n"
    "ORDER BY employees1.name DESC\r\n";

const std::vector<GridColumn> kExpectedGrid = {
    {"name", "", "employees1", true, "Descending", 1, {}, "Group By", ""},
    // In a grouped query the aggregate shows the column it sums.
    {"salary", "total_salary", "employees", true, "", 0, {}, "SUM", ""},
    {"dept", "", "employees", false, "", 0, {"= 'Sales'", "= 'Support'"}, "", ""},
    {"city", "", "employees", false, "", 0, {"= 'Leeds'", "IS NULL"}, "", ""},
};

TEST(SqlDesignerScriptTest, EditsOfOneSessionPrintTheExpectedSqlAndGrid) {
  sql_testing::StaffDatabase db;
  DatabaseInfo* info = db.info();
  MainQuery query(info);
  // The designer's new query: structured from the start, with its head.
  query.m_strHead = u"SELECT";
  query.m_parsed = true;

  CString staff;
  CString managers;
  ASSERT_TRUE(query.AddTable(u"employees", staff));
  ASSERT_TRUE(query.AddTable(u"employees", managers));
  EXPECT_EQ(U8(staff), "employees");
  EXPECT_EQ(U8(managers), "employees1");

  auto field = [&](const CString& table, const char16_t* column) {
    SQLField f(info);
    f.m_strTable = table;
    f.m_strName = column;
    return f;
  };
  query.AddColumn(u"name", managers);
  query.AddField(field(staff, u"salary"), u"total_salary", u"SUM");

  LogicalExpr* deptRow = nullptr;
  query.AddWhereOrCondition(field(staff, u"dept"), u"= 'Sales'", deptRow);
  query.AddWhereOrCondition(field(staff, u"dept"), u"= 'Support'", deptRow);
  LogicalExpr* cityRow = nullptr;
  query.AddWhereOrCondition(field(staff, u"city"), u"= 'Leeds'", cityRow);
  query.AddWhereOrCondition(field(staff, u"city"), u"IS NULL", cityRow);

  query.AddGroupBy(field(managers, u"name"));
  query.AddOrderBy(field(managers, u"name"), false);

  ASSERT_TRUE(query.SetJoin(1, SQL::SQLL_LEFTJOIN, {managers}, {u"id"}, {staff}, {u"manager_id"}));

  EXPECT_EQ(U8(query.GetSQL()), kExpectedSql);
  EXPECT_EQ(Grid(query), kExpectedGrid);
  EXPECT_TRUE(query.IsWhereSimple());
  EXPECT_TRUE(query.IsDesignable());
  ASSERT_EQ(query.GetJoinPairCount(), 1);
  CString table1, column1, table2, column2;
  int outerSide = 0;
  bool inner = true;
  query.GetJoinPair(0, table1, column1, table2, column2, outerSide, inner);
  EXPECT_EQ(U8(table1 + u"." + column1 + u" = " + table2 + u"." + column2), "employees1.id = employees.manager_id");
  EXPECT_EQ(outerSide, -1);
  EXPECT_FALSE(inner);

  // The text runs: each manager of a Sales or Support employee in Leeds (or
  // without a city), with what those employees earn.
  DBResultSet rows;
  ASSERT_TRUE(info->QueryRows(query.GetSQL(), rows, -1, 0, 0)) << U8(info->GetLastError());
  std::vector<std::string> got;
  for (int r = 0; r < rows.GetRowCount(); ++r) got.push_back(U8(rows.GetValue(r, 0)) + " " + U8(rows.GetValue(r, 1)));
  EXPECT_EQ(got, (std::vector<std::string>{"Cy 1800", "Bob 1500", "Ann 5500"}));

  // The text parses back into a query that prints the same text and shows the
  // same grid.
  MainQuery reparsed(info);
  ASSERT_TRUE(reparsed.Parse(query.GetSQL()));
  EXPECT_EQ(U8(reparsed.GetSQL()), kExpectedSql);
  EXPECT_EQ(Grid(reparsed), kExpectedGrid);
}

}  // namespace
