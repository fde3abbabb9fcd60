// The table list cache: its case-blind keys, the order of its lists, and the
// structures it keeps in the project document.
#include <gtest/gtest.h>

#include <pugixml.hpp>
#include <sstream>
#include <string>
#include <vector>

#include "db/description/TableListCache.h"

namespace {

using Texts = std::vector<CString>;

std::vector<CString> Arr(std::initializer_list<const char16_t*> texts) {
  std::vector<CString> array;
  for (const char16_t* text : texts) array.push_back(text);
  return array;
}

DBTableInfo MakeTable(const CString& schema, const CString& name, int type, std::vector<CString> columns) {
  DBTableInfo table;
  table.schema = schema;
  table.name = name;
  table.type = type;
  for (const CString& column : columns) {
    DBFieldInfo field;
    field.name = column;
    field.type = 200;
    field.size = 40;
    table.dbfields.push_back(field);
  }
  if (!columns.empty()) table.dbkeys.push_back(columns[0]);
  return table;
}

std::string XmlOf(pugi::xml_node node) {
  std::ostringstream out;
  node.print(out, "", pugi::format_raw);
  return out.str();
}

std::string XmlOf(DBTableInfo table) {
  pugi::xml_document document;
  table.WriteXml(document.append_child("t"));
  return XmlOf(document);
}

std::vector<std::string> Names(const Texts& texts) {
  std::vector<std::string> names;
  for (const CString& text : texts) names.push_back(ToUtf8String(text));
  return names;
}

TEST(TableListCacheTest, TableListsRunSchemaBySchemaInCaseBlindKeyOrder) {
  TableListCache cache;
  Texts names;
  Texts types;
  EXPECT_FALSE(cache.GetTables(names, types)) << "nothing is valid before a store";

  // The schema keys "dbo" and "DBO" are one key; a name whose only dot is its
  // first character has no schema.
  cache.StoreTables(Arr({u"dbo.Orders", u"Notes", u"DBO.Items", u".hidden", u"archive.Old"}),
                    Arr({u"TABLE", u"VIEW", u"TABLE", u"TABLE", u"TABLE"}), false);
  ASSERT_TRUE(cache.GetTables(names, types));
  EXPECT_EQ(Names(names), (std::vector<std::string>{"Notes", ".hidden", "archive.Old", "dbo.Orders", "DBO.Items"}));
  EXPECT_EQ(Names(types), (std::vector<std::string>{"VIEW", "TABLE", "TABLE", "TABLE", "TABLE"}));

  Texts schemaNames;
  Texts schemaTypes;
  ASSERT_TRUE(cache.GetTablesOfSchema(schemaNames, schemaTypes, u"Dbo"));
  EXPECT_EQ(Names(schemaNames), (std::vector<std::string>{"dbo.Orders", "DBO.Items"}));

  // A second store replaces the list instead of adding to it; the system
  // list is a list of its own.
  cache.StoreTables(Arr({u"sys.objects"}), Arr({u"SYSTEM TABLE"}), true);
  cache.StoreTables(Arr({u"Notes"}), Arr({u"TABLE"}), false);
  names.clear();
  types.clear();
  ASSERT_TRUE(cache.GetTables(names, types));
  EXPECT_EQ(Names(names), (std::vector<std::string>{"Notes"}));
  names.clear();
  types.clear();
  ASSERT_TRUE(cache.GetSystemTables(names, types));
  EXPECT_EQ(Names(names), (std::vector<std::string>{"sys.objects"}));

  cache.ClearTableLists();
  EXPECT_FALSE(cache.GetTables(names, types));
  EXPECT_FALSE(cache.GetSystemTables(names, types));
  EXPECT_FALSE(cache.GetTablesOfSchema(names, types, u"sys"));
}

TEST(TableListCacheTest, TablesOfOneSchemaGoWhereTheirFirstTypeSays) {
  TableListCache cache;
  Texts names;
  Texts types;

  // An empty answer caches nothing, so the next request asks the database.
  cache.StoreTablesOfSchema(std::vector<CString>(), std::vector<CString>(), u"sales");
  EXPECT_FALSE(cache.GetTablesOfSchema(names, types, u"sales"));

  cache.StoreTablesOfSchema(Arr({u"sys.a", u"sys.b"}), Arr({u"system table", u"SYSTEM VIEW"}), u"sys");
  cache.StoreTablesOfSchema(Arr({u"sales.Orders"}), Arr({u"TABLE"}), u"sales");
  ASSERT_TRUE(cache.GetTablesOfSchema(names, types, u"SYS"));
  EXPECT_EQ(Names(names), (std::vector<std::string>{"sys.a", "sys.b"}));
  EXPECT_EQ(Names(types), (std::vector<std::string>{"system table", "SYSTEM VIEW"}));
  // Filed under a schema, the lists are still not the whole table list.
  names.clear();
  types.clear();
  EXPECT_FALSE(cache.GetTables(names, types));
  EXPECT_FALSE(cache.GetSystemTables(names, types));

  // Once the whole system list is stored, the schema filed there before is
  // gone with the rest of that map.
  cache.StoreTables(Arr({u"sys.c"}), Arr({u"SYSTEM TABLE"}), true);
  names.clear();
  types.clear();
  ASSERT_TRUE(cache.GetTablesOfSchema(names, types, u"sys"));
  EXPECT_EQ(Names(names), (std::vector<std::string>{"sys.c"}));
}

TEST(TableListCacheTest, SchemaListsAreValidOnlyOnceStored) {
  TableListCache cache;
  Texts schemas = Arr({u"left over"});
  EXPECT_FALSE(cache.GetSchemas(schemas));
  EXPECT_EQ(Names(schemas), (std::vector<std::string>{"left over"})) << "a miss leaves the list alone";

  cache.StoreSchemas(std::vector<CString>(), false);
  ASSERT_TRUE(cache.GetSchemas(schemas)) << "an empty list, once stored, is an answer";
  EXPECT_TRUE(schemas.empty());
  cache.StoreSchemas(Arr({u"dbo", u"sales"}), false);
  cache.StoreSchemas(Arr({u"sys"}), true);
  ASSERT_TRUE(cache.GetSchemas(schemas));
  EXPECT_EQ(Names(schemas), (std::vector<std::string>{"dbo", "sales"}));
  ASSERT_TRUE(cache.GetSystemSchemas(schemas));
  EXPECT_EQ(Names(schemas), (std::vector<std::string>{"sys"}));

  cache.ClearSchemaLists();
  EXPECT_FALSE(cache.GetSchemas(schemas));
  EXPECT_FALSE(cache.GetSystemSchemas(schemas));
}

TEST(TableListCacheTest, StructuresAreKeptUnderTheirQualifiedNameIgnoringCase) {
  TableListCache cache;
  cache.StoreStructure(MakeTable(u"sales", u"Orders", 0, {u"id", u"total"}));
  cache.StoreStructure(MakeTable(u"", u"Summary", 1, {u"n"}));
  // What a failed read leaves is not kept: no columns, or no name at all.
  cache.StoreStructure(MakeTable(u"sales", u"Empty", 0, {}));
  cache.StoreStructure(MakeTable(u"", u"", 0, {u"x"}));

  DBTableInfo found;
  ASSERT_TRUE(cache.FindStructure(u"SALES.ORDERS", found));
  EXPECT_EQ(XmlOf(found), XmlOf(MakeTable(u"sales", u"Orders", 0, {u"id", u"total"})));
  DBTableInfo untouched = MakeTable(u"x", u"y", 0, {u"z"});
  EXPECT_FALSE(cache.FindStructure(u"sales.Empty", untouched));
  EXPECT_EQ(untouched.name, u"y") << "a miss leaves the output alone";
  EXPECT_FALSE(cache.FindStructure(u"Orders", found)) << "the key is the qualified name";

  // A new read of the same table replaces the old one.
  cache.StoreStructure(MakeTable(u"Sales", u"orders", 0, {u"id", u"total", u"paid"}));
  std::vector<DBTableInfo> all;
  cache.GetAllStructures(all);
  ASSERT_EQ(all.size(), 2u);
  EXPECT_EQ(all[0].GetQualifiedName(), u"Sales.orders");
  EXPECT_EQ(all[0].dbfields.size(), 3u);
  EXPECT_EQ(all[1].GetQualifiedName(), u"Summary");

  Texts names = Arr({u"stale"});
  Texts types;
  ASSERT_TRUE(cache.ListTablesFromStructures(names, types));
  EXPECT_EQ(Names(names), (std::vector<std::string>{"sales.Orders", "Summary"}))
      << "the names are the keys, spelt as first stored";
  EXPECT_EQ(Names(types), (std::vector<std::string>{"TABLE", "VIEW"}));

  cache.RemoveStructure(u"summary");
  EXPECT_FALSE(cache.FindStructure(u"Summary", found));
  cache.ClearStructures();
  names = Arr({u"stale"});
  EXPECT_FALSE(cache.ListTablesFromStructures(names, types));
  EXPECT_TRUE(names.empty());
}

TEST(TableListCacheTest, TableKindTexts) {
  const std::pair<int, const char*> cases[] = {{0, "TABLE"},       {1, "VIEW"}, {2, "SYSTEM TABLE"},
                                               {3, "SYSTEM VIEW"}, {4, ""},     {-1, ""}};
  for (const auto& [kind, text] : cases) {
    TableListCache cache;
    cache.StoreStructure(MakeTable(u"", u"t", kind, {u"c"}));
    Texts names;
    Texts types;
    ASSERT_TRUE(cache.ListTablesFromStructures(names, types));
    EXPECT_EQ(ToUtf8String(types[0]), text) << kind;
  }
}

TEST(TableListCacheTest, StructuresTravelThroughTheConnectionElement) {
  pugi::xml_document project;
  pugi::xml_node connection = project.append_child("v");
  connection.append_child("m_strID").text().set("conn1");

  TableListCache cache;
  cache.Load(connection);  // remembers the element; there is nothing saved yet
  cache.StoreStructure(MakeTable(u"", u"products", 0, {u"ProductID", u"ProductName"}));
  cache.StoreStructure(MakeTable(u"", u"customers", 0, {u"CustomerID"}));
  cache.StoreTables(Arr({u"customers", u"products"}), Arr({u"TABLE", u"TABLE"}), false);
  cache.Save();
  cache.Save();  // twice: still one set

  ASSERT_EQ(std::distance(connection.children("dbtables").begin(), connection.children("dbtables").end()), 1);
  pugi::xml_node saved = connection.child("dbtables");
  ASSERT_EQ(std::distance(saved.children().begin(), saved.children().end()), 2);
  EXPECT_EQ(std::string(saved.first_child().child_value("name")), "customers") << "saved in key order";
  EXPECT_TRUE(connection.child("m_strID")) << "the rest of the element stays";

  // Entries the cache would not have kept, other children and a later copy
  // of the same table are all handled on loading.
  saved.append_child("note").text().set("not a table");
  MakeTable(u"", u"empty", 0, {}).WriteXml(saved.append_child("v"));
  MakeTable(u"", u"PRODUCTS", 0, {u"ProductID", u"ProductName", u"UnitPrice"}).WriteXml(saved.append_child("v"));

  TableListCache reloaded;
  reloaded.StoreTables(Arr({u"kept"}), Arr({u"TABLE"}), false);
  reloaded.Load(connection);
  std::vector<DBTableInfo> all;
  reloaded.GetAllStructures(all);
  ASSERT_EQ(all.size(), 2u);
  EXPECT_EQ(XmlOf(all[0]), XmlOf(MakeTable(u"", u"customers", 0, {u"CustomerID"})));
  EXPECT_EQ(XmlOf(all[1]), XmlOf(MakeTable(u"", u"PRODUCTS", 0, {u"ProductID", u"ProductName", u"UnitPrice"})));
  Texts names;
  Texts types;
  ASSERT_TRUE(reloaded.GetTables(names, types)) << "loading leaves the lists alone";
  EXPECT_EQ(Names(names), (std::vector<std::string>{"kept"}));

  // An element without saved structures empties the structures only.
  pugi::xml_node other = project.append_child("v");
  reloaded.Load(other);
  all.clear();
  reloaded.GetAllStructures(all);
  EXPECT_TRUE(all.empty());
  EXPECT_TRUE(reloaded.GetTables(names, types));

  // Clear keeps the remembered element: the next save empties its copy.
  reloaded.Load(connection);
  reloaded.Clear();
  reloaded.Save();
  EXPECT_FALSE(connection.child("dbtables").first_child());
  EXPECT_FALSE(reloaded.GetTables(names, types));
}

TEST(TableListCacheTest, TheSwitchIsOffForTheLengthOfASuspension) {
  ASSERT_TRUE(IsTableCacheEnabled());
  {
    TableCacheSuspension suspension;
    EXPECT_FALSE(IsTableCacheEnabled());
  }
  EXPECT_TRUE(IsTableCacheEnabled());
}

}  // namespace
