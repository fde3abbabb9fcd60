// The query tree in the project file: a written tree reads back equal, a
// rewrite updates the element in place, and damaged or foreign content reads
// as empty values or no item, never as an item of the wrong class.
#include <gtest/gtest.h>

#include <pugixml.hpp>
#include <sstream>

#include "db/sql/SqlQuery.h"
#include "tests/db/sql/SqlTrees.h"

namespace {

using namespace sql_testing;
using namespace SQL;

std::string XmlOf(pugi::xml_node node) {
  std::ostringstream out;
  node.print(out, "", pugi::format_raw);
  return out.str();
}

class SqlXmlTest : public ::testing::Test {
 protected:
  // SELECT o.id, COUNT(*) AS n, (subquery) FROM orders o LEFT JOIN customers c
  // ON o.cust_id = c.id WHERE (o.total > 5 OR o.total < 1) AND NOT o.paid
  // GROUP BY o.id HAVING COUNT(*) > 2 ORDER BY 2 DESC
  void Fill(Query& query) {
    StartQuery(query, u"SELECT");
    query.m_sql = u"SELECT o.id, COUNT(*) AS n ... ORDER BY 2 DESC";
    query.m_strFieldList = u"o.id, COUNT(*) AS n";
    query.m_strFrom = u"FROM orders o LEFT JOIN customers c ON o.cust_id = c.id";
    query.m_strWhere = u"(o.total > 5 OR o.total < 1) AND NOT o.paid";
    query.m_strOrderBy = u"ORDER BY 2 DESC";
    query.m_strTail = u"LIMIT 5";
    AddSelect(query, Field(info, u"o", u"id"));
    AddSelect(query, Call(info, u"COUNT", SQLF_COUNT, Text(info, u"*")), u"n");
    auto sub = std::make_unique<Query>(info);
    StartQuery(*sub);
    AddSelect(*sub, Text(info, u"1"));
    AddSelect(query, std::move(sub), u"one");
    AddFrom(query, TableItem(info, u"orders", {u"id", u"cust_id", u"total"}), SQLL_MAIN, u"o");
    FromListItem& join = AddFrom(query, TableItem(info, u"customers", {u"id", u"name"}), SQLL_LEFTJOIN, u"c");
    join.m_joinon.CopyFrom(*Condition(info, Field(info, u"o", u"cust_id"), u"= c.id"));

    std::vector<std::unique_ptr<LogicalExpr>> alternatives;
    alternatives.push_back(Condition(info, Field(info, u"o", u"total"), u"> 5"));
    alternatives.push_back(Condition(info, Field(info, u"o", u"total"), u"< 1"));
    auto group = std::make_unique<LogicalExpr>(info);
    MakeNode(*group, SQLL_OR, std::move(alternatives));
    group->m_inBrackets = true;
    std::vector<std::unique_ptr<LogicalExpr>> operands;
    operands.push_back(std::move(group));
    operands.push_back(Condition(info, Field(info, u"o", u"paid"), u"NOT"));
    MakeNode(query.m_where, SQLL_AND, std::move(operands));

    AddGroupBy(query, Field(info, u"o", u"id"));
    query.m_having.CopyFrom(*Condition(info, Call(info, u"COUNT", SQLF_COUNT, Text(info, u"*")), u"> 2"));
    query.m_having.m_havingmode = true;
    AddOrderBy(query, Text(info, u"2"), false, 2);
  }

  ShopConnection shop;
  DatabaseInfo* info = shop.info();
  pugi::xml_document doc;
};

TEST_F(SqlXmlTest, AWrittenQueryReadsBackEqual) {
  MainQuery written(info);
  Fill(written);
  pugi::xml_node element = doc.append_child("query");
  written.WriteXml(element);

  MainQuery read(info);
  read.ReadXml(element);
  EXPECT_TRUE(read.Equals(&written)) << XmlOf(element);
  EXPECT_EQ(Utf8(read.GetSQL()), Utf8(written.GetSQL()));
  EXPECT_EQ(read.m_where.m_uniontype, SQLL_AND);
  EXPECT_EQ(read.m_where.m_contained[0]->m_uniontype, SQLL_OR);
  EXPECT_EQ(read.m_fieldlist[2]->m_expr->GetType(), SQLT_QUERY);
  EXPECT_EQ(read.m_fromlist[0]->m_pDatabaseInfo, info);

  // The factory gives the stored class; a stored query comes back plain.
  EntityPtr created = CreateEntityFromXml(element, info);
  ASSERT_NE(created, nullptr);
  EXPECT_EQ(dynamic_cast<MainQuery*>(created.get()), nullptr);
  EXPECT_TRUE(created->Equals(&written));
}

TEST_F(SqlXmlTest, TheStoredForm) {
  OrderByItem order(info);
  order.m_sql = u"2 DESC";
  order.m_nColumn = 2;
  order.m_column = Text(info, u"2");
  pugi::xml_node element = doc.append_child("val");
  order.WriteXml(element);
  EXPECT_EQ(XmlOf(element),
            "<val><m_sql>2 DESC</m_sql><m_parsed>0</m_parsed><type>SQL::OrderByItem</type>"
            "<m_column><m_sql>2</m_sql><m_parsed>1</m_parsed><type>SQL::NonParsedEntity</type></m_column>"
            "<m_bAsc>0</m_bAsc><m_nColumn>2</m_nColumn></val>");

  // A condition without column leaves an empty element and reads back null.
  LogicalExpr empty(info);
  pugi::xml_node condition = doc.append_child("c");
  empty.WriteXml(condition);
  EXPECT_EQ(XmlOf(condition),
            "<c><m_sql></m_sql><m_parsed>0</m_parsed><type>SQL::LogicalExpr</type><m_strCase></m_strCase><m_havingmode>0</m_havingmode>"
            "<m_inBrackets>0</m_inBrackets><m_useAlias>0</m_useAlias><m_column/><m_uniontype>SQLL_UNKNOWN</m_uniontype>"
            "<m_contained/></c>");
  auto back = CreateEntityFromXml(condition, info);
  ASSERT_NE(back, nullptr);
  EXPECT_EQ(static_cast<LogicalExpr&>(*back).m_column, nullptr);

  // A table's columns are a list of texts; an unrecognised link writes no text.
  FromListItem item(info);
  item.m_link = SQLL_OTHERLINK;
  item.m_table = TableItem(info, u"t", {u"a", u"b"});
  pugi::xml_node from = doc.append_child("f");
  item.WriteXml(from);
  EXPECT_EQ(XmlOf(from.child("m_table").child("m_columns")), "<m_columns><val>a</val><val>b</val></m_columns>");
  EXPECT_STREQ(from.child("m_link").child_value(), "");
}

TEST_F(SqlXmlTest, WritingTwiceLeavesOneCopy) {
  Query query(info);
  Fill(query);
  pugi::xml_node element = doc.append_child("query");
  query.WriteXml(element);
  std::string first = XmlOf(element);
  query.WriteXml(element);
  EXPECT_EQ(XmlOf(element), first);

  // Fewer items after a change: the lists hold exactly the current ones.
  query.m_fieldlist.pop_back();
  query.m_where.m_contained.pop_back();
  query.m_strTail.Empty();
  query.WriteXml(element);
  for (const char* name : {"m_sql", "m_strTail", "m_where", "m_fieldlist", "m_fromlist"}) {
    EXPECT_EQ(std::distance(element.children(name).begin(), element.children(name).end()), 1) << name;
  }
  EXPECT_EQ(std::distance(element.child("m_fieldlist").children().begin(), element.child("m_fieldlist").children().end()),
            2);
  EXPECT_EQ(std::distance(element.child("m_where").child("m_contained").children().begin(),
                          element.child("m_where").child("m_contained").children().end()),
            1);
  Query read(info);
  read.ReadXml(element);
  EXPECT_TRUE(read.Equals(&query));
}

TEST_F(SqlXmlTest, ReadingValues) {
  // Booleans: empty and texts beginning with 0 or a small f are false.
  struct BoolCase {
    const char* text;
    bool value;
  };
  for (const BoolCase& c : {BoolCase{"", false}, BoolCase{"0", false}, BoolCase{"false", false},
                            BoolCase{"False", true}, BoolCase{"1", true}, BoolCase{"yes", true}}) {
    pugi::xml_document d;
    pugi::xml_node element = d.append_child("v");
    element.append_child("m_parsed").text().set(c.text);
    NonParsedEntity item(info);
    item.ReadXml(element);
    EXPECT_EQ(item.m_parsed, c.value) << c.text;
  }

  // Enumerations by their letters; a link without its prefix is unrecognised
  // and prints no keyword.
  struct LinkCase {
    const char* text;
    int32_t link;
  };
  for (const LinkCase& c : {LinkCase{"SQLL_LEFTJOIN", SQLL_LEFTJOIN}, LinkCase{"LEFTJOIN", SQLL_OTHERLINK},
                            LinkCase{"SQLL_MAIN", SQLL_MAIN}, LinkCase{"SQLL_CROSSJOIN", SQLL_CROSSJOIN},
                            LinkCase{"SQLL_X", SQLL_OTHERLINK}, LinkCase{"", SQLL_OTHERLINK}}) {
    pugi::xml_document d;
    pugi::xml_node element = d.append_child("v");
    element.append_child("m_link").text().set(c.text);
    FromListItem item(info);
    item.ReadXml(element);
    EXPECT_EQ(item.m_link, c.link) << c.text;
    // The missing children were appended, as a writer would have left them.
    EXPECT_TRUE(element.child("m_table") && element.child("m_joinon"));
  }
  struct FunctionCase {
    const char* text;
    int32_t type;
  };
  for (const FunctionCase& c : {FunctionCase{"SQLF_MIN", SQLF_MIN}, FunctionCase{"SQLF_MAX", SQLF_MAX},
                                FunctionCase{"SQLF_COUNT", SQLF_COUNT}, FunctionCase{"SQLF_CUSTOM", SQLF_CUSTOM},
                                FunctionCase{"SQLF_AVG", SQLF_AVG}, FunctionCase{"SQLF", SQLF_SUM},
                                FunctionCase{"SQLF_Z", SQLF_SUM}}) {
    pugi::xml_document d;
    pugi::xml_node element = d.append_child("v");
    element.append_child("m_functiontype").text().set(c.text);
    FunctionCall call(info);
    call.m_functiontype = SQLF_SUM;
    call.ReadXml(element);
    EXPECT_EQ(call.m_functiontype, c.type) << c.text;
  }
  for (const char* text : {"SQLL_AND", "SQLL_OR", "AND", "SQLL_"}) {
    pugi::xml_document d;
    pugi::xml_node element = d.append_child("v");
    element.append_child("m_uniontype").text().set(text);
    LogicalExpr condition(info);
    condition.ReadXml(element);
    EXPECT_EQ(condition.m_uniontype, std::string(text) == "SQLL_AND" ? SQLL_AND
                                     : std::string(text) == "SQLL_OR" ? SQLL_OR
                                                                      : SQLL_UNKNOWN)
        << text;
  }
  // Integers read their leading digits.
  pugi::xml_document d;
  pugi::xml_node element = d.append_child("v");
  element.append_child("m_nColumn").text().set(" -3rd");
  element.append_child("m_bAsc").text().set("x");
  OrderByItem order(info);
  order.ReadXml(element);
  EXPECT_EQ(order.m_nColumn, -3);
  EXPECT_EQ(order.m_bAsc, 0);
}

TEST_F(SqlXmlTest, StoredTypes) {
  struct Case {
    const char* text;
    int type;
  };
  const Case cases[] = {
      {"SQL::Table", SQLT_TABLE},
      {"SQL::SQLField", SQLT_SQLFIELD},
      {"SQL::FunctionCall", SQLT_FUNCTIONCALL},
      {"SQL::Query", SQLT_QUERY},
      {"SQL::LogicalExpr", SQLT_LOGICALEXPR},
      {"SQL::FieldListItem", SQLT_FIELDLISTITEM},
      {"SQL::JoinOn", SQLT_JOINON},
      {"SQL::FromListItem", SQLT_FROMLISTITEM},
      {"SQL::GroupByItem", SQLT_GROUPBYITEM},
      {"SQL::OrderByItem", SQLT_ORDERBYITEM},
      {"SQL::NonParsedEntity", SQLT_NONPARSEDENTITY},
      {"SQL::F", SQLT_QUERY},
      {"SQL::", -1},
      {"sql::Table", -1},
      {"Table", -1},
      {"SQL::Xyz", -1},
      {"", -1},
  };
  for (const Case& c : cases) {
    pugi::xml_document d;
    pugi::xml_node element = d.append_child("v");
    element.append_child("type").text().set(c.text);
    EXPECT_EQ(GetStoredEntityType(element), c.type) << c.text;
    EntityPtr item = CreateEntityFromXml(element, info);
    if (c.type < 0) {
      EXPECT_EQ(item, nullptr) << c.text;
    } else {
      ASSERT_NE(item, nullptr) << c.text;
      EXPECT_EQ(item->GetType(), c.type) << c.text;
    }
  }
  pugi::xml_document d;
  EXPECT_EQ(GetStoredEntityType(d.append_child("no_type")), -1);
}

// A list keeps only items of the class it holds: a damaged file that puts
// another class there (or no class at all) loses that entry instead of
// handing the program an item of the wrong kind.
TEST_F(SqlXmlTest, ListsSkipEntriesOfAnotherClass) {
  Query query(info);
  Fill(query);
  pugi::xml_node element = doc.append_child("query");
  query.WriteXml(element);

  pugi::xml_node fields = element.child("m_fieldlist");
  // A column where a select-list item belongs, and an entry without type.
  Field(info, u"x", u"y")->WriteXml(fields.append_child("val"));
  fields.append_child("val").append_child("m_sql").text().set("junk");
  // A select-list item where a condition belongs.
  query.m_fieldlist[0]->WriteXml(element.child("m_where").child("m_contained").append_child("val"));
  // A column where the table of a FROM item belongs.
  pugi::xml_node table = element.child("m_fromlist").first_child().child("m_table");
  while (table.first_child()) table.remove_child(table.first_child());
  Field(info, u"x", u"y")->WriteXml(table);

  Query read(info);
  read.ReadXml(element);
  EXPECT_EQ(read.m_fieldlist.size(), 3u);
  for (const auto& item : read.m_fieldlist) EXPECT_EQ(item->GetType(), SQLT_FIELDLISTITEM);
  EXPECT_EQ(read.m_where.m_contained.size(), 2u);
  EXPECT_EQ(read.m_fromlist[0]->m_table, nullptr);
  // What is left prints without trouble.
  EXPECT_FALSE(read.GetSQL().IsEmpty());

  JoinOn join(info);
  pugi::xml_node pairs = doc.append_child("join");
  join.m_field1.push_back(Field(info, u"a", u"x"));
  join.m_field2.push_back(Field(info, u"b", u"x"));
  join.WriteXml(pairs);
  Condition(info, Field(info, u"a", u"x"), u"= 1")->WriteXml(pairs.child("m_field1").append_child("val"));
  JoinOn back(info);
  back.ReadXml(pairs);
  EXPECT_EQ(back.m_field1.size(), 1u);
  EXPECT_EQ(back.m_field2.size(), 1u);
  EXPECT_EQ(Utf8(back.ToSQL(nullptr)), "a.x = b.x");
}

}  // namespace
