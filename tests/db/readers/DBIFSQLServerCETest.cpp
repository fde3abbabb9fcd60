// The SQL Server Compact reader against recorded answers: its type tables,
// the exact scripts and statements it sends, the column copy inside one
// transaction, and the Compact provider's connection texts.
#include "db/readers/DBIFSQLServerCE.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

#include "foundation/system/Registry.h"
#include "project/connections/ConnectionProperties.h"
#include "project/connections/DatabaseRecords.h"
#include "tests/db/readers/CatalogReplay.h"
#include "tests/db/readers/SQLiteTestFile.h"
#include "tests/support/OwnRegistry.h"

using db_testing::CatalogReplayReader;
using db_testing::Utf8;

namespace {

DBFieldInfo Field(const CString& name, int adoType, int size = 0, int scale = 0, int nullable = 1, int autoInc = 0,
                  const CString& defaultValue = CString()) {
  DBFieldInfo field;
  field.name = name;
  field.type = adoType;
  field.size = size;
  field.scale = scale;
  field.nullable = nullable;
  field.autoInc = autoInc;
  field.defaultValue = defaultValue;
  return field;
}

// The catalogue of one table "orders" with an id, a name and a price.
void AddOrders(db_testing::CatalogReplayTransport& catalog) {
  DBTableInfo orders;
  orders.SetName(u"", u"orders");
  orders.dbfields = {Field(u"id", 3, 0, 0, 0, 1), Field(u"Name", 202, 40, 0, 1, 0, u"none"),
                     Field(u"price", 131, 10, 2, 0, 0, u"0")};
  orders.dbfields[0].typeName = u"integer";
  orders.dbkeys = {u"id"};
  catalog.structures[u"|orders"] = orders;
  catalog.tables = {u"orders"};
  catalog.tableTypes = {u"TABLE"};
}

}  // namespace

TEST(DBIFSQLServerCETest, TypeTables) {
  DBIFSQLServerCE reader;
  struct Name {
    const char16_t* name;
    int adoType;
  } names[] = {{u"INT", 3},        {u"Int", 3},        {u"int", 3},   {u"numeric", 131}, {u"bigint", 20},
               {u"tinyint", 17},   {u"nvarchar", 202}, {u"ntext", 203}, {u"image", 205},  {u"uniqueidentifier", 72},
               {u"varchar", 13}};
  for (const Name& n : names) EXPECT_EQ(reader.TypeNameToAdoType(n.name), n.adoType) << Utf8(n.name);
  struct Type {
    int adoType;
    const char16_t* name;
  } types[] = {{200, u"nvarchar"}, {201, u"ntext"}, {16, u"tinyint"}, {17, u"tinyint"},
               {131, u"decimal"},  {128, u"binary"}, {135, u"datetime"}, {129, u"adIUnknown"}};
  for (const Type& t : types) EXPECT_EQ(reader.AdoTypeToTypeName(t.adoType), t.name) << t.adoType;

  for (const char16_t* name : {u"int", u"bigint", u"smallint", u"tinyint", u"PrintCount"}) {
    EXPECT_TRUE(reader.IsAutoIncrementTypeName(name)) << Utf8(name);
  }
  EXPECT_FALSE(reader.IsAutoIncrementTypeName(u"nvarchar"));
  for (int adoType : {2, 3, 17, 20}) EXPECT_TRUE(reader.CanBeAutoIncrement(adoType)) << adoType;
  for (int adoType : {4, 5, 131, 202}) EXPECT_FALSE(reader.CanBeAutoIncrement(adoType)) << adoType;
  EXPECT_TRUE(reader.TypeHasSize(u"NVARCHAR"));
  EXPECT_FALSE(reader.TypeHasSize(u"ntext"));
  EXPECT_TRUE(reader.TypeHasScale(u"Numeric"));
  EXPECT_FALSE(reader.TypeHasScale(u"nchar"));
  std::vector<CString> offered{u"old"};
  reader.GetTypeNames(offered);
  EXPECT_EQ(offered, (std::vector<CString>{u"bigint", u"int", u"bit", u"decimal", u"money", u"float", u"datetime",
                                           u"nvarchar", u"ntext", u"varbinary", u"image"}));
  EXPECT_EQ(reader.GetDefaultTextType(), 202);
  EXPECT_EQ(reader.GetBlobTypeName(), u"image");
  EXPECT_EQ(reader.GetDatabaseKind(), 17);
  EXPECT_FALSE(reader.HasSchemas());
  EXPECT_TRUE(reader.IsEditable());
  EXPECT_TRUE(reader.IsFileDatabase());
}

TEST(DBIFSQLServerCETest, Literals) {
  DBIFSQLServerCE reader;
  struct Case {
    const char16_t* value;
    int adoType;
    const char16_t* literal;
  } cases[] = {
      {u"0A1B", 204, u"0x0A1B"},
      {u"ff", 128, u"0xff"},
      {u"", 205, u"0x"},
      // Not hexadecimal: quoted, never bare after 0x.
      {u"00;DROP TABLE t", 204, u"'00;DROP TABLE t'"},
      {u"12.5", 131, u"12.5"},
      {u"O'Brien", 202, u"'O''Brien'"},
  };
  for (const Case& c : cases) EXPECT_EQ(reader.GetSqlLiteral(c.value, c.adoType), c.literal) << Utf8(c.value);
}

TEST(DBIFSQLServerCETest, CreateTableScript) {
  DBIFSQLServerCE reader;
  DBTableInfo table;
  table.SetName(u"", u"orders");
  DBFieldInfo custom = Field(u"shape", 999, 0, 0, 1);
  custom.typeName = u"geometry";
  table.dbfields = {Field(u"id", 3, 0, 0, 1, 1, u"5"), Field(u"name", 200, 40, 0, 0, 0, u"it's"),
                    Field(u"price", 131, 10, 2), Field(u"note", 201), custom, Field(u"stamp", 135, 0, 0, 1, 0, u"")};
  table.dbkeys = {u"id", u"name"};
  EXPECT_EQ(reader.GetCreateTableScript(table),
            u"CREATE TABLE [orders] ([id] int IDENTITY (1, 1)  NOT NULL,[name] nvarchar(40) NOT NULL DEFAULT "
            u"'it''s',[price] decimal(10,2) NULL,[note] ntext NULL,[shape] geometry NULL,[stamp] datetime NULL, "
            u"PRIMARY KEY ([id],[name]));\r\n");
  table.dbkeys.clear();
  table.dbfields = {Field(u"a", 20)};
  EXPECT_EQ(reader.GetCreateTableScript(table), u"CREATE TABLE [orders] ([a] bigint NULL);\r\n");
  // A view is scripted as a table.
  table.type = kDBTableKindView;
  EXPECT_EQ(reader.GetCreateTableScript(table), u"CREATE TABLE [orders] ([a] bigint NULL);\r\n");
}

TEST(DBIFSQLServerCETest, ReadTableStructureNamesTheTypes) {
  CatalogReplayReader<DBIFSQLServerCE> reader;
  AddOrders(reader.Catalog());
  DBTableInfo table;
  reader.ReadTableStructure(u"orders", table);
  ASSERT_EQ(table.dbfields.size(), 3u);
  EXPECT_EQ(table.dbfields[0].typeName, u"int");
  EXPECT_EQ(table.dbfields[1].typeName, u"nvarchar");
  EXPECT_EQ(table.dbfields[2].typeName, u"decimal");
  EXPECT_EQ(table.dbkeys, std::vector<CString>{u"id"});
}

TEST(DBIFSQLServerCETest, StatementsSentAsWritten) {
  struct Case {
    const char* what;
    std::function<void(DBIFSQLServerCE&)> call;
    std::vector<CString> sent;
  } cases[] = {
      {"database with a password", [](DBIFSQLServerCE& r) { r.CreateDatabase(u"c:\\shop.sdf", u"it's"); },
       {u"CREATE DATABASE \"c:\\shop.sdf\" DATABASEPASSWORD 'it''s'"}},
      {"database without a password", [](DBIFSQLServerCE& r) { r.CreateDatabase(u"a\"b.sdf", u""); },
       {u"CREATE DATABASE \"a\"\"b.sdf\" "}},
      {"rename a table", [](DBIFSQLServerCE& r) { r.RenameTable(u"orders", u"dbo.old's orders"); },
       {u"sp_rename 'orders', 'old''s orders'"}},
      {"add a column with a default",
       [](DBIFSQLServerCE& r) { r.AddColumn(u"orders", Field(u"qty", 3, 0, 0, 0, 1, u"1")); },
       {u"ALTER TABLE [orders] ADD [qty] int NOT NULL DEFAULT 1"}},
      {"add a date column", [](DBIFSQLServerCE& r) { r.AddColumn(u"orders", Field(u"at", 135, 0, 0, 1, 0, u"getdate()")); },
       {u"ALTER TABLE [orders] ADD [at] datetime NULL DEFAULT getdate()"}},
      {"add a text column", [](DBIFSQLServerCE& r) { r.AddColumn(u"orders", Field(u"t", 202, 20)); },
       {u"ALTER TABLE [orders] ADD [t] nvarchar(20) NULL "}},
      {"change the default only",
       [](DBIFSQLServerCE& r) {
         DBFieldInfo f = Field(u"Name", 202, 40, 0, 1, 0, u"x");
         f.typeName = u"nvarchar";
         r.ChangeColumn(u"orders", u"Name", f, 32);
       },
       {u"ALTER TABLE [orders] ALTER COLUMN [Name] SET DEFAULT 'x'"}},
      {"drop the default",
       [](DBIFSQLServerCE& r) { r.ChangeColumn(u"orders", u"Name", Field(u"Name", 202, 40), 32); },
       {u"ALTER TABLE [orders] ALTER COLUMN [Name] DROP DEFAULT"}},
      {"name bit without a rename changes the type",
       [](DBIFSQLServerCE& r) {
         DBFieldInfo f = Field(u"Name", 202, 60, 0, 0);
         f.typeName = u"nvarchar";
         r.ChangeColumn(u"orders", u"Name", f, 1);
       },
       {u"ALTER TABLE [orders] ALTER COLUMN [Name] nvarchar(60) NOT NULL"}},
      {"rename then size",
       [](DBIFSQLServerCE& r) {
         DBFieldInfo f = Field(u"title", 202, 60, 0, 1);
         f.typeName = u"nvarchar";
         r.ChangeColumn(u"orders", u"Name", f, 1 | 4);
       },
       {u"COLUMNS |orders", u"BEGIN", u"ALTER TABLE [orders] ADD [title] nvarchar(40) NULL DEFAULT 'none'",
        u"UPDATE [orders] SET [title] = [Name]", u"ALTER TABLE [orders] DROP COLUMN [Name]", u"COMMIT",
        u"ALTER TABLE [orders] ALTER COLUMN [title] nvarchar(60) NULL"}},
      {"rename a column that is not there (case counts)",
       [](DBIFSQLServerCE& r) { r.RenameColumn(u"orders", u"name", u"title"); }, {u"COLUMNS |orders"}},
  };
  for (const Case& c : cases) {
    CatalogReplayReader<DBIFSQLServerCE> reader;
    AddOrders(reader.Catalog());
    for (const CString& sql : c.sent) {
      if (sql.Left(8) != u"COLUMNS " && sql != u"BEGIN" && sql != u"COMMIT") reader.Catalog().AddSuccess(sql);
    }
    c.call(reader);
    EXPECT_EQ(reader.Catalog().log, c.sent) << c.what;
  }
}

TEST(DBIFSQLServerCETest, AFailedColumnCopyRollsBack) {
  for (const char16_t* failing : {u"UPDATE [orders] SET [price2] = [price]", u"ALTER TABLE [orders] DROP COLUMN [price]"}) {
    CatalogReplayReader<DBIFSQLServerCE> reader;
    AddOrders(reader.Catalog());
    CString add = u"ALTER TABLE [orders] ADD [price2] decimal(10,2) NOT NULL DEFAULT 0";
    CString update = u"UPDATE [orders] SET [price2] = [price]";
    for (const CString& sql : {add, update, CString(u"ALTER TABLE [orders] DROP COLUMN [price]")}) {
      if (sql == failing) {
        reader.Catalog().AddError(sql, u"The column cannot be modified.", 25025);
      } else {
        reader.Catalog().AddSuccess(sql);
      }
    }
    try {
      reader.RenameColumn(u"orders", u"price", u"price2");
      ADD_FAILURE() << "no exception for " << Utf8(failing);
    } catch (const DBException& e) {
      EXPECT_EQ(e.GetCode(), 25025);
    }
    const auto& log = reader.Catalog().log;
    ASSERT_FALSE(log.empty());
    EXPECT_EQ(log.back(), u"ROLLBACK") << Utf8(failing);
    EXPECT_EQ(std::count(log.begin(), log.end(), CString(u"COMMIT")), 0);
    EXPECT_EQ(log[1], u"BEGIN");
  }
}

TEST(DBIFSQLServerCETest, CreateTableNeverReplacesATable) {
  CatalogReplayReader<DBIFSQLServerCE> reader;
  AddOrders(reader.Catalog());
  DBTableInfo existing;
  existing.SetName(u"", u"ORDERS");
  existing.dbfields = {Field(u"x", 3)};
  EXPECT_THROW(reader.CreateTable(existing), DBException);
  EXPECT_TRUE(reader.Catalog().log.empty()) << "nothing may be dropped or created";

  DBTableInfo fresh;
  fresh.SetName(u"", u"items");
  fresh.dbfields = {Field(u"x", 3, 0, 0, 0)};
  CString script = u"CREATE TABLE [items] ([x] int NOT NULL);\r\n";
  reader.Catalog().AddSuccess(script);
  reader.CreateTable(fresh);
  EXPECT_EQ(reader.Catalog().log, std::vector<CString>{script});
}

TEST(DBIFSQLServerCETest, ConnectionStrings) {
  DBIFSQLServerCE reader;
  struct Parse {
    const char16_t* text;
    const char16_t* typeKey;
    bool strict;
    const char16_t* stored;
  } parses[] = {
      {u"Provider=MICROSOFT.SQLSERVER.CE.OLEDB.3.5;Data Source=c:\\a.sdf;SSCE:Max Buffer Size=640;"
       u"SSCE:Database Password=\"it's;x\"",
       u"compact", true,
       u"compact;MICROSOFT.SQLSERVER.CE.OLEDB.3.5;c:\\\\a.sdf;SSCE:Database Password='it''s\\;x';"
       u"SSCE:Max Buffer Size=640;"},
      {u"Provider=P;Data Source=d;User ID=sa", u"compact", true, u""},
      {u"Provider=P", u"compact", true, u""},
      {u"Provider=P;Data Source=d;User ID=sa", u"compact", false, u"compact;P;d;"},
      {u"Provider=P;Data Source=d", u"Compact", false, u""},
  };
  for (const Parse& p : parses) {
    EXPECT_EQ(reader.ParseConnectionString(ConnectionProperties(p.text), p.typeKey, p.strict), p.stored)
        << Utf8(p.text);
  }
  struct Build {
    const char16_t* stored;
    const char16_t* custom;
  } builds[] = {
      {u"compact;P;D;SSCE:Max Buffer Size=640;SSCE:Temp File Directory=c:\\\\tmp;",
       u"custom;Provider=P;Data Source=D;SSCE:Max Buffer Size=640;SSCE:Temp File Directory=c:\\tmp"},
      {u"compact;;D;", u""},
      {u"compact;P;;", u""},
      {u"compact;P", u""},
      {u"custom;Provider=P;Data Source=D", u""},
  };
  for (const Build& b : builds) EXPECT_EQ(reader.BuildConnectionString(b.stored), b.custom) << Utf8(b.stored);

  // What Parse stores, Build turns back into the same values, however
  // many separators and quotes the password and the path hold.
  ConnectionProperties original{CString()};
  original.SetValue(u"Provider", u"MICROSOFT.SQLSERVER.CE.OLEDB.3.5");
  original.SetValue(u"Data Source", u"c:\\data;Provider=evil\\a.sdf");
  original.SetValue(u"SSCE:Database Password", u"pa;ss'wo\"rd= 1");
  CString stored = reader.ParseConnectionString(original, u"compact", true);
  CString custom = reader.BuildConnectionString(stored);
  ASSERT_EQ(custom.Left(7), u"custom;") << Utf8(custom);
  ConnectionProperties rebuilt(custom.Mid(7));
  EXPECT_EQ(rebuilt.Pairs().size(), 3u) << Utf8(custom);
  for (const auto& [key, value] : original.Pairs()) EXPECT_EQ(rebuilt.GetValue(key), value) << Utf8(custom);
  EXPECT_EQ(reader.ToCustomConnectionString(stored), custom);
}

TEST(DBIFSQLServerCETest, ProviderAndDatabaseFile) {
  testing_support::OwnRegistry registry;
  CString error;
  EXPECT_EQ(FindCompactOleDbProvider(), u"");
  EXPECT_FALSE(CreateCompactDatabaseFile(u"/tmp/never.sdf", error, u""));
  EXPECT_FALSE(error.IsEmpty());

  CRegistry key(HKEY_CLASSES_ROOT);
  ASSERT_TRUE(key.CreateKey(HKEY_CLASSES_ROOT, u"MICROSOFT.SQLSERVER.MOBILE.OLEDB.3.0\\CLSID"));
  EXPECT_EQ(FindCompactOleDbProvider(), u"MICROSOFT.SQLSERVER.MOBILE.OLEDB.3.0");
  ASSERT_TRUE(key.CreateKey(HKEY_CLASSES_ROOT, u"MICROSOFT.SQLSERVER.CE.OLEDB.3.5\\CLSID"));
  EXPECT_EQ(FindCompactOleDbProvider(), u"MICROSOFT.SQLSERVER.CE.OLEDB.3.5");
  EXPECT_EQ(DBIFSQLServerCE().FindOleDbProvider(), u"MICROSOFT.SQLSERVER.CE.OLEDB.3.5");
  error.Empty();
  EXPECT_FALSE(CreateCompactDatabaseFile(u"/tmp/never.sdf", error, u"pw"));
  EXPECT_NE(error.Find(u"/tmp/never.sdf"), -1);
}
