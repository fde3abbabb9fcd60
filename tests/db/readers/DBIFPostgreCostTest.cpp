// Reading the structure of every table of a PostgreSQL schema costs the same
// few catalogue statements whatever the number of tables: one per kind of
// metadata, not one per table or column.
#include <gtest/gtest.h>

#include <chrono>
#include <iostream>
#include <string>

#include "db/readers/DBIFPostgre.h"
#include "project/connections/DatabaseRecords.h"
#include "tests/db/readers/CountingTransport.h"
#include "tests/db/readers/PostgresTestDatabase.h"
#include "tests/db/support/ReplayTransport.h"

namespace {

// Table i has an id, a reference to table i-1 and i % 8 text columns.
std::vector<std::string> TableStatements(int tables) {
  std::vector<std::string> statements;
  for (int t = 0; t < tables; ++t) {
    std::string sql = "CREATE TABLE table_" + std::to_string(t) + " (id serial PRIMARY KEY";
    if (t > 0) sql += ", parent integer REFERENCES table_" + std::to_string(t - 1) + " (id) ON DELETE SET NULL";
    for (int c = 0; c < t % 8; ++c) sql += ", col_" + std::to_string(c) + " varchar(20) NOT NULL DEFAULT 'x'";
    statements.push_back(sql + ")");
  }
  return statements;
}

int ExpectedColumns(int tables) {
  int columns = 0;
  for (int t = 0; t < tables; ++t) columns += 1 + (t > 0 ? 1 : 0) + t % 8;
  return columns;
}

struct ReadAll {
  int tables = 0;
  int columns = 0;
  int foreignKeys = 0;
  double ms = 0;
};

ReadAll ReadEveryTable(DBInfoFetcher& reader) {
  ReadAll read;
  auto start = std::chrono::steady_clock::now();
  std::vector<CString> names;
  reader.ListTables(names, nullptr);
  for (const CString& name : names) {
    DBTableInfo table;
    reader.ReadTableStructure(name, table);
    read.columns += static_cast<int>(table.dbfields.size());
    read.foreignKeys += static_cast<int>(table.dbfkeys.size());
  }
  read.tables = static_cast<int>(names.size());
  read.ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
  return read;
}

TEST(DBIFPostgreCostTest, RecordedCataloguesOfTenAndTwoHundredTablesCostTheSameStatements) {
  std::vector<int> counts;
  for (int tables : {10, 200}) {
    db_testing::ReplayReader<DBIFPostgre> reader;
    reader.Replay().ConnectNative(CString());
    std::vector<std::vector<CString>> listed, columns, keys, foreign;
    for (int t = 0; t < tables; ++t) {
      CString name = FormatString(u"table_%d", t);
      listed.push_back({u"1", u"TABLE", u"public." + name});
      columns.push_back({name, u"id", u"integer", u"<NULL>", u"32", u"0", u"NO",
                         u"nextval('" + name + u"_id_seq'::regclass)", u"int4", u"NO", u"pg_catalog"});
      columns.push_back({name, u"v", u"text", u"<NULL>", u"<NULL>", u"<NULL>", u"YES", u"<NULL>", u"text", u"NO",
                         u"pg_catalog"});
      keys.push_back({name, u"id"});
      if (t > 0) {
        foreign.push_back({name, name + u"_fk", u"id", FormatString(u"table_%d", t - 1), u"public", u"id", u"a",
                           u"n"});
      }
    }
    reader.Replay().AddAnswer(
        u"SELECT 1 AS ord,'TABLE' AS type, table_schema||'.'||table_name AS name FROM information_schema.tables "
        u"WHERE table_type='BASE TABLE' AND table_schema <> 'information_schema' AND table_schema !~ E'^pg_' "
        u"UNION ALL SELECT 2 AS ord,'VIEW' AS type, table_schema||'.'||table_name AS name FROM "
        u"information_schema.tables WHERE table_type='VIEW' AND table_schema <> 'information_schema' AND "
        u"table_schema !~ E'^pg_' ORDER BY ord, name",
        {u"ord", u"type", u"name"}, listed);
    reader.Replay().AddAnswer(
        u"select table_name, column_name, data_type, character_maximum_length, numeric_precision, numeric_scale, "
        u"is_nullable, column_default, udt_name, is_identity, udt_schema from information_schema.columns where "
        u"table_schema='public' order by table_name, ordinal_position",
        std::vector<CString>(11, u"c"), columns);
    reader.Replay().AddAnswer(
        u"select c.relname, a.attname from pg_catalog.pg_constraint k join pg_catalog.pg_class c on "
        u"c.oid=k.conrelid join pg_catalog.pg_namespace n on n.oid=c.relnamespace join pg_catalog.pg_attribute a on "
        u"a.attrelid=k.conrelid and a.attnum=any(k.conkey) where k.contype='p' and n.nspname='public' order by "
        u"c.relname, array_position(k.conkey, a.attnum)",
        {u"r", u"a"}, keys);
    reader.Replay().AddAnswer(
        u"select c.relname, k.conname, a.attname, rc.relname, rn.nspname, ra.attname, k.confupdtype, "
        u"k.confdeltype from pg_catalog.pg_constraint k join pg_catalog.pg_class c on c.oid=k.conrelid join "
        u"pg_catalog.pg_namespace n on n.oid=c.relnamespace join pg_catalog.pg_class rc on rc.oid=k.confrelid join "
        u"pg_catalog.pg_namespace rn on rn.oid=rc.relnamespace cross join lateral unnest(k.conkey, k.confkey) with "
        u"ordinality as p(col, refcol, pos) join pg_catalog.pg_attribute a on a.attrelid=k.conrelid and "
        u"a.attnum=p.col join pg_catalog.pg_attribute ra on ra.attrelid=k.confrelid and ra.attnum=p.refcol where "
        u"k.contype='f' and n.nspname='public' order by c.relname, k.conname, p.pos",
        std::vector<CString>(8, u"c"), foreign);
    ReadAll read = ReadEveryTable(reader);
    EXPECT_EQ(read.tables, tables);
    EXPECT_EQ(read.columns, 2 * tables);
    EXPECT_EQ(read.foreignKeys, tables - 1);
    counts.push_back(static_cast<int>(reader.Replay().Statements().size()));
  }
  EXPECT_EQ(counts[0], 4);
  EXPECT_EQ(counts[1], counts[0]);
}

TEST(DBIFPostgreCostTest, TwoHundredTablesOnTheServerCostTheStatementsOfTen) {
  std::vector<int> counts;
  for (int tables : {10, 200}) {
    std::string failure;
    std::string database = db_testing::CreatePostgresDatabase("h6_cost", failure);
    ASSERT_FALSE(database.empty()) << failure;
    CString connection = db_testing::PostgresConnectionString(database);
    db_testing::CountingReader<DBIFPostgre> reader(connection);
    ASSERT_GE(reader.Statements(), 0) << "no transport for PostgreSQL";
    reader.Connect(connection);
    for (const std::string& sql : TableStatements(tables)) reader.Execute(CString(sql.c_str()));
    reader.ResetCount();

    ReadAll read = ReadEveryTable(reader);
    EXPECT_EQ(read.tables, tables);
    EXPECT_EQ(read.columns, ExpectedColumns(tables));
    EXPECT_EQ(read.foreignKeys, tables - 1);
    counts.push_back(reader.Statements());
    std::cout << "Read " << read.tables << " PostgreSQL table structures (" << read.columns << " columns, "
              << read.foreignKeys << " foreign keys) with " << reader.Statements() << " statements in " << read.ms
              << " ms\n";
  }
  EXPECT_EQ(counts[0], 4);
  EXPECT_EQ(counts[1], counts[0]);
}

}  // namespace
