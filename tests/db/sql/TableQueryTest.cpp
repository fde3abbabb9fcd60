// A query-based table keeps its parsed query in the project file: the tree in
// its "query" element and the statement's parts beside it, read back into an
// equal tree, and stored again in place.
#include <gtest/gtest.h>

#include <string>

#include "db/sql/TableQuery.h"
#include "project/Workspace.h"
#include "project/items/BuilderStorage.h"
#include "project/tables/TableInfo.h"
#include "tests/db/sql/ShopDatabase.h"
#include "tests/project/TestItems.h"

namespace {

using sql_testing::U8;

class TableQueryTest : public ::testing::Test {
 protected:
  void SetUp() override {
    document = testitems::LoadDocument("<project><tables /></project>");
    workspace.BuildObjectTree(document, false, false);
    ASSERT_NE(workspace.GetTables(), nullptr);
  }
  pugi::xml_node AddTable() { return workspace.GetTables()->GetTables().Add().GetNode(); }
  std::string Child(pugi::xml_node table, const char* name) { return table.child(name).text().get(); }

  sql_testing::ShopDatabase shop;
  std::shared_ptr<project::ProjectDocument> document;
  project::Workspace workspace;
};

TEST_F(TableQueryTest, TheTreeAndTheStatementPartsAreStoredAndReadBackEqual) {
  pugi::xml_node element = AddTable();
  TableInfo table(element, &workspace);
  SQL::MainQuery query(shop.info());
  ASSERT_TRUE(query.Parse(u"SELECT city, COUNT(*) AS n FROM customers WHERE name <> 'x' GROUP BY city ORDER BY city"));
  SQL::StoreTableQuery(table, query);

  EXPECT_EQ(Child(element, "m_sqlHead"), "SELECT city, COUNT(*) AS n");
  EXPECT_EQ(Child(element, "m_sqlFrom"), "FROM customers");
  EXPECT_EQ(Child(element, "m_sqlWhere"), "name <> 'x'");
  EXPECT_EQ(Child(element, "m_bGroupBy"), "1");
  EXPECT_EQ(Child(element, "m_strOrderBy"), "ORDER BY city");
  ASSERT_TRUE(element.child("query"));
  EXPECT_STREQ(element.child("query").child("type").text().get(), "SQL::Query");

  SQL::MainQuery read(shop.info());
  ASSERT_TRUE(SQL::LoadTableQuery(table, read));
  EXPECT_TRUE(read.Equals(&query));
  EXPECT_EQ(U8(read.GetSQL()), U8(query.GetSQL()));
}

TEST_F(TableQueryTest, StoringAgainReplacesTheTreeInPlace) {
  pugi::xml_node element = AddTable();
  TableInfo table(element, &workspace);
  SQL::MainQuery first(shop.info());
  ASSERT_TRUE(first.Parse(u"SELECT id, name FROM customers ORDER BY name DESC"));
  SQL::StoreTableQuery(table, first);
  SQL::MainQuery second(shop.info());
  ASSERT_TRUE(second.Parse(u"SELECT name FROM customers"));
  SQL::StoreTableQuery(table, second);

  int queries = 0;
  for (pugi::xml_node child : element.children("query")) queries += child ? 1 : 0;
  EXPECT_EQ(queries, 1);
  EXPECT_EQ(Child(element, "m_bGroupBy"), "0");
  EXPECT_EQ(Child(element, "m_strOrderBy"), "");
  SQL::MainQuery read(shop.info());
  ASSERT_TRUE(SQL::LoadTableQuery(table, read));
  EXPECT_TRUE(read.Equals(&second));
  EXPECT_EQ(read.m_orderby.size(), 0u);
}

TEST_F(TableQueryTest, ATableWithoutAStoredQueryReadsNone) {
  pugi::xml_node element = AddTable();
  TableInfo table(element, &workspace);
  SQL::MainQuery query(shop.info());
  ASSERT_TRUE(query.Parse(u"SELECT name FROM customers"));
  EXPECT_FALSE(SQL::LoadTableQuery(table, query));
  EXPECT_EQ(query.GetFieldCount(), 0);
}

}  // namespace
