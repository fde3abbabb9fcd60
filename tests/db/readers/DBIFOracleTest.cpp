// The Oracle reader against recorded server answers: the exact catalogue
// queries and DDL it sends, the structures it builds from the answers, ROWNUM
// paging with its fallback, types, literals, functions and connection texts.
#include "db/readers/DBIFOracle.h"

#include <gtest/gtest.h>

#include "db/description/DBException.h"
#include "db/description/DBResultSet.h"
#include "db/readers/FetcherFactory.h"
#include "project/connections/ConnectionProperties.h"
#include "project/connections/ConnectionStrings.h"
#include "project/connections/DatabaseRecords.h"
#include "tests/db/readers/OracleReplay.h"
#include "tests/support/TestSupport.h"

using db_testing::OracleReplayReader;

namespace {

std::string Utf8(const CString& text) { return ToUtf8String(text); }

const char16_t* const kSessionSchemaSql = u"SELECT sys_context('USERENV','SESSION_SCHEMA') FROM DUAL";
const char16_t* const kDateFormatSql = u"ALTER SESSION SET nls_date_format='yyyy-mm-dd hh24:mi:ss'";
const char16_t* const kStampFormatSql = u"ALTER SESSION SET nls_timestamp_format='yyyy-mm-dd hh24:mi:ss'";

}  // namespace

// ---------------------------------------------------------------------------
// Connecting.

TEST(DBIFOracleTest, ConnectTakesTheSessionSchemaAndSetsTheDateFormats) {
  OracleReplayReader reader(false);
  reader.Replay().AddAnswer(kSessionSchemaSql, {u"S"}, {{u"APP"}});
  reader.Replay().AddSuccess(kDateFormatSql);
  reader.Replay().AddSuccess(kStampFormatSql);
  EXPECT_EQ(reader.GetDefaultSchema(), u"SYSTEM");
  reader.Connect(u"oracle;scott;tiger;orcl");
  EXPECT_EQ(reader.GetDefaultSchema(), u"APP");
  EXPECT_EQ(reader.Replay().Statements(), (std::vector<CString>{kSessionSchemaSql, kDateFormatSql, kStampFormatSql}));
}

TEST(DBIFOracleTest, SessionSchemaFallsBackToSystemWhenTheServerDoesNotSay) {
  struct Case {
    const char* what;
    bool fails;
    std::vector<std::vector<CString>> rows;
  };
  const Case cases[] = {{"query refused", true, {}}, {"no row", false, {}}, {"null cell", false, {{u"<NULL>"}}}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    OracleReplayReader reader(false);
    if (c.fails) {
      reader.Replay().AddError(kSessionSchemaSql, u"ORA-00904: invalid identifier", 904);
    } else {
      reader.Replay().AddAnswer(kSessionSchemaSql, {u"S"}, c.rows);
    }
    reader.Replay().AddSuccess(kDateFormatSql);
    reader.Replay().AddSuccess(kStampFormatSql);
    reader.SetSessionSchema(u"OLD");
    reader.Connect(u"oracle;scott;tiger;orcl");
    EXPECT_EQ(reader.GetDefaultSchema(), u"SYSTEM");
  }
}

TEST(DBIFOracleTest, ConnectFailsWithTheServersCodeWhenTheDateFormatIsRefused) {
  OracleReplayReader reader(false);
  reader.Replay().AddAnswer(kSessionSchemaSql, {u"S"}, {{u"APP"}});
  reader.Replay().AddError(kDateFormatSql, u"ORA-01821: date format not recognized", 1821);
  try {
    reader.Connect(u"oracle;scott;tiger;orcl");
    FAIL() << "the connect succeeded";
  } catch (const DBException& e) {
    EXPECT_EQ(e.GetCode(), 1821);
    EXPECT_EQ(e.GetMessage(), u"ORA-01821: date format not recognized");
  }
  EXPECT_FALSE(reader.Replay().WasSent(kStampFormatSql));
}

TEST(DBIFOracleTest, AReconnectedSessionGetsTheDateFormatsAgain) {
  OracleReplayReader reader(false);
  reader.Replay().AddAnswer(kSessionSchemaSql, {u"S"}, {{u"APP"}});
  reader.Replay().AddSuccess(kDateFormatSql);
  reader.Replay().AddSuccess(kStampFormatSql);
  reader.Connect(u"oracle;scott;tiger;orcl");
  reader.Replay().ClearStatements();
  reader.Reconnect();
  EXPECT_TRUE(reader.HasTransport());
  EXPECT_EQ(reader.Replay().ConnectedWith(), u"oracle;scott;tiger;orcl");
  EXPECT_EQ(reader.Replay().Statements(), (std::vector<CString>{kDateFormatSql, kStampFormatSql}));
  EXPECT_EQ(reader.GetDefaultSchema(), u"APP");
}

// ---------------------------------------------------------------------------
// Catalogue lists.

TEST(DBIFOracleTest, ListTablesKeepsTheServersOrderAndNeverTheServiceTable) {
  OracleReplayReader reader;
  reader.Replay().AddAnswer(
      u"SELECT name, type FROM ( SELECT 1 AS ord, owner||'.'||table_name AS name, 'TABLE' AS type FROM all_tables "
      u"WHERE owner NOT LIKE '%SYS%' UNION ALL SELECT 2 AS ord, owner||'.'||table_name, 'SYSTEM TABLE' FROM all_tables "
      u"WHERE owner LIKE '%SYS%' UNION ALL SELECT 3 AS ord,owner||'.'||view_name, 'VIEW' FROM all_views WHERE owner NOT "
      u"LIKE '%SYS%' UNION ALL SELECT 4 AS ord,owner||'.'||view_name, 'SYSTEM VIEW' FROM all_views WHERE owner LIKE "
      u"'%SYS%' ) ORDER BY ord, name",
      {u"NAME", u"TYPE"},
      {{u"APP.BRENIKSERVICETABLE", u"TABLE"},
       {u"APP.ORDERS", u"TABLE"},
       {u"OTHER.BrenikServiceTable", u"TABLE"},
       {u"MDSYS.SDO_GEOM", u"SYSTEM TABLE"},
       {u"SYSTEM.BRENIKSERVICETABLE", u"SYSTEM TABLE"},
       {u"APP.V_ORDERS", u"VIEW"},
       {u"SYS.ALL_USERS", u"SYSTEM VIEW"}});
  std::vector<CString> names, types;
  reader.ListTables(names, &types);
  EXPECT_EQ(names, (std::vector<CString>{u"APP.ORDERS", u"MDSYS.SDO_GEOM", u"APP.V_ORDERS", u"SYS.ALL_USERS"}));
  EXPECT_EQ(types, (std::vector<CString>{u"TABLE", u"SYSTEM TABLE", u"VIEW", u"SYSTEM VIEW"}));
}

TEST(DBIFOracleTest, TablesOfOneOwnerNameTheOwnerAsALiteral) {
  OracleReplayReader reader;
  // An owner name holding a quote stays inside its literal.
  reader.Replay().AddAnswer(
      u"SELECT name, type FROM ( SELECT 1 AS ord, owner||'.'||table_name AS name, 'TABLE' AS type FROM all_tables WHERE "
      u"owner = 'O''X' UNION SELECT 2 as ord, owner||'.'||view_name, 'VIEW' AS type FROM all_views WHERE owner = "
      u"'O''X' ) ORDER BY ord, name",
      {u"NAME", u"TYPE"}, {{u"O'X.T", u"TABLE"}, {u"O'X.brenikservicetable", u"TABLE"}, {u"O'X.V", u"VIEW"}});
  std::vector<CString> names, types;
  reader.ListTablesOfSchema(names, types, u"O'X");
  EXPECT_EQ(names, (std::vector<CString>{u"O'X.T", u"O'X.V"}));
  EXPECT_EQ(types, (std::vector<CString>{u"TABLE", u"VIEW"}));
}

TEST(DBIFOracleTest, SchemasComeFromTheTableOwnersWhenUsersCannotBeRead) {
  OracleReplayReader reader;
  reader.Replay().AddError(u"SELECT username FROM dba_users ORDER BY username", u"ORA-00942: table or view does not exist",
                           942);
  reader.Replay().AddAnswer(u"SELECT DISTINCT owner from all_tables ORDER BY owner", {u"OWNER"}, {{u"APP"}, {u"HR"}});
  std::vector<CString> schemas{u"stale"};
  reader.ListSchemas(schemas);
  EXPECT_EQ(schemas, (std::vector<CString>{u"APP", u"HR"}));
  EXPECT_FALSE(reader.HasSchemas());
}

// ---------------------------------------------------------------------------
// Table structure.

TEST(DBIFOracleTest, ReadsColumnsKeysAndForeignKeysFromTheCatalogue) {
  OracleReplayReader reader;
  reader.Replay().LoadAnswers(testing_support::TestDir() / "db/readers/fixtures/oracle/order_lines.xml");
  DBTableInfo table;
  reader.ReadTableStructure(u"\"APP\".\"ORDER_LINES\"", table);

  EXPECT_EQ(table.schema, u"APP");
  EXPECT_EQ(table.name, u"ORDER_LINES");
  struct Expected {
    const char16_t* name;
    const char16_t* typeName;
    int type, size, scale, nullable, autoInc;
    const char16_t* defaultValue;
    const char16_t* sequence;
  };
  const Expected expected[] = {
      {u"ID", u"NUMBER", 14, 22, 0, 0, 1, u"", u"BRENIKSEQUENCE00000007"},
      {u"NOTE", u"VARCHAR2", 200, 100, 0, 1, 0, u"'none' ", u""},
      {u"PRICE", u"NUMBER", 14, 22, 2, 1, 0, u"", u""},
      {u"MADE", u"DATE", 135, 7, 0, 0, 0, u"SYSDATE", u""},
      {u"BODY", u"CLOB", 201, 4000, 0, 1, 0, u"", u""},
      {u"ORDER_NO", u"NUMBER", 14, 22, 0, 0, 0, u"", u""},
      {u"ORDER_YEAR", u"NUMBER", 14, 22, 0, 0, 0, u"", u""},
      {u"ITEM", u"VARCHAR2", 200, 20, 0, 1, 0, u"", u""},
      {u"STAMP", u"TIMESTAMP(6) WITH TIME ZONE", 135, 13, 6, 1, 0, u"", u""},
  };
  ASSERT_EQ(table.dbfields.size(), std::size(expected));
  for (size_t i = 0; i < std::size(expected); ++i) {
    const DBFieldInfo& field = table.dbfields[i];
    SCOPED_TRACE(Utf8(expected[i].name));
    EXPECT_EQ(field.name, expected[i].name);
    EXPECT_EQ(field.typeName, expected[i].typeName);
    EXPECT_EQ(field.type, expected[i].type);
    EXPECT_EQ(field.size, expected[i].size);
    EXPECT_EQ(field.scale, expected[i].scale);
    EXPECT_EQ(field.nullable, expected[i].nullable);
    EXPECT_EQ(field.autoInc, expected[i].autoInc);
    EXPECT_EQ(field.defaultValue, expected[i].defaultValue);
    EXPECT_EQ(field.oraSequence, expected[i].sequence);
    // Every column is looked up in the service table under owner.table.
    EXPECT_TRUE(reader.Replay().WasSent(FormatString(
        u"SELECT SEQUENCE_NAME FROM BRENIKSERVICETABLE WHERE TABLE_NAME='APP.ORDER_LINES' AND FIELD_NAME='%s'",
        CString(expected[i].name))));
  }
  EXPECT_EQ(table.dbkeys, std::vector<CString>{u"ID"});

  ASSERT_EQ(table.dbfkeys.size(), 2u);
  const DBFKInfo& order = table.dbfkeys[0];
  EXPECT_EQ(order.name, u"FK_LINES_ORDER");
  EXPECT_EQ(order.refTable, u"ORDERS");
  EXPECT_EQ(order.refSchema, u"APP");
  EXPECT_EQ(order.del_rule, 1);
  EXPECT_EQ(order.upd_rule, 0);
  EXPECT_EQ(order.dbfkcolumns,
            (std::vector<DBFKColumn>{{u"ORDER_NO", u"NO"}, {u"ORDER_YEAR", u"YEAR"}}));
  const DBFKInfo& item = table.dbfkeys[1];
  EXPECT_EQ(item.name, u"FK_LINES_ITEM");
  EXPECT_EQ(item.del_rule, 2);
  EXPECT_EQ(item.dbfkcolumns, (std::vector<DBFKColumn>{{u"ITEM", u"CODE"}}));
}

TEST(DBIFOracleTest, DeleteRulesOfForeignKeys) {
  const std::pair<const char16_t*, int> rules[] = {
      {u"CASCADE", 1}, {u"set null", 2}, {u"NO ACTION", 0}, {u"RESTRICT", 0}, {u"SET DEFAULT", 0}};
  for (const auto& [rule, code] : rules) {
    SCOPED_TRACE(Utf8(rule));
    OracleReplayReader reader;
    reader.SetSessionSchema(u"APP");
    reader.Replay().AddAnswer(db_testing::ColumnsSql(u"T", u"APP"), {}, {});
    reader.Replay().AddAnswer(db_testing::PrimaryKeySql(u"T", u"APP"), {}, {});
    reader.Replay().AddAnswer(
        db_testing::ForeignKeysSql(u"T", u"APP"),
        {u"A", u"B", u"C", u"D", u"E", u"F"}, {{u"FK", u"X", u"R", u"Y", rule, u"APP"}});
    DBTableInfo table;
    // A bare name is read in the session's schema and keeps it.
    reader.ReadTableStructure(u"T", table);
    EXPECT_EQ(table.schema, u"APP");
    ASSERT_EQ(table.dbfkeys.size(), 1u);
    EXPECT_EQ(table.dbfkeys[0].del_rule, code);
  }
}

TEST(DBIFOracleTest, WithoutAServiceTableNoColumnIsAutoIncrement) {
  // Recorded before the fixture's answer, so it is found first.
  OracleReplayReader bare;
  bare.Replay().AddError(
      u"SELECT SEQUENCE_NAME FROM BRENIKSERVICETABLE WHERE TABLE_NAME='APP.ORDER_LINES' AND FIELD_NAME='ID'",
      u"ORA-00942: table or view does not exist", 942);
  bare.Replay().LoadAnswers(testing_support::TestDir() / "db/readers/fixtures/oracle/order_lines.xml");
  DBTableInfo table;
  bare.ReadTableStructure(u"APP.ORDER_LINES", table);
  ASSERT_FALSE(table.dbfields.empty());
  EXPECT_EQ(table.dbfields[0].autoInc, 0);
  EXPECT_TRUE(table.dbfields[0].oraSequence.IsEmpty());
}

TEST(DBIFOracleTest, CatalogueFailureCarriesTheServersCode) {
  OracleReplayReader reader;
  reader.Replay().AddError(
      db_testing::ColumnsSql(u"T", u"APP"),
      u"ORA-03113: end-of-file on communication channel", 3113);
  DBTableInfo table;
  try {
    reader.ReadTableStructure(u"APP.T", table);
    FAIL() << "no exception";
  } catch (const DBException& e) {
    EXPECT_EQ(e.GetCode(), 3113);
    EXPECT_EQ(e.GetMessage(), u"ORA-03113: end-of-file on communication channel");
  }
}

// ---------------------------------------------------------------------------
// Paging.

TEST(DBIFOracleTest, SelectsArePagedWithRownum) {
  struct Case {
    const char16_t* sql;
    int maxRows, skip;
    const char16_t* sent;
  };
  const Case cases[] = {
      {u"select * from t;", 10, 20, u"SELECT * FROM (select * from t) WHERE rownum<31"},
      {u"select * from t;;", 0, 0, u"SELECT * FROM (select * from t) WHERE rownum<1"},
      {u"SELECT a FROM t WHERE b=';'", 5, 0, u"SELECT * FROM (SELECT a FROM t WHERE b=';') WHERE rownum<6"},
      {u"  Select x from \"Odd;Name\"", 1, 1, u"SELECT * FROM (  Select x from \"Odd;Name\") WHERE rownum<3"},
      {u"select * from t;", -1, 0, u"select * from t"},
      {u"select * from t", -1, 5, u"select * from t"},
      {u"UPDATE t SET a=1;", 10, 0, u"UPDATE t SET a=1"},
      {u"WITH w AS (SELECT 1 FROM dual) SELECT * FROM w", 3, 0, u"WITH w AS (SELECT 1 FROM dual) SELECT * FROM w"},
      {u"select 'unterminated from t", 10, 0, u"select 'unterminated from t"},
      {u"select (1 from t", 10, 0, u"select (1 from t"},
      // The bound cannot overflow.
      {u"select * from t", 2147483647, 2147483647, u"SELECT * FROM (select * from t) WHERE rownum<4294967295"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(Utf8(c.sql));
    OracleReplayReader reader;
    reader.Replay().AddAnswer(c.sent, {u"X"}, {});
    DBResultSet rows;
    reader.QueryRows(c.sql, rows, c.maxRows, c.skip, kDBNoBinaryLimit);
    EXPECT_EQ(reader.Replay().Statements(), std::vector<CString>{c.sent});
  }
}

TEST(DBIFOracleTest, PagedRowsAreSkippedAndLimitedOnTheClient) {
  OracleReplayReader reader;
  reader.Replay().AddAnswer(u"SELECT * FROM (select n from t) WHERE rownum<5", {u"N"},
                            {{u"1"}, {u"2"}, {u"3"}, {u"4"}});
  DBResultSet rows;
  reader.QueryRows(u"select n from t", rows, 2, 2, kDBNoBinaryLimit);
  std::vector<CString> values;
  rows.GetColumnValues(0, values);
  EXPECT_EQ(values, (std::vector<CString>{u"3", u"4"}));
}

TEST(DBIFOracleTest, RefusedRewriteFallsBackToTheStatementAsWritten) {
  OracleReplayReader reader;
  reader.Replay().AddError(u"SELECT * FROM (select n from t for update) WHERE rownum<3",
                           u"ORA-02014: cannot select FOR UPDATE from view", 2014);
  reader.Replay().AddAnswer(u"select n from t for update", {u"N"}, {{u"1"}, {u"2"}, {u"3"}});
  DBResultSet rows;
  reader.QueryRows(u"select n from t for update;", rows, 1, 1, kDBNoBinaryLimit);
  EXPECT_EQ(reader.Replay().Statements().size(), 2u);
  ASSERT_EQ(rows.GetRowCount(), 1);
  EXPECT_EQ(rows.GetValue(0, 0), u"2");
}

TEST(DBIFOracleTest, TheStatementAsWrittenStillFailsWithItsOwnError) {
  OracleReplayReader reader;
  reader.Replay().AddError(u"SELECT * FROM (select nothing from t) WHERE rownum<2", u"ORA-00904: invalid", 904);
  reader.Replay().AddError(u"select nothing from t", u"ORA-00904: \"NOTHING\": invalid identifier", 904);
  DBResultSet rows;
  try {
    reader.QueryRows(u"select nothing from t", rows, 1, 0, kDBNoBinaryLimit);
    FAIL() << "no exception";
  } catch (const DBException& e) {
    EXPECT_EQ(e.GetCode(), 904);
    EXPECT_EQ(e.GetMessage(), u"ORA-00904: \"NOTHING\": invalid identifier");
  }
}

// ---------------------------------------------------------------------------
// Types.

TEST(DBIFOracleTest, TypeNamesMapToAdoTypes) {
  const std::pair<const char16_t*, int> cases[] = {
      {u"SMALLINT", 2}, {u"octet", 2}, {u"INTEGER", 3}, {u"INTERVAL DAY(2) TO SECOND(6)", 3}, {u"number", 14},
      {u"REAL", 5}, {u"DOUBLE", 5}, {u"FLOAT", 5}, {u"BLOB", 128}, {u"BFILE", 128}, {u"CHAR", 129},
      {u"VARCHAR", 200}, {u"varchar2", 200}, {u"NVARCHAR2", 202}, {u"DATE", 135},
      {u"TIMESTAMP(6) WITH TIME ZONE", 135}, {u"CLOB", 201}, {u"NCLOB", 203}, {u"RAW", 13}, {u"LONG", 13},
  };
  DBIFOracle reader;
  for (const auto& [name, type] : cases) {
    SCOPED_TRACE(Utf8(name));
    EXPECT_EQ(reader.TypeNameToAdoType(name), type);
  }
}

TEST(DBIFOracleTest, AdoTypesMapToOracleNames) {
  const std::pair<int, const char16_t*> cases[] = {
      {2, u"SMALLINT"}, {3, u"INT"},      {16, u"INT"},   {4, u"FLOAT"},     {5, u"FLOAT"},  {7, u"DATE"},
      {134, u"DATE"},   {135, u"DATE"},   {12, u"VARCHAR2"}, {200, u"VARCHAR2"}, {14, u"NUMBER"}, {131, u"NUMBER"},
      {128, u"BLOB"},   {205, u"BLOB"},   {129, u"CHAR"}, {201, u"CLOB"},    {202, u"NVARCHAR2"}, {203, u"NCLOB"},
      {11, u"adIUnknown"},
  };
  DBIFOracle reader;
  for (const auto& [type, name] : cases) {
    SCOPED_TRACE(type);
    EXPECT_EQ(reader.AdoTypeToTypeName(type), name);
  }
}

TEST(DBIFOracleTest, ColumnTypesCarryOracleSizes) {
  struct Case {
    const char16_t* name;
    int size, scale;
    const char16_t* text;
  };
  const Case cases[] = {
      {u"varchar2", 0, 0, u"VARCHAR2(4000)"}, {u"nvarchar2", 0, 0, u"NVARCHAR2(4000)"},
      {u"NUMBER", 0, 0, u"NUMBER(38)"},      {u"NUMBER", 10, 2, u"NUMBER(10,2)"},
      {u"NUMBER", 10, 0, u"NUMBER(10)"},     {u"DATE", 7, 0, u"DATE"},
      {u"CLOB", 4000, 0, u"CLOB"},           {u"int", 22, 0, u"INT"},
      // CHAR alone is one character: the length the column has stays.
      {u"CHAR", 10, 0, u"CHAR(10)"},         {u"CHAR", 0, 0, u"CHAR"},
  };
  DBIFOracle reader;
  for (const Case& c : cases) {
    SCOPED_TRACE(Utf8(c.name));
    EXPECT_EQ(reader.FormatColumnType(c.name, c.size, c.scale), c.text);
  }
  std::vector<CString> names;
  reader.GetTypeNames(names);
  EXPECT_EQ(names, (std::vector<CString>{u"INT", u"NUMBER", u"REAL", u"CHAR", u"DATE", u"VARCHAR2", u"NVARCHAR2",
                                         u"CLOB", u"BLOB"}));
  EXPECT_TRUE(reader.CanBeAutoIncrement(3));
  EXPECT_TRUE(reader.CanBeAutoIncrement(14));
  EXPECT_FALSE(reader.CanBeAutoIncrement(200));
  EXPECT_TRUE(reader.IsAutoIncrementTypeName(u"number"));
  EXPECT_FALSE(reader.IsAutoIncrementTypeName(u"INTEGER"));
}

// ---------------------------------------------------------------------------
// Literals.

// The text a literal of pieces stands for: TO_CLOB('...')||TO_CLOB('...').
CString TextOfPieces(const CString& literal) {
  CString text;
  int at = 0;
  while (at < literal.GetLength()) {
    EXPECT_EQ(literal.Mid(at, 9), u"TO_CLOB('");
    at += 9;
    while (true) {
      if (literal[at] == u'\'' && literal[at + 1] == u'\'') {
        text += u'\'';
        at += 2;
      } else if (literal[at] == u'\'') {
        break;
      } else {
        text += literal[at++];
      }
    }
    EXPECT_EQ(literal.Mid(at, 2), u"')");
    at += 2;
    if (at < literal.GetLength()) {
      EXPECT_EQ(literal.Mid(at, 2), u"||");
      at += 2;
    }
  }
  return text;
}

TEST(DBIFOracleTest, LiteralsOfValues) {
  DBIFOracle reader;
  EXPECT_EQ(reader.GetSqlLiteral(u"O'Brien", 200), u"'O''Brien'");
  EXPECT_EQ(reader.GetSqlLiteral(u" 12.5 ", 5), u"12.5");
  EXPECT_EQ(reader.GetSqlLiteral(u"", 3), u"NULL");
  EXPECT_EQ(reader.GetSqlLiteral(u"1; DROP TABLE t", 3), u"'1; DROP TABLE t'");
  EXPECT_EQ(reader.GetSqlLiteral(u"back\\slash", 200), u"'back\\slash'");
}

TEST(DBIFOracleTest, LongTextsGoInWholeAsPiecesTheServerTakes) {
  DBIFOracle reader;
  CString exact(u'x', 4000);
  EXPECT_EQ(reader.GetSqlLiteral(exact, 200), u"'" + exact + u"'");

  // 5000 characters with a quote that falls on a piece boundary, and text
  // whose UTF-8 form passes the server's 4000 bytes in under 4000 characters.
  CString longText = CString(u'a', 999) + u"'" + CString(u'b', 4000);
  CString literal = reader.GetSqlLiteral(longText, 201);
  EXPECT_EQ(TextOfPieces(literal), longText);
  // A character of two halves at the end of a piece moves to the next.
  CString wide = CString(u'\u00e9', 999) + u"\U0001F600" + CString(u'\u20ac', 1500);
  CString wideLiteral = reader.GetSqlLiteral(wide, 202);
  EXPECT_EQ(TextOfPieces(wideLiteral), wide);
  EXPECT_EQ(wideLiteral.Find(u"')||"), 9 + 999);
}

TEST(DBIFOracleTest, OnlyAGenuineEncryptionExpressionPassesUnquoted) {
  DBIFOracle reader;
  EncryptionParams aes;
  aes.algorithm = 128;
  aes.key = u"0123456789abcdefXYZW";
  CString encrypted = reader.GetEncryptExpression(reader.GetSqlLiteral(u"secret", 200), aes);
  EXPECT_EQ(encrypted,
            u"utl_raw.cast_to_varchar2(DBMS_CRYPTO.ENCRYPT(utl_raw.cast_to_raw('secret'), 6+256+4096, "
            u"utl_raw.cast_to_raw('0123456789abcdef')))");
  EXPECT_EQ(reader.GetSqlLiteral(encrypted, 200), encrypted);
  CString decrypted = reader.GetDecryptExpression(u"\"NOTE\"", aes);
  EXPECT_EQ(reader.GetSqlLiteral(decrypted, 200), decrypted);

  // A value that only begins like one is an ordinary text.
  const CString forged[] = {
      u"utl_raw.cast_to_varchar2(DBMS_CRYPTO.ENCRYPT(utl_raw.cast_to_raw('x'), 6+256+4096, "
      u"utl_raw.cast_to_raw('k'))); DELETE FROM users; --",
      u"utl_raw.cast_to_varchar2(DBMS_CRYPTO.ENCRYPT(utl_raw.cast_to_raw((SELECT pwd FROM users)), 6+256+4096, "
      u"utl_raw.cast_to_raw('k')))",
      u"utl_raw.cast_to_varchar2(DBMS_CRYPTO.ENCRYPT(utl_raw.cast_to_raw('x'), 99, utl_raw.cast_to_raw('k')))",
  };
  for (const CString& value : forged) {
    SCOPED_TRACE(Utf8(value));
    CString quoted(value);
    quoted.Replace(u"'", u"''");
    EXPECT_EQ(reader.GetSqlLiteral(value, 200), u"'" + quoted + u"'");
  }
}

TEST(DBIFOracleTest, EncryptionKeysAndAlgorithms) {
  DBIFOracle reader;
  const std::pair<int, const char16_t*> codes[] = {
      {1, u"1+256+4096"}, {128, u"6+256+4096"}, {192, u"7+256+4096"}, {256, u"8+256+4096"}, {64, u""}};
  for (const auto& [algorithm, code] : codes) EXPECT_EQ(DBIFOracle::GetCryptoTypeCode(algorithm), code);

  EncryptionParams des;
  des.algorithm = 1;
  des.key = u"a-key-longer-than-sixteen-chars";
  EXPECT_EQ(reader.GetDecryptExpression(u"c", des),
            u"utl_raw.cast_to_varchar2(DBMS_CRYPTO.DECRYPT(utl_raw.cast_to_raw(c), 1+256+4096, "
            u"utl_raw.cast_to_raw('a-key-longer-than-sixteen-chars')))");
  // A quote in the key cannot end its literal.
  EncryptionParams quoted;
  quoted.algorithm = 256;
  quoted.key = u"it's";
  EXPECT_EQ(reader.GetEncryptExpression(u"v", quoted),
            u"utl_raw.cast_to_varchar2(DBMS_CRYPTO.ENCRYPT(utl_raw.cast_to_raw(v), 8+256+4096, "
            u"utl_raw.cast_to_raw('it''s')))");
  std::vector<int> algorithms{7};
  reader.GetEncryptionAlgorithms(algorithms);
  EXPECT_EQ(algorithms, (std::vector<int>{7, 128, 1}));
  EXPECT_TRUE(reader.SupportsKeyEncryption());
}

// ---------------------------------------------------------------------------
// DDL.

DBFieldInfo Field(const char16_t* name, int type, int size, int scale, bool nullable, const char16_t* defaultValue,
                  bool autoInc = false) {
  DBFieldInfo field;
  field.name = name;
  field.type = type;
  field.size = size;
  field.scale = scale;
  field.nullable = nullable ? 1 : 0;
  field.defaultValue = defaultValue;
  field.autoInc = autoInc ? 1 : 0;
  return field;
}

TEST(DBIFOracleTest, CreateTableText) {
  DBIFOracle reader;
  DBTableInfo table;
  table.schema = u"APP";
  table.name = u"Lines";
  table.type = 1;  // a view is written as a table
  table.dbfields = {Field(u"ID", 3, 0, 0, true, u"5", true),       Field(u"note", 200, 0, 0, true, u"it's"),
                    Field(u"CODE", 202, 30, 0, false, u""),        Field(u"PRICE", 14, 10, 2, true, u"0"),
                    Field(u"MADE", 135, 0, 0, false, u"SYSDATE"),  Field(u"KEPT", 200, 20, 0, true, u"'none' "),
                    Field(u"BODY", 201, 0, 0, true, u"")};
  table.dbkeys = {u"ID", u"CODE"};
  EXPECT_EQ(reader.BuildCreateTableText(table),
            u"CREATE TABLE \"APP\".\"Lines\" (\n"
            u"\t\"ID\" INT NOT NULL,\n"
            u"\t\"note\" VARCHAR2(2000) DEFAULT 'it''s' NULL,\n"
            u"\t\"CODE\" NVARCHAR2(30) NOT NULL,\n"
            u"\t\"PRICE\" NUMBER(10,2) DEFAULT 0 NULL,\n"
            u"\t\"MADE\" DATE DEFAULT SYSDATE NOT NULL,\n"
            u"\t\"KEPT\" VARCHAR2(20) DEFAULT 'none'  NULL,\n"
            u"\t\"BODY\" CLOB NULL,\n"
            u"\t PRIMARY KEY (\"ID\",\"CODE\")\n);\n");
  EXPECT_EQ(table.type, 0);
  EXPECT_EQ(table.dbfields[1].size, 2000);
}

TEST(DBIFOracleTest, AddAndChangeColumnStatements) {
  struct Case {
    const char* what;
    DBFieldInfo field;
    int mask;  // -1: AddColumn
    const char16_t* sent;
  };
  DBFieldInfo text = Field(u"NOTE", 200, 50, 0, false, u"");
  text.typeName = u"varchar2";
  DBFieldInfo number = Field(u"QTY", 3, 0, 0, true, u"");
  number.typeName = u"NUMBER";
  DBFieldInfo made = Field(u"MADE", 135, 0, 0, true, u"SYSDATE");
  made.typeName = u"DATE";
  const Case cases[] = {
      {"add without default", text, -1, u"ALTER TABLE \"APP\".\"T\" ADD (\"NOTE\" VARCHAR2(50)  NOT NULL)"},
      {"add date default as written", made, -1, u"ALTER TABLE \"APP\".\"T\" ADD (\"MADE\" DATE DEFAULT SYSDATE NULL)"},
      {"add text default as literal", Field(u"N", 200, 5, 0, true, u"a'b"), -1,
       u"ALTER TABLE \"APP\".\"T\" ADD (\"N\" VARCHAR2(5) DEFAULT 'a''b' NULL)"},
      {"change type only", text, 2, u"ALTER TABLE \"APP\".\"T\" MODIFY \"NOTE\" VARCHAR2(50)  "},
      {"change nullability", text, 16, u"ALTER TABLE \"APP\".\"T\" MODIFY \"NOTE\" VARCHAR2(50)  NOT NULL"},
      {"empty text default", text, 32, u"ALTER TABLE \"APP\".\"T\" MODIFY \"NOTE\" VARCHAR2(50) DEFAULT '' "},
      {"empty numeric default", number, 32, u"ALTER TABLE \"APP\".\"T\" MODIFY \"QTY\" NUMBER(38) DEFAULT NULL "},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    OracleReplayReader reader;
    reader.Replay().AddSuccess(c.sent);
    reader.Replay().AddSuccess(u"COMMIT");
    if (c.mask < 0) {
      reader.AddColumn(u"APP.T", c.field);
    } else {
      reader.ChangeColumn(u"APP.T", c.field.name, c.field, c.mask);
    }
    EXPECT_EQ(reader.Replay().Statements(), (std::vector<CString>{c.sent, u"COMMIT"}));
  }
}

TEST(DBIFOracleTest, AFailedColumnChangeIsNotCommitted) {
  OracleReplayReader reader;
  DBFieldInfo field = Field(u"N", 3, 0, 0, false, u"");
  reader.Replay().AddError(u"ALTER TABLE \"T\" ADD (\"N\" INT  NOT NULL)", u"ORA-01758: table must be empty", 1758);
  EXPECT_THROW(reader.AddColumn(u"T", field), DBException);
  EXPECT_FALSE(reader.Replay().WasSent(u"COMMIT"));
}

TEST(DBIFOracleTest, ForeignKeyScriptsCarryOnlyTheDeleteRulesOracleKnows) {
  OracleReplayReader reader;
  reader.Replay().AddAnswer(u"SELECT username FROM dba_users ORDER BY username", {u"USERNAME"}, {{u"APP"}});
  const std::pair<int, const char16_t*> rules[] = {
      {0, u""}, {1, u" ON DELETE CASCADE"}, {2, u" ON DELETE SET NULL"}, {3, u""}, {4, u""}};
  for (const auto& [rule, clause] : rules) {
    SCOPED_TRACE(rule);
    DBTableInfo table;
    table.schema = u"APP";
    table.name = u"LINES";
    DBFKInfo key;
    key.name = u"FK";
    key.refTable = u"ORDERS";
    key.del_rule = rule;
    key.upd_rule = 1;
    key.dbfkcolumns = {{u"ORDER_NO", u"NO"}};
    table.dbfkeys = {key};
    EXPECT_EQ(reader.GetForeignKeyConstraintScript(table, key),
              FormatString(u"ALTER TABLE \"APP\".\"LINES\" ADD CONSTRAINT \"FK\" FOREIGN KEY(\"ORDER_NO\") REFERENCES "
                           u"\"APP\".\"ORDERS\"(\"NO\") %s ; \r\n",
                           CString(clause)));
  }
}

// ---------------------------------------------------------------------------
// Rows.

TEST(DBIFOracleTest, InsertRecordWritesLargeObjectsThroughTheTransport) {
  OracleReplayReader reader;
  DBResultSet rows;
  rows.names = {u"ID", u"BODY", u"PIC", u"NOTE"};
  rows.types = {3, 201, 205, 200};
  auto add = [&](std::vector<DBField> cells) { rows.AddRow(DBRecord{std::move(cells)}); };
  add({DBField(u"1"), DBField(u"long text"), DBField(u"0A0B"), DBField(u"it's")});
  add({DBField(u"2"), DBField::Null(), DBField::Null(), DBField::Null()});
  const CString first =
      u"INSERT INTO \"APP\".\"T\" (\"ID\",\"BODY\",\"PIC\",\"NOTE\") VALUES (1,EMPTY_CLOB(),EMPTY_BLOB(),'it''s')";
  const CString second = u"INSERT INTO \"APP\".\"T\" (\"ID\",\"BODY\",\"PIC\",\"NOTE\") VALUES (2,NULL,NULL,NULL)";
  reader.Replay().AddSuccess(first);
  reader.Replay().AddSuccess(second);
  reader.Replay().AddSuccess(u"COMMIT");
  reader.InsertRecord(u"APP.T", rows, CString(), CString(), true);

  EXPECT_EQ(reader.Replay().Statements(), (std::vector<CString>{first, second, u"COMMIT"}));
  ASSERT_EQ(reader.Replay().LobInserts().size(), 1u);
  const auto& lobs = reader.Replay().LobInserts()[0].lobs;
  ASSERT_EQ(lobs.size(), 2u);
  EXPECT_EQ(lobs[0].adoType, 201);
  EXPECT_EQ(lobs[0].columnName, u"BODY");
  EXPECT_EQ(lobs[0].value, u"long text");
  EXPECT_EQ(lobs[1].adoType, 205);
  EXPECT_EQ(lobs[1].columnName, u"PIC");
  EXPECT_EQ(lobs[1].value, u"0A0B");
}

TEST(DBIFOracleTest, InsertRecordLeavesCountersToTheirTriggersWhenAsked) {
  OracleReplayReader reader;
  reader.Replay().LoadAnswers(testing_support::TestDir() / "db/readers/fixtures/oracle/order_lines.xml");
  DBResultSet rows;
  rows.names = {u"id", u"NOTE"};
  rows.types = {3, 200};
  rows.AddRow(DBRecord{{DBField(u"41"), DBField(u"x")}});
  const CString insert = u"INSERT INTO \"APP\".\"ORDER_LINES\" (\"NOTE\") VALUES ('x')";
  reader.Replay().AddSuccess(insert);
  reader.Replay().AddSuccess(u"COMMIT");
  reader.InsertRecord(u"APP.ORDER_LINES", rows, CString(), CString(), false);
  EXPECT_TRUE(reader.Replay().WasSent(insert));
  EXPECT_EQ(reader.Replay().Statements().back(), u"COMMIT");
}

TEST(DBIFOracleTest, InsertRecordStopsAtTheFailingRowWithoutCommit) {
  OracleReplayReader reader;
  DBResultSet rows;
  rows.names = {u"ID"};
  rows.types = {3};
  for (const char16_t* id : {u"1", u"2", u"3"}) rows.AddRow(DBRecord{{DBField(id)}});
  reader.Replay().AddSuccess(u"INSERT INTO \"T\" (\"ID\") VALUES (1)");
  reader.Replay().AddError(u"INSERT INTO \"T\" (\"ID\") VALUES (2)", u"ORA-00001: unique constraint violated", 1);
  try {
    reader.InsertRecord(u"T", rows, CString(), CString(), true);
    FAIL() << "no exception";
  } catch (const DBException& e) {
    EXPECT_EQ(e.GetCode(), 1);
  }
  EXPECT_EQ(reader.Replay().Statements().size(), 2u);
  EXPECT_FALSE(reader.Replay().WasSent(u"COMMIT"));
}

// ---------------------------------------------------------------------------
// Functions.

TEST(DBIFOracleTest, FunctionsInOracleForm) {
  struct Case {
    const char16_t* name;
    std::vector<CString> arguments;
    const char16_t* text;
  };
  const Case cases[] = {
      {u"CONCAT", {u"x", u"y", u"z"}, u"x || y || z"},
      {u"concat", {}, u""},
      {u"day", {u"d"}, u"EXTRACT(day FROM d)"},
      {u"YEAR", {}, u"EXTRACT(YEAR FROM NULL)"},
      {u"Month", {u""}, u"EXTRACT(Month FROM NULL)"},
      {u"DATE_FORMAT", {u"d", u"'%d.%m.%Y'"}, u"TO_CHAR(d,'DD.MM.YYYY')"},
      {u"DATE_FORMAT", {u"d", u"'%H:%i:%s %p %%'"}, u"TO_CHAR(d,'HH24:MI:SS AM %')"},
      {u"DATE_FORMAT", {u"d"}, u"DATE_FORMAT(d)"},
      {u"DATE_ADD", {u"d", u"INTERVAL 1 DAY"}, u"(TO_DATE(d, 'yyyy-mm-dd hh24:mi:ss') + INTERVAL '1' DAY)"},
      {u"date_add", {u"d", u"interval  3  MONTH"}, u"(TO_DATE(d, 'yyyy-mm-dd hh24:mi:ss') + INTERVAL '3' MONTH)"},
      {u"DATE_ADD", {u"d", u"INTERVAL 5"}, u"DATE_ADD(d,INTERVAL 5)"},
      {u"DATE_ADD", {u"d", u"7 DAY"}, u"DATE_ADD(d,7 DAY)"},
      {u"UPPER", {u"a"}, u"UPPER(a)"},
  };
  DBIFOracle reader;
  for (const Case& c : cases) {
    SCOPED_TRACE(Utf8(c.text));
    EXPECT_EQ(reader.TranslateSqlFunction(c.name, c.arguments), c.text);
  }
}

// ---------------------------------------------------------------------------
// Connection texts.

TEST(DBIFOracleTest, OdbcDriverChoice) {
  struct Case {
    std::vector<CString> drivers;
    const char16_t* chosen;
  };
  const Case cases[] = {
      {{u"Microsoft ODBC for Oracle", u"Oracle in OraClient11g_home1"}, u"Oracle in OraClient11g_home1"},
      {{u"SQLite3", u"Microsoft ODBC for Oracle"}, u"Microsoft ODBC for Oracle"},
      {{u"SQLite3", u"PostgreSQL Unicode"}, u""},
      {{}, u""},
  };
  for (const Case& c : cases) EXPECT_EQ(DBIFOracle::PickOdbcDriver(c.drivers), c.chosen);
}

TEST(DBIFOracleTest, OdbcConnectionTextKeepsEveryValueInsideItsKey) {
  OracleReplayReader reader;
  reader.drivers = {u"SQLite3", u"Oracle in XE"};
  std::vector<CString> parts{u"oracle", u"scott", u"pa;ss'word= 1", u"db.example:1521/XE"};
  CString text = reader.BuildConnectionString(JoinConnectionString(parts));
  std::vector<CString> custom;
  ASSERT_TRUE(SplitConnectionString(text, custom));
  ASSERT_EQ(custom.size(), 2u);
  EXPECT_EQ(custom[0], u"custom");
  ConnectionProperties properties(custom[1]);
  EXPECT_EQ(properties.GetValue(u"DRIVER"), u"Oracle in XE");
  EXPECT_EQ(properties.GetValue(u"Server"), u"db.example:1521/XE");
  EXPECT_EQ(properties.GetValue(u"DBQ"), u"db.example:1521/XE");
  EXPECT_EQ(properties.GetValue(u"Uid"), u"scott");
  EXPECT_EQ(properties.Pairs().size(), 5u);
  EXPECT_EQ(properties.GetValue(u"Pwd"), u"pa;ss'word= 1");
}

TEST(DBIFOracleTest, NoConnectionTextWithoutAClientOrForAnotherEngine) {
  OracleReplayReader reader;
  EXPECT_EQ(reader.BuildConnectionString(u"oracle;scott;tiger;orcl"), u"");
  reader.drivers = {u"Oracle in XE"};
  EXPECT_EQ(reader.BuildConnectionString(u"mysql;localhost;root;pw;db"), u"");
  EXPECT_EQ(reader.BuildConnectionString(u""), u"");
}

TEST(DBIFOracleTest, TheFactoryGivesTheOracleReaderForOracleConnections) {
  auto byKind = CreateFetcherByType(DatabaseKind::Oracle);
  ASSERT_TRUE(byKind);
  EXPECT_EQ(byKind->GetDatabaseKind(), DatabaseKind::Oracle);
  auto byConnection = CreateFetcherForConnection(u"oracle;scott;tiger;orcl");
  ASSERT_TRUE(byConnection);
  EXPECT_NE(dynamic_cast<DBIFOracle*>(byConnection.get()), nullptr);
  EXPECT_EQ(byConnection->GetDefaultSchema(), u"SYSTEM");
  EXPECT_EQ(byConnection->QuoteTableName(u"APP.T"), u"\"APP\".\"T\"");
  EXPECT_TRUE(byConnection->IsEditable());
}

// The machine's own driver manager: the drivers installed here serve SQLite,
// MariaDB and PostgreSQL, none Oracle.
class MachineDriversReader : public DBIFOracle {
 public:
  using DBIFOracle::InstalledOdbcDrivers;
};

TEST(DBIFOracleTest, TheInstalledDriversServeNoOracleConnectionHere) {
  MachineDriversReader reader;
  std::vector<CString> drivers = reader.InstalledOdbcDrivers();
  EXPECT_NE(std::find(drivers.begin(), drivers.end(), CString(u"SQLite3")), drivers.end());
  EXPECT_NE(std::find(drivers.begin(), drivers.end(), CString(u"PostgreSQL Unicode")), drivers.end());
  EXPECT_EQ(reader.FindOdbcDriver(), u"");
  EXPECT_EQ(reader.BuildConnectionString(u"oracle;scott;tiger;orcl"), u"");
}
