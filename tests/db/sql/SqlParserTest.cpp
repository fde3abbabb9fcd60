// The SQL parser over a real SQLite database: the parts a statement is cut
// into, the items it builds, the joins it accepts and refuses, conditions,
// and the texts it must print back unchanged at the next round.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "db/sql/SqlQuery.h"
#include "tests/db/sql/ShopDatabase.h"
#include "tests/support/Growth.h"

namespace {

using sql_testing::U8;

class SqlParserTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { s_shop = new sql_testing::ShopDatabase(); }
  static void TearDownTestSuite() {
    delete s_shop;
    s_shop = nullptr;
  }
  static DatabaseInfo* info() { return s_shop->info(); }

  std::unique_ptr<SQL::MainQuery> Parsed(const char16_t* text) { return sql_testing::ParsedAndStable(info(), text); }

  static sql_testing::ShopDatabase* s_shop;
};

sql_testing::ShopDatabase* SqlParserTest::s_shop = nullptr;

std::string Printed(const SQL::Entity* item, const SQL::Query* root) { return item ? U8(item->ToSQL(root)) : "(null)"; }

const SQL::SQLField* AsField(const SQL::Entity* item) {
  return item && item->GetType() == SQL::SQLT_SQLFIELD ? static_cast<const SQL::SQLField*>(item) : nullptr;
}

TEST_F(SqlParserTest, CutsTheStatementIntoItsParts) {
  struct Case {
    const char16_t* text;
    const char* head;
    const char* fields;
    const char* from;
    const char* where;
    const char* orderBy;
    const char* tail;
  };
  const Case cases[] = {
      {u"select name, city from customers where id = 1 order by 2 desc limit 10", "select", "name, city",
       "from customers", "id = 1", "order by 2 desc", "limit 10"},
      {u"SELECT TOP 10 PERCENT DISTINCT name FROM customers", "SELECT TOP 10 PERCENT DISTINCT", "name",
       "FROM customers", "", "", ""},
      {u"/* note */ SELECT  name ,city\r\n FROM customers c  WHERE (city = 'Leeds') UNION SELECT name FROM products",
       "/* note */ SELECT", "name ,city", "FROM customers c", "(city = 'Leeds')", "", "UNION SELECT name FROM products"},
      {u"SELECT name FROM customers;;", "SELECT", "name", "FROM customers", "", "", ""},
      {u"SELECT customer_id FROM orders GROUP BY customer_id HAVING COUNT(*) > 1 ORDER BY customer_id", "SELECT",
       "customer_id", "FROM orders", "", "ORDER BY customer_id", ""},
      {u"SELECT name FROM customers GROUP name", "SELECT", "name", "FROM customers", "", "", "GROUP name"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(U8(c.text));
    auto query = Parsed(c.text);
    EXPECT_EQ(U8(query->m_strHead), c.head);
    EXPECT_EQ(U8(query->m_strFieldList), c.fields);
    EXPECT_EQ(U8(query->m_strFrom), c.from);
    EXPECT_EQ(U8(query->m_strWhere), c.where);
    EXPECT_EQ(U8(query->m_strOrderBy), c.orderBy);
    EXPECT_EQ(U8(query->m_strTail), c.tail);
    EXPECT_TRUE(query->m_parsed);
  }
}

TEST_F(SqlParserTest, SelectListItemsTheirAliasesAndExpressions) {
  auto query = Parsed(u"SELECT c.name AS 'Full Name', city town, COUNT(*) cnt, id + 1, UPPER(name), "
                      u"CASE WHEN id > 1 THEN 'b' END, (SELECT MAX(total) FROM orders) FROM customers c");
  ASSERT_EQ(query->m_fieldlist.size(), 7u);
  const auto& f = query->m_fieldlist;
  EXPECT_EQ(U8(f[0]->m_alias), "Full Name");
  ASSERT_TRUE(AsField(f[0]->m_expr.get()));
  EXPECT_EQ(U8(AsField(f[0]->m_expr.get())->m_strTable), "c");
  EXPECT_EQ(U8(AsField(f[0]->m_expr.get())->m_strName), "name");

  EXPECT_EQ(U8(f[1]->m_alias), "town");
  ASSERT_TRUE(AsField(f[1]->m_expr.get())) << "an unqualified column of the main table gets its qualifier";
  EXPECT_EQ(U8(AsField(f[1]->m_expr.get())->m_strTable), "c");

  EXPECT_EQ(U8(f[2]->m_alias), "cnt");
  EXPECT_EQ(U8(f[2]->m_sql), "COUNT(*)");
  ASSERT_EQ(f[2]->m_expr->GetType(), SQL::SQLT_FUNCTIONCALL);
  const auto* count = static_cast<const SQL::FunctionCall*>(f[2]->m_expr.get());
  EXPECT_EQ(count->m_functiontype, SQL::SQLF_COUNT);
  ASSERT_EQ(count->m_arguments.size(), 1u);
  EXPECT_EQ(count->m_arguments[0]->GetType(), SQL::SQLT_NONPARSEDENTITY);
  EXPECT_EQ(U8(count->m_arguments[0]->m_sql), "*");

  EXPECT_EQ(U8(f[3]->m_alias), "") << "a word after an operator ends the expression";
  EXPECT_EQ(f[3]->m_expr->GetType(), SQL::SQLT_NONPARSEDENTITY);
  EXPECT_EQ(U8(f[3]->m_expr->m_sql), "id + 1");

  ASSERT_EQ(f[4]->m_expr->GetType(), SQL::SQLT_FUNCTIONCALL);
  const auto* upper = static_cast<const SQL::FunctionCall*>(f[4]->m_expr.get());
  EXPECT_EQ(upper->m_functiontype, SQL::SQLF_CUSTOM);
  EXPECT_EQ(U8(upper->m_strFunctionName), "UPPER");
  ASSERT_EQ(upper->m_arguments.size(), 1u);
  EXPECT_EQ(upper->m_arguments[0]->GetType(), SQL::SQLT_NONPARSEDENTITY) << "a custom function keeps its arguments as text";

  EXPECT_EQ(U8(f[5]->m_alias), "") << "END closes a CASE, it is no alias";
  EXPECT_EQ(f[6]->m_expr->GetType(), SQL::SQLT_QUERY);
}

TEST_F(SqlParserTest, StarsStayOrExpandToTheColumnsOfTheirTables) {
  auto plain = Parsed(u"SELECT * FROM customers");
  ASSERT_EQ(plain->m_fieldlist.size(), 1u);
  EXPECT_EQ(plain->m_fieldlist[0]->m_expr->GetType(), SQL::SQLT_NONPARSEDENTITY);
  EXPECT_EQ(U8(plain->m_fieldlist[0]->m_expr->m_sql), "*");

  auto qualified = Parsed(u"SELECT o.total, c.*, o.order_id FROM customers c, orders o");
  std::vector<std::string> names;
  for (const auto& item : qualified->m_fieldlist) {
    const SQL::SQLField* field = AsField(item->m_expr.get());
    names.push_back(field ? U8(field->m_strTable + u"." + field->m_strName) : "?");
  }
  EXPECT_EQ(names, (std::vector<std::string>{"o.total", "c.id", "c.name", "c.city", "c.country", "o.order_id"}))
      << "the star's columns in table order, at the star's place, and the item after it parsed too";

  SQL::MainQuery overSubquery(info());
  EXPECT_FALSE(overSubquery.Parse(u"SELECT s.* FROM (SELECT id FROM customers) s"));
}

TEST_F(SqlParserTest, FromItemsJoinKindsAndTheirConditions) {
  auto query = Parsed(u"SELECT c.name FROM customers c LEFT OUTER JOIN orders o ON c.id = o.customer_id");
  ASSERT_EQ(query->m_fromlist.size(), 2u);
  const SQL::FromListItem& second = *query->m_fromlist[1];
  EXPECT_EQ(U8(second.m_sql), "LEFT OUTER JOIN orders o ON c.id = o.customer_id");
  EXPECT_EQ(second.m_link, SQL::SQLL_LEFTJOIN);
  EXPECT_EQ(U8(second.m_alias), "o");
  EXPECT_EQ(U8(second.m_joinon.m_sql), "c.id = o.customer_id");
  ASSERT_EQ(second.m_joinFields.m_field1.size(), 1u);
  EXPECT_EQ(U8(second.m_joinFields.m_field1[0]->m_strTable + u"." + second.m_joinFields.m_field1[0]->m_strName),
            "o.customer_id")
      << "the pair is turned so that its left side is a column of the joined item";
  EXPECT_EQ(U8(second.m_joinFields.m_field2[0]->m_strTable + u"." + second.m_joinFields.m_field2[0]->m_strName),
            "c.id");
  EXPECT_EQ(query->m_fromlist[0]->m_link, SQL::SQLL_MAIN);
  ASSERT_TRUE(query->m_fromlist[0]->GetTable());
  EXPECT_EQ(query->m_fromlist[0]->GetTable()->m_columns.size(), 4u);

  struct Case {
    const char16_t* text;
    int32_t link;
  };
  const Case links[] = {
      {u"SELECT c.name FROM customers c JOIN orders o ON c.id = o.customer_id", SQL::SQLL_INNERJOIN},
      {u"SELECT c.name FROM customers c INNER JOIN orders o ON c.id = o.customer_id", SQL::SQLL_INNERJOIN},
      {u"SELECT c.name FROM customers c LEFT JOIN orders o ON c.id = o.customer_id", SQL::SQLL_LEFTJOIN},
      {u"SELECT c.name FROM customers c right outer join orders o ON c.id = o.customer_id", SQL::SQLL_RIGHTJOIN},
      {u"SELECT c.name FROM customers c FULL JOIN orders o ON c.id = o.customer_id", SQL::SQLL_FULLOUTERJOIN},
      {u"SELECT c.name FROM customers c FULL OUTER JOIN orders o ON c.id = o.customer_id", SQL::SQLL_FULLOUTERJOIN},
      {u"SELECT c.name FROM customers c NATURAL JOIN orders o ON c.id = o.customer_id", SQL::SQLL_NATURALJOIN},
      {u"SELECT c.name FROM customers c CROSS JOIN orders o", SQL::SQLL_CROSSJOIN},
      {u"SELECT c.name FROM customers c, orders o", SQL::SQLL_CROSSJOIN},
  };
  for (const Case& c : links) {
    SCOPED_TRACE(U8(c.text));
    auto joined = Parsed(c.text);
    ASSERT_EQ(joined->m_fromlist.size(), 2u);
    EXPECT_EQ(joined->m_fromlist[1]->m_link, c.link);
  }
}

TEST_F(SqlParserTest, ParenthesisedJoinsBecomeOneFromItemEach) {
  auto query = Parsed(
      u"SELECT c.name FROM ((customers c INNER JOIN orders o ON c.id = o.customer_id) LEFT OUTER JOIN order_details d "
      u"ON o.order_id = d.order_id) INNER JOIN products p ON d.product_id = p.product_id");
  std::vector<std::string> items;
  for (const auto& item : query->m_fromlist) items.push_back(U8(item->GetName()) + "/" + std::to_string(item->m_link));
  EXPECT_EQ(items, (std::vector<std::string>{"c/0", "o/1", "d/3", "p/1"}));
  EXPECT_EQ(U8(query->m_fromlist[1]->m_sql), "INNER JOIN orders o ON c.id = o.customer_id");
  EXPECT_EQ(query->GetJoinPairCount(), 3);

  auto derived = Parsed(u"SELECT s.spent FROM (SELECT customer_id, SUM(total) AS spent FROM orders GROUP BY "
                        u"customer_id) AS s WHERE s.spent > 10");
  ASSERT_EQ(derived->m_fromlist.size(), 1u);
  ASSERT_EQ(derived->m_fromlist[0]->m_table->GetType(), SQL::SQLT_QUERY);
  EXPECT_EQ(U8(derived->m_fromlist[0]->m_alias), "s");
  ASSERT_TRUE(AsField(derived->m_fieldlist[0]->m_expr.get())) << "a column of the derived table's select list";
  EXPECT_EQ(U8(AsField(derived->m_fieldlist[0]->m_expr.get())->m_strName), "spent");
  EXPECT_FALSE(derived->IsDesignable());
}

TEST_F(SqlParserTest, ConditionsTheirOperatorsAndTheirShapes) {
  struct Case {
    const char16_t* where;
    const char* printed;  // the condition printed back
    int32_t union_;
    size_t operands;
  };
  const Case cases[] = {
      {u"(city = 'Leeds')", "city = 'Leeds'", SQL::SQLL_UNKNOWN, 0},
      {u"id BETWEEN 1 AND 5 AND city = 'x'", "id BETWEEN 1 AND 5 AND city = 'x'", SQL::SQLL_AND, 2},
      {u"id = 1 OR id = 2 AND city = 'x'", "id = 1 OR id = 2 AND city = 'x'", SQL::SQLL_OR, 2},
      {u"NOT city = 'x'", "NOT city = 'x'", SQL::SQLL_UNKNOWN, 0},
      {u"city", "city = True", SQL::SQLL_UNKNOWN, 0},
      {u"city IS NOT NULL", "city IS NOT NULL", SQL::SQLL_UNKNOWN, 0},
      {u"country NOT IN ('UK', 'FR')", "country NOT IN ('UK', 'FR')", SQL::SQLL_UNKNOWN, 0},
      {u"name LIKE 'A%' OR (city = 'x' OR city = 'y')", "name LIKE 'A%' OR (city = 'x' OR city = 'y')", SQL::SQLL_OR,
       2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(U8(c.where));
    auto query = Parsed((CString(u"SELECT name FROM customers WHERE ") + c.where).c_str());
    EXPECT_EQ(Printed(&query->m_where, query.get()), c.printed);
    EXPECT_EQ(query->m_where.m_uniontype, c.union_);
    EXPECT_EQ(query->m_where.m_contained.size(), c.operands);
  }

  auto negated = Parsed(u"SELECT name FROM customers WHERE NOT id = 1");
  EXPECT_EQ(U8(negated->m_where.m_strCase), "NOT");
  ASSERT_TRUE(negated->m_where.m_column);
  EXPECT_EQ(negated->m_where.m_column->GetType(), SQL::SQLT_NONPARSEDENTITY);
  EXPECT_EQ(U8(negated->m_where.m_column->m_sql), "id = 1");

  auto mixed = Parsed(u"SELECT name FROM customers WHERE id = 1 OR id = 2 AND city = 'x'");
  ASSERT_EQ(mixed->m_where.m_contained.size(), 2u);
  EXPECT_EQ(mixed->m_where.m_contained[1]->m_uniontype, SQL::SQLL_AND) << "AND binds more strongly than OR";

  auto between = Parsed(u"SELECT name FROM customers WHERE id BETWEEN 1 AND 5 AND city = 'x'");
  ASSERT_EQ(between->m_where.m_contained.size(), 2u);
  EXPECT_EQ(U8(between->m_where.m_contained[0]->m_strCase), "BETWEEN 1 AND 5");

  auto having = Parsed(u"SELECT customer_id, SUM(total) AS spent FROM orders GROUP BY customer_id HAVING spent > 5");
  EXPECT_TRUE(having->m_having.m_havingmode);
  EXPECT_TRUE(having->m_having.m_useAlias) << "in HAVING a single name may be a select-list alias";
  ASSERT_TRUE(having->m_having.m_column);
  EXPECT_EQ(having->m_having.m_column->GetType(), SQL::SQLT_FIELDLISTITEM);
}

TEST_F(SqlParserTest, OrderByItemsNumbersAndDirections) {
  auto query = Parsed(u"SELECT name, price FROM products ORDER BY 2 DESC, name ASC, category");
  ASSERT_EQ(query->m_orderby.size(), 3u);
  EXPECT_EQ(query->m_orderby[0]->m_nColumn, 2);
  EXPECT_EQ(query->m_orderby[0]->m_bAsc, 0);
  EXPECT_EQ(query->m_orderby[1]->m_nColumn, 0);
  EXPECT_EQ(query->m_orderby[1]->m_bAsc, 1);
  EXPECT_EQ(query->m_orderby[2]->m_bAsc, 1) << "no direction is ascending";
  EXPECT_EQ(U8(query->GetSQL()),
            "SELECT\r\nname,\r\nprice\r\nFROM products\r\nORDER BY 2 DESC, name, category\r\n");
}

// Every statement here is refused: Parse answers false and the query keeps
// the text as free SQL, printed as it was written.
TEST_F(SqlParserTest, RefusedStatementsKeepTheirTextUnparsed) {
  const char16_t* refused[] = {
      u"",
      u"UPDATE customers SET name = 'x'",
      u"SELECT FROM customers",
      u"SELECT (name FROM customers",
      u"SELECT name FROM customers WHERE name = 'open",
      u"SELECT name FROM",
      u"SELECT name FROM customers,",
      u"SELECT * FROM suppliers",
      u"SELECT SUM(total) FROM orders GROUP BY total",
      u"SELECT * FROM orders NATURAL JOIN order_details",
      u"SELECT * FROM orders JOIN order_details",
      u"SELECT * FROM customers CROSS JOIN orders ON customers.id = orders.customer_id",
      u"SELECT * FROM orders JOIN order_details ON",
      u"SELECT * FROM orders JOIN order_details USING (order_id)",
      u"SELECT * FROM orders o x y",
      u"SELECT * FROM orders OUTER JOIN customers ON 1 = 1",
      u"SELECT * FROM orders o SIDEWAYS JOIN customers c ON o.customer_id = c.id",
      u"SELECT * FROM orders o LEFT INNER OUTER JOIN customers c ON o.customer_id = c.id",
      u"SELECT name FROM customers c WHERE EXISTS (SELECT 1 FROM orders)",
      u"SELECT name FROM customers WHERE = 1",
      u"SELECT name FROM customers WHERE id = 1 OR",
      u"SELECT (SELECT nothing FROM nowhere) FROM customers",
      u"SELECT COUNT(*) FROM orders HAVING COUNT(*) > 1",
  };
  for (const char16_t* text : refused) {
    SCOPED_TRACE(U8(text));
    SQL::MainQuery query(info());
    EXPECT_FALSE(query.Parse(text));
    EXPECT_EQ(U8(query.m_sql), U8(text));
    if (!query.m_parsed) {
      EXPECT_EQ(U8(query.GetSQL()), U8(text));
    }
  }

  // Only the aggregate rule refused this one: the tree is complete.
  SQL::MainQuery grouped(info());
  EXPECT_FALSE(grouped.Parse(u"SELECT SUM(total) FROM orders GROUP BY total"));
  EXPECT_TRUE(grouped.m_parsed);
  EXPECT_EQ(grouped.m_groupby.size(), 1u);
}

TEST_F(SqlParserTest, AColumnThatIsGroupedMayStandBesideAnAggregate) {
  auto query = Parsed(u"SELECT customer_id, SUM(total) FROM orders GROUP BY customer_id");
  EXPECT_EQ(query->m_groupby.size(), 1u);
}

// A bracketed condition used to gain "= True" at every round: ((a=1)) gave
// (a=1 = True), which gave a = 1 = True.
TEST_F(SqlParserTest, ABracketedConditionIsTheSameTreeWhateverItsNesting) {
  auto once = Parsed(u"SELECT name FROM products WHERE (price > 10)");
  auto twice = Parsed(u"SELECT name FROM products WHERE ((price > 10))");
  auto thrice = Parsed(u"SELECT name FROM products WHERE (((price > 10)))");
  EXPECT_TRUE(once->m_where.Equals(&twice->m_where));
  EXPECT_TRUE(once->m_where.Equals(&thrice->m_where));
  EXPECT_EQ(U8(once->m_where.m_strCase), "> 10");
  EXPECT_EQ(U8(twice->GetSQL()), "SELECT\r\nname\r\nFROM products\r\nWHERE price > 10\r\n");

  auto operand = Parsed(u"SELECT name FROM products WHERE ((price > 10)) AND (((category = 'tools' OR price < 2)))");
  ASSERT_EQ(operand->m_where.m_contained.size(), 2u);
  EXPECT_EQ(operand->m_where.m_contained[1]->m_uniontype, SQL::SQLL_OR) << "a bracketed OR group is an OR node";
  const std::string printed = U8(operand->GetSQL());
  EXPECT_EQ(printed,
            "SELECT\r\nname\r\nFROM products\r\nWHERE (price > 10) AND (category = 'tools' OR price < 2)\r\n");
  SQL::MainQuery again(info());
  ASSERT_TRUE(again.Parse(FromUtf8String(printed)));
  EXPECT_EQ(U8(again.GetSQL()), printed);
  EXPECT_TRUE(again.m_where.Equals(&operand->m_where));

  auto on = Parsed(u"SELECT c.name FROM customers c JOIN orders o ON ((c.id = o.customer_id))");
  EXPECT_TRUE(on->m_fromlist[1]->m_joinon.m_inBrackets);
  EXPECT_EQ(Printed(&on->m_fromlist[1]->m_joinon, on.get()), "(c.id = o.customer_id)");
}

// Two commas in a row used to end the list there, and the rest of the list
// was printed after an empty FROM (or after GROUP BY or ORDER BY as a
// stray tail) that did not read back the same. A GROUP BY without items
// dropped the HAVING condition behind it from the printed statement.
TEST_F(SqlParserTest, ListsThatCannotBePrintedBackAreRefused) {
  const char16_t* refused[] = {
      u"SELECT name,, city FROM customers",
      u"SELECT customer_id FROM orders GROUP BY customer_id,, status",
      u"SELECT name FROM customers ORDER BY name,, city",
      u"SELECT city FROM customers GROUP BY HAVING COUNT(*) > 1",
      u"SELECT city FROM customers ORDER BY LIMIT 5",
  };
  for (const char16_t* text : refused) {
    SCOPED_TRACE(U8(text));
    SQL::MainQuery query(info());
    EXPECT_FALSE(query.Parse(text));
    EXPECT_EQ(U8(query.GetSQL()), U8(text));
  }
  // A single trailing comma is harmless: the list ends there.
  auto trailing = Parsed(u"SELECT name, FROM customers ORDER BY name,");
  EXPECT_EQ(trailing->m_fieldlist.size(), 1u);
  EXPECT_EQ(trailing->m_orderby.size(), 1u);
}

// ORDER BY "Total Sum" DESC used to lose the quotes of its expression and
// print ORDER BY Total Sum DESC, which no database reads.
TEST_F(SqlParserTest, AQuotedOrderByExpressionKeepsItsQuotes) {
  auto query = Parsed(u"SELECT name AS \"Full Name\" FROM customers ORDER BY \"Full Name\" DESC, \"city\" ASC");
  EXPECT_EQ(U8(query->GetSQL()),
            "SELECT\r\nname AS \"Full Name\"\r\nFROM customers\r\nORDER BY \"Full Name\" DESC, city\r\n");
  ASSERT_EQ(query->GetColumnCount(), 2);
  EXPECT_TRUE(query->IsColumnSorted(0)) << "the quoted alias still finds its select-list item";
  EXPECT_FALSE(query->IsColumnAscending(0));
}

// Statements the fuzzer found to print as text that reads back otherwise: a
// top-level comma in a condition (inside a parenthesised join it ended up in
// an ON condition, and printed outside the parentheses it ends the FROM
// item); an alias that is empty once unquoted, whose expression then printed
// with a word that reads back as an alias; a qualified star without a table
// to expand to, which left an empty select list.
TEST_F(SqlParserTest, StatementsThatWouldPrintAsSomethingElseAreRefused) {
  const char16_t* refused[] = {
      u"SELECT c.id FROM ((customers c JOIN orders o ON c.id = o.customer_id) JOIN order_details d "
      u"ON d.order_id , o.order_id)",
      u"SELECT name FROM customers WHERE id = 1, city = 'x'",
      u"SELECT name n'' FROM customers",
      u"SELECT name n \"\" FROM customers",
      u"SELECT x.*",
  };
  for (const char16_t* text : refused) {
    SCOPED_TRACE(U8(text));
    SQL::MainQuery query(info());
    EXPECT_FALSE(query.Parse(text));
  }
  // Commas inside parentheses are no concern of the condition.
  Parsed(u"SELECT name FROM customers WHERE country IN ('UK', 'FR') AND COALESCE(city, name) = 'x'");
}

// A name's dot joins the next word (t. * is t.*), but it used to take an
// operator along too: WHERE c.city . read as the bare name "c.city." with
// "= True" added, whose printed form then took the "=" into the name and
// gained another "= True" at every round.
TEST_F(SqlParserTest, ADotDoesNotJoinAnOperatorToAName) {
  const char16_t* texts[] = {
      u"SELECT name FROM products WHERE price > .",
      u"SELECT name FROM products WHERE .",
      u"SELECT c.name FROM customers c WHERE c.country .",
      u"SELECT c.name FROM customers c JOIN orders o ON o.customer_id = .",
  };
  for (const char16_t* text : texts) {
    SCOPED_TRACE(U8(text));
    Parsed(text);
  }
  auto star = Parsed(u"SELECT c. * FROM customers c");
  EXPECT_EQ(star->m_fieldlist.size(), 4u) << "t. * is still a qualified star";
}

CString NestedConditions(int depth) {
  std::u16string text = u"SELECT name FROM customers WHERE ";
  for (int i = 0; i < depth; ++i) text += u"(id = 1 AND ";
  text += u"id = 2";
  text.append(static_cast<size_t>(depth), u')');
  return CString(text);
}

CString NestedSelects(int depth) {
  std::u16string text = u"SELECT id FROM customers";
  for (int i = 0; i < depth; ++i) text = u"SELECT (" + text + u") FROM customers";
  return CString(text);
}

// Every level of nesting reads the text inside it again, so nesting without
// bound cost time by the square of its depth (minutes for a few thousand
// levels) and stack by its depth. Nesting deeper than anyone writes is
// refused at a fixed depth instead.
TEST_F(SqlParserTest, NestingBeyondAnyWrittenStatementIsRefusedInLinearTime) {
  for (int depth : {20}) {
    SQL::MainQuery conditions(info());
    EXPECT_TRUE(conditions.Parse(NestedConditions(depth)));
    SQL::MainQuery selects(info());
    EXPECT_TRUE(selects.Parse(NestedSelects(depth)));
  }
  SQL::MainQuery conditions(info());
  EXPECT_FALSE(conditions.Parse(NestedConditions(400)));
  SQL::MainQuery selects(info());
  EXPECT_FALSE(selects.Parse(NestedSelects(400)));

  EXPECT_TRUE(testing_support::GrowsLinearly(
      [](int n) {
        auto text = std::make_shared<CString>(NestedConditions(n));
        return [text]() {
          SQL::MainQuery query(info());
          query.Parse(*text);
        };
      },
      200));
}

TEST_F(SqlParserTest, ParsingIsLinearInTheLengthOfTheSelectListAndTheConditions) {
  auto statement = [](int n) {
    CString text = u"SELECT ";
    for (int i = 0; i < n; ++i) {
      if (i > 0) text += u", ";
      text += u"UPPER(name) AS n" + FromUtf8String(std::to_string(i));
    }
    text += u" FROM customers WHERE ";
    for (int i = 0; i < n; ++i) text += i > 0 ? u" AND city = 'c'" : u"city = 'c'";
    return text;
  };
  EXPECT_TRUE(testing_support::GrowsLinearly(
      [&](int n) {
        auto text = std::make_shared<CString>(statement(n));
        return [text]() {
          SQL::MainQuery query(info());
          EXPECT_TRUE(query.Parse(*text));
        };
      },
      100));
}

}  // namespace
