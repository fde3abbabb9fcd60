// The editing and lookup operations of a query over a real SQLite database:
// FROM items added with unique names and their columns, removed and moved;
// select-list items with unique aliases and aggregates; criteria grouped the
// way the designer grid groups them; sorting; and what each leaves printed.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "db/description/DatabaseInfo.h"
#include "db/sql/SqlQuery.h"
#include "tests/db/sql/StaffDatabase.h"

namespace {

using SQL::FieldListItem;
using SQL::FromListItem;
using SQL::LogicalExpr;
using SQL::MainQuery;
using SQL::NonParsedEntity;
using SQL::Query;
using SQL::SQLField;

std::string U8(const CString& text) { return ToUtf8String(text); }

std::vector<std::string> U8(const std::vector<CString>& texts) {
  std::vector<std::string> out;
  for (const CString& text : texts) out.push_back(ToUtf8String(text));
  return out;
}

class SqlEditingTest : public ::testing::Test {
 protected:
  DatabaseInfo* info() { return db.info(); }

  // A query as the designer starts one: structured, with its SELECT head.
  std::unique_ptr<MainQuery> NewQuery() {
    auto query = std::make_unique<MainQuery>(info());
    query->m_strHead = u"SELECT";
    query->m_parsed = true;
    return query;
  }

  std::unique_ptr<MainQuery> Parsed(const char* sql) {
    auto query = std::make_unique<MainQuery>(info());
    EXPECT_TRUE(query->Parse(FromUtf8String(sql))) << sql;
    return query;
  }

  SQLField Field(const char16_t* table, const char16_t* name) {
    SQLField field(info());
    field.m_strTable = table;
    field.m_strName = name;
    return field;
  }

  // Names of the FROM items in order.
  static std::vector<std::string> FromNames(const Query& query) {
    std::vector<std::string> names;
    for (int i = 0; i < query.GetFromCount(); ++i) names.push_back(U8(query.GetFromItemName(i)));
    return names;
  }

  static std::vector<std::string> Aliases(const Query& query) {
    std::vector<std::string> aliases;
    for (const auto& item : query.m_fieldlist) aliases.push_back(U8(item->m_alias));
    return aliases;
  }

  static std::string Where(const Query& query) { return U8(query.m_where.ToSQL(&query)); }

  sql_testing::StaffDatabase db;
};

// --- FROM items ----------------------------------------------------------------

TEST_F(SqlEditingTest, AddTableNumbersEveryFurtherItemOfOneNameAndReadsItsColumns) {
  auto query = NewQuery();
  struct Step {
    const char16_t* table;
    const char* name;   // returned, and the name columns refer to the item by
    const char* alias;  // stored
    int32_t link;
  };
  const Step steps[] = {
      {u"employees", "employees", "", SQL::SQLL_MAIN},
      {u"employees", "employees1", "employees1", SQL::SQLL_CROSSJOIN},
      {u"EMPLOYEES", "EMPLOYEES2", "EMPLOYEES2", SQL::SQLL_CROSSJOIN},
      {u"\"stock items\"", "stock items", "", SQL::SQLL_CROSSJOIN},
      {u"no_such_table", "no_such_table", "", SQL::SQLL_CROSSJOIN},
  };
  for (const Step& step : steps) {
    CString name = u"left over";
    EXPECT_TRUE(query->AddTable(step.table, name));
    EXPECT_EQ(U8(name), step.name);
    const FromListItem& item = *query->m_fromlist.back();
    EXPECT_EQ(U8(item.m_alias), step.alias) << step.name;
    EXPECT_EQ(item.m_link, step.link) << step.name;
    EXPECT_TRUE(item.m_parsed);
    EXPECT_EQ(U8(item.GetName()), step.name);
  }
  // The quotes of a quoted name are not kept; the table's columns come from
  // the database, and a table the database lacks has none.
  EXPECT_EQ(U8(query->m_fromlist[3]->GetTable()->m_strName), "stock items");
  EXPECT_EQ(U8(query->m_fromlist[3]->GetTable()->m_columns), (std::vector<std::string>{"item no", "title", "group"}));
  EXPECT_EQ(U8(query->m_fromlist[2]->GetTable()->m_strName), "EMPLOYEES");
  EXPECT_EQ(U8(query->m_fromlist[1]->GetTable()->m_columns),
            (std::vector<std::string>{"id", "name", "dept", "city", "salary", "manager_id"}));
  EXPECT_TRUE(query->m_fromlist[4]->GetTable()->m_columns.empty());
}

TEST_F(SqlEditingTest, AddTableAvoidsTheAliasesOfOtherItems) {
  auto query = NewQuery();
  CString name;
  query->AddTable(u"stock items", name);
  // An item known by the alias "employees" takes that name from a new item of
  // the table employees.
  query->m_fromlist[0]->m_alias = u"employees";
  query->AddTable(u"employees", name);
  EXPECT_EQ(U8(name), "employees1");
  query->AddTable(u"employees1", name);
  EXPECT_EQ(U8(name), "employees11");
}

TEST_F(SqlEditingTest, RemoveFromItemsRemovesEveryItemOfTheNameAdjacentOnesIncluded) {
  auto query = NewQuery();
  CString name;
  query->AddTable(u"employees", name);
  query->AddTable(u"employees", name);
  query->AddTable(u"stock items", name);
  query->AddTable(u"employees", name);
  query->m_fromlist[1]->m_alias.Empty();  // now the first two share the name
  ASSERT_EQ(FromNames(*query), (std::vector<std::string>{"employees", "employees", "stock items", "employees2"}));

  query->RemoveFromItems(u"\"EMPLOYEES\"");
  EXPECT_EQ(FromNames(*query), (std::vector<std::string>{"stock items", "employees2"}));
  query->RemoveFromItems(u"no such item");
  EXPECT_EQ(query->GetFromCount(), 2);
  query->RemoveFromItems(u"main.\"stock items\"");
  EXPECT_EQ(FromNames(*query), (std::vector<std::string>{"employees2"}));
}

TEST_F(SqlEditingTest, MoveFromItemPutsTheItemBeforeTheOneAtTheTargetAndKeepsJoinKinds) {
  struct Case {
    int from;
    int to;
    std::vector<std::string> order;
  };
  const Case cases[] = {
      {0, 2, {"b", "a", "c"}},  // before c
      {2, 0, {"c", "a", "b"}},
      {0, 3, {"b", "c", "a"}},  // the count moves it to the end
      {1, 1, {"a", "b", "c"}},
      {2, 1, {"a", "c", "b"}},
      {3, 0, {"a", "b", "c"}},   // no such item
      {0, 4, {"a", "b", "c"}},   // no such place
      {-1, 0, {"a", "b", "c"}},
  };
  for (const Case& c : cases) {
    auto query = NewQuery();
    CString name;
    for (const char16_t* table : {u"employees", u"employees", u"employees"}) query->AddTable(table, name);
    query->m_fromlist[0]->m_alias = u"a";
    query->m_fromlist[1]->m_alias = u"b";
    query->m_fromlist[2]->m_alias = u"c";
    query->MoveFromItem(c.from, c.to);
    std::vector<std::string> order = FromNames(*query);
    EXPECT_EQ(order, c.order) << c.from << " to " << c.to;
    for (const auto& item : query->m_fromlist) {
      EXPECT_EQ(item->m_link, item->m_alias == u"a" ? SQL::SQLL_MAIN : SQL::SQLL_CROSSJOIN);
    }
  }
}

TEST_F(SqlEditingTest, ListAllColumnsQualifiesOnlyWhenTheQueryHasSeveralItems) {
  auto query = NewQuery();
  CString name;
  query->AddTable(u"stock items", name);
  std::vector<CString> columns;
  query->ListAllColumns(columns);
  EXPECT_EQ(U8(columns), (std::vector<std::string>{"\"item no\"", "title", "\"group\""}));

  query->AddTable(u"stock items", name);
  // A subquery in FROM adds no columns.
  auto derived = std::make_unique<FromListItem>(info());
  derived->m_table = std::make_unique<Query>(info());
  derived->m_table->m_sql = u"SELECT id FROM employees";
  derived->m_alias = u"sub";
  query->m_fromlist.push_back(std::move(derived));
  columns.assign(1, CString(u"kept"));
  query->ListAllColumns(columns);
  EXPECT_EQ(U8(columns), (std::vector<std::string>{"kept", "\"stock items\".\"item no\"", "\"stock items\".title",
                                                   "\"stock items\".\"group\"", "\"stock items1\".\"item no\"",
                                                   "\"stock items1\".title", "\"stock items1\".\"group\""}));
}

// --- lookups -----------------------------------------------------------------

TEST_F(SqlEditingTest, AccessorsAnswerFromTheParsedStatement) {
  auto query = Parsed(
      "SELECT b.name, SUM(e.salary) AS total FROM employees e, employees b, (SELECT id FROM employees) AS sub "
      "WHERE e.manager_id = b.id GROUP BY b.name HAVING SUM(e.salary) > 10 ORDER BY b.name LIMIT 5");
  EXPECT_EQ(U8(query->GetHead()), "SELECT");
  EXPECT_EQ(U8(query->GetFieldListText()), "b.name, SUM(e.salary) AS total");
  EXPECT_EQ(U8(query->GetFromText()), "FROM employees e, employees b, (SELECT id FROM employees) AS sub");
  EXPECT_EQ(U8(query->GetWhereText()), "e.manager_id = b.id");
  EXPECT_EQ(U8(query->GetOrderByText()), "ORDER BY b.name");
  EXPECT_EQ(U8(query->GetTailText()), "LIMIT 5");

  EXPECT_EQ(query->GetFieldCount(), 2);
  EXPECT_EQ(query->GetFieldItem(1), query->m_fieldlist[1].get());
  EXPECT_EQ(query->GetFieldItem(2), nullptr);
  EXPECT_EQ(U8(query->GetFieldText(1)), "SUM(e.salary)");
  EXPECT_EQ(query->GetFromCount(), 3);
  EXPECT_TRUE(query->HasGroupBy());
  ASSERT_NE(query->GetHavingColumn(7), nullptr);  // one condition: the index does not matter
  EXPECT_EQ(query->GetHavingColumn(7)->GetType(), SQL::SQLT_FUNCTIONCALL);

  EXPECT_EQ(FromNames(*query), (std::vector<std::string>{"e", "b", "sub"}));
  EXPECT_EQ(U8(query->GetFromItemSource(0)), "employees");
  EXPECT_EQ(U8(query->GetFromItemSource(2)), "SELECT id FROM employees");
  // The first item of the table gives its name; an unknown text comes back.
  EXPECT_EQ(U8(query->GetNameOfTable(u"employees")), "e");
  EXPECT_EQ(U8(query->GetNameOfTable(u"EMPLOYEES")), "EMPLOYEES");
  EXPECT_TRUE(query->HasFromItem(u"\"B\""));
  EXPECT_TRUE(query->HasFromItem(u"SUB"));
  EXPECT_FALSE(query->HasFromItem(u"employees"));
  EXPECT_EQ(U8(query->GetTableNameOfItem(u"B")), "employees");
  EXPECT_EQ(U8(query->GetTableNameOfItem(u"sub")), "");  // a subquery has no table name

  // The first FROM item that has the column owns it.
  CString qualifier;
  CString matched;
  EXPECT_EQ(query->FindTableOfField(u"SALARY", qualifier, matched), query->m_fromlist[0]->m_table.get());
  EXPECT_EQ(U8(qualifier), "e");
  EXPECT_EQ(U8(matched), "salary");
}

TEST_F(SqlEditingTest, GetHavingColumnPicksTheOperandOfAnAndNode) {
  auto query = Parsed(
      "SELECT dept, SUM(salary), MAX(salary) FROM employees GROUP BY dept HAVING SUM(salary) > 10 AND MAX(salary) < 5");
  ASSERT_EQ(query->m_having.m_contained.size(), 2u);
  EXPECT_EQ(query->GetHavingColumn(1), query->m_having.m_contained[1]->m_column.get());
  EXPECT_EQ(query->GetHavingColumn(2), nullptr);
  EXPECT_EQ(Parsed("SELECT dept FROM employees")->GetHavingColumn(0), nullptr);
}

// --- select list ---------------------------------------------------------------

TEST_F(SqlEditingTest, AddFieldMakesOutputNamesUniqueIgnoringCase) {
  auto query = NewQuery();
  CString name;
  query->AddTable(u"employees", name);
  query->AddColumn(u"name", u"employees");                               // output "name"
  query->AddField(Field(u"employees", u"city"), u"NAME", CString());     // alias taken: NAME1
  query->AddColumn(u"name", u"employees");                               // name and NAME1 taken: name2
  query->AddField(Field(u"employees", u"salary"), u"pay", u"SUM");      // a free alias stays
  query->AddField(Field(u"employees", u"salary"), CString(), u"max");   // a call has no output name
  query->AddField(Field(u"employees", u"salary"), CString(), u"MAX");   // ... and gets no alias
  query->AddField(Field(u"employees", u"name"), CString(), u"Upper");   // a custom function
  query->AddField(Field(u"employees", u"id"), u"Pay", CString());       // Pay1
  EXPECT_EQ(Aliases(*query), (std::vector<std::string>{"", "NAME1", "name2", "pay", "", "", "", "Pay1"}));

  const FieldListItem& sum = *query->m_fieldlist[3];
  ASSERT_EQ(sum.m_expr->GetType(), SQL::SQLT_FUNCTIONCALL);
  const auto& call = static_cast<const SQL::FunctionCall&>(*sum.m_expr);
  EXPECT_EQ(call.m_functiontype, SQL::SQLF_SUM);
  ASSERT_EQ(call.m_arguments.size(), 1u);
  EXPECT_EQ(U8(call.m_arguments[0]->ToSQL(query.get())), "salary");

  EXPECT_EQ(U8(query->GetSQL()),
            "SELECT\r\n"
            "name,\r\n"
            "city AS NAME1,\r\n"
            "name AS name2,\r\n"
            "SUM(salary) AS pay,\r\n"
            "MAX(salary),\r\n"
            "MAX(salary),\r\n"
            "Upper(name),\r\n"
            "id AS Pay1\r\n"
            "FROM employees\r\n");
}

TEST_F(SqlEditingTest, AddedItemsAreCopiesOfTheCallersObjects) {
  auto query = NewQuery();
  CString name;
  query->AddTable(u"employees", name);
  SQLField field = Field(u"employees", u"city");
  query->AddField(field, CString(), CString());
  query->AddField(field, CString(), u"COUNT");
  query->AddGroupBy(field);
  query->AddOrderBy(field, true);
  LogicalExpr* group = nullptr;
  query->AddWhereOrCondition(field, u"= 'Leeds'", group);
  query->AddHavingCondition(field, u"> 1", u"COUNT");
  const std::string before = U8(query->GetSQL());

  field.m_strName = u"dept";
  field.m_strTable = u"elsewhere";
  EXPECT_EQ(U8(query->GetSQL()), before);
  EXPECT_EQ(before,
            "SELECT\r\n"
            "city,\r\n"
            "COUNT(city)\r\n"
            "FROM employees\r\n"
            "WHERE (city = 'Leeds')\r\n"
            "GROUP BY city\r\n"
            "HAVING COUNT(city) > 1\r\n"
            "ORDER BY city\r\n");
}

TEST_F(SqlEditingTest, AddExpressionFieldKeepsTheTextAndReturnsItsIndex) {
  auto query = NewQuery();
  CString name;
  query->AddTable(u"employees", name);
  query->AddColumn(u"salary", u"employees");
  EXPECT_EQ(query->AddExpressionField(u"salary * 12", u"yearly"), 1);
  EXPECT_EQ(query->AddExpressionField(u"salary*13", u"YEARLY"), 2);
  EXPECT_EQ(query->AddExpressionField(u"salary * 14", u"salary"), 3);
  EXPECT_EQ(Aliases(*query), (std::vector<std::string>{"", "yearly", "YEARLY1", "salary1"}));
  const auto& expr = *query->m_fieldlist[1]->m_expr;
  EXPECT_EQ(expr.GetType(), SQL::SQLT_NONPARSEDENTITY);
  EXPECT_TRUE(expr.m_parsed);
  EXPECT_EQ(U8(query->m_fieldlist[2]->ToSQL(query.get())), "salary*13 AS YEARLY1");
}

// --- criteria ------------------------------------------------------------------

TEST_F(SqlEditingTest, CriteriaOfOneGroupAreOredAndGroupsAreAnded) {
  auto query = NewQuery();
  CString name;
  query->AddTable(u"employees", name);
  SQLField dept = Field(u"employees", u"dept");
  LogicalExpr* first = nullptr;
  query->AddWhereOrCondition(dept, u"= 'Sales'", first);
  ASSERT_NE(first, nullptr);
  LogicalExpr* kept = first;
  query->AddWhereOrCondition(dept, u"= 'Support'", first);
  query->AddWhereOrCondition(dept, u"IS NULL", first);
  EXPECT_EQ(first, kept);
  LogicalExpr* second = nullptr;
  query->AddWhereOrCondition(Field(u"employees", u"salary"), u"> 1000", second);
  EXPECT_NE(second, first);

  EXPECT_EQ(Where(*query), "(dept = 'Sales' OR dept = 'Support' OR dept IS NULL) AND (salary > 1000)");
  EXPECT_EQ(query->m_where.m_uniontype, SQL::SQLL_AND);
  ASSERT_EQ(query->m_where.m_contained.size(), 2u);
  EXPECT_EQ(query->m_where.m_contained[0].get(), first);
  EXPECT_EQ(first->m_uniontype, SQL::SQLL_OR);
  EXPECT_TRUE(first->m_inBrackets);
  EXPECT_TRUE(query->m_where.IsGridCondition());
}

// A criterion added to a WHERE that is not yet an AND of groups narrows it:
// the old condition stays whole as the first operand.
TEST_F(SqlEditingTest, CriteriaAddedToAnExistingConditionKeepIt) {
  struct Case {
    const char* sql;
    const char* where;
  };
  const Case cases[] = {
      {"SELECT name FROM employees WHERE dept = 'Sales' OR city IS NULL",
       "(dept = 'Sales' OR city IS NULL) AND (salary > 1000)"},
      {"SELECT name FROM employees WHERE dept = 'Sales'", "(dept = 'Sales') AND (salary > 1000)"},
      {"SELECT name FROM employees WHERE dept = 'Sales' AND city IS NULL",
       "dept = 'Sales' AND city IS NULL AND (salary > 1000)"},
      {"SELECT name FROM employees", "(salary > 1000)"},
  };
  for (const Case& c : cases) {
    auto query = Parsed(c.sql);
    LogicalExpr* group = nullptr;
    query->AddWhereOrCondition(Field(u"employees", u"salary"), u"> 1000", group);
    EXPECT_EQ(Where(*query), c.where) << c.sql;
  }
}

TEST_F(SqlEditingTest, HavingConditionsTakeAnAggregateOrASelectListAlias) {
  auto query = NewQuery();
  CString name;
  query->AddTable(u"employees", name);
  query->AddColumn(u"dept", u"employees");
  query->AddField(Field(u"employees", u"salary"), u"total", u"SUM");
  query->AddGroupBy(Field(u"employees", u"dept"));
  query->AddHavingCondition(Field(u"employees", u"salary"), u"> 1000", u"Sum");
  query->AddHavingCondition(*query->m_fieldlist[1], u"< 9000", CString());

  ASSERT_EQ(query->m_having.m_contained.size(), 2u);
  EXPECT_EQ(query->m_having.m_uniontype, SQL::SQLL_AND);
  const LogicalExpr& aggregate = *query->m_having.m_contained[0];
  EXPECT_EQ(aggregate.m_column->GetType(), SQL::SQLT_FUNCTIONCALL);
  EXPECT_FALSE(aggregate.m_useAlias);
  const LogicalExpr& byAlias = *query->m_having.m_contained[1];
  EXPECT_EQ(byAlias.m_column->GetType(), SQL::SQLT_FIELDLISTITEM);
  EXPECT_TRUE(byAlias.m_useAlias);
  EXPECT_EQ(U8(query->m_having.ToSQL(query.get())), "SUM(salary) > 1000 AND total < 9000");
}

TEST_F(SqlEditingTest, HavingConditionsAddedToAnOrKeepIt) {
  auto query = Parsed(
      "SELECT dept, SUM(salary) FROM employees GROUP BY dept HAVING SUM(salary) > 1 OR COUNT(*) > 2");
  query->AddHavingCondition(Field(u"employees", u"salary"), u"< 9", u"MAX");
  EXPECT_EQ(U8(query->m_having.ToSQL(query.get())), "(SUM(salary) > 1 OR COUNT(*) > 2) AND MAX(salary) < 9");
  EXPECT_TRUE(query->m_having.m_havingmode);
}

TEST_F(SqlEditingTest, AddWhereConditionCombinesWithWhatIsThere) {
  auto query = Parsed("SELECT name FROM employees");
  ASSERT_TRUE(query->AddWhereCondition(u"dept = 'Sales' OR dept = 'Support'", SQL::SQLL_AND));
  EXPECT_EQ(Where(*query), "dept = 'Sales' OR dept = 'Support'");
  EXPECT_EQ(query->m_where.m_uniontype, SQL::SQLL_OR);

  ASSERT_TRUE(query->AddWhereCondition(u"salary > 1000", SQL::SQLL_AND));
  EXPECT_EQ(Where(*query), "(dept = 'Sales' OR dept = 'Support') AND (salary > 1000)");
  ASSERT_TRUE(query->AddWhereCondition(u"city IS NULL", SQL::SQLL_OR));
  EXPECT_EQ(Where(*query), "((dept = 'Sales' OR dept = 'Support') AND (salary > 1000)) OR (city IS NULL)");
  EXPECT_FALSE(query->m_where.m_inBrackets);

  // A text that does not parse leaves the query as it was.
  auto before = SQL::CloneAs<Query>(*query);
  for (const char16_t* bad : {u"salary > (1", u"EXISTS (SELECT 1)", u"", u"'open"}) {
    EXPECT_FALSE(query->AddWhereCondition(bad, SQL::SQLL_AND)) << U8(bad);
    EXPECT_TRUE(query->Equals(before.get())) << U8(bad);
  }
}

// --- sorting -------------------------------------------------------------------

TEST_F(SqlEditingTest, SetOrderByReplacesTheListByOneParsedItem) {
  auto query = Parsed("SELECT name, salary FROM employees ORDER BY name, salary");
  ASSERT_TRUE(query->SetOrderBy(u"salary  DESC"));
  ASSERT_EQ(query->m_orderby.size(), 1u);
  EXPECT_EQ(query->m_orderby[0]->m_bAsc, 0);
  EXPECT_EQ(U8(query->m_strOrderBy), "ORDER BY salary  DESC");
  EXPECT_EQ(U8(query->m_orderby[0]->ToSQL(query.get())), "salary DESC");

  ASSERT_TRUE(query->SetOrderBy(u"2"));
  EXPECT_EQ(query->m_orderby[0]->m_nColumn, 2);
  EXPECT_NE(query->m_orderby[0]->m_bAsc, 0);

  auto before = SQL::CloneAs<Query>(*query);
  EXPECT_FALSE(query->SetOrderBy(u"(salary"));
  EXPECT_TRUE(query->Equals(before.get()));
}

TEST_F(SqlEditingTest, AddOrderByKeepsTheDirectionAndAPlainColumnReference) {
  auto query = NewQuery();
  CString name;
  query->AddTable(u"employees", name);
  query->AddColumn(u"name", u"employees");
  query->AddOrderBy(Field(u"employees", u"name"), true);
  query->AddOrderBy(Field(u"employees", u"salary"), false);
  ASSERT_EQ(query->m_orderby.size(), 2u);
  EXPECT_TRUE(query->m_orderby[1]->m_parsed);
  EXPECT_EQ(query->m_orderby[1]->m_nColumn, 0);
  EXPECT_EQ(U8(query->GetSQL()), "SELECT\r\nname\r\nFROM employees\r\nORDER BY name, salary DESC\r\n");
}

TEST_F(SqlEditingTest, OrderByExpressionsMissingFromTheSelectListAreFoundAndAdded) {
  auto query = Parsed("SELECT name, salary*12 FROM employees ORDER BY salary * 12, city DESC, name, 1, city");
  EXPECT_FALSE(query->OrderByInFieldList({}));
  // The texts count as select-list expressions, compared token by token.
  EXPECT_TRUE(query->OrderByInFieldList({u"city"}));
  EXPECT_FALSE(query->OrderByInFieldList({u"CITY"}));

  query->AddOrderByToFieldList({});
  EXPECT_EQ(Aliases(*query), (std::vector<std::string>{"", "", "city"}));  // city once
  EXPECT_EQ(query->m_fieldlist[2]->m_expr->GetType(), SQL::SQLT_SQLFIELD);
  EXPECT_TRUE(query->OrderByInFieldList({}));
  query->AddOrderByToFieldList({});
  EXPECT_EQ(query->GetFieldCount(), 3);
}

// A number names a select-list position: it is there by definition, and adding
// it would add a constant column.
TEST_F(SqlEditingTest, AnOrderByColumnNumberCountsAsInTheSelectList) {
  auto query = Parsed("SELECT name, city FROM employees ORDER BY 2 DESC, 1");
  EXPECT_TRUE(query->OrderByInFieldList({}));
  query->AddOrderByToFieldList({});
  EXPECT_EQ(query->GetFieldCount(), 2);
  EXPECT_EQ(U8(query->GetSQL()), "SELECT\r\nname,\r\ncity\r\nFROM employees\r\nORDER BY 2 DESC, 1\r\n");
}

TEST_F(SqlEditingTest, AQualifiedStarAddedFromOrderByBecomesTheTablesColumns) {
  auto query = Parsed("SELECT name FROM employees");
  ASSERT_TRUE(query->SetOrderBy(u"employees.*"));
  query->AddOrderByToFieldList({});
  std::vector<std::string> names;
  for (const auto& item : query->m_fieldlist) names.push_back(U8(item->ToSQL(query.get())));
  EXPECT_EQ(names, (std::vector<std::string>{"name", "id", "name", "dept", "city", "salary", "manager_id"}));
}

TEST_F(SqlEditingTest, ClearListsKeepsTheFromListAndTheConditionsNotAskedFor) {
  auto query = Parsed(
      "SELECT dept, SUM(salary) FROM employees WHERE city IS NULL GROUP BY dept HAVING SUM(salary) > 1 ORDER BY dept");
  query->ClearLists(false, false);
  EXPECT_EQ(query->GetFieldCount(), 0);
  EXPECT_FALSE(query->HasGroupBy());
  EXPECT_TRUE(query->m_orderby.empty());
  EXPECT_EQ(query->GetFromCount(), 1);
  EXPECT_FALSE(query->m_where.IsEmpty());
  EXPECT_FALSE(query->m_having.IsEmpty());
  query->ClearLists(true, false);
  EXPECT_TRUE(query->m_where.IsEmpty());
  EXPECT_FALSE(query->m_having.IsEmpty());
  query->ClearLists(false, true);
  EXPECT_TRUE(query->m_having.IsEmpty());
}

// Every operation works on a tree without a connection, quoting nothing.
TEST_F(SqlEditingTest, WithoutAConnectionNamesAreTakenAsWritten) {
  MainQuery query(nullptr);
  query.m_strHead = u"SELECT";
  query.m_parsed = true;
  CString name;
  query.AddTable(u"\"t\"", name);
  query.AddTable(u"\"t\"", name);
  EXPECT_EQ(U8(name), "\"t\"1");
  query.AddColumn(u"a b", u"x");
  std::vector<CString> columns;
  query.ListAllColumns(columns);
  EXPECT_TRUE(columns.empty());
  EXPECT_TRUE(query.HasFromItem(u"\"T\""));
}

}  // namespace
