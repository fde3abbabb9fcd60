// The query tree's own operations: deep copies, structural and textual
// equality, the condition shapes of the criteria grid, clearing, and the
// tables a tree refers to.
#include <gtest/gtest.h>

#include "db/sql/SqlQuery.h"
#include "tests/db/sql/SqlTrees.h"

namespace {

using namespace sql_testing;
using namespace SQL;

class SqlModelTest : public ::testing::Test {
 protected:
  // SELECT o.id, SUM(c.total) AS s FROM orders o INNER JOIN customers c ON
  // o.cust_id = c.id WHERE o.total > 5 GROUP BY o.id ORDER BY o.id DESC
  void Fill(Query& query) {
    StartQuery(query);
    query.m_sql = u"select ...";
    query.m_strFrom = u"FROM orders o";
    AddSelect(query, Field(info, u"o", u"id"));
    AddSelect(query, Call(info, u"SUM", SQLF_SUM, Field(info, u"c", u"total")), u"s");
    AddFrom(query, TableItem(info, u"orders", {u"id", u"cust_id", u"total"}), SQLL_MAIN, u"o");
    FromListItem& join = AddFrom(query, TableItem(info, u"customers", {u"id", u"name"}), SQLL_INNERJOIN, u"c");
    join.m_joinon.CopyFrom(*Condition(info, Field(info, u"o", u"cust_id"), u"= c.id"));
    join.m_joinFields.m_field1.push_back(Field(info, u"c", u"id"));
    join.m_joinFields.m_field2.push_back(Field(info, u"o", u"cust_id"));
    query.m_where.CopyFrom(*Condition(info, Field(info, u"o", u"total"), u"> 5"));
    AddGroupBy(query, Field(info, u"o", u"id"));
    AddOrderBy(query, Field(info, u"o", u"id"), false);
  }

  ShopConnection shop;
  DatabaseInfo* info = shop.info();
};

TEST_F(SqlModelTest, ACloneIsEqualAndIndependent) {
  MainQuery source(info);
  Fill(source);
  source.m_colsIndex.resize(3);
  EntityPtr copy = source.Clone();
  ASSERT_EQ(copy->GetType(), SQLT_QUERY);
  EXPECT_EQ(dynamic_cast<MainQuery*>(copy.get()), nullptr);
  EXPECT_TRUE(copy->Equals(&source));
  EXPECT_TRUE(source.Equals(copy.get()));
  EXPECT_EQ(copy->m_pDatabaseInfo, info);
  EXPECT_EQ(Utf8(copy->GetSQL()), Utf8(source.GetSQL()));

  auto& query = static_cast<Query&>(*copy);
  query.m_fieldlist[1]->m_alias = u"other";
  static_cast<FunctionCall&>(*query.m_fieldlist[1]->m_expr).m_arguments.clear();
  query.m_fromlist[1]->m_joinon.m_strCase = u"= c.other";
  EXPECT_FALSE(query.Equals(&source));
  EXPECT_EQ(Utf8(source.m_fieldlist[1]->m_alias), "s");
  EXPECT_EQ(static_cast<FunctionCall&>(*source.m_fieldlist[1]->m_expr).m_arguments.size(), 1u);
  EXPECT_EQ(Utf8(source.m_fromlist[1]->m_joinon.m_strCase), "= c.id");
  EXPECT_EQ(source.m_fromlist[1]->m_joinFields.m_field1.size(), 1u);

  // The copy constructors of columns and calls are clones.
  auto call = Call(info, u"MAX", SQLF_MAX, Field(info, u"t", u"x"));
  FunctionCall callCopy(*call);
  EXPECT_TRUE(callCopy.Equals(call.get()));
  EXPECT_NE(callCopy.m_arguments[0].get(), call->m_arguments[0].get());
}

TEST_F(SqlModelTest, EqualityLooksAtEveryMember) {
  Query a(info), b(info);
  Fill(a);
  Fill(b);
  EXPECT_TRUE(a.Equals(&b));
  EXPECT_FALSE(a.Equals(nullptr));
  EXPECT_FALSE(a.Equals(a.m_fieldlist[0].get()));

  // Each change on its own makes the queries differ.
  const std::vector<std::function<void(Query&)>> changes = {
      [](Query& q) { q.m_strTail = u"LIMIT 1"; },
      [](Query& q) { q.m_where.m_strCase = u"> 6"; },
      [](Query& q) { q.m_where.m_inBrackets = true; },
      [](Query& q) { q.m_having.m_havingmode = true; },
      [](Query& q) { q.m_fieldlist.pop_back(); },
      [](Query& q) { q.m_fromlist[1]->m_link = SQLL_LEFTJOIN; },
      [](Query& q) { q.m_fromlist[1]->m_alias = u"cc"; },
      [](Query& q) { q.m_fromlist[1]->m_joinFields.m_field2[0]->m_strName = u"x"; },
      [](Query& q) { static_cast<Table&>(*q.m_fromlist[0]->m_table).m_columns.pop_back(); },
      [](Query& q) { q.m_groupby[0]->m_column.reset(); },
      [](Query& q) { q.m_orderby[0]->m_bAsc = 1; },
      [](Query& q) { q.m_orderby[0]->m_nColumn = 1; },
      [](Query& q) { static_cast<FunctionCall&>(*q.m_fieldlist[1]->m_expr).m_functiontype = SQLF_MAX; },
      [](Query& q) { static_cast<SQLField&>(*q.m_fieldlist[0]->m_expr).m_strTable = u"O"; },
  };
  for (size_t i = 0; i < changes.size(); ++i) {
    Query changed(info);
    Fill(changed);
    changes[i](changed);
    EXPECT_FALSE(changed.Equals(&a)) << i;
    EXPECT_FALSE(a.Equals(&changed)) << i;
  }

  // Two queries without WHERE are equal: both conditions empty.
  Query c(info), d(info);
  StartQuery(c);
  StartQuery(d);
  EXPECT_TRUE(c.Equals(&d));

  // An extra operand at the end makes two conditions differ.
  LogicalExpr x(info), y(info);
  std::vector<std::unique_ptr<LogicalExpr>> two, three;
  for (int i = 0; i < 3; ++i) {
    if (i < 2) two.push_back(Condition(info, Field(info, u"", u"a"), u"= 1"));
    three.push_back(Condition(info, Field(info, u"", u"a"), u"= 1"));
  }
  MakeNode(x, SQLL_AND, std::move(two));
  MakeNode(y, SQLL_AND, std::move(three));
  EXPECT_FALSE(x.Equals(&y));
  EXPECT_FALSE(y.Equals(&x));

  // Items that only hold text compare by text.
  EXPECT_TRUE(Text(info, u"a + 1")->Equals(Text(info, u"A+1").get()));
}

TEST_F(SqlModelTest, EqualityByText) {
  struct Case {
    const char16_t* a;
    const char16_t* b;
    bool equal;
  };
  const Case cases[] = {
      {u"orders.cust_id", u"CUST_ID", true},
      {u"o.id", u"c.id", false},
      {u"\"orders\".\"id\"", u"ID", true},
      {u"t. id", u"t.id", true},
      {u"SUM(x)", u"sum(x)", true},
      {u"a + b", u"a - b", false},
      {u"a + b", u"a + b + c", false},
      {u"(a", u"(a", true},
      {u"(a", u"(b", false},
  };
  for (const Case& c : cases) {
    SQLField a(info), b(info);
    a.m_sql = c.a;
    b.m_sql = c.b;
    EXPECT_EQ(a.EqualsText(&b), c.equal) << Utf8(c.a) << " / " << Utf8(c.b);
  }
  // Items of different classes never match, whatever their text.
  SQLField field(info);
  NonParsedEntity text(info);
  field.m_sql = text.m_sql = u"a";
  EXPECT_FALSE(field.EqualsText(&text));
  EXPECT_FALSE(field.EqualsText(nullptr));
}

TEST_F(SqlModelTest, GridShapesOfConditions) {
  auto simple = [this](const char16_t* column, const char16_t* rest) {
    return Condition(info, Field(info, u"", column), rest);
  };
  auto node = [this](int32_t type, std::vector<std::unique_ptr<LogicalExpr>> operands) {
    auto n = std::make_unique<LogicalExpr>(info);
    MakeNode(*n, type, std::move(operands));
    return n;
  };
  auto list = [](auto... items) {
    std::vector<std::unique_ptr<LogicalExpr>> operands;
    (operands.push_back(std::move(items)), ...);
    return operands;
  };

  EXPECT_TRUE(simple(u"a", u"= 1")->IsGridCondition());
  // An OR of up to four conditions on one column.
  auto orGroup = node(SQLL_OR, list(simple(u"a", u"= 1"), simple(u"a", u"= 2")));
  EXPECT_TRUE(orGroup->IsColumnOrGroup());
  EXPECT_TRUE(orGroup->IsGridCondition());
  EXPECT_TRUE(node(SQLL_OR, {})->IsColumnOrGroup());
  EXPECT_FALSE(node(SQLL_OR, list(simple(u"a", u"= 1"), simple(u"b", u"= 2")))->IsGridCondition());
  EXPECT_FALSE(node(SQLL_OR, list(simple(u"a", u"=1"), simple(u"a", u"=2"), simple(u"a", u"=3"), simple(u"a", u"=4"),
                                  simple(u"a", u"=5")))
                   ->IsColumnOrGroup());
  EXPECT_FALSE(simple(u"a", u"= 1")->IsColumnOrGroup());
  // A text column cannot stand in a grid column.
  EXPECT_FALSE(node(SQLL_OR, list(Condition(info, Text(info, u"a"), u"= 1")))->IsColumnOrGroup());
  EXPECT_TRUE(node(SQLL_OR, list(Condition(info, Call(info, u"SUM", SQLF_SUM, Field(info, u"", u"a")), u"> 1")))
                  ->IsColumnOrGroup());

  // An AND of simple conditions and one-column OR groups.
  EXPECT_TRUE(node(SQLL_AND, list(simple(u"a", u"= 1"), node(SQLL_OR, list(simple(u"b", u"= 1"),
                                                                            simple(u"b", u"= 2")))))
                  ->IsGridCondition());
  EXPECT_FALSE(node(SQLL_AND, list(simple(u"a", u"= 1"), node(SQLL_AND, list(simple(u"b", u"= 1")))))
                   ->IsGridCondition());
  EXPECT_FALSE(node(SQLL_AND, list(simple(u"a", u"= 1"), node(SQLL_OR, {})))->IsGridCondition());
  EXPECT_FALSE(node(SQLL_AND, list(simple(u"a", u"= 1"), std::make_unique<LogicalExpr>(info)))->IsGridCondition());
  EXPECT_FALSE(node(SQLL_AND, list(node(SQLL_OR, list(simple(u"a", u"= 1"), simple(u"b", u"= 2")))))
                   ->IsGridCondition());
}

TEST_F(SqlModelTest, ClearingDropsTheStructure) {
  MainQuery query(info);
  Fill(query);
  query.m_colsIndex.resize(2);
  query.Clear();
  EXPECT_FALSE(query.m_parsed);
  EXPECT_TRUE(query.m_sql.IsEmpty());
  EXPECT_TRUE(query.m_strHead.IsEmpty() && query.m_strFrom.IsEmpty());
  EXPECT_TRUE(query.m_where.IsEmpty());
  EXPECT_TRUE(query.m_fieldlist.empty() && query.m_fromlist.empty() && query.m_groupby.empty() &&
              query.m_orderby.empty());
  EXPECT_TRUE(query.m_colsIndex.empty());

  // A join's pairs go, its text stays to be parsed again.
  JoinOn join(info);
  join.m_sql = u"a.x = b.x";
  join.m_parsed = true;
  join.m_field1.push_back(Field(info, u"a", u"x"));
  join.m_field2.push_back(Field(info, u"b", u"x"));
  join.Clear();
  EXPECT_TRUE(join.m_field1.empty() && join.m_field2.empty());
  EXPECT_EQ(Utf8(join.m_sql), "a.x = b.x");

  auto condition = Condition(info, Field(info, u"", u"a"), u"= 1");
  condition->m_inBrackets = condition->m_useAlias = condition->m_havingmode = true;
  condition->Clear();
  EXPECT_TRUE(condition->IsEmpty());
  EXPECT_FALSE(condition->m_inBrackets || condition->m_useAlias || condition->m_havingmode);
  EXPECT_TRUE(condition->m_strCase.IsEmpty());
}

TEST_F(SqlModelTest, NamesOfItems) {
  FromListItem item(info);
  EXPECT_TRUE(item.GetName().IsEmpty());
  EXPECT_EQ(item.GetTable(), nullptr);
  item.m_table = TableItem(info, u"dbo.orders");
  EXPECT_EQ(Utf8(item.GetName()), "dbo.orders");
  EXPECT_EQ(item.GetTable(), item.m_table.get());
  item.m_alias = u"o";
  EXPECT_EQ(Utf8(item.GetName()), "o");
  item.m_table = std::make_unique<Query>(info);
  EXPECT_EQ(item.GetTable(), nullptr);

  FieldListItem select(info);
  select.m_expr = Field(info, u"o", u"total");
  EXPECT_EQ(Utf8(select.GetOutputName()), "total");
  EXPECT_NE(select.GetField(), nullptr);
  select.m_alias = u"sum";
  EXPECT_EQ(Utf8(select.GetOutputName()), "sum");
  select.m_alias.Empty();
  select.m_expr = Text(info, u"1 + 2");
  EXPECT_TRUE(select.GetOutputName().IsEmpty());
  EXPECT_EQ(select.GetField(), nullptr);
}

TEST_F(SqlModelTest, CollectsEachTableOnceTheLastOccurrenceKept) {
  // orders is named last by the GROUP BY and ORDER BY columns, after the
  // customers table of the join.
  Query query(info);
  Fill(query);
  std::vector<Table*> tables;
  query.CollectTables(tables, &query);
  ASSERT_EQ(tables.size(), 2u);
  EXPECT_EQ(tables[0], query.m_fromlist[1]->m_table.get());
  EXPECT_EQ(tables[1], query.m_fromlist[0]->m_table.get());

  // SELECT c.name FROM orders o, customers c: customers is named first by
  // its column, then again by its FROM item after orders.
  Query crossed(info);
  StartQuery(crossed);
  AddSelect(crossed, Field(info, u"c", u"name"));
  AddFrom(crossed, TableItem(info, u"orders", {u"id"}), SQLL_MAIN, u"o");
  AddFrom(crossed, TableItem(info, u"customers", {u"id", u"name"}), SQLL_CROSSJOIN, u"c");
  tables.clear();
  crossed.CollectTables(tables, &crossed);
  ASSERT_EQ(tables.size(), 2u);
  EXPECT_EQ(Utf8(tables[0]->m_strName), "orders");
  EXPECT_EQ(Utf8(tables[1]->m_strName), "customers");
  EXPECT_EQ(tables[1], crossed.m_fromlist[1]->m_table.get());

  // A column no FROM item has adds nothing; a subquery in FROM adds its own
  // tables, resolved against the same scope.
  Query outer(info);
  StartQuery(outer);
  AddSelect(outer, Field(info, u"", u"nowhere"));
  auto sub = std::make_unique<Query>(info);
  Fill(*sub);
  AddFrom(outer, std::move(sub), SQLL_MAIN, u"s");
  tables.clear();
  outer.CollectTables(tables, &outer);
  ASSERT_EQ(tables.size(), 2u);
}

}  // namespace
