// The DB2 reader against recorded catalogue answers: the exact SQL of its
// catalogue reads and DDL, its type names, CREATE TABLE that never replaces
// a table, and connection texts that keep each value whole.
#include "db/readers/DBIFDB2.h"

#include <gtest/gtest.h>

#include <functional>

#include "db/readers/ClientChecks.h"
#include "db/readers/FetcherFactory.h"
#include "foundation/text/Encoding.h"
#include "project/connections/ConnectionProperties.h"
#include "project/connections/DatabaseRecords.h"
#include "tests/db/support/ReplayTransport.h"

namespace {

using db_testing::ReplayReader;

class DB2Reader : public ReplayReader<DBIFDB2> {
 public:
  DB2Reader() { Replay().Connect(u"db2;h;50000;u;p;d"); }
};

const CString kListTablesSql =
    u"select TABSCHEMA,TABNAME, TYPE from syscat.tables where type in ('T','V') order by 1,2";

TEST(DBIFDB2Test, TablesAreListedWithSystemTypesForTheCatalogue) {
  DB2Reader reader;
  reader.Replay().AddAnswer(kListTablesSql, {u"TABSCHEMA", u"TABNAME", u"TYPE"},
                            {{u"SHOP    ", u"ORDERS  ", u"T"},
                             {u"SHOP", u"OPEN", u"V"},
                             {u"SYSCAT", u"TABLES", u"V"},
                             {u"SYSCAT", u"X", u"T"},
                             {u"SYSCAT  ", u"Y", u"T"}});
  std::vector<CString> names, types;
  reader.ListTables(names, &types);
  EXPECT_EQ(names, (std::vector<CString>{u"SHOP.ORDERS", u"SHOP.OPEN", u"SYSCAT.TABLES", u"SYSCAT.X", u"SYSCAT.Y"}));
  // Only the schema exactly as returned counts as the catalogue's.
  EXPECT_EQ(types, (std::vector<CString>{u"TABLE", u"VIEW", u"SYSTEM VIEW", u"SYSTEM TABLE", u"TABLE"}));

  reader.Replay().AddAnswer(
      u"select TABSCHEMA, TABNAME, TYPE from syscat.tables where TABSCHEMA='O''X' and TYPE in ('T', 'V') order by 1,2",
      {u"TABSCHEMA", u"TABNAME", u"TYPE"}, {{u"O'X", u"T1", u"T"}});
  std::vector<CString> own, ownTypes;
  reader.ListTablesOfSchema(own, ownTypes, u"O'X");
  EXPECT_EQ(own, (std::vector<CString>{u"O'X.T1"}));
  EXPECT_EQ(ownTypes, (std::vector<CString>{u"TABLE"}));

  reader.Replay().AddAnswer(u"select schemaname from syscat.schemata order by 1", {u"SCHEMANAME"},
                            {{u"SHOP  "}, {u"SYSCAT"}});
  std::vector<CString> schemas;
  reader.ListSchemas(schemas);
  EXPECT_EQ(schemas, (std::vector<CString>{u"SHOP", u"SYSCAT"}));
  std::vector<CString> system;
  reader.ListSystemSchemas(system);
  EXPECT_EQ(system, (std::vector<CString>{u"SYSCAT"}));
}

TEST(DBIFDB2Test, StructureWithKeyAndOnlyWholeForeignKeys) {
  DB2Reader reader;
  auto& replay = reader.Replay();
  replay.AddAnswer(u"select COLNAME,TYPENAME,LENGTH,SCALE,DEFAULT,NULLS,CODEPAGE,IDENTITY from syscat.columns where "
                   u"tabschema='SHOP' and tabname='ORDERS' order by COLNO",
                   {u"COLNAME", u"TYPENAME", u"LENGTH", u"SCALE", u"DEFAULT", u"NULLS", u"CODEPAGE", u"IDENTITY"},
                   {{u"ID", u"INTEGER", u"4", u"0", u"<NULL>", u"N", u"0", u"Y"},
                    {u"CUSTOMER", u"BIGINT", u"8", u"0", u"<NULL>", u"Y", u"0", u"N"},
                    {u"PRICE", u"DECIMAL", u"10", u"2", u"0.00", u"N", u"0", u"N"},
                    {u"NOTE", u"VARCHAR", u"200", u"0", u"'none'", u"Y", u"1208", u"N"},
                    {u"PHOTO", u"BLOB", u"1048576", u"0", u"<NULL>", u"Y", u"0", u"N"}});
  replay.AddAnswer(u"select colname from syscat.tabconst a, syscat.keycoluse b where a.constname=b.constname and "
                   u"a.tabschema='SHOP' and a.tabname='ORDERS' and a.type='P' order by colseq",
                   {u"COLNAME"}, {{u"ID"}});
  replay.AddAnswer(u"select reftabschema,reftabname,deleterule,updaterule,colcount,constname,refkeyname from "
                   u"syscat.references where tabschema='SHOP' and tabname='ORDERS'",
                   {u"REFTABSCHEMA", u"REFTABNAME", u"DELETERULE", u"UPDATERULE", u"COLCOUNT", u"CONSTNAME",
                    u"REFKEYNAME"},
                   {{u"SHOP  ", u"CUSTOMERS ", u"N", u"R", u"2", u"FK_CUST ", u"PK_CUST"},
                    {u"SHOP", u"REGIONS", u"C", u"A", u"2", u"FK_REGION", u"PK_REGION"},
                    {u"SHOP", u"ODD", u"C", u"A", u"2147483647", u"FK_ODD", u"PK_ODD"}});
  replay.AddAnswer(u"(select colname from syscat.keycoluse where constname='FK_CUST' order by colseq) union all "
                   u"(select colname from syscat.keycoluse where constname='PK_CUST' order by colseq)",
                   {u"COLNAME"}, {{u"CUSTOMER"}, {u"SITE"}, {u"ID"}, {u"SITE"}});
  // Three rows for a two-column key: the pairs cannot be told, so the key is left out.
  replay.AddAnswer(u"(select colname from syscat.keycoluse where constname='FK_REGION' order by colseq) union all "
                   u"(select colname from syscat.keycoluse where constname='PK_REGION' order by colseq)",
                   {u"COLNAME"}, {{u"REGION"}, {u"ID"}, {u"ID2"}});
  // A column count no answer can match leaves the key out too.
  replay.AddAnswer(u"(select colname from syscat.keycoluse where constname='FK_ODD' order by colseq) union all "
                   u"(select colname from syscat.keycoluse where constname='PK_ODD' order by colseq)",
                   {u"COLNAME"}, {{u"A"}, {u"B"}});
  DBTableInfo table;
  reader.ReadTableStructure(u"SHOP.ORDERS", table);
  ASSERT_EQ(table.dbfields.size(), 5u);
  const DBFieldInfo& id = table.dbfields[0];
  EXPECT_EQ(id.type, 3);
  EXPECT_EQ(id.autoInc, 1);
  EXPECT_EQ(id.nullable, 0);
  EXPECT_EQ(table.dbfields[1].type, 20);
  EXPECT_EQ(table.dbfields[1].nullable, 1);
  EXPECT_EQ(table.dbfields[2].type, 131);
  EXPECT_EQ(table.dbfields[2].size, 10);
  EXPECT_EQ(table.dbfields[2].scale, 2);
  EXPECT_EQ(table.dbfields[2].defaultValue, CString(u"0.00"));
  EXPECT_EQ(table.dbfields[3].type, 200);
  EXPECT_EQ(table.dbfields[3].defaultValue, CString(u"'none'"));
  EXPECT_EQ(table.dbfields[4].type, 205);
  EXPECT_EQ(table.dbkeys, (std::vector<CString>{u"ID"}));
  ASSERT_EQ(table.dbfkeys.size(), 1u);
  const DBFKInfo& key = table.dbfkeys[0];
  EXPECT_EQ(key.refSchema, CString(u"SHOP"));
  EXPECT_EQ(key.refTable, CString(u"CUSTOMERS"));
  EXPECT_EQ(key.del_rule, 2);
  EXPECT_EQ(key.upd_rule, 4);
  EXPECT_EQ(key.dbfkcolumns, (std::vector<DBFKColumn>{{u"CUSTOMER", u"ID"}, {u"SITE", u"SITE"}}));
}

DBTableInfo OrdersTable() {
  DBTableInfo table;
  table.SetName(u"SHOP", u"ORDERS");
  DBFieldInfo id;
  id.name = u"ID";
  id.type = 3;
  id.autoInc = 1;
  id.defaultValue = u"5";  // an identity column takes no default
  DBFieldInfo note;
  note.name = u"NOTE";
  note.type = 200;
  note.size = 40;
  note.defaultValue = u"it's";
  DBFieldInfo price;
  price.name = u"PRICE";
  price.type = 131;
  price.size = 10;
  price.scale = 2;
  price.nullable = 0;
  table.dbfields = {id, note, price};
  table.dbkeys = {u"ID"};
  return table;
}

const CString kOrdersScript =
    u"CREATE TABLE \"SHOP\".\"ORDERS\" (\"ID\" INTEGER NOT NULL GENERATED ALWAYS AS IDENTITY(START WITH 1, "
    u"INCREMENT BY 1),\"NOTE\" VARCHAR(40) NULL DEFAULT 'it''s',\"PRICE\" NUMERIC(10,2) NOT NULL, PRIMARY KEY "
    u"(\"ID\"));\r\n";

TEST(DBIFDB2Test, CreateTableNeverReplacesAnExistingTable) {
  const CString existsSql = u"select TABNAME from syscat.tables where TABSCHEMA='SHOP' and TABNAME='ORDERS'";
  DB2Reader reader;
  EXPECT_EQ(reader.GetCreateTableScript(OrdersTable()), kOrdersScript);

  reader.Replay().AddAnswer(existsSql, {u"TABNAME"}, {{u"ORDERS"}}).once = true;
  try {
    reader.CreateTable(OrdersTable());
    ADD_FAILURE() << "an existing table was replaced";
  } catch (const DBException& e) {
    EXPECT_GE(e.GetMessage().Find(u"SHOP.ORDERS already exists"), 0);
  }
  // Nothing but the look-up went out: no DROP, no CREATE.
  EXPECT_EQ(reader.Replay().Statements(), (std::vector<CString>{existsSql}));

  reader.Replay().AddAnswer(existsSql, {u"TABNAME"}, {});
  CString created = kOrdersScript;
  created.TrimRight(u";\r\n");
  reader.Replay().AddSuccess(created);
  reader.CreateTable(OrdersTable());
  EXPECT_EQ(reader.Replay().Statements().back(), created);

  // Without a schema the look-up is in the connection's current schema.
  DBTableInfo plain = OrdersTable();
  plain.schema.Empty();
  reader.Replay().AddAnswer(u"select TABNAME from syscat.tables where TABSCHEMA=CURRENT SCHEMA and TABNAME='ORDERS'",
                            {u"TABNAME"}, {{u"ORDERS"}});
  EXPECT_THROW(reader.CreateTable(plain), DBException);
}

TEST(DBIFDB2Test, SchemaChangesSendTheDB2Statements) {
  DBFieldInfo column;
  column.name = u"TITLE";
  column.type = 202;
  column.size = 30;
  struct Case {
    std::function<void(DBIFDB2&)> change;
    std::vector<CString> sent;
  };
  const Case cases[] = {
      {[](DBIFDB2& r) { r.RenameTable(u"SHOP.ORDERS", u"SHOP.SALES"); },
       {u"RENAME TABLE \"SHOP\".\"ORDERS\" TO \"SALES\""}},
      {[&](DBIFDB2& r) { r.AddColumn(u"SHOP.ORDERS", column); },
       {u"ALTER TABLE \"SHOP\".\"ORDERS\" ADD COLUMN \"TITLE\" VARGRAPHIC(30)"}},
      {[](DBIFDB2& r) { r.RenameColumn(u"SHOP.ORDERS", u"A", u"B"); },
       {u"ALTER TABLE \"SHOP\".\"ORDERS\" RENAME COLUMN \"A\" TO \"B\""}},
      {[&](DBIFDB2& r) { r.ChangeColumn(u"SHOP.ORDERS", u"NAME", column, 1); },
       {u"ALTER TABLE \"SHOP\".\"ORDERS\" RENAME COLUMN \"NAME\" TO \"TITLE\"",
        u"ALTER TABLE \"SHOP\".\"ORDERS\" ALTER COLUMN \"TITLE\" VARGRAPHIC(30)"}},
      {[&](DBIFDB2& r) { r.ChangeColumn(u"SHOP.ORDERS", u"TITLE", column, 4); },
       {u"ALTER TABLE \"SHOP\".\"ORDERS\" ALTER COLUMN \"TITLE\" VARGRAPHIC(30)"}},
  };
  for (const Case& c : cases) {
    DB2Reader reader;
    for (const CString& sql : c.sent) reader.Replay().AddSuccess(sql);
    c.change(reader);
    EXPECT_EQ(reader.Replay().Statements(), c.sent);
  }
}

TEST(DBIFDB2Test, TypeNamesMapBothWays) {
  DBIFDB2 reader;
  const std::pair<const char16_t*, int> names[] = {
      {u"int", 3},     {u"INTEGER", 3},          {u"INT4", 3},    {u"BIGINT", 20}, {u"smallint", 2},
      {u"REAL", 5},    {u"LONG VARGRAPHIC", 202}, {u"DECIMAL", 131}, {u"CLOB", 201}, {u"XML", 13},
  };
  for (const auto& [name, type] : names) EXPECT_EQ(reader.TypeNameToAdoType(name), type) << type;
  const std::pair<int, const char16_t*> types[] = {{128, u"BLOB"}, {205, u"BLOB"},       {3, u"INTEGER"},
                                                   {5, u"DOUBLE"}, {131, u"NUMERIC"},    {203, u"DBCLOB"},
                                                   {4, u"adIUnknown"}};
  for (const auto& [type, name] : types) EXPECT_EQ(reader.AdoTypeToTypeName(type), CString(name)) << type;
  for (const char16_t* sized : {u"VARCHAR", u"LONG VARCHAR", u"CHAR", u"VARGRAPHIC", u"DECIMAL"}) {
    EXPECT_TRUE(reader.TypeHasSize(sized));
  }
  for (const char16_t* unsized : {u"CLOB", u"BLOB", u"DBCLOB", u"INTEGER"}) EXPECT_FALSE(reader.TypeHasSize(unsized));
  EXPECT_TRUE(reader.TypeHasScale(u"numeric"));
  EXPECT_FALSE(reader.TypeHasScale(u"VARCHAR"));
  EXPECT_TRUE(reader.CanBeAutoIncrement(3));
  EXPECT_FALSE(reader.CanBeAutoIncrement(20));
  EXPECT_TRUE(reader.IsAutoIncrementTypeName(u"integer"));
  EXPECT_FALSE(reader.IsAutoIncrementTypeName(u"BIGINT"));
  std::vector<CString> list = {u"stale"};
  reader.GetTypeNames(list);
  ASSERT_EQ(list.size(), 20u);
  EXPECT_EQ(list.front(), CString(u"SMALLINT"));
  EXPECT_EQ(list.back(), CString(u"TIMESTAMP"));
}

TEST(DBIFDB2Test, ConnectionTextsKeepEachValueWhole) {
  const CString stored = u"db2;db.example;50000;joe;pa\\;ss=1\\;Database=evil;SAMPLE";
  CString text = DBIFDB2::BuildConnectionText(stored, u"IBM DB2 ODBC DRIVER", CString());
  ASSERT_TRUE(text.view().starts_with(u"custom;")) << CStringToUtf8(text).GetString();
  ConnectionProperties properties(text.Mid(7));
  EXPECT_EQ(properties.GetValue(u"pwd"), CString(u"pa;ss=1;Database=evil"));
  EXPECT_EQ(properties.GetValue(u"database"), CString(u"SAMPLE"));
  EXPECT_EQ(properties.GetValue(u"protocol"), CString(u"TCPIP"));
  EXPECT_EQ(properties.Pairs().size(), 7u);

  DBIFDB2 reader;
  EXPECT_EQ(reader.ParseConnectionString(properties, u"db2", true), stored);
  EXPECT_TRUE(reader.ParseConnectionString(properties, u"informix", false).IsEmpty());
  ConnectionProperties extra(
      u"Driver=IBM DB2 ODBC DRIVER;Hostname=h;Port=1;Protocol=TCPIP;Uid=u;Pwd=p;Database=d;Timeout=5");
  EXPECT_TRUE(reader.ParseConnectionString(extra, u"db2", true).IsEmpty());
  EXPECT_EQ(reader.ParseConnectionString(extra, u"db2", false), CString(u"db2;h;1;u;p;d"));
  ConnectionProperties provider(u"Provider=ibmdadb2;Hostname=h;Uid=u;Pwd=p;Database=d");
  EXPECT_EQ(reader.ParseConnectionString(provider, u"db2", true), CString(u"db2;h;;u;p;d"));

  // With neither a driver nor a provider installed the provider is named.
  CString fallback = DBIFDB2::BuildConnectionText(u"db2;h;1;u;p;d", CString(), u"IBMDADB2");
  EXPECT_EQ(fallback, CString(u"custom;Provider=IBMDADB2;Hostname=h;Protocol=TCPIP;Port=1;Uid=u;Pwd=p;Database=d"));
  EXPECT_TRUE(DBIFDB2::BuildConnectionText(u"informix;s;u;p;d", u"X", CString()).IsEmpty());
  EXPECT_TRUE(reader.ToCustomConnectionString(u"nothing").IsEmpty());
}

TEST(DBIFDB2Test, WithoutAnInstalledDB2DriverTheProviderIsNamed) {
  // This machine's driver manager has SQLite, MariaDB and PostgreSQL drivers only.
  std::vector<CString> installed;
  ListInstalledOdbcDrivers(installed);
  ASSERT_FALSE(installed.empty());
  ASSERT_TRUE(DBIFDB2::ChooseOdbcDriver(installed).IsEmpty());
  DBIFDB2 reader;
  EXPECT_EQ(reader.BuildConnectionString(u"db2;h;1;u;p;d"),
            CString(u"custom;Provider=IBMDADB2;Hostname=h;Protocol=TCPIP;Port=1;Uid=u;Pwd=p;Database=d"));
  EXPECT_EQ(reader.FindOdbcDriver(), CString(u"IBM DB2 ODBC DRIVER"));
  EXPECT_EQ(reader.FindOleDbProvider(), CString(u"IBMDADB2"));
}

TEST(DBIFDB2Test, LiteralsDriversAndFactories) {
  DBIFDB2 reader;
  EXPECT_EQ(reader.GetSqlLiteral(u"00FF", 205), CString(u"blob(x'00FF')"));
  EXPECT_EQ(reader.GetSqlLiteral(u"x'); DROP TABLE t; --", 128), CString(u"blob('x''); DROP TABLE t; --')"));
  EXPECT_EQ(reader.GetSqlLiteral(u"12.5", 131), CString(u"12.5"));
  const std::pair<std::vector<CString>, const char16_t*> drivers[] = {
      {{u"DB2 v9", u"IBM DB2 ODBC DRIVER - C_drive"}, u"DB2 v9"},
      {{u"ibm db2 odbc driver", u"DB2 v9"}, u"ibm db2 odbc driver"},
      {{u"SQLite3"}, u""},
  };
  for (const auto& [installed, chosen] : drivers) EXPECT_EQ(DBIFDB2::ChooseOdbcDriver(installed), CString(chosen));
  EXPECT_EQ(reader.GetDatabaseKind(), 7);
  EXPECT_TRUE(reader.IsEditable());
  EXPECT_NE(dynamic_cast<DBIFDB2*>(CreateFetcherByType(7).get()), nullptr);
  EXPECT_NE(dynamic_cast<DBIFDB2*>(CreateFetcherForConnection(u"db2;h;1;u;p;d").get()), nullptr);
}

}  // namespace
