// The Informix reader against recorded catalogue answers: the exact SQL it
// sends, the decoding of column types and lengths, the primary key, the
// table lists, and its connection texts.
#include "db/readers/DBIFInformix.h"

#include <gtest/gtest.h>

#include "db/readers/FetcherFactory.h"
#include "foundation/text/Encoding.h"
#include "project/connections/ConnectionProperties.h"
#include "project/connections/DatabaseRecords.h"
#include "tests/db/support/ReplayTransport.h"

namespace {

using db_testing::ReplayReader;

class InformixReader : public ReplayReader<DBIFInformix> {
 public:
  InformixReader() { Replay().Connect(u"informix;srv;u;p;db"); }
};

CString ColumnsSql(const CString& table, const CString& ownerCondition) {
  return u"\tSELECT syscolumns.colname, syscolumns.coltype, syscolumns.collength, sysdefaults.default "
         u"\t\tFROM syscolumns , systables, OUTER sysdefaults "
         u"\t\tWHERE syscolumns.tabid = systables.tabid "
         u"\t\t\tAND sysdefaults.tabid = syscolumns.tabid and sysdefaults.colno = syscolumns.colno "
         u"\t\t\tAND systables.tabname = '" +
         table + u"'" + ownerCondition + u" order by syscolumns.colno";
}

CString KeySql(const CString& table, const CString& ownerCondition) {
  return u"\tSELECT sysindexes.* \t\tFROM systables, sysindexes, sysconstraints"
         u"\t\tWHERE sysindexes.tabid = systables.tabid "
         u"\t\t\tAND sysconstraints.idxname = sysindexes.idxname and sysconstraints.constrtype = 'P'  "
         u"\t\t\tAND systables.tabname = '" +
         table + u"'" + ownerCondition;
}

const std::vector<CString> kColumnNames = {u"colname", u"coltype", u"collength", u"default"};

std::vector<CString> KeyNames() {
  std::vector<CString> names = {u"idxname", u"owner", u"tabid", u"idxtype"};
  for (int n = 1; n <= 16; ++n) names.push_back(FormatString(u"part%d", n));
  return names;
}

std::vector<CString> KeyRow(std::vector<int> parts) {
  std::vector<CString> row = {u"pk_orders", u"shop", u"101", u"U"};
  parts.resize(16, 0);
  for (int part : parts) row.push_back(FormatString(u"%d", part));
  return row;
}

TEST(DBIFInformixTest, ColumnTypesLengthsAndTheKeyAreDecoded) {
  InformixReader reader;
  reader.Replay().AddAnswer(ColumnsSql(u"orders", u" AND systables.owner = 'shop'"), kColumnNames,
                            {{u"id  ", u"262", u"4", u"<NULL>"},
                             {u"code", u"256", u"10", u"<NULL>"},
                             {u"qty", u"2", u"4", u"0"},
                             {u"price", u"5", u"2562", u"<NULL>"},
                             {u"title", u"13", u"50", u"<NULL>"},
                             {u"nick", u"272", u"4116", u"<NULL>"},
                             {u"born", u"7", u"4", u"<NULL>"},
                             {u"notes", u"12", u"56", u"<NULL>"},
                             {u"shape", u"41", u"2048", u"<NULL>"}});
  reader.Replay().AddAnswer(KeySql(u"orders", u" AND systables.owner = 'shop'"), KeyNames(), {KeyRow({1, 2, 4})});
  DBTableInfo table;
  reader.ReadTableStructure(u"shop.orders", table);
  EXPECT_EQ(table.schema, CString(u"shop"));
  EXPECT_EQ(table.name, CString(u"orders"));

  struct Expected {
    const char16_t* name;
    const char16_t* typeName;
    int type;
    int size;
    int scale;
    int nullable;
    int autoInc;
    const char16_t* defaultValue;
  };
  const Expected expected[] = {
      {u"id", u"SERIAL", 3, 0, 0, 0, 1, u""},        {u"code", u"CHAR", 129, 10, 0, 0, 0, u""},
      {u"qty", u"INTEGER", 3, 0, 0, 1, 0, u"0"},     {u"price", u"DECIMAL", 14, 10, 2, 1, 0, u""},
      {u"title", u"VARCHAR", 200, 50, 0, 1, 0, u""}, {u"nick", u"NVARCHAR", 200, 20, 0, 0, 0, u""},
      {u"born", u"DATE", 7, 0, 0, 1, 0, u""},        {u"notes", u"TEXT", 201, 0, 0, 1, 0, u""},
      {u"shape", u"UNKNOWN", 13, 0, 0, 1, 0, u""},
  };
  ASSERT_EQ(table.dbfields.size(), std::size(expected));
  for (size_t i = 0; i < std::size(expected); ++i) {
    const DBFieldInfo& field = table.dbfields[i];
    const Expected& e = expected[i];
    EXPECT_EQ(field.name, CString(e.name)) << i;
    EXPECT_EQ(field.typeName, CString(e.typeName)) << i;
    EXPECT_EQ(field.type, e.type) << i;
    EXPECT_EQ(field.size, e.size) << i;
    EXPECT_EQ(field.scale, e.scale) << i;
    EXPECT_EQ(field.nullable, e.nullable) << i;
    EXPECT_EQ(field.autoInc, e.autoInc) << i;
    EXPECT_EQ(field.defaultValue, CString(e.defaultValue)) << i;
  }
  // The key's parts are column numbers; the names come as the catalogue gave them.
  EXPECT_EQ(table.dbkeys, (std::vector<CString>{u"id  ", u"code", u"price"}));
  EXPECT_TRUE(table.dbfkeys.empty());
}

TEST(DBIFInformixTest, QuotesInNamesAreDoubledAndATableWithoutKeyListsNone) {
  InformixReader reader;
  reader.Replay().AddAnswer(ColumnsSql(u"it''s", u" AND systables.owner = 'o''brien'"), kColumnNames,
                            {{u"a", u"2", u"4", u"<NULL>"}});
  reader.Replay().AddAnswer(KeySql(u"it''s", u" AND systables.owner = 'o''brien'"), KeyNames(), {});
  DBTableInfo table;
  reader.ReadTableStructure(u"o'brien.it's", table);
  ASSERT_EQ(table.dbfields.size(), 1u);
  EXPECT_TRUE(table.dbkeys.empty());
  EXPECT_EQ(reader.Replay().Statements().front(), ColumnsSql(u"it''s", u" AND systables.owner = 'o''brien'"));
}

TEST(DBIFInformixTest, AnUnknownTableGivesAnEmptyStructureWithItsName) {
  InformixReader reader;
  reader.Replay().AddAnswer(ColumnsSql(u"ghost", u""), kColumnNames, {});
  reader.Replay().AddAnswer(KeySql(u"ghost", u""), KeyNames(), {KeyRow({7})});
  DBTableInfo table;
  reader.ReadTableStructure(u"ghost", table);
  EXPECT_TRUE(table.IsEmpty());
  EXPECT_EQ(table.name, CString(u"ghost"));
  EXPECT_TRUE(table.schema.IsEmpty());
  // A key part that names no column adds nothing.
  EXPECT_TRUE(table.dbkeys.empty());
}

TEST(DBIFInformixTest, TablesOfAllOwnersOrOneAreTypedAndTrimmed) {
  const std::vector<CString> names = {u"tabid", u"tabname", u"owner", u"tabtype"};
  const std::vector<std::vector<CString>> rows = {{u"1", u"systables  ", u"informix", u"T"},
                                                  {u"20", u"sysviews", u"informix", u"V"},
                                                  {u"101", u"orders", u"shop  ", u"T"},
                                                  {u"102", u"open_orders", u"shop", u"V"},
                                                  {u"103", u"syn", u"shop", u"S"}};
  InformixReader reader;
  reader.Replay().AddAnswer(
      u"SELECT tabid, tabname, owner, tabtype FROM systables WHERE ( tabtype='T' OR tabtype='V')  order by owner, "
      u"tabname",
      names, rows);
  std::vector<CString> tables, types;
  reader.ListTables(tables, &types);
  EXPECT_EQ(tables, (std::vector<CString>{u"informix.systables", u"informix.sysviews", u"shop.orders",
                                          u"shop.open_orders", u"shop.syn"}));
  EXPECT_EQ(types, (std::vector<CString>{u"SYSTEM TABLE", u"SYSTEM VIEW", u"TABLE", u"VIEW", u"S"}));

  reader.Replay().AddAnswer(
      u"SELECT tabid, tabname, owner, tabtype FROM systables WHERE ( tabtype='T' OR tabtype='V')  AND "
      u"owner='o''brien' order by owner, tabname",
      names, {{u"200", u"notes", u"o'brien", u"T"}});
  reader.ListTablesOfSchema(tables, types, u"o'brien");
  // The lists grow; they are not emptied first.
  EXPECT_EQ(tables.back(), CString(u"o'brien.notes"));
  EXPECT_EQ(tables.size(), 6u);
  EXPECT_EQ(reader.Replay().Statements().back(),
            CString(u"SELECT tabid, tabname, owner, tabtype FROM systables WHERE ( tabtype='T' OR tabtype='V')  AND "
                    u"owner='o''brien' order by owner, tabname"));

  reader.Replay().AddAnswer(u"SELECT distinct owner FROM systables WHERE tabtype='T' OR tabtype='V' order by owner",
                            {u"owner"}, {{u"informix "}, {u" shop"}});
  std::vector<CString> schemas = {u"stale"};
  reader.ListSchemas(schemas);
  EXPECT_EQ(schemas, (std::vector<CString>{u"informix", u"shop"}));
}

TEST(DBIFInformixTest, ConnectionTextsQuoteValuesAndRefuseExtraKeys) {
  // A password holding ";" and "=" stays one value and adds no key.
  const CString stored = u"informix;ol_srv;joe;pa\\;ss=1\\;DATABASE=evil;stores";
  CString text = DBIFInformix::BuildConnectionText(stored, u"IBM INFORMIX ODBC DRIVER");
  ASSERT_TRUE(text.view().starts_with(u"custom;")) << CStringToUtf8(text).GetString();
  ConnectionProperties properties(text.Mid(7));
  EXPECT_EQ(properties.GetValue(u"pwd"), CString(u"pa;ss=1;DATABASE=evil"));
  EXPECT_EQ(properties.GetValue(u"database"), CString(u"stores"));
  EXPECT_EQ(properties.GetValue(u"driver"), CString(u"IBM INFORMIX ODBC DRIVER"));
  EXPECT_EQ(properties.Pairs().size(), 5u);

  DBIFInformix reader;
  // Back to the stored form, whole.
  EXPECT_EQ(reader.ParseConnectionString(properties, u"informix", false), stored);
  ConnectionProperties extra(u"DRIVER={IBM INFORMIX ODBC DRIVER};SERVER=s;UID=u;PWD=p;DATABASE=d;Timeout=5");
  EXPECT_TRUE(reader.ParseConnectionString(extra, u"informix", true).IsEmpty());
  EXPECT_EQ(reader.ParseConnectionString(extra, u"informix", false), CString(u"informix;s;u;p;d"));

  EXPECT_TRUE(DBIFInformix::BuildConnectionText(u"db2;h;50000;u;p;d", u"X").IsEmpty());
  EXPECT_TRUE(DBIFInformix::BuildConnectionText(u"informix;too;few", u"X").IsEmpty());
  EXPECT_EQ(reader.ToCustomConnectionString(u"custom;DSN=x"), CString(u"custom;DSN=x"));
}

TEST(DBIFInformixTest, TheDriverIsChosenByNameThenByWord) {
  struct Case {
    std::vector<CString> installed;
    const char16_t* chosen;
  };
  const Case cases[] = {
      {{u"SQLite3", u"Informix 3.x", u"IBM Informix ODBC Driver"}, u"IBM Informix ODBC Driver"},
      {{u"SQLite3", u"Informix 3.x", u"my informix"}, u"Informix 3.x"},
      {{u"SQLite3", u"PostgreSQL Unicode"}, u""},
      {{}, u""},
  };
  for (const Case& c : cases) EXPECT_EQ(DBIFInformix::ChooseOdbcDriver(c.installed), CString(c.chosen));
}

TEST(DBIFInformixTest, BinaryLiteralsAreDigitsOnly) {
  DBIFInformix reader;
  EXPECT_EQ(reader.GetSqlLiteral(u"00ABff", 205), CString(u"00ABff"));
  EXPECT_EQ(reader.GetSqlLiteral(u"0); DROP TABLE x; --", 128), CString(u"'0); DROP TABLE x; --'"));
  EXPECT_EQ(reader.GetSqlLiteral(u"it's", 200), CString(u"'it''s'"));
  EXPECT_EQ(reader.GetDatabaseKind(), 5);
  EXPECT_EQ(reader.GetTypeKey(), CString(u"informix"));
  EXPECT_EQ(reader.GetDefaultSchema(), CString(u"informix"));
  EXPECT_EQ(reader.QuoteTableName(u"shop.orders"), CString(u"\"shop\".\"orders\""));
}

TEST(DBIFInformixTest, TheFactoriesMakeTheInformixReader) {
  EXPECT_NE(dynamic_cast<DBIFInformix*>(CreateFetcherByType(5).get()), nullptr);
  EXPECT_NE(dynamic_cast<DBIFInformix*>(CreateFetcherForConnection(u"informix;s;u;p;d").get()), nullptr);
}

}  // namespace
