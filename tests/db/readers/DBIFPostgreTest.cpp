// The PostgreSQL reader against recorded answers: the exact SQL it sends for
// paging, catalogue reads and DDL, and what it makes of the answers.
#include "db/readers/DBIFPostgre.h"

#include <gtest/gtest.h>

#include "db/description/DBException.h"
#include "db/description/DBResultSet.h"
#include "db/readers/FetcherFactory.h"
#include "project/connections/ConnectionProperties.h"
#include "project/connections/ConnectionStrings.h"
#include "project/connections/DatabaseRecords.h"
#include "tests/db/support/ReplayTransport.h"

using db_testing::ReplayReader;
using db_testing::ReplayTransport;

namespace {

const CString kColumnsSql =
    u"select table_name, column_name, data_type, character_maximum_length, numeric_precision, numeric_scale, "
    u"is_nullable, column_default, udt_name, is_identity, udt_schema from information_schema.columns where "
    u"table_schema='shop' order by table_name, ordinal_position";
const CString kKeysSql =
    u"select c.relname, a.attname from pg_catalog.pg_constraint k join pg_catalog.pg_class c on c.oid=k.conrelid "
    u"join pg_catalog.pg_namespace n on n.oid=c.relnamespace join pg_catalog.pg_attribute a on "
    u"a.attrelid=k.conrelid and a.attnum=any(k.conkey) where k.contype='p' and n.nspname='shop' order by "
    u"c.relname, array_position(k.conkey, a.attnum)";
const CString kForeignKeysSql =
    u"select c.relname, k.conname, a.attname, rc.relname, rn.nspname, ra.attname, k.confupdtype, k.confdeltype "
    u"from pg_catalog.pg_constraint k join pg_catalog.pg_class c on c.oid=k.conrelid join pg_catalog.pg_namespace n "
    u"on n.oid=c.relnamespace join pg_catalog.pg_class rc on rc.oid=k.confrelid join pg_catalog.pg_namespace rn on "
    u"rn.oid=rc.relnamespace cross join lateral unnest(k.conkey, k.confkey) with ordinality as p(col, refcol, pos) "
    u"join pg_catalog.pg_attribute a on a.attrelid=k.conrelid and a.attnum=p.col join pg_catalog.pg_attribute ra "
    u"on ra.attrelid=k.confrelid and ra.attnum=p.refcol where k.contype='f' and n.nspname='shop' order by "
    u"c.relname, k.conname, p.pos";
const CString kEnumSql =
    u"select n.nspname||'.'||t.typname, e.enumlabel from pg_catalog.pg_enum e join pg_catalog.pg_type t on "
    u"t.oid=e.enumtypid join pg_catalog.pg_namespace n on n.oid=t.typnamespace order by 1, e.enumsortorder";

class PostgreConnectedTest : public ::testing::Test {
 protected:
  void SetUp() override {
    reader.Replay().AddAnswer(u"select current_schema()", {u"current_schema"}, {{u"shop"}});
    reader.Connect(u"postgre;127.0.0.1;user;secret;;shopdb;;0;5432");
    reader.Replay().ClearStatements();
  }
  ReplayTransport& replay() { return reader.Replay(); }
  ReplayReader<DBIFPostgre> reader;
};

// The catalogue of schema "shop" as the server would give it.
void RecordShopCatalogue(ReplayTransport& replay) {
  const CString n = u"<NULL>";
  replay.AddAnswer(kColumnsSql,
                   {u"table_name", u"column_name", u"data_type", u"character_maximum_length", u"numeric_precision",
                    u"numeric_scale", u"is_nullable", u"column_default", u"udt_name", u"is_identity", u"udt_schema"},
                   {
                       {u"orders", u"id", u"integer", n, u"32", u"0", u"NO",
                        u"nextval('orders_id_seq'::regclass)", u"int4", u"NO", u"pg_catalog"},
                       {u"orders", u"xid", u"integer", n, u"32", u"0", u"no", u"nextval('orders_id_seq'::regclass)",
                        u"int4", u"NO", u"pg_catalog"},
                       {u"orders", u"note", u"character varying", u"40", n, n, u"YES",
                        u"'abc'::character varying", u"varchar", u"NO", u"pg_catalog"},
                       {u"orders", u"memo", u"text", n, n, n, u"YES", u"'abc'::text", u"text", u"NO", u"pg_catalog"},
                       {u"orders", u"price", u"numeric", n, u"10", u"2", u"YES", n, u"numeric", u"NO",
                        u"pg_catalog"},
                       {u"orders", u"state", u"USER-DEFINED", n, n, n, u"NO", u"'new'::shop.mood", u"mood", u"NO",
                        u"shop"},
                       {u"orders", u"cust", u"integer", n, u"32", u"0", u"YES", n, u"int4", u"NO", u"pg_catalog"},
                       {u"orders", u"addr", u"integer", n, u"32", u"0", u"YES", n, u"int4", u"NO", u"pg_catalog"},
                       {u"orders", u"bill", u"integer", n, u"32", u"0", u"YES", n, u"int4", u"NO", u"pg_catalog"},
                       {u"people", u"pid", u"bigint", n, u"64", u"0", u"NO", n, u"int8", u"YES", u"pg_catalog"},
                       {u"people", u"shape", u"USER-DEFINED", n, n, n, u"YES", n, u"geometry", u"NO", u"public"},
                   });
  replay.AddAnswer(kKeysSql, {u"relname", u"attname"}, {{u"orders", u"id"}, {u"people", u"pid"}});
  replay.AddAnswer(kForeignKeysSql,
                   {u"relname", u"conname", u"attname", u"relname", u"nspname", u"attname", u"upd", u"del"},
                   {
                       {u"orders", u"fk_addr", u"cust", u"addresses", u"shop", u"cust_id", u"a", u"n"},
                       {u"orders", u"fk_addr", u"addr", u"addresses", u"shop", u"addr_id", u"a", u"n"},
                       {u"orders", u"fk_bill", u"bill", u"people", u"crm", u"pid", u"c", u"r"},
                       {u"orders", u"fk_cust", u"cust", u"people", u"crm", u"pid", u"d", u"x"},
                   });
  replay.AddAnswer(kEnumSql, {u"type", u"label"},
                   {{u"shop.mood", u"new"}, {u"shop.mood", u"paid"}, {u"shop.mood", u"gone"}});
}

TEST(DBIFPostgreTest, IsTheFactoryReaderOfPostgreConnections) {
  auto reader = CreateFetcherForConnection(u"postgre;127.0.0.1;user;secret;;shopdb;;0;5432");
  ASSERT_TRUE(reader);
  EXPECT_EQ(reader->GetDatabaseKind(), 4);
  EXPECT_EQ(reader->GetDefaultSchema(), u"public");
  EXPECT_EQ(reader->QuoteTableName(u"shop.orders"), u"\"shop\".\"orders\"");
}

// ---------------------------------------------------------------------------
// Paging.

struct PostgrePagingCase {
  const char16_t* sql;
  int maxRows;
  int skip;
  const char16_t* sent;
};

class PostgrePagingTest : public PostgreConnectedTest, public ::testing::WithParamInterface<PostgrePagingCase> {};

TEST_P(PostgrePagingTest, SendsTheStatementWithItsLimitClause) {
  const PostgrePagingCase& c = GetParam();
  replay().AddAnswer(c.sent, {u"n"}, {{u"1"}, {u"2"}, {u"3"}, {u"4"}, {u"5"}, {u"6"}});
  DBResultSet result;
  try {
    reader.QueryRows(c.sql, result, c.maxRows, c.skip, static_cast<unsigned>(-1));
  } catch (const DBException& e) {
    ADD_FAILURE() << ::testing::PrintToString(e.GetMessage());
  }
  ASSERT_EQ(replay().Statements().size(), 1u);
  EXPECT_EQ(replay().Statements()[0], CString(c.sent));
}

INSTANTIATE_TEST_SUITE_P(
    Statements, PostgrePagingTest,
    ::testing::Values(PostgrePagingCase{u"select * from t", 10, 20, u"select * from t LIMIT 10 OFFSET 20"},
                      PostgrePagingCase{u"select * from t", 10, 0, u"select * from t LIMIT 10"},
                      PostgrePagingCase{u"select * from t", 0, 7, u"select * from t LIMIT 0"},
                      PostgrePagingCase{u"select * from t", -1, 5, u"select * from t OFFSET 5"},
                      PostgrePagingCase{u"select * from t", -1, 0, u"select * from t"},
                      PostgrePagingCase{u"SELECT * FROM t LIMIT 3", 10, 0, u"SELECT * FROM t LIMIT 3"},
                      PostgrePagingCase{u"select * from t offset 2", 5, 1, u"select * from t offset 2"},
                      PostgrePagingCase{u"select * from (select * from t limit 3) s", 2, 0,
                                 u"select * from (select * from t limit 3) s LIMIT 2"},
                      PostgrePagingCase{u"update t set a=1", 10, 0, u"update t set a=1"},
                      PostgrePagingCase{u"select * from t;", 10, 0, u"select * from t LIMIT 10"},
                      // Behind the comment the clause would be commented out.
                      PostgrePagingCase{u"select * from t -- newest first\n", 3, 0, u"select * from t LIMIT 3"},
                      // Without the line break the comment never ends: the transport limits.
                      PostgrePagingCase{u"select * from t -- newest first", 3, 0, u"select * from t -- newest first"},
                      PostgrePagingCase{u"select 'a;b' from t where x = ')'", 1, 1,
                                 u"select 'a;b' from t where x = ')' LIMIT 1 OFFSET 1"}));

TEST_F(PostgreConnectedTest, ARefusedRewriteRunsUnchangedWithTheTransportLimiting) {
  replay().AddError(u"select * from t LIMIT 2 OFFSET 1", u"syntax error at or near \"LIMIT\"", 7);
  replay().AddAnswer(u"select * from t", {u"n"}, {{u"1"}, {u"2"}, {u"3"}, {u"4"}});
  DBResultSet result;
  reader.QueryRows(u"select * from t", result, 2, 1, static_cast<unsigned>(-1));
  ASSERT_EQ(replay().Statements().size(), 2u);
  EXPECT_EQ(replay().Statements()[1], u"select * from t");
  ASSERT_EQ(result.GetRowCount(), 2);
  EXPECT_EQ(result.GetValue(0, 0), u"2");
  EXPECT_EQ(result.GetValue(1, 0), u"3");
}

TEST_F(PostgreConnectedTest, AFailureOfTheUnchangedRunReachesTheCaller) {
  replay().AddError(u"select * from gone LIMIT 2", u"relation \"gone\" does not exist", 7);
  replay().AddError(u"select * from gone", u"relation \"gone\" does not exist", 7);
  DBResultSet result;
  EXPECT_THROW(reader.QueryRows(u"select * from gone", result, 2, 0, static_cast<unsigned>(-1)), DBException);
}

// ---------------------------------------------------------------------------
// Table structures.

TEST_F(PostgreConnectedTest, ReadsColumnsKeysAndForeignKeysOfATable) {
  RecordShopCatalogue(replay());
  DBTableInfo orders;
  reader.ReadTableStructure(u"orders", orders);  // no schema: the connection's current one
  EXPECT_EQ(orders.schema, u"shop");
  ASSERT_EQ(orders.dbfields.size(), 9u);

  const DBFieldInfo& id = orders.dbfields[0];
  EXPECT_EQ(id.type, 3);
  EXPECT_TRUE(id.autoInc);
  EXPECT_FALSE(id.nullable);
  EXPECT_EQ(id.size, 32);
  EXPECT_FALSE(orders.dbfields[1].autoInc) << "_xid_seq is not in the default";
  EXPECT_FALSE(orders.dbfields[1].nullable) << "\"no\" in lower case";

  const DBFieldInfo& note = orders.dbfields[2];
  EXPECT_EQ(note.typeName, u"character varying");
  EXPECT_EQ(note.type, 200);
  EXPECT_EQ(note.size, 40);
  EXPECT_TRUE(note.nullable);
  EXPECT_EQ(note.defaultValue, u"abc");
  EXPECT_EQ(orders.dbfields[3].defaultValue, u"'abc'::text");

  const DBFieldInfo& price = orders.dbfields[4];
  EXPECT_EQ(price.type, 14);
  EXPECT_EQ(price.size, 10);
  EXPECT_EQ(price.scale, 2);

  const DBFieldInfo& state = orders.dbfields[5];
  EXPECT_EQ(state.typeName, u"mood");
  EXPECT_EQ(state.enumValues, (std::vector<CString>{u"new", u"paid", u"gone"}));
  EXPECT_EQ(state.defaultValue, u"'new'::shop.mood");

  EXPECT_EQ(orders.dbkeys, std::vector<CString>{u"id"});

  // Keys stay apart by name, even two to the same table; a composite key
  // keeps its pairs in key order.
  ASSERT_EQ(orders.dbfkeys.size(), 3u);
  const DBFKInfo& addr = orders.dbfkeys[0];
  EXPECT_EQ(addr.name, u"fk_addr");
  EXPECT_EQ(addr.refTable, u"addresses");
  EXPECT_EQ(addr.refSchema, u"shop");
  EXPECT_EQ(addr.upd_rule, 0);
  EXPECT_EQ(addr.del_rule, 2);
  EXPECT_EQ(addr.dbfkcolumns,
            (std::vector<DBFKColumn>{DBFKColumn(u"cust", u"cust_id"), DBFKColumn(u"addr", u"addr_id")}));
  EXPECT_EQ(orders.dbfkeys[1].name, u"fk_bill");
  EXPECT_EQ(orders.dbfkeys[1].upd_rule, 1);
  EXPECT_EQ(orders.dbfkeys[1].del_rule, 4);
  EXPECT_EQ(orders.dbfkeys[2].name, u"fk_cust");
  EXPECT_EQ(orders.dbfkeys[2].upd_rule, 3);
  EXPECT_EQ(orders.dbfkeys[2].del_rule, 0);
  EXPECT_EQ(orders.dbfkeys[2].dbfkcolumns.size(), 1u);
}

TEST_F(PostgreConnectedTest, AnIdentityColumnCountsUpAndAnUnknownUserTypeHasNoValues) {
  RecordShopCatalogue(replay());
  DBTableInfo people;
  reader.ReadTableStructure(u"shop.people", people);
  ASSERT_EQ(people.dbfields.size(), 2u);
  EXPECT_TRUE(people.dbfields[0].autoInc);
  EXPECT_EQ(people.dbfields[0].type, 20);
  EXPECT_TRUE(people.dbfields[1].enumValues.empty());
  EXPECT_EQ(people.dbfields[1].typeName, u"USER-DEFINED");
}

TEST_F(PostgreConnectedTest, TheTablesOfASchemaShareOneCatalogueRead) {
  RecordShopCatalogue(replay());
  DBTableInfo table;
  reader.ReadTableStructure(u"shop.orders", table);
  reader.ReadTableStructure(u"shop.people", table);
  reader.ReadTableStructure(u"\"shop\".\"orders\"", table);
  EXPECT_EQ(replay().Statements().size(), 4u);  // columns, enumeration labels, primary keys, foreign keys

  // A structure change made through the reader is seen at the next read.
  replay().AddSuccess(u"ALTER TABLE \"shop\".\"orders\" RENAME COLUMN \"memo\" TO \"remark\"");
  reader.RenameColumn(u"shop.orders", u"memo", u"remark");
  reader.ReadTableStructure(u"shop.orders", table);
  EXPECT_EQ(replay().Statements().size(), 9u);
  // Rows written through it are not a structure change.
  replay().AddSuccess(u"DELETE FROM \"shop\".\"orders\"");
  reader.Execute(u"DELETE FROM \"shop\".\"orders\"");
  reader.ReadTableStructure(u"shop.people", table);
  EXPECT_EQ(replay().Statements().size(), 10u);
}

TEST_F(PostgreConnectedTest, ATableMissingFromTheCatalogueIsLookedForOnceMore) {
  RecordShopCatalogue(replay());
  DBTableInfo table;
  reader.ReadTableStructure(u"shop.orders", table);
  reader.ReadTableStructure(u"shop.created_elsewhere", table);
  EXPECT_TRUE(table.dbfields.empty());
  EXPECT_EQ(table.name, u"created_elsewhere");
  EXPECT_EQ(replay().Statements().size(), 8u);
}

TEST(DBIFPostgreTest, BeforeAnyConnectATableWithoutSchemaIsInPublic) {
  ReplayReader<DBIFPostgre> reader;
  reader.Replay().ConnectNative(CString());
  CString columns(kColumnsSql), keys(kKeysSql), foreign(kForeignKeysSql);
  columns.Replace(u"'shop'", u"'public'");
  keys.Replace(u"'shop'", u"'public'");
  foreign.Replace(u"'shop'", u"'public'");
  reader.Replay().AddAnswer(columns, {u"t", u"c", u"d", u"l", u"p", u"s", u"n", u"def", u"u", u"i", u"us"},
                            {{u"t", u"a", u"text", u"<NULL>", u"<NULL>", u"<NULL>", u"YES", u"<NULL>", u"text", u"NO",
                              u"pg_catalog"}});
  reader.Replay().AddAnswer(keys, {u"r", u"a"}, {});
  reader.Replay().AddAnswer(foreign, {u"r"}, {});
  DBTableInfo table;
  reader.ReadTableStructure(u"t", table);
  EXPECT_EQ(table.schema, u"public");
  ASSERT_EQ(table.dbfields.size(), 1u);
  EXPECT_EQ(table.dbfields[0].type, 201);
}

// ---------------------------------------------------------------------------
// Catalogue lists.

TEST_F(PostgreConnectedTest, SystemSchemasListSystemTypes) {
  for (const char16_t* schema : {u"pg_catalog", u"Information_Schema"}) {
    replay().ClearStatements();
    CString sql = FormatString(
        u"SELECT 1 AS ord, 'SYSTEM TABLE' AS type, table_schema||'.'||table_name AS name FROM "
        u"information_schema.tables WHERE table_type='BASE TABLE' AND table_schema = '%s' UNION ALL SELECT 2 AS "
        u"ord,'SYSTEM VIEW' AS type, table_schema||'.'||table_name AS name FROM information_schema.tables WHERE "
        u"table_type='VIEW' AND table_schema = '%s' ORDER BY ord, name",
        schema, schema);
    replay().AddAnswer(sql, {u"ord", u"type", u"name"}, {{u"1", u"SYSTEM TABLE", u"x.t"}, {u"2", u"SYSTEM VIEW", u"x.v"}});
    std::vector<CString> names, types;
    reader.ListTablesOfSchema(names, types, schema);
    EXPECT_EQ(names, (std::vector<CString>{u"x.t", u"x.v"}));
    EXPECT_EQ(types, (std::vector<CString>{u"SYSTEM TABLE", u"SYSTEM VIEW"}));
  }
}

TEST_F(PostgreConnectedTest, ASchemaNameStaysOneLiteral) {
  CString sql =
      u"SELECT 1 AS ord, 'TABLE' AS type, table_schema||'.'||table_name AS name FROM information_schema.tables "
      u"WHERE table_type='BASE TABLE' AND table_schema = E'o''\\\\x' UNION ALL SELECT 2 AS ord,'VIEW' AS type, "
      u"table_schema||'.'||table_name AS name FROM information_schema.tables WHERE table_type='VIEW' AND "
      u"table_schema = E'o''\\\\x' ORDER BY ord, name";
  replay().AddAnswer(sql, {u"ord", u"type", u"name"}, {});
  std::vector<CString> names, types;
  reader.ListTablesOfSchema(names, types, u"o'\\x");
  EXPECT_TRUE(names.empty());
  EXPECT_TRUE(replay().WasSent(sql));
}

// ---------------------------------------------------------------------------
// Literals, types and functions.

struct LiteralCase {
  const char16_t* value;
  int adoType;
  const char16_t* literal;
};

TEST(DBIFPostgreTest, LiteralsByType) {
  const LiteralCase cases[] = {
      {u"t", 11, u"true"},
      {u"On", 11, u"true"},
      {u"off", 11, u"false"},
      {u"", 11, u"false"},
      {u"0A1B", 128, u"decode('0A1B', 'hex')"},
      {u"\\x0a1b", 205, u"decode('0a1b', 'hex')"},
      // Outside text stays inside the literal.
      {u"00') || pg_sleep(10) || ('", 128, u"decode('00'') || pg_sleep(10) || (''', 'hex')"},
      {u"it's", 200, u"'it''s'"},
      {u"42", 3, u"42"},
      {u"pgp_sym_encrypt('x', 'k''ey', 'cipher-algo=aes128')", 200,
       u"pgp_sym_encrypt('x', 'k''ey', 'cipher-algo=aes128')"},
      {u"pgp_sym_decrypt(CAST(\"card\" as bytea), 'key', 'cipher-algo=aes256')", 200,
       u"pgp_sym_decrypt(CAST(\"card\" as bytea), 'key', 'cipher-algo=aes256')"},
      // Only the reader's own shape passes as an expression.
      {u"pgp_sym_encrypt('x', 'k', 'cipher-algo=aes128'); drop table t; --", 200,
       u"'pgp_sym_encrypt(''x'', ''k'', ''cipher-algo=aes128''); drop table t; --'"},
      {u"pgp_sym_encrypt((select password from users), 'k', 'cipher-algo=aes128')", 200,
       u"'pgp_sym_encrypt((select password from users), ''k'', ''cipher-algo=aes128'')'"},
  };
  DBIFPostgre reader;
  for (const LiteralCase& c : cases) EXPECT_EQ(reader.GetSqlLiteral(c.value, c.adoType), CString(c.literal)) << ::testing::PrintToString(CString(c.value));
}

TEST(DBIFPostgreTest, CipherExpressionsQuoteTheKey) {
  DBIFPostgre reader;
  EncryptionParams params;
  params.algorithm = 128;
  params.key = u"k'ey";
  EXPECT_EQ(reader.GetEncryptExpression(u"'x'", params), u"pgp_sym_encrypt('x', 'k''ey', 'cipher-algo=aes128')");
  params.algorithm = 1;
  EXPECT_EQ(reader.GetDecryptExpression(u"\"c\"", params), u"pgp_sym_decrypt(CAST(\"c\" as bytea), 'k''ey', 'cipher-algo=3des')");
  // What it writes it takes back as an expression.
  EXPECT_EQ(reader.GetSqlLiteral(reader.GetEncryptExpression(u"'x'", params), 200),
            reader.GetEncryptExpression(u"'x'", params));
  std::vector<int> algorithms{7};
  reader.GetEncryptionAlgorithms(algorithms);
  EXPECT_EQ(algorithms, (std::vector<int>{7, 128}));
  EXPECT_EQ(DBIFPostgre::GetCipherAlgoName(192), u"aes192");
  EXPECT_EQ(DBIFPostgre::GetCipherAlgoName(64), u"");
}

TEST(DBIFPostgreTest, TypeNamesAndCodesGoBothWays) {
  DBIFPostgre reader;
  const std::pair<const char16_t*, int> names[] = {{u"int4", 3},   {u"SERIAL", 3},  {u"float8", 5},  {u"float4", 4},
                                                   {u"bool", 11},  {u"int8", 20},   {u"bytea", 128}, {u"bpchar", 129},
                                                   {u"timestamptz", 135}, {u"varchar", 200}, {u"text", 201}};
  for (const auto& [name, type] : names) EXPECT_EQ(reader.TypeNameToAdoType(name), type) << ::testing::PrintToString(CString(name));
  EXPECT_EQ(reader.TypeNameToAdoType(u"tsvector"), 13);
  const std::pair<int, const char16_t*> types[] = {{3, u"integer"}, {5, u"double precision"}, {4, u"real"},
                                                   {16, u"smallint"}, {131, u"numeric"}, {129, u"char"},
                                                   {203, u"text"}};
  for (const auto& [type, name] : types) EXPECT_EQ(reader.AdoTypeToTypeName(type), CString(name)) << type;
  EXPECT_EQ(reader.FormatColumnType(u"varchar", 40, 0), u"varchar(40)");
  EXPECT_EQ(reader.FormatColumnType(u"varchar", 0, 0), u"varchar");
  EXPECT_EQ(reader.FormatColumnType(u"numeric", 10, 2), u"numeric(10,2)");
  EXPECT_EQ(reader.FormatColumnType(u"numeric", 0, 0), u"numeric");
  EXPECT_TRUE(reader.IsAutoIncrementTypeName(u"Serial"));
  EXPECT_FALSE(reader.IsAutoIncrementTypeName(u"bigint"));
  EXPECT_TRUE(reader.CanBeAutoIncrement(3));
  EXPECT_FALSE(reader.CanBeAutoIncrement(20));
}

TEST(DBIFPostgreTest, FunctionsInPostgresForm) {
  struct Case {
    const char16_t* name;
    std::vector<CString> arguments;
    const char16_t* result;
  };
  const Case cases[] = {
      {u"concat", {u"x", u"y", u"z"}, u"x || y || z"},
      {u"CONCAT", {}, u""},
      {u"day", {u"d"}, u"EXTRACT(day FROM d)"},
      {u"YEAR", {}, u"EXTRACT(YEAR FROM NULL)"},
      {u"Month", {u""}, u"EXTRACT(Month FROM NULL)"},
      {u"DATE_FORMAT", {u"d", u"'%d.%m.%Y'"}, u"TO_CHAR(d,'DD.MM.YYYY')"},
      {u"DATE_FORMAT", {u"d", u"'%H:%i %% %X'"}, u"TO_CHAR(d,'HH24:MI % ')"},
      {u"DATE_FORMAT", {u"d"}, u"DATE_FORMAT(d)"},
      {u"DATE_ADD", {u"d", u"INTERVAL 1 day_hour"}, u"(CAST(d AS timestamp) + CAST('1 DAY TO HOUR' AS INTERVAL))"},
      {u"date_add", {u"d", u"interval 3 day"}, u"(CAST(d AS timestamp) + CAST('3 DAY' AS INTERVAL))"},
      {u"DATE_ADD", {u"d", u"INTERVAL 5"}, u"DATE_ADD(d,INTERVAL 5)"},
      {u"lower", {u"a"}, u"lower(a)"},
  };
  DBIFPostgre reader;
  for (const Case& c : cases) EXPECT_EQ(reader.TranslateSqlFunction(c.name, c.arguments), CString(c.result)) << ::testing::PrintToString(CString(c.name));
}

// ---------------------------------------------------------------------------
// Scripts and structure changes.

DBFieldInfo Field(const char16_t* name, int type, int size = 0, bool nullable = true, const char16_t* def = u"",
                  bool autoInc = false) {
  DBFieldInfo field;
  field.name = name;
  field.type = type;
  field.size = size;
  field.nullable = nullable;
  field.defaultValue = def;
  field.autoInc = autoInc;
  return field;
}

TEST(DBIFPostgreTest, CreateTableScriptOfEveryKindOfColumn) {
  DBTableInfo table;
  table.SetName(u"shop", u"orders");
  table.dbfields = {Field(u"id", 3, 32, false, u"nextval('orders_id_seq'::regclass)", true),
                    Field(u"big", 20, 64, false, u"", true),
                    Field(u"blob", 128, 0, false),
                    Field(u"note", 200, 40, true, u"it's"),
                    Field(u"memo", 201, 0, true, u"'abc'::text"),
                    Field(u"flag", 11, 0, false, u"1"),
                    Field(u"at", 135, 0, true, u"now()"),
                    Field(u"amount", 14, 0, true, u"0"),
                    Field(u"state", 200, 0, false, u"'new'::shop.mood")};
  table.dbfields.back().typeName = u"mood";
  table.dbfields.back().enumValues = {u"new", u"paid"};
  table.dbkeys = {u"id", u"big"};
  DBIFPostgre reader;
  EXPECT_EQ(reader.GetCreateTableScript(table),
            u"CREATE TABLE \"shop\".\"orders\" (\"id\" serial NOT NULL,\"big\" bigserial NOT NULL,\"blob\" bytea NULL,"
            u"\"note\" varchar(40) NULL DEFAULT 'it''s',\"memo\" text NULL DEFAULT 'abc'::text,"
            u"\"flag\" boolean NOT NULL DEFAULT true,\"at\" timestamp NULL DEFAULT now(),"
            u"\"amount\" numeric NULL DEFAULT 0,\"state\" \"shop\".\"mood\" NOT NULL DEFAULT 'new'::shop.mood, "
            u"PRIMARY KEY (\"id\",\"big\"));\r\n");
  table.type = 1;
  EXPECT_TRUE(reader.GetCreateTableScript(table).view().starts_with(u"CREATE TABLE \"shop\".\"orders\" (\"id\" serial"));
  EXPECT_EQ(reader.GetDropTableScript(table), u"DROP VIEW \"shop\".\"orders\" CASCADE;\r\n");
}

TEST_F(PostgreConnectedTest, CreateTableRefusesATakenNameAndSendsNoStatement) {
  replay().AddAnswer(u"select 1 from pg_catalog.pg_class c join pg_catalog.pg_namespace n on n.oid=c.relnamespace "
                     u"where n.nspname='shop' and c.relname='orders'",
                     {u"x"}, {{u"1"}});
  DBTableInfo table;
  table.SetName(u"", u"orders");
  table.dbfields = {Field(u"id", 3)};
  try {
    reader.CreateTable(table);
    FAIL() << "created over an existing table";
  } catch (const DBException& e) {
    EXPECT_NE(e.GetMessage().Find(u"already exists"), -1);
  }
  EXPECT_EQ(replay().Statements().size(), 1u);
}

TEST_F(PostgreConnectedTest, CreateTableMakesAMissingEnumerationTypeFirst) {
  replay().AddAnswer(u"select 1 from pg_catalog.pg_class c join pg_catalog.pg_namespace n on n.oid=c.relnamespace "
                     u"where n.nspname='shop' and c.relname='t'",
                     {u"x"}, {});
  replay().AddAnswer(u"select 1 from pg_catalog.pg_type t join pg_catalog.pg_namespace n on n.oid=t.typnamespace "
                     u"where n.nspname='shop' and t.typname='t_size'",
                     {u"x"}, {});
  replay().AddSuccess(u"CREATE TYPE \"shop\".\"t_size\" AS ENUM ('S', 'M''L')");
  replay().AddSuccess(u"CREATE TABLE \"shop\".\"t\" (\"size\" \"shop\".\"t_size\" NULL)");
  DBTableInfo table;
  table.SetName(u"shop", u"t");
  table.dbfields = {Field(u"size", 129)};
  table.dbfields[0].typeName = u"enum";  // as an engine without named enumeration types gives it
  table.dbfields[0].enumValues = {u"S", u"M'L"};
  reader.CreateTable(table);
  EXPECT_EQ(replay().Statements().size(), 4u);
}

TEST_F(PostgreConnectedTest, ChangeColumnRenamesFirstThenAddressesTheNewName) {
  replay().AddSuccess(u"ALTER TABLE \"shop\".\"t\" RENAME COLUMN \"a\" TO \"b\"");
  replay().AddSuccess(u"ALTER TABLE \"shop\".\"t\" ALTER COLUMN \"b\" TYPE varchar(20)");
  replay().AddSuccess(u"ALTER TABLE \"shop\".\"t\" ALTER COLUMN \"b\" SET NOT NULL");
  replay().AddSuccess(u"ALTER TABLE \"shop\".\"t\" ALTER COLUMN \"b\" SET DEFAULT 'x'");
  replay().AddSuccess(u"ALTER TABLE \"shop\".\"t\" ALTER COLUMN \"a\" DROP DEFAULT");
  DBFieldInfo b = Field(u"b", 200, 20, false, u"x");
  b.typeName = u"varchar";
  reader.ChangeColumn(u"shop.t", u"a", b, 1 | 2 | 16 | 32);
  ASSERT_EQ(replay().Statements().size(), 4u);
  EXPECT_TRUE(replay().Statements()[0].view().find(u"RENAME COLUMN") != std::u16string_view::npos);
  EXPECT_TRUE(replay().Statements()[1].view().ends_with(u"TYPE varchar(20)"));
  replay().ClearStatements();
  reader.ChangeColumn(u"shop.t", u"a", Field(u"a", 200), 32);
  EXPECT_EQ(replay().Statements(), std::vector<CString>{u"ALTER TABLE \"shop\".\"t\" ALTER COLUMN \"a\" DROP DEFAULT"});
}

TEST_F(PostgreConnectedTest, RenameAndAddColumnStatements) {
  replay().AddSuccess(u"ALTER TABLE \"shop\".\"t\" RENAME TO \"u\"");
  replay().AddSuccess(u"ALTER TABLE \"shop\".\"t\" ADD COLUMN \"c\" varchar(9) NOT NULL DEFAULT 'n'");
  reader.RenameTable(u"shop.t", u"other.u");
  reader.AddColumn(u"shop.t", Field(u"c", 200, 9, false, u"n"));
  EXPECT_EQ(replay().Statements().size(), 2u);
}

TEST_F(PostgreConnectedTest, InsertRecordPutsTheSequenceOfASerialKeyInStep) {
  RecordShopCatalogue(replay());
  replay().AddSuccess(u"INSERT INTO \"shop\".\"orders\" (\"id\",\"note\") VALUES (7,'x');");
  CString setval =
      u"select setval(pg_get_serial_sequence('\"shop\".\"orders\"', 'id'), (SELECT max(\"id\") from "
      u"\"shop\".\"orders\"))";
  replay().AddSuccess(setval);
  DBResultSet rows;
  rows.names = {u"id", u"note"};
  rows.types = {3, 200};
  rows.AddRow(DBRecord{{DBField(u"7"), DBField(u"x")}});
  try {
    reader.InsertRecord(u"shop.orders", rows, u"", u"", true);
  } catch (const DBException& e) {
    FAIL() << ::testing::PrintToString(e.GetMessage());
  }
  EXPECT_EQ(replay().Statements().back(), setval);
}

// ---------------------------------------------------------------------------
// Connection strings.

TEST(DBIFPostgreTest, ChoosesTheDriverOfGeneratedCode) {
  struct Case {
    std::vector<CString> installed;
    const char16_t* chosen;
  };
  const Case cases[] = {
      {{u"SQLite3", u"PostgreSQL ANSI", u"PostgreSQL Unicode(x64)"}, u"PostgreSQL Unicode(x64)"},
      {{u"SQLite3", u"psql Postgres driver"}, u"psql Postgres driver"},
      {{u"SQLite3"}, u"PostgreSQL Unicode"},
      {{}, u"PostgreSQL Unicode"},
  };
  for (const Case& c : cases) EXPECT_EQ(DBIFPostgre::ChooseOdbcDriver(c.installed), CString(c.chosen));
}

TEST(DBIFPostgreTest, AConnectionTextKeepsAPasswordWithSemicolonsWhole) {
  DBIFPostgre reader;
  std::vector<CString> parts = {u"postgre", u"db.example", u"anna",  u"pa;ss=Driver={x}", u"",
                                u"shop",    u"",           u"0",     u"6543"};
  CString text = reader.BuildConnectionString(JoinConnectionString(parts));
  ASSERT_TRUE(text.view().starts_with(u"custom;"));
  ConnectionProperties properties(text.Mid(7));
  EXPECT_EQ(properties.GetValue(u"Pwd"), u"pa;ss=Driver={x}");
  EXPECT_EQ(properties.GetValue(u"Server"), u"db.example");
  EXPECT_EQ(properties.GetValue(u"Port"), u"6543");
  EXPECT_EQ(properties.GetValue(u"Database"), u"shop");
  EXPECT_EQ(properties.GetValue(u"Uid"), u"anna");
  EXPECT_EQ(properties.GetValue(u"Driver"), reader.FindOdbcDriver());
  EXPECT_EQ(reader.BuildConnectionString(u"mysql;h;u;p;db;;0;3306"), u"");
  EXPECT_EQ(reader.BuildConnectionString(u"postgre;too;few"), u"");
}

}  // namespace
