// The SQL text the query tree prints: the layout of the clauses, quoting by
// the connection's engine, the join forms of MS Access and Oracle, and
// subqueries that must keep their parentheses to read back the same.
#include <gtest/gtest.h>

#include "db/description/DBResultSet.h"
#include "db/sql/SqlQuery.h"
#include "tests/db/sql/SqlTrees.h"

namespace {

using namespace sql_testing;
using namespace SQL;

constexpr int kOracle = 1;
constexpr int kMsAccess = 3;
constexpr int kPostgre = 4;

// orders o INNER JOIN customers c ON o.cust_id = c.id, as the designer holds it.
FromListItem& AddJoin(Query& query, const CString& table, const CString& alias, int32_t link, const CString& left,
                      const CString& right) {
  DatabaseInfo* info = query.m_pDatabaseInfo;
  FromListItem& item = AddFrom(query, TableItem(info, table), link, alias);
  int dot = left.Find(u'.');
  auto condition = Condition(info, Field(info, left.Left(dot), left.Mid(dot + 1)), u"= " + right);
  item.m_joinon.CopyFrom(*condition);
  return item;
}

class SqlOutputTest : public ::testing::Test {
 protected:
  ShopConnection shop;
  DatabaseInfo* info = shop.info();
};

TEST_F(SqlOutputTest, OneTableDropsQualifiersTwoKeepThem) {
  Query query(info);
  StartQuery(query);
  AddSelect(query, Field(info, u"orders", u"id"));
  AddFrom(query, TableItem(info, u"orders"));
  EXPECT_EQ(Utf8(query.GetSQL()), "SELECT\r\nid\r\nFROM orders\r\n");

  AddSelect(query, Field(info, u"c", u"name"), u"customer");
  AddJoin(query, u"customers", u"c", SQLL_INNERJOIN, u"orders.cust_id", u"c.id");
  EXPECT_EQ(Utf8(query.GetSQL()),
            "SELECT\r\norders.id,\r\nc.name AS customer\r\n"
            "FROM orders\r\nINNER JOIN customers AS c ON orders.cust_id = c.id\r\n");
}

TEST_F(SqlOutputTest, QuotesNamesTheEngineNeedsQuoted) {
  Query query(info);
  StartQuery(query);
  AddSelect(query, Field(info, u"main.order", u"select"), u"2nd");
  AddSelect(query, Field(info, u"main.order", u"Total Sum"));
  AddFrom(query, TableItem(info, u"main.order"));
  AddFrom(query, TableItem(info, u"customers"), SQLL_CROSSJOIN);
  EXPECT_EQ(Utf8(query.GetSQL()),
            "SELECT\r\nmain.\"order\".\"select\" AS \"2nd\",\r\nmain.\"order\".\"Total Sum\"\r\n"
            "FROM main.\"order\"\r\n, customers\r\n");

  // PostgreSQL folds bare names to lower case: a capital needs quotes.
  shop.SetKind(kPostgre);
  Query pg(info);
  StartQuery(pg);
  AddSelect(pg, Field(info, u"", u"CustId"));
  AddSelect(pg, Field(info, u"", u"name"));
  AddFrom(pg, TableItem(info, u"Orders"));
  EXPECT_EQ(Utf8(pg.GetSQL()), "SELECT\r\n\"CustId\",\r\nname\r\nFROM \"Orders\"\r\n");
}

TEST_F(SqlOutputTest, ATreeWithoutConnectionQuotesNothing) {
  Query query(nullptr);
  StartQuery(query);
  AddSelect(query, Field(nullptr, u"t", u"order"));
  AddFrom(query, TableItem(nullptr, u"t"));
  AddFrom(query, TableItem(nullptr, u"u"), SQLL_CROSSJOIN, u"select");
  EXPECT_EQ(Utf8(query.GetSQL()), "SELECT\r\nt.order\r\nFROM t\r\n, u AS select\r\n");
}

TEST_F(SqlOutputTest, ClausesInOrder) {
  Query query(info);
  StartQuery(query, u"SELECT DISTINCT");
  AddSelect(query, Field(info, u"", u"cust_id"));
  AddSelect(query, Call(info, u"sum", SQLF_SUM, Field(info, u"", u"total")), u"amount");
  AddFrom(query, TableItem(info, u"orders"));
  query.m_where.CopyFrom(*Condition(info, Field(info, u"", u"total"), u"> 10"));
  AddGroupBy(query, Field(info, u"", u"cust_id"));
  query.m_having.CopyFrom(*Condition(info, Call(info, u"Sum", SQLF_SUM, Field(info, u"", u"total")), u"> 100"));
  AddOrderBy(query, Field(info, u"", u"cust_id"), false);
  AddOrderBy(query, nullptr, true, 2);
  query.m_strTail = u"LIMIT 10";
  EXPECT_EQ(Utf8(query.GetSQL()),
            "SELECT DISTINCT\r\ncust_id,\r\nSUM(total) AS amount\r\nFROM orders\r\nWHERE total > 10\r\n"
            "GROUP BY cust_id\r\nHAVING SUM(total) > 100\r\nORDER BY cust_id DESC, 2\r\nLIMIT 10\r\n");

  // HAVING is printed only after GROUP BY.
  query.m_groupby.clear();
  EXPECT_EQ(query.GetSQL().Find(u"HAVING"), -1);
}

TEST_F(SqlOutputTest, ConditionForms) {
  Query query(info);
  StartQuery(query);
  AddSelect(query, Field(info, u"", u"id"));
  AddFrom(query, TableItem(info, u"orders"));

  std::vector<std::unique_ptr<LogicalExpr>> alternatives;
  alternatives.push_back(Condition(info, Field(info, u"", u"id"), u"= 1"));
  alternatives.push_back(Condition(info, Field(info, u"", u"id"), u"= 2"));
  auto group = std::make_unique<LogicalExpr>(info);
  MakeNode(*group, SQLL_OR, std::move(alternatives));
  group->m_inBrackets = true;
  std::vector<std::unique_ptr<LogicalExpr>> operands;
  operands.push_back(std::move(group));
  operands.push_back(Condition(info, Text(info, u"total > 5"), u"NOT"));
  operands.push_back(Condition(info, Field(info, u"", u"paid"), u"= True"));
  MakeNode(query.m_where, SQLL_AND, std::move(operands));
  EXPECT_EQ(Utf8(query.m_where.ToSQL(&query)), "(id = 1 OR id = 2) AND NOT total > 5 AND paid = True");

  // A condition not parsed prints its text as it came.
  LogicalExpr raw(info);
  raw.m_sql = u"a  =  b -- kept";
  EXPECT_EQ(Utf8(raw.ToSQL(&query)), "a  =  b -- kept");
  Query rawQuery(info);
  rawQuery.m_sql = u"select weird stuff";
  EXPECT_EQ(Utf8(rawQuery.GetSQL()), "select weird stuff");
  // A function call always prints from its members.
  auto call = Call(info, u"count", SQLF_COUNT, Text(info, u"*"));
  call->m_parsed = false;
  call->m_sql = u"count( * )";
  EXPECT_EQ(Utf8(call->ToSQL(&query)), "COUNT(*)");
  auto custom = Call(info, u"coalesce", SQLF_CUSTOM, Text(info, u"a"));
  custom->m_arguments.push_back(Text(info, u"0"));
  EXPECT_EQ(Utf8(custom->ToSQL(&query)), "coalesce(a, 0)");

  // A HAVING condition that names a select-list alias prints the alias.
  auto item = std::make_unique<FieldListItem>(info);
  item->m_alias = u"Total Sum";
  item->m_expr = Field(info, u"", u"total");
  auto byAlias = Condition(info, std::move(item), u"> 5");
  byAlias->m_useAlias = true;
  EXPECT_EQ(Utf8(byAlias->ToSQL(&query)), "\"Total Sum\" > 5");
}

// A subquery standing where a value is expected needs parentheses, else
// WHERE SELECT ... > 2 reads back as a statement of its own.
TEST_F(SqlOutputTest, SubqueriesAsValuesKeepTheirParentheses) {
  auto subquery = [this] {
    auto sub = std::make_unique<Query>(info);
    StartQuery(*sub);
    AddSelect(*sub, Call(info, u"MAX", SQLF_MAX, Field(info, u"", u"id")));
    AddFrom(*sub, TableItem(info, u"customers"));
    return sub;
  };
  const char* inner = "(SELECT\r\nMAX(id)\r\nFROM customers\r\n)";

  Query query(info);
  StartQuery(query);
  AddSelect(query, subquery(), u"top_id");
  AddFrom(query, TableItem(info, u"orders"));
  query.m_where.CopyFrom(*Condition(info, subquery(), u"> 2"));
  AddGroupBy(query, subquery());
  AddOrderBy(query, subquery(), true);
  auto call = Call(info, u"COALESCE", SQLF_CUSTOM, subquery());
  call->m_arguments.push_back(Text(info, u"0"));
  AddSelect(query, std::move(call));

  std::string text = Utf8(query.GetSQL());
  EXPECT_NE(text.find(std::string(inner) + " AS top_id,"), std::string::npos) << text;
  EXPECT_NE(text.find("WHERE " + std::string(inner) + " > 2\r\n"), std::string::npos) << text;
  EXPECT_NE(text.find("GROUP BY " + std::string(inner) + "\r\n"), std::string::npos) << text;
  EXPECT_NE(text.find("ORDER BY " + std::string(inner) + "\r\n"), std::string::npos) << text;
  EXPECT_NE(text.find("COALESCE(" + std::string(inner) + ", 0)"), std::string::npos) << text;

  // A subquery in FROM keeps its parentheses and its alias.
  Query outer(info);
  StartQuery(outer);
  AddSelect(outer, Text(info, u"*"));
  AddFrom(outer, subquery(), SQLL_MAIN, u"m");
  EXPECT_EQ(Utf8(outer.GetSQL()), "SELECT\r\n*\r\nFROM " + std::string(inner) + " AS m\r\n");
}

// The printed text must run: the tests below hand it to the real database.
bool Runs(DatabaseInfo* info, const CString& sql) {
  DBResultSet rows;
  bool ran = info->QueryRows(sql, rows, -1, 0, -1);
  EXPECT_TRUE(ran) << Utf8(sql) << ": " << Utf8(info->GetLastError());
  return ran;
}

// A HAVING condition that names a select-list alias must quote it as the
// select list does, or the alias no longer reads as one name.
TEST_F(SqlOutputTest, AnAliasInHavingIsQuotedLikeInTheSelectList) {
  Query query(info);
  StartQuery(query);
  AddSelect(query, Field(info, u"", u"cust_id"));
  FieldListItem& sum = AddSelect(query, Call(info, u"SUM", SQLF_SUM, Field(info, u"", u"total")), u"Total Sum");
  AddFrom(query, TableItem(info, u"orders"));
  AddGroupBy(query, Field(info, u"", u"cust_id"));
  auto byAlias = Condition(info, sum.Clone(), u"> 5");
  byAlias->m_useAlias = true;
  byAlias->m_havingmode = true;
  query.m_having.CopyFrom(*byAlias);
  EXPECT_EQ(Utf8(query.GetSQL()),
            "SELECT\r\ncust_id,\r\nSUM(total) AS \"Total Sum\"\r\nFROM orders\r\nGROUP BY cust_id\r\n"
            "HAVING \"Total Sum\" > 5\r\n");
  Runs(info, query.GetSQL());
}

// A subquery's columns belong to its own FROM list: whether their qualifiers
// can go depends on that list, not on the outer query's. With two tables in
// the subquery and one outside, dropping them made "id" ambiguous.
TEST_F(SqlOutputTest, ASubqueryKeepsTheQualifiersItsOwnJoinNeeds) {
  auto sub = std::make_unique<Query>(info);
  StartQuery(*sub);
  AddSelect(*sub, Call(info, u"MAX", SQLF_MAX, Field(info, u"o", u"id")));
  AddFrom(*sub, TableItem(info, u"orders"), SQLL_MAIN, u"o");
  AddJoin(*sub, u"customers", u"c", SQLL_INNERJOIN, u"o.cust_id", u"c.id");
  Query query(info);
  StartQuery(query);
  AddSelect(query, std::move(sub), u"m");
  AddFrom(query, TableItem(info, u"customers"));
  EXPECT_EQ(Utf8(query.GetSQL()),
            "SELECT\r\n(SELECT\r\nMAX(o.id)\r\nFROM orders AS o\r\nINNER JOIN customers AS c ON o.cust_id = c.id\r\n) "
            "AS m\r\nFROM customers\r\n");
  Runs(info, query.GetSQL());

  // One table inside, two outside: the subquery's own column needs no
  // qualifier, the outer ones keep theirs.
  auto single = std::make_unique<Query>(info);
  StartQuery(*single);
  AddSelect(*single, Call(info, u"COUNT", SQLF_COUNT, Text(info, u"*")));
  AddFrom(*single, TableItem(info, u"orders"), SQLL_MAIN, u"o");
  single->m_where.CopyFrom(*Condition(info, Field(info, u"o", u"total"), u"> 0"));
  Query outer(info);
  StartQuery(outer);
  AddSelect(outer, Field(info, u"c", u"name"));
  AddSelect(outer, std::move(single), u"n");
  AddFrom(outer, TableItem(info, u"customers"), SQLL_MAIN, u"c");
  AddFrom(outer, TableItem(info, u"orders"), SQLL_CROSSJOIN, u"x");
  EXPECT_EQ(Utf8(outer.GetSQL()),
            "SELECT\r\nc.name,\r\n(SELECT\r\nCOUNT(*)\r\nFROM orders AS o\r\nWHERE total > 0\r\n) AS n\r\n"
            "FROM customers AS c\r\n, orders AS x\r\n");
  Runs(info, outer.GetSQL());
}

// Through the parser: the printed text of a parsed statement parses again to
// the same text, and the database runs it.
TEST_F(SqlOutputTest, PrintedStatementsReadBackAndRun) {
  const char16_t* statements[] = {
      u"SELECT id FROM orders WHERE (SELECT MAX(id) FROM customers) > 0",
      u"SELECT cust_id FROM orders GROUP BY cust_id ORDER BY (SELECT COUNT(*) FROM customers)",
      u"SELECT 1",
      u"SELECT cust_id, SUM(total) AS \"Total Sum\" FROM orders GROUP BY cust_id HAVING \"Total Sum\" > 5",
      u"SELECT c.name, (SELECT COUNT(*) FROM orders o, customers d WHERE o.id = d.id) AS n FROM customers c",
      u"SELECT o.id, c.name FROM orders o LEFT OUTER JOIN customers c ON o.cust_id = c.id WHERE NOT o.total > 5",
  };
  for (const char16_t* statement : statements) {
    MainQuery first(info);
    ASSERT_TRUE(first.Parse(statement)) << Utf8(statement);
    CString printed = first.GetSQL();
    MainQuery second(info);
    EXPECT_TRUE(second.Parse(printed)) << Utf8(printed);
    EXPECT_EQ(Utf8(second.GetSQL()), Utf8(printed));
    Runs(info, printed);
  }
}

TEST_F(SqlOutputTest, ASelectWithoutFromPrintsNoFromClause) {
  Query query(info);
  StartQuery(query);
  AddSelect(query, Text(info, u"1"));
  EXPECT_EQ(Utf8(query.GetSQL()), "SELECT\r\n1\r\n");
  Runs(info, query.GetSQL());
  query.m_strTail = u"UNION SELECT 2";
  EXPECT_EQ(Utf8(query.GetSQL()), "SELECT\r\n1\r\nUNION SELECT 2\r\n");
}

TEST_F(SqlOutputTest, OrderByForms) {
  Query query(info);
  StartQuery(query);
  AddSelect(query, Field(info, u"", u"id"));
  AddFrom(query, TableItem(info, u"orders"));
  AddOrderBy(query, Field(info, u"", u"id"), true);
  AddOrderBy(query, Field(info, u"", u"total"), false);
  AddOrderBy(query, Text(info, u"3"), false, 3);
  EXPECT_EQ(Utf8(query.GetSQL()), "SELECT\r\nid\r\nFROM orders\r\nORDER BY id, total DESC, 3 DESC\r\n");
  // A new item is descending until someone says otherwise.
  EXPECT_EQ(OrderByItem(info).m_bAsc, 0);
}

TEST_F(SqlOutputTest, JoinKeywords) {
  struct Case {
    int32_t link;
    const char* printed;
  };
  const Case cases[] = {
      {SQLL_INNERJOIN, "INNER JOIN customers ON orders.cust_id = customers.id"},
      {SQLL_NATURALJOIN, "NATURAL JOIN customers ON orders.cust_id = customers.id"},
      {SQLL_LEFTJOIN, "LEFT OUTER JOIN customers ON orders.cust_id = customers.id"},
      {SQLL_RIGHTJOIN, "RIGHT OUTER JOIN customers ON orders.cust_id = customers.id"},
      {SQLL_FULLOUTERJOIN, "FULL OUTER JOIN customers ON orders.cust_id = customers.id"},
      {SQLL_CROSSJOIN, ", customers ON orders.cust_id = customers.id"},
      {SQLL_OTHERLINK, "customers ON orders.cust_id = customers.id"},
      {SQLL_MAIN, "customers"},
  };
  for (const Case& c : cases) {
    Query query(info);
    StartQuery(query);
    AddFrom(query, TableItem(info, u"orders"));
    FromListItem& item = AddJoin(query, u"customers", u"", c.link, u"orders.cust_id", u"customers.id");
    EXPECT_EQ(Utf8(item.ToSQLWithLink(&query, false)), c.printed) << c.link;
  }
  Query query(info);
  FromListItem& cross = AddFrom(query, TableItem(info, u"customers"), SQLL_CROSSJOIN);
  EXPECT_EQ(Utf8(cross.ToSQLWithLink(&query, true)), "customers");
  EXPECT_EQ(Utf8(cross.ToSQLWithLink(&query, false)), ", customers");
}

TEST_F(SqlOutputTest, OracleAliasesFromItemsWithoutAs) {
  shop.SetKind(kOracle);
  Query query(info);
  StartQuery(query);
  AddSelect(query, Field(info, u"O", u"ID"), u"NUM");
  AddFrom(query, TableItem(info, u"ORDERS"), SQLL_MAIN, u"O");
  AddJoin(query, u"CUSTOMERS", u"C", SQLL_LEFTJOIN, u"O.CUST_ID", u"C.ID");
  EXPECT_EQ(Utf8(query.GetSQL()),
            "SELECT\r\nO.ID AS NUM\r\nFROM ORDERS O\r\nLEFT OUTER JOIN CUSTOMERS C ON O.CUST_ID = C.ID\r\n");
  // Oracle folds bare names to upper case: a small letter needs quotes.
  EXPECT_EQ(Utf8(Field(info, u"", u"Id")->ToSQL(&query)), "\"Id\"");
}

TEST_F(SqlOutputTest, MsAccessNestsChainsOfJoins) {
  shop.SetKind(kMsAccess);
  auto build = [this](std::vector<std::pair<const char16_t*, int32_t>> tables) {
    auto query = std::make_unique<Query>(info);
    StartQuery(*query);
    AddSelect(*query, Text(info, u"*"));
    const char16_t* previous = nullptr;
    for (auto& [name, link] : tables) {
      if (link == SQLL_MAIN || link == SQLL_CROSSJOIN) {
        AddFrom(*query, TableItem(info, name), link);
      } else {
        AddJoin(*query, name, u"", link, CString(previous) + u".id", CString(name) + u".id");
      }
      previous = name;
    }
    return query;
  };
  // Two items: no parentheses.
  EXPECT_EQ(Utf8(build({{u"a", SQLL_MAIN}, {u"b", SQLL_INNERJOIN}})->GetSQL()),
            "SELECT\r\n*\r\nFROM a\r\nINNER JOIN b ON a.id = b.id\r\n");
  // Three: one parenthesis before the first table, one after the second join.
  EXPECT_EQ(Utf8(build({{u"a", SQLL_MAIN}, {u"b", SQLL_INNERJOIN}, {u"c", SQLL_LEFTJOIN}})->GetSQL()),
            "SELECT\r\n*\r\nFROM (a\r\nINNER JOIN b ON a.id = b.id)\r\nLEFT OUTER JOIN c ON b.id = c.id\r\n");
  // Four on four lines.
  EXPECT_EQ(Utf8(build({{u"a", SQLL_MAIN}, {u"b", SQLL_INNERJOIN}, {u"c", SQLL_INNERJOIN}, {u"d", SQLL_INNERJOIN}})
                     ->GetSQL()),
            "SELECT\r\n*\r\nFROM ((a\r\nINNER JOIN b ON a.id = b.id)\r\nINNER JOIN c ON b.id = c.id)\r\n"
            "INNER JOIN d ON c.id = d.id\r\n");
  // A cross join starts a new chain after a comma at the end of the line.
  EXPECT_EQ(Utf8(build({{u"a", SQLL_MAIN},
                        {u"b", SQLL_INNERJOIN},
                        {u"c", SQLL_CROSSJOIN},
                        {u"d", SQLL_INNERJOIN},
                        {u"e", SQLL_INNERJOIN}})
                     ->GetSQL()),
            "SELECT\r\n*\r\nFROM a\r\nINNER JOIN b ON a.id = b.id,\r\n(c\r\nINNER JOIN d ON c.id = d.id)\r\n"
            "INNER JOIN e ON d.id = e.id\r\n");
  // Other engines keep the flat form.
  shop.SetKind(-2);
  EXPECT_EQ(Utf8(build({{u"a", SQLL_MAIN}, {u"b", SQLL_INNERJOIN}, {u"c", SQLL_CROSSJOIN}})->GetSQL()),
            "SELECT\r\n*\r\nFROM a\r\nINNER JOIN b ON a.id = b.id\r\n, c\r\n");
}

TEST_F(SqlOutputTest, DamagedItemsPrintTheirText) {
  Query query(info);
  StartQuery(query);
  auto& select = AddSelect(query, nullptr);
  select.m_sql = u"x + 1";
  auto& from = AddFrom(query, nullptr);
  from.m_sql = u"somewhere";
  auto group = std::make_unique<GroupByItem>(info);
  group->m_sql = u"g";
  query.m_groupby.push_back(std::move(group));
  EXPECT_EQ(Utf8(query.GetSQL()), "SELECT\r\nx + 1\r\nFROM somewhere\r\nGROUP BY g\r\n");
}

}  // namespace
