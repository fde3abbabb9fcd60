// The generic reader: catalogue questions passed to the transport, the kind
// and default schema learnt on connect, and the OLE DB form of ODBC texts.
#include "db/readers/DBIFGeneric.h"

#include <gtest/gtest.h>

#include "db/readers/DBIFFile.h"
#include "db/readers/DBIFSQLServerCE.h"
#include "db/readers/FetcherFactory.h"
#include "project/connections/ConnectionProperties.h"
#include "project/connections/DatabaseRecords.h"
#include "tests/db/readers/CatalogReplay.h"
#include "tests/db/readers/SQLiteTestFile.h"

using db_testing::CatalogReplayReader;
using db_testing::Utf8;

namespace {

DBTableInfo Structure(const CString& schema, const CString& name, std::initializer_list<const char16_t*> columns) {
  DBTableInfo table;
  table.SetName(schema, name);
  for (const char16_t* column : columns) {
    DBFieldInfo field;
    field.name = column;
    table.dbfields.push_back(field);
  }
  return table;
}

}  // namespace

TEST(DBIFGenericTest, ConnectLearnsTheKindAndTheFirstSchema) {
  struct Case {
    const char16_t* connection;
    std::vector<CString> schemas;
    int kind;
    const char16_t* defaultSchema;
  } cases[] = {
      {u"custom;Driver={Microsoft Visual FoxPro Driver};SourceDB=c:\\data", {u"main", u"aux"}, 10, u"main"},
      {u"custom;Driver={Adaptive Server Anywhere 9.0};ENG=x", {}, 14, u""},
      {u"custom;Driver={Firebird/InterBase(r) driver};Dbname=x.fdb", {u"SYSDBA"}, 16, u"SYSDBA"},
  };
  for (const Case& c : cases) {
    CatalogReplayReader<DBIFGeneric> reader;
    EXPECT_EQ(reader.GetDatabaseKind(), 14);
    reader.Catalog().schemas = c.schemas;
    reader.Connect(c.connection);
    EXPECT_EQ(reader.Catalog().ConnectedWith(), c.connection);
    EXPECT_EQ(reader.GetDatabaseKind(), c.kind) << Utf8(c.connection);
    EXPECT_EQ(reader.GetDefaultSchema(), c.defaultSchema) << Utf8(c.connection);
  }
}

TEST(DBIFGenericTest, ConnectRefusesAStringNoTransportServes) {
  DBIFGeneric reader;
  // Not a "custom" or "odbcdsn" string: the generic reader has no text for it.
  EXPECT_THROW(reader.Connect(u"mysql;localhost;root;secret;3306;shop;;1"), DBException);
  EXPECT_FALSE(reader.HasTransport());
}

TEST(DBIFGenericTest, TableNamesSplitAtTheFirstDotOnlyWhereTheReaderHasSchemas) {
  CatalogReplayReader<DBIFGeneric> generic;
  generic.Catalog().structures[u"sales|2019.csv"] = Structure(u"sales", u"2019.csv", {u"amount"});
  DBTableInfo table;
  generic.ReadTableStructure(u"sales.2019.csv", table);
  EXPECT_EQ(generic.Catalog().log.back(), u"COLUMNS sales|2019.csv");
  ASSERT_EQ(table.dbfields.size(), 1u);
  EXPECT_EQ(table.dbfields[0].name, u"amount");

  CatalogReplayReader<DBIFText> text;
  text.Catalog().structures[u"|sales.2019.csv"] = Structure(u"", u"sales.2019.csv", {u"amount", u"day"});
  DBTableInfo whole;
  text.ReadTableStructure(u"sales.2019.csv", whole);
  EXPECT_EQ(text.Catalog().log.back(), u"COLUMNS |sales.2019.csv");
  EXPECT_EQ(whole.dbfields.size(), 2u);

  DBTableInfo missing;
  EXPECT_THROW(generic.ReadTableStructure(u"nothing", missing), DBException);
}

TEST(DBIFGenericTest, TablesOfASchemaCompareTheSchemaWithoutCase) {
  CatalogReplayReader<DBIFGeneric> reader;
  reader.Catalog().tables = {u"sales.orders", u"SALES.items", u"hr.people", u"loose", u"Sales.v_totals"};
  reader.Catalog().tableTypes = {u"TABLE", u"TABLE", u"TABLE", u"TABLE", u"VIEW"};
  std::vector<CString> names, types;
  reader.ListTablesOfSchema(names, types, u"SALES");
  EXPECT_EQ(names, (std::vector<CString>{u"sales.orders", u"SALES.items", u"Sales.v_totals"}));
  EXPECT_EQ(types, (std::vector<CString>{u"TABLE", u"TABLE", u"VIEW"}));

  reader.ListTablesOfSchema(names, types, u"");
  EXPECT_EQ(names, (std::vector<CString>{u"loose"}));
  EXPECT_EQ(types, (std::vector<CString>{u"TABLE"}));
}

TEST(DBIFGenericTest, ConnectionTextsOfTheGenericReader) {
  DBIFGeneric reader;
  struct Case {
    const char16_t* stored;
    const char16_t* custom;
  } cases[] = {
      {u"custom;Driver={X};Server=s", u"custom;Driver={X};Server=s"},
      {u"odbcdsn;shop;user;secret", u"odbcdsn;shop;user;secret"},
      {u"file;c:\\\\a.dbf;;;;0;dbf", u""},
      {u"mysql;localhost;root;secret;3306;shop;;1", u""},
      {u"Driver={X}", u""},
  };
  for (const Case& c : cases) EXPECT_EQ(reader.ToCustomConnectionString(c.stored), c.custom) << Utf8(c.stored);
  EXPECT_EQ(reader.BuildConnectionString(u"custom;Driver={X}"), u"");
  EXPECT_EQ(reader.FormatRuleClause(u" ON DELETE ", 1), u"");
  std::vector<CString> databases{u"kept"};
  reader.ListDatabases(databases);
  EXPECT_EQ(databases, std::vector<CString>{u"kept"});
}

TEST(DBIFGenericTest, OleDbPropertiesOfAnOdbcText) {
  DBIFGeneric reader;
  struct Case {
    const char16_t* odbc;
    const char16_t* oleDb;
  } cases[] = {
      // A data source or a provider is already what OLE DB takes.
      {u"DSN=shop;UID=a", u"DSN=shop;UID=a"},
      {u"Provider=P;Data Source=d", u"Provider=P;Data Source=d"},
      {u"Driver={D};DBQ=c:\\db;UID=admin;PWD=pw;SystemDB=c:\\sys.mdw",
       u"Data Source=c:\\db;Jet OLEDB:Database Password=pw;User ID=admin;Jet OLEDB:System Database =c:\\sys.mdw"},
      {u"Driver={D};UID=u", u"Data Source=;User ID=u"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(reader.ToOleDbProperties(ConnectionProperties(c.odbc)).ToText(), c.oleDb) << Utf8(c.odbc);
  }
}

TEST(DBIFGenericTest, FactoriesMakeTheFileAndGenericReaders) {
  struct Case {
    int kind;
    int reportedKind;
    const char16_t* leftQuote;
  } cases[] = {{9, 9, u"["}, {11, 11, u"["}, {12, 12, u"`"}, {17, 17, u"["}, {18, 14, u"\""}};
  for (const Case& c : cases) {
    auto reader = CreateFetcherByType(c.kind);
    ASSERT_TRUE(reader) << c.kind;
    EXPECT_EQ(reader->GetDatabaseKind(), c.reportedKind) << c.kind;
    EXPECT_EQ(reader->GetLeftQuote(), c.leftQuote) << c.kind;
  }
  EXPECT_TRUE(dynamic_cast<DBIFSQLServerCE*>(CreateFetcherByType(17).get()));
  EXPECT_TRUE(dynamic_cast<DBIFISeries*>(CreateFetcherByType(18).get()));

  struct Connection {
    const char16_t* stored;
    bool file;
  } connections[] = {
      {u"custom;Driver={Microsoft Visual FoxPro Driver};SourceDB=c:\\data", false},
      {u"custom;Driver={Sybase ASE ODBC Driver};Srvr=x", false},
      {u"file;folder;;;;0;", true},
      {u"file;c:\\\\data\\\\shop.fp7;;;FileMaker ODBC;0;", true},
  };
  for (const Connection& c : connections) {
    auto reader = CreateFetcherForConnection(c.stored);
    ASSERT_TRUE(reader) << Utf8(c.stored);
    EXPECT_EQ(dynamic_cast<DBIFFile*>(reader.get()) != nullptr, c.file) << Utf8(c.stored);
    EXPECT_TRUE(dynamic_cast<DBIFGeneric*>(reader.get())) << Utf8(c.stored);
  }
  EXPECT_TRUE(dynamic_cast<DBIFParadox*>(CreateFetcherForConnection(u"file;c:\\\\p\\\\t.db;;;;0;paradox").get()));
  EXPECT_TRUE(dynamic_cast<DBIFSQLServerCE*>(
      CreateFetcherForConnection(u"compact;MICROSOFT.SQLSERVER.CE.OLEDB.3.5;c:\\\\a.sdf;").get()));
  db_testing::SQLiteTestFile sqlite("CREATE TABLE t(x);");
  EXPECT_TRUE(dynamic_cast<DBIFSQLite*>(CreateFetcherForConnection(sqlite.ConnectionString()).get()));
}
