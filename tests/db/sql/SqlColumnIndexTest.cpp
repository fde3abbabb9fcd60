// The column index of a parsed query over a real SQLite database: which
// columns get an entry and what the designer's grid reads from each, the
// aggregate rule, the join pairs, and the services around them.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "db/sql/SqlQuery.h"
#include "tests/db/sql/ShopDatabase.h"

namespace {

using sql_testing::U8;

// One entry as the grid shows it, leaving out what is not set.
std::string Row(const SQL::MainQuery& query, int entry) {
  std::string row = U8(query.GetColumnName(entry));
  if (!query.GetColumnAlias(entry).IsEmpty()) row += " alias=" + U8(query.GetColumnAlias(entry));
  if (!query.GetColumnTable(entry).IsEmpty()) row += " table=" + U8(query.GetColumnTable(entry));
  if (query.IsColumnOutput(entry)) row += " out";
  if (query.IsColumnSorted(entry)) {
    row += std::string(" sort=") + (query.IsColumnAscending(entry) ? "asc" : "desc") + "@" +
           std::to_string(query.GetColumnSortPosition(entry));
  }
  std::vector<CString> filters;
  query.GetColumnFilters(entry, filters);
  if (!filters.empty()) {
    row += " filters=[";
    for (size_t i = 0; i < filters.size(); ++i) row += (i ? "|" : "") + U8(filters[i]);
    row += "]";
  }
  if (query.IsColumnGrouped(entry)) row += " grouped";
  if (!query.GetColumnAggregate(entry).IsEmpty()) row += " agg=" + U8(query.GetColumnAggregate(entry));
  if (!query.GetColumnHaving(entry).IsEmpty()) row += " having=" + U8(query.GetColumnHaving(entry));
  return row;
}

std::vector<std::string> Rows(const SQL::MainQuery& query) {
  std::vector<std::string> rows;
  for (int entry = 0; entry < query.GetColumnCount(); ++entry) rows.push_back(Row(query, entry));
  return rows;
}

class SqlColumnIndexTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { s_shop = new sql_testing::ShopDatabase(); }
  static void TearDownTestSuite() {
    delete s_shop;
    s_shop = nullptr;
  }
  static DatabaseInfo* info() { return s_shop->info(); }
  std::unique_ptr<SQL::MainQuery> Parsed(const CString& text) { return sql_testing::ParsedAndStable(info(), text); }
  static sql_testing::ShopDatabase* s_shop;
};

sql_testing::ShopDatabase* SqlColumnIndexTest::s_shop = nullptr;

TEST_F(SqlColumnIndexTest, EntriesAndWhatTheGridShowsOfThem) {
  struct Case {
    const char16_t* text;
    std::vector<std::string> rows;
    bool whereSimple;
  };
  const Case cases[] = {
      {u"SELECT name, city AS town FROM customers",
       {"name table=customers out", "city alias=town table=customers out"},
       true},
      {u"SELECT name FROM customers WHERE id = 1 ORDER BY city DESC",
       {"name table=customers out", "id table=customers filters=[= 1]", "city table=customers sort=desc@1"},
       true},
      // An OR of one column is one entry with one filter per alternative;
      // an AND of the same column is two entries.
      {u"SELECT name FROM customers WHERE id = 1 OR id = 2",
       {"name table=customers out", "id table=customers filters=[= 1|= 2]"},
       true},
      {u"SELECT name FROM customers WHERE id = 1 AND id = 2",
       {"name table=customers out", "id table=customers filters=[= 1]", "id table=customers filters=[= 2]"},
       true},
      {u"SELECT name FROM customers WHERE id = 1 OR city = 'x'", {"name table=customers out"}, false},
      {u"SELECT name, city FROM customers WHERE (city = 'a' OR city = 'b') AND id > 3 AND name LIKE 'A%'",
       {"name table=customers out filters=[LIKE 'A%']", "city table=customers out filters=[= 'a'|= 'b']",
        "id table=customers filters=[> 3]"},
       true},
      // Five alternatives are more than the grid's Filter and three Or rows.
      {u"SELECT name FROM customers WHERE id = 1 OR id = 2 OR id = 3 OR id = 4 OR id = 5",
       {"name table=customers out"},
       false},
      {u"SELECT customer_id, SUM(total) FROM orders GROUP BY customer_id HAVING SUM(total) > 5",
       {"customer_id table=orders out grouped", "total table=orders out agg=SUM having=> 5"},
       true},
      {u"SELECT customer_id, COUNT(*) FROM orders GROUP BY customer_id, status HAVING MAX(total) < 9",
       {"customer_id table=orders out grouped", "* out agg=COUNT", "status table=orders grouped",
        "total table=orders agg=MAX having=< 9"},
       true},
      // HAVING by a select-list alias is a condition on that item: it used
      // to get an entry of its own, shown without its aggregate.
      {u"SELECT customer_id, COUNT(*) AS cnt FROM orders GROUP BY customer_id HAVING cnt > 1",
       {"customer_id table=orders out grouped", "* alias=cnt out agg=COUNT having=> 1"},
       true},
      {u"SELECT COUNT(*), max(total) FROM orders", {"COUNT(*) out agg=COUNT", "max(total) out agg=MAX"}, true},
      {u"SELECT name AS total FROM customers ORDER BY total", {"name alias=total table=customers out sort=asc@1"}, true},
      {u"SELECT name, city FROM customers ORDER BY 2 DESC, 1",
       {"name table=customers out sort=asc@2", "city table=customers out sort=desc@1"},
       true},
      {u"SELECT c.name, o.total FROM customers c JOIN orders o ON c.id = o.customer_id WHERE o.status = 'open' "
       u"ORDER BY o.placed",
       {"name table=c out", "total table=o out", "status table=o filters=[= 'open']", "placed table=o sort=asc@1"},
       true},
      // A number past the select list is a column of its own.
      {u"SELECT name FROM customers ORDER BY 3", {"name table=customers out", "3 sort=asc@1"}, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(U8(c.text));
    auto query = Parsed(c.text);
    EXPECT_EQ(Rows(*query), c.rows);
    EXPECT_EQ(query->IsWhereSimple(), c.whereSimple);
  }
}

TEST_F(SqlColumnIndexTest, TheOrderByTextOfASortedColumn) {
  struct Case {
    const char16_t* text;
    int entry;
    const char* orderBy;
  };
  const Case cases[] = {
      {u"SELECT p.name, c.city AS town FROM products p, customers c ORDER BY 2", 1, "c.city"},
      {u"SELECT p.name, c.city AS town FROM products p, customers c ORDER BY town DESC", 1, "c.city"},
      {u"SELECT p.name, c.city AS town FROM products p, customers c ORDER BY p.price", 2, "p.price"},
      {u"SELECT name FROM customers ORDER BY 4", 1, "4"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(U8(c.text));
    auto query = Parsed(c.text);
    ASSERT_TRUE(query->IsColumnSorted(c.entry));
    EXPECT_EQ(U8(query->GetColumnOrderByText(c.entry)), c.orderBy);
  }
}

TEST_F(SqlColumnIndexTest, AColumnCannotBeGroupedAndAggregatedAtOnce) {
  SQL::MainQuery refused(info());
  EXPECT_FALSE(refused.Parse(u"SELECT SUM(total) FROM orders GROUP BY total"));
  ASSERT_EQ(refused.GetColumnCount(), 1);
  EXPECT_TRUE(refused.IsColumnGrouped(0));
  EXPECT_EQ(U8(refused.GetColumnAggregate(0)), "SUM");

  SQL::MainQuery accepted(info());
  EXPECT_TRUE(accepted.Parse(u"SELECT total, SUM(total) FROM orders GROUP BY total"))
      << "the plain column takes the GROUP BY, the aggregate stays apart";
}

TEST_F(SqlColumnIndexTest, FindColumnByTableAndColumnName) {
  auto query = Parsed(u"SELECT c.name, o.total FROM customers c JOIN orders o ON c.id = o.customer_id");
  EXPECT_EQ(query->FindColumn(u"c", u"name"), 0);
  EXPECT_EQ(query->FindColumn(u"O", u"\"TOTAL\""), 1) << "case and quotes do not count";
  EXPECT_EQ(query->FindColumn(u"o", u"name"), -1);
  EXPECT_EQ(query->FindColumn(u"", u"name"), -1);
}

TEST_F(SqlColumnIndexTest, JoinPairsAndWhetherTheDesignerCanShowTheQuery) {
  auto query = Parsed(
      u"SELECT * FROM customers c JOIN orders o ON c.id = o.customer_id AND c.id = o.order_id "
      u"LEFT JOIN order_details d ON (d.order_id = o.order_id)");
  ASSERT_EQ(query->GetJoinPairCount(), 3);
  std::vector<std::string> pairs;
  for (int n = 0; n < 4; ++n) {
    CString t1 = u"-", c1 = u"-", t2 = u"-", c2 = u"-";
    int outer = 9;
    bool inner = false;
    query->GetJoinPair(n, t1, c1, t2, c2, outer, inner);
    pairs.push_back(U8(t1 + u"." + c1 + u"=" + t2 + u"." + c2) + " " + std::to_string(outer) + (inner ? " inner" : ""));
  }
  EXPECT_EQ(pairs, (std::vector<std::string>{"o.customer_id=c.id 0 inner", "o.order_id=c.id 0 inner",
                                             "d.order_id=o.order_id -1", "-.-=-.- 9"}));
  EXPECT_TRUE(query->IsDesignable());

  auto unequal = Parsed(u"SELECT * FROM customers c JOIN orders o ON c.id > o.customer_id");
  EXPECT_EQ(unequal->GetJoinPairCount(), 0);
  EXPECT_FALSE(unequal->IsDesignable());
  auto subquery = Parsed(u"SELECT name, (SELECT MAX(total) FROM orders) FROM customers");
  EXPECT_FALSE(subquery->IsDesignable());
}

TEST_F(SqlColumnIndexTest, SetJoinWritesTheConditionOfItsPairs) {
  auto query = Parsed(u"SELECT customers.name FROM customers, orders");
  ASSERT_TRUE(query->SetJoin(1, SQL::SQLL_LEFTJOIN, {u"orders"}, {u"customer_id"}, {u"customers"}, {u"id"}));
  const SQL::FromListItem& item = *query->m_fromlist[1];
  EXPECT_EQ(item.m_link, SQL::SQLL_LEFTJOIN);
  EXPECT_EQ(U8(item.m_joinon.m_sql), "orders.customer_id = customers.id");
  EXPECT_NE(U8(query->GetSQL()).find("LEFT OUTER JOIN orders ON orders.customer_id = customers.id"), std::string::npos)
      << U8(query->GetSQL());
  query->BuildColumnIndex();
  EXPECT_EQ(query->GetJoinPairCount(), 1);

  EXPECT_FALSE(query->SetJoin(1, SQL::SQLL_INNERJOIN, {u"orders"}, {u"nothing"}, {u"customers"}, {u"id"}))
      << "a column the table does not have is no join column";
  EXPECT_FALSE(query->SetJoin(7, SQL::SQLL_INNERJOIN, {}, {}, {}, {}));
  ASSERT_TRUE(query->SetJoin(1, SQL::SQLL_CROSSJOIN, {}, {}, {}, {}));
  EXPECT_TRUE(query->m_fromlist[1]->m_joinon.IsEmpty());
}

// Assign used to keep the old index when the other query had none: its
// entries then named the wrong items of the new lists.
TEST_F(SqlColumnIndexTest, AssignLeavesNoIndexOfTheOldTreeBehind) {
  auto indexed = Parsed(u"SELECT name, city FROM customers WHERE id = 1");
  ASSERT_EQ(indexed->GetColumnCount(), 3);
  SQL::MainQuery unindexed(info());
  ASSERT_TRUE(unindexed.ParseText(u"SELECT total FROM orders"));
  indexed->Assign(unindexed);
  EXPECT_EQ(indexed->GetColumnCount(), 0);
  EXPECT_EQ(U8(indexed->GetSQL()), "SELECT\r\ntotal\r\nFROM orders\r\n");

  auto other = Parsed(u"SELECT total, status FROM orders ORDER BY placed");
  indexed->Assign(*other);
  EXPECT_EQ(Rows(*indexed), Rows(*other));
}

TEST_F(SqlColumnIndexTest, UsableConditionsAndTheHavingRows) {
  struct Case {
    const char16_t* having;
    bool indexable;
    bool simple;
  };
  const Case cases[] = {
      {u"SUM(total) > 5", true, true},
      {u"SUM(total) > 5 AND COUNT(*) > 1", true, true},
      {u"SUM(total) > 5 OR SUM(total) < 1", false, true},
      {u"SUM(total) > 5 AND (COUNT(*) > 1 OR COUNT(*) < 0)", false, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(U8(c.having));
    auto query = Parsed(CString(u"SELECT customer_id, SUM(total) FROM orders GROUP BY customer_id HAVING ") + c.having);
    EXPECT_EQ(query->m_having.IsIndexable(), c.indexable);
    EXPECT_EQ(query->IsHavingSimple(), c.simple);
    bool anyHaving = false;
    for (int entry = 0; entry < query->GetColumnCount(); ++entry) {
      anyHaving = anyHaving || query->m_colsIndex[static_cast<size_t>(entry)].m_nHavingIndex >= 0;
    }
    EXPECT_EQ(anyHaving, c.indexable);
  }
}

TEST_F(SqlColumnIndexTest, ReferencedTablesOncePerName) {
  auto query = Parsed(
      u"SELECT c.name, o.total, c.city FROM customers c JOIN orders o ON c.id = o.customer_id WHERE c.id > 1");
  std::vector<std::string> names;
  for (const SQL::Table* table : query->CollectReferencedTables()) names.push_back(U8(table->m_strName));
  std::sort(names.begin(), names.end());
  EXPECT_EQ(names, (std::vector<std::string>{"customers", "orders"}));
}

TEST_F(SqlColumnIndexTest, AStaleIndexReadsNothingPastTheLists) {
  auto query = Parsed(u"SELECT name, city FROM customers WHERE id = 1 ORDER BY name");
  query->m_fieldlist.clear();
  query->m_orderby.clear();
  query->m_where.Clear();
  for (int entry = 0; entry < query->GetColumnCount(); ++entry) {
    EXPECT_EQ(query->GetColumnEntity(entry, false), nullptr);
    EXPECT_EQ(U8(query->GetColumnName(entry)), "");
    EXPECT_FALSE(query->IsColumnAscending(entry));
    EXPECT_EQ(U8(query->GetColumnOrderByText(entry)), "");
  }
  query->BuildColumnIndex();
  EXPECT_EQ(query->GetColumnCount(), 0);
}

}  // namespace
