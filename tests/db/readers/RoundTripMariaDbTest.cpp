// A schema read from one MariaDB database, created in a second one, read
// again and compared column by column; its data script then copies the rows.
#include <gtest/gtest.h>

#include <map>

#include "db/description/DBException.h"
#include "db/description/DBResultSet.h"
#include "db/readers/DBIFMySQL.h"
#include "db/transports/DBTransportLayer.h"
#include "tests/db/readers/MariaDbTestDatabase.h"
#include "tests/db/readers/SQLiteTestFile.h"
#include "tests/support/TestSupport.h"

using db_testing::MariaDbTestDatabase;
using db_testing::Utf8;

namespace {

// The statements of a script, each ending in ";\r\n" (values never hold a
// raw line break: the literals escape it).
std::vector<CString> Statements(const CString& script) {
  std::vector<CString> statements;
  int start = 0;
  for (int end = script.Find(u";\r\n"); end >= 0; end = script.Find(u";\r\n", start)) {
    statements.push_back(script.Mid(start, end - start));
    start = end + 3;
  }
  CString rest = script.Mid(start);
  if (!rest.Trim().IsEmpty()) statements.push_back(rest);
  return statements;
}

// Each statement on its own; a refusal fails the test with the statement.
void RunScript(DBIFMySQL& reader, const CString& script) {
  for (const CString& statement : Statements(script)) {
    try {
      reader.Execute(statement);
    } catch (const DBException& e) {
      ADD_FAILURE() << Utf8(e.GetMessage());
    }
  }
}

// Type names the script writes under the engine's general name of the type.
CString ExpectedTypeName(const CString& readName) {
  static const std::map<CString, CString> kRenamed = {{u"blob", u"mediumblob"}, {u"text", u"mediumtext"}};
  auto found = kRenamed.find(readName);
  return found == kRenamed.end() ? readName : found->second;
}

void ExpectSameRows(DBIFMySQL& source, DBIFMySQL& target, const CString& sql) {
  DBResultSet a, b;
  source.QueryRows(sql, a, -1, 0, kDBNoBinaryLimit);
  target.QueryRows(sql, b, -1, 0, kDBNoBinaryLimit);
  EXPECT_EQ(a.names, b.names) << Utf8(sql);
  ASSERT_EQ(a.GetRowCount(), b.GetRowCount()) << Utf8(sql);
  ASSERT_GT(a.GetRowCount(), 0) << Utf8(sql);
  for (int r = 0; r < a.GetRowCount(); ++r) {
    for (int c = 0; c < static_cast<int>(a.names.size()); ++c) {
      EXPECT_EQ(a.IsNull(r, c), b.IsNull(r, c)) << Utf8(sql) << " row " << r << " " << Utf8(a.names[c]);
      EXPECT_EQ(Utf8(a.GetValue(r, c)), Utf8(b.GetValue(r, c))) << Utf8(sql) << " row " << r << " " << Utf8(a.names[c]);
    }
  }
}

}  // namespace

TEST(RoundTripMariaDbTest, SchemaAndRowsSurviveTheTrip) {
  MariaDbTestDatabase src("h5_rt_src");
  MariaDbTestDatabase dst("h5_rt_dst");
  ASSERT_TRUE(src.Ready() && dst.Ready());
  ASSERT_TRUE(src.Run(testing_support::ReadBytes(testing_support::TestDir() / "db/fixtures/roundtrip/mariadb.sql")));

  DBIFMySQL source;
  source.Connect(src.ConnectionString());
  DBIFMySQL target;
  target.Connect(dst.ConnectionString());

  std::vector<CString> names, types;
  source.ListTables(names, &types);
  ASSERT_EQ(names, (std::vector<CString>{u"customers", u"orders"}));
  std::vector<DBTableInfo> read;
  for (const CString& name : names) {
    read.emplace_back();
    source.ReadTableStructure(name, read.back());
  }
  // What the fixture says, so that the comparison below compares something.
  const DBTableInfo& customers = read[0];
  const DBTableInfo& orders = read[1];
  EXPECT_EQ(customers.dbkeys, (std::vector<CString>{u"region", u"code"}));
  ASSERT_NE(customers.FindField(u"tier"), nullptr);
  EXPECT_EQ(customers.FindField(u"tier")->enumValues, (std::vector<CString>{u"basic", u"gold, plus", u"it's"}));
  EXPECT_EQ(customers.FindField(u"tags")->typeName, u"set");
  EXPECT_EQ(customers.FindField(u"tags")->defaultValue, u"a,b");
  EXPECT_EQ(customers.FindField(u"name")->defaultValue, u"unnamed");
  EXPECT_TRUE(orders.FindField(u"id")->autoInc);
  EXPECT_EQ(orders.FindField(u"total")->size, 10);
  EXPECT_EQ(orders.FindField(u"total")->scale, 2);
  EXPECT_EQ(orders.FindField(u"digest")->size, 16);
  ASSERT_EQ(orders.dbfkeys.size(), 1u);
  EXPECT_EQ(orders.dbfkeys[0].del_rule, 2);
  EXPECT_EQ(orders.dbfkeys[0].upd_rule, 1);
  EXPECT_EQ(orders.dbfkeys[0].dbfkcolumns,
            (std::vector<DBFKColumn>{{u"cust_region", u"region"}, {u"cust_code", u"code"}}));

  for (const DBTableInfo& table : read) {
    try {
      target.CreateTable(table);
    } catch (const DBException& e) {
      FAIL() << Utf8(e.GetMessage());
    }
  }
  for (DBTableInfo table : read) RunScript(target, target.GetTableForeignKeysScript(table));

  for (const DBTableInfo& original : read) {
    DBTableInfo copy;
    target.ReadTableStructure(original.name, copy);
    SCOPED_TRACE(Utf8(original.name));
    EXPECT_EQ(copy.dbkeys, original.dbkeys);
    ASSERT_EQ(copy.dbfields.size(), original.dbfields.size());
    for (size_t i = 0; i < original.dbfields.size(); ++i) {
      const DBFieldInfo& a = original.dbfields[i];
      const DBFieldInfo& b = copy.dbfields[i];
      SCOPED_TRACE(Utf8(a.name));
      EXPECT_EQ(b.name, a.name);
      EXPECT_EQ(b.type, a.type);
      EXPECT_EQ(Utf8(b.typeName), Utf8(ExpectedTypeName(a.typeName)));
      EXPECT_EQ(b.size, a.size);
      EXPECT_EQ(b.scale, a.scale);
      EXPECT_EQ(b.nullable, a.nullable);
      EXPECT_EQ(b.autoInc, a.autoInc);
      EXPECT_EQ(Utf8(b.defaultValue), Utf8(a.defaultValue));
      EXPECT_EQ(b.enumValues, a.enumValues);
    }
    ASSERT_EQ(copy.dbfkeys.size(), original.dbfkeys.size());
    for (size_t k = 0; k < original.dbfkeys.size(); ++k) {
      // The script lets the server name the key; everything else is kept.
      EXPECT_EQ(copy.dbfkeys[k].refTable, original.dbfkeys[k].refTable);
      EXPECT_EQ(copy.dbfkeys[k].refSchema, original.dbfkeys[k].refSchema);
      EXPECT_EQ(copy.dbfkeys[k].dbfkcolumns, original.dbfkeys[k].dbfkcolumns);
      EXPECT_EQ(copy.dbfkeys[k].upd_rule, original.dbfkeys[k].upd_rule);
      EXPECT_EQ(copy.dbfkeys[k].del_rule, original.dbfkeys[k].del_rule);
    }
  }

  // Orders first: the script switches the key checks off around its rows.
  for (auto it = read.rbegin(); it != read.rend(); ++it) {
    RunScript(target, source.GetDataInsertScript(*it, -1, nullptr));
  }
  ExpectSameRows(source, target, u"SELECT * FROM `customers` ORDER BY region, code");
  ExpectSameRows(source, target, u"SELECT * FROM `orders` ORDER BY id");
  ExpectSameRows(source, target, u"SELECT id, HEX(photo), HEX(digest), LENGTH(note) FROM `orders` ORDER BY id");

  // The foreign key works in the copy: the customer's orders keep no
  // customer once it is gone.
  target.Execute(u"DELETE FROM `customers` WHERE region = 1 AND code = 10");
  DBResultSet orphan;
  target.QueryRows(u"SELECT cust_region FROM `orders` WHERE id = 1", orphan, -1, 0, kDBNoBinaryLimit);
  ASSERT_EQ(orphan.GetRowCount(), 1);
  EXPECT_TRUE(orphan.IsNull(0, 0));
}

// Creating a table whose name is taken is refused and costs no row.
TEST(RoundTripMariaDbTest, CreateTableNeverReplacesATable) {
  MariaDbTestDatabase db("h5_rt_keep");
  ASSERT_TRUE(db.Ready());
  ASSERT_TRUE(db.Run("CREATE TABLE kept (id INT PRIMARY KEY, note VARCHAR(10)); INSERT INTO kept VALUES (1, 'x');"));
  DBIFMySQL reader;
  reader.Connect(db.ConnectionString());
  DBTableInfo table;
  reader.ReadTableStructure(u"kept", table);
  try {
    reader.CreateTable(table);
    FAIL() << "created over an existing table";
  } catch (const DBException& e) {
    EXPECT_EQ(e.GetCode(), -1);
    EXPECT_NE(e.GetMessage().Find(u"already exists"), -1) << Utf8(e.GetMessage());
  }
  DBResultSet rows;
  reader.QueryRows(u"SELECT note FROM kept", rows, -1, 0, kDBNoBinaryLimit);
  ASSERT_EQ(rows.GetRowCount(), 1);
  EXPECT_EQ(rows.GetValue(0, 0), u"x");
}
