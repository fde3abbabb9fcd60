// A PostgreSQL schema read from one database, created in a second one and
// read again, field by field, and its rows copied with the data script; on
// the real server the tests share.
#include <gtest/gtest.h>

#include <algorithm>

#include "db/description/DBException.h"
#include "db/description/DBResultSet.h"
#include "db/readers/DBIFPostgre.h"
#include "project/connections/DatabaseRecords.h"
#include "tests/db/readers/PostgresTestDatabase.h"
#include "tests/support/TestSupport.h"

using db_testing::PostgresConnectionString;

namespace {

std::string Text(const CString& text) { return ToUtf8String(text); }

// The fixture's tables, each after the tables it refers to.
const char16_t* const kTables[] = {u"sales.customers", u"sales.orders", u"sales.order_notes", u"public.audit"};

class RoundTripPostgresTest : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string failure;
    source = db_testing::CreatePostgresDatabase("h6_rt_src", failure);
    ASSERT_FALSE(source.empty()) << failure;
    target = db_testing::CreatePostgresDatabase("h6_rt_dst", failure);
    ASSERT_FALSE(target.empty()) << failure;
    try {
      from = Connect(source);
      to = Connect(target);
      ASSERT_TRUE(from && to);
      db_testing::RunPostgresScript(
          *from, testing_support::ReadBytes(testing_support::TestDir() / "db/fixtures/roundtrip/postgres.sql"));
      to->Execute(u"CREATE SCHEMA sales");
    } catch (const DBException& e) {
      FAIL() << Text(e.GetMessage());
    }
  }

  static std::unique_ptr<DBInfoFetcher> Connect(const std::string& database) {
    CString connection = PostgresConnectionString(database);
    auto reader = CreateFetcherForConnection(connection);
    if (!reader) return nullptr;
    reader->Connect(connection);
    return reader;
  }

  // Every table created in the target, then the foreign keys between them.
  void CopyStructures() {
    std::vector<DBTableInfo> tables;
    for (const char16_t* name : kTables) {
      DBTableInfo table;
      from->ReadTableStructure(name, table);
      ASSERT_FALSE(table.dbfields.empty()) << Text(name);
      to->CreateTable(table);
      tables.push_back(table);
    }
    for (const DBTableInfo& table : tables) {
      for (const DBFKInfo& key : table.dbfkeys) to->AddForeignKey(table.schema, table.name, key);
    }
  }

  static DBResultSet Rows(DBInfoFetcher& reader, const CString& table) {
    DBResultSet rows;
    reader.QueryRows(u"select * from " + reader.QuoteTableName(table) + u" order by 1", rows, -1, 0,
                     static_cast<unsigned>(-1));
    return rows;
  }

  std::string source, target;
  std::unique_ptr<DBInfoFetcher> from, to;
};

void ExpectSameStructure(const DBTableInfo& read, const DBTableInfo& again) {
  SCOPED_TRACE(Text(read.GetQualifiedName()));
  EXPECT_EQ(read.schema, again.schema);
  EXPECT_EQ(read.dbkeys, again.dbkeys);
  ASSERT_EQ(read.dbfields.size(), again.dbfields.size());
  for (size_t i = 0; i < read.dbfields.size(); ++i) {
    const DBFieldInfo& a = read.dbfields[i];
    const DBFieldInfo& b = again.dbfields[i];
    SCOPED_TRACE(Text(a.name));
    EXPECT_EQ(a.name, b.name);
    EXPECT_EQ(a.typeName, b.typeName);
    EXPECT_EQ(a.type, b.type);
    EXPECT_EQ(a.size, b.size);
    EXPECT_EQ(a.scale, b.scale);
    EXPECT_EQ(a.autoInc, b.autoInc);
    EXPECT_EQ(a.enumValues, b.enumValues);
    // A binary column is always created nullable.
    if (a.type != 128) {
      EXPECT_EQ(a.nullable, b.nullable);
    }
    // An identity column comes back as a serial one, whose default names its sequence.
    if (!a.autoInc) {
      EXPECT_EQ(a.defaultValue, b.defaultValue);
    }
  }
  EXPECT_EQ(read.dbfkeys, again.dbfkeys);
}

TEST_F(RoundTripPostgresTest, TheStructuresReadBackAsTheyWereRead) {
  std::vector<CString> names, types;
  from->ListTables(names, &types);
  EXPECT_EQ(names, (std::vector<CString>{u"public.audit", u"sales.customers", u"sales.order_notes", u"sales.orders"}));
  EXPECT_EQ(types, std::vector<CString>(4, u"TABLE"));

  // What the fixture says, so that a reader reading nothing compares equal to nothing.
  DBTableInfo orders;
  from->ReadTableStructure(u"sales.orders", orders);
  ASSERT_EQ(orders.dbfields.size(), 9u);
  EXPECT_TRUE(orders.dbfields[0].autoInc);
  EXPECT_EQ(orders.dbfields[1].size, 2);
  EXPECT_EQ(orders.dbfields[3].enumValues, (std::vector<CString>{u"new", u"paid", u"shipped", u"cancelled"}));
  EXPECT_EQ(orders.dbfields[3].defaultValue, u"'new'::sales.order_state");
  EXPECT_EQ(orders.dbfields[4].size, 10);
  EXPECT_EQ(orders.dbfields[4].scale, 2);
  EXPECT_EQ(orders.dbfields[7].type, 128);
  EXPECT_EQ(orders.dbfields[8].type, 5);
  ASSERT_EQ(orders.dbfkeys.size(), 1u);
  EXPECT_EQ(orders.dbfkeys[0].del_rule, 2);
  EXPECT_EQ(orders.dbfkeys[0].upd_rule, 1);
  EXPECT_EQ(orders.dbfkeys[0].dbfkcolumns,
            (std::vector<DBFKColumn>{DBFKColumn(u"region", u"region"), DBFKColumn(u"customer", u"number")}));
  DBTableInfo notes;
  from->ReadTableStructure(u"sales.order_notes", notes);
  EXPECT_TRUE(notes.dbfields[0].autoInc) << "an identity column";
  EXPECT_EQ(notes.dbfields[0].type, 20);

  CopyStructures();
  for (const char16_t* name : kTables) {
    DBTableInfo read, again;
    from->ReadTableStructure(name, read);
    to->ReadTableStructure(name, again);
    ExpectSameStructure(read, again);
  }
}

TEST_F(RoundTripPostgresTest, TheDataScriptCopiesEveryRow) {
  CopyStructures();
  for (const char16_t* name : kTables) {
    DBTableInfo table;
    from->ReadTableStructure(name, table);
    CString script = from->GetDataInsertScript(table, -1, nullptr);
    db_testing::RunPostgresScript(*to, Text(script));
  }
  for (const char16_t* name : kTables) {
    SCOPED_TRACE(Text(name));
    DBResultSet a = Rows(*from, name), b = Rows(*to, name);
    EXPECT_EQ(a.names, b.names);
    ASSERT_EQ(a.GetRowCount(), b.GetRowCount());
    ASSERT_GT(a.GetRowCount(), 1);
    for (int r = 0; r < a.GetRowCount(); ++r) {
      for (int c = 0; c < static_cast<int>(a.names.size()); ++c) {
        EXPECT_EQ(a.IsNull(r, c), b.IsNull(r, c)) << r << "," << c;
        EXPECT_EQ(a.GetValue(r, c), b.GetValue(r, c)) << r << "," << c;
      }
    }
  }
  // Empty text and NULL stay apart; non-Latin text and bytes arrive whole.
  DBResultSet customers = Rows(*to, u"sales.customers");
  int note = customers.ColumnIndexNoCase(u"note");
  ASSERT_GE(note, 0);
  // In region order: DK, GR, JP.
  EXPECT_EQ(Text(customers.GetValue(0, 2)), "Ærøskøbing Købmand");
  EXPECT_EQ(Text(customers.GetValue(0, note)), "smørrebrød 🥪");
  EXPECT_FALSE(customers.IsNull(1, note));
  EXPECT_EQ(customers.GetValue(1, note), u"");
  EXPECT_TRUE(customers.IsNull(2, note));
  EXPECT_EQ(Text(customers.GetValue(2, 2)), "東京商店");

  DBResultSet receipt;
  to->QueryRows(u"select encode(receipt, 'hex'), receipt is null from sales.orders order by id", receipt, -1, 0,
                static_cast<unsigned>(-1));
  ASSERT_EQ(receipt.GetRowCount(), 3);
  EXPECT_EQ(receipt.GetValue(0, 0), u"00ff10");
  EXPECT_TRUE(receipt.IsNull(1, 0));
  EXPECT_EQ(receipt.GetValue(2, 0), u"");
  EXPECT_FALSE(receipt.IsNull(2, 0));

  // The copied keys leave the sequences in step: a new row gets the next number.
  to->Execute(u"INSERT INTO sales.orders (total) VALUES (1)");
  to->Execute(u"INSERT INTO sales.order_notes (order_id, body) VALUES (1, 'x')");
  DBResultSet next;
  to->QueryRows(u"select (select max(id) from sales.orders), (select max(note_id) from sales.order_notes)", next, -1,
                0, static_cast<unsigned>(-1));
  EXPECT_EQ(next.GetValue(0, 0), u"6");
  EXPECT_EQ(next.GetValue(0, 1), u"3");
}

TEST_F(RoundTripPostgresTest, CreateTableNeverReplacesATableThatHasRows) {
  DBTableInfo audit;
  from->ReadTableStructure(u"public.audit", audit);
  audit.dbfields.pop_back();
  try {
    from->CreateTable(audit);
    FAIL() << "an existing table was replaced";
  } catch (const DBException& e) {
    EXPECT_NE(e.GetMessage().Find(u"already exists"), -1) << Text(e.GetMessage());
  }
  EXPECT_EQ(Rows(*from, u"public.audit").GetRowCount(), 2);
  DBTableInfo again;
  from->ReadTableStructure(u"public.audit", again);
  EXPECT_EQ(again.dbfields.size(), 3u);
}

TEST_F(RoundTripPostgresTest, TheServerPagesAndARefusedRewriteStillPages) {
  struct Case {
    const char16_t* sql;
    int maxRows, skip;
    std::vector<CString> ids;
  };
  const Case cases[] = {
      {u"select id from sales.orders order by id", 1, 1, {u"2"}},
      {u"select id from sales.orders order by id;", 2, 0, {u"1", u"2"}},
      {u"select id from sales.orders order by id", -1, 2, {u"5"}},
      {u"select id from sales.orders order by id", 0, 0, {}},
      // The server refuses a LIMIT after FETCH FIRST: the statement runs as
      // written and the transport skips and limits.
      {u"select id from sales.orders order by id fetch first 3 rows only", 1, 1, {u"2"}},
  };
  for (const Case& c : cases) {
    DBResultSet rows;
    from->QueryRows(c.sql, rows, c.maxRows, c.skip, static_cast<unsigned>(-1));
    std::vector<CString> ids;
    for (int r = 0; r < rows.GetRowCount(); ++r) ids.push_back(rows.GetValue(r, 0));
    EXPECT_EQ(ids, c.ids) << Text(c.sql);
  }
}

}  // namespace
