// The MySQL reader against recorded server answers: the exact statements it
// sends (paging, catalogue, DDL), how it reads column types and foreign keys,
// its literals and its connection strings.
#include "db/readers/DBIFMySQL.h"

#include <gtest/gtest.h>

#include "db/description/DBException.h"
#include "db/readers/FetcherFactory.h"
#include "project/connections/ConnectionProperties.h"
#include "project/connections/ConnectionStrings.h"
#include "tests/db/readers/SQLiteTestFile.h"
#include "tests/db/support/ReplayTransport.h"

using db_testing::ReplayReader;
using db_testing::Utf8;

namespace {

const CString kConnection = u"mysql;127.0.0.1;quarnelle;secret;3306;shop;;1";

struct ConnectedReader : ReplayReader<DBIFMySQL> {
  ConnectedReader() { Connect(kConnection); }
};

const char16_t* const kColumnsSql =
    u"SELECT TABLE_NAME, COLUMN_NAME, COLUMN_TYPE, COLUMN_DEFAULT, IS_NULLABLE, EXTRA, COLUMN_KEY, "
    u"VERSION() LIKE '%MariaDB%' FROM information_schema.COLUMNS WHERE TABLE_SCHEMA = 'shop' "
    u"ORDER BY TABLE_NAME, ORDINAL_POSITION";
const char16_t* const kKeysSql =
    u"SELECT k.TABLE_NAME, k.CONSTRAINT_NAME, k.COLUMN_NAME, k.REFERENCED_TABLE_SCHEMA, k.REFERENCED_TABLE_NAME, "
    u"k.REFERENCED_COLUMN_NAME, r.UPDATE_RULE, r.DELETE_RULE "
    u"FROM information_schema.KEY_COLUMN_USAGE k JOIN information_schema.REFERENTIAL_CONSTRAINTS r "
    u"ON r.CONSTRAINT_SCHEMA = k.CONSTRAINT_SCHEMA AND r.TABLE_NAME = k.TABLE_NAME "
    u"AND r.CONSTRAINT_NAME = k.CONSTRAINT_NAME WHERE k.TABLE_SCHEMA = 'shop' "
    u"AND k.REFERENCED_TABLE_NAME IS NOT NULL ORDER BY k.TABLE_NAME, k.CONSTRAINT_NAME, k.ORDINAL_POSITION";

const std::vector<CString> kColumnNames = {u"TABLE_NAME", u"COLUMN_NAME", u"COLUMN_TYPE", u"COLUMN_DEFAULT",
                                           u"IS_NULLABLE", u"EXTRA",     u"COLUMN_KEY",  u"MARIADB"};
const std::vector<CString> kKeyNames = {u"TABLE_NAME",  u"CONSTRAINT_NAME", u"COLUMN_NAME", u"REF_SCHEMA",
                                        u"REF_TABLE",   u"REF_COLUMN",      u"UPDATE_RULE", u"DELETE_RULE"};

DBFieldInfo Field(const CString& name, int type, int size = 0, int scale = 0, const CString& typeName = CString(),
                  const CString& defaultValue = CString(), int nullable = 1) {
  DBFieldInfo field;
  field.name = name;
  field.type = type;
  field.size = size;
  field.scale = scale;
  field.typeName = typeName;
  field.defaultValue = defaultValue;
  field.nullable = nullable;
  return field;
}

}  // namespace

TEST(DBIFMySQLTest, PagingRewritesOnlyPlainSelects) {
  struct Case {
    const char16_t* sql;
    int maxRows;
    int skip;
    const char16_t* sent;
  } cases[] = {
      {u"SELECT * FROM t", 10, 20, u"SELECT * FROM t LIMIT 20,10"},
      {u"SELECT * FROM t", 0, 0, u"SELECT * FROM t LIMIT 0, 0"},
      {u"SELECT * FROM t", -1, 5, u"SELECT * FROM t LIMIT 5,2415919103"},
      {u"select a from t where b = 'limit';", 3, 0, u"select a from t where b = 'limit' LIMIT 0,3"},
      {u"SELECT * FROM t -- the last rows\n", 2, 1, u"SELECT * FROM t LIMIT 1,2"},
      {u"SELECT * FROM (SELECT * FROM t LIMIT 5) x", 2, 0, u"SELECT * FROM (SELECT * FROM t LIMIT 5) x LIMIT 0,2"},
      {u"SELECT * FROM t LIMIT 5", 2, 0, u"SELECT * FROM t LIMIT 5"},
      {u"SHOW TABLES", 2, 0, u"SHOW TABLES"},
      {u"SELECT * FROM t", -1, 0, u"SELECT * FROM t"},
      {u"SELECT 'unterminated FROM t", 2, 0, u"SELECT 'unterminated FROM t"},
  };
  for (const Case& c : cases) {
    ConnectedReader reader;
    reader.Replay().AddAnswer(c.sent, {u"a"}, {{u"1"}, {u"2"}, {u"3"}});
    DBResultSet rows;
    reader.QueryRows(c.sql, rows, c.maxRows, c.skip, kDBNoBinaryLimit);
    ASSERT_EQ(reader.Replay().Statements().size(), 1u) << Utf8(c.sql);
    EXPECT_EQ(Utf8(reader.Replay().Statements()[0]), Utf8(c.sent)) << Utf8(c.sql);
  }
}

TEST(DBIFMySQLTest, RefusedRewriteFallsBackToTheCallersStatement) {
  ConnectedReader reader;
  reader.Replay().AddError(u"SELECT * FROM t LIMIT 1,2", u"You have an error in your SQL syntax", 1064);
  reader.Replay().AddAnswer(u"SELECT * FROM t", {u"a"}, {{u"1"}, {u"2"}, {u"3"}, {u"4"}});
  DBResultSet rows;
  reader.QueryRows(u"SELECT * FROM t", rows, 2, 1, kDBNoBinaryLimit);
  ASSERT_EQ(reader.Replay().Statements().size(), 2u);
  EXPECT_EQ(reader.Replay().Statements()[1], u"SELECT * FROM t");
  // The transport skipped and limited the rows itself.
  ASSERT_EQ(rows.GetRowCount(), 2);
  EXPECT_EQ(rows.GetValue(0, 0), u"2");
  EXPECT_EQ(rows.GetValue(1, 0), u"3");
}

TEST(DBIFMySQLTest, ServerVersionTexts) {
  struct Case {
    const char16_t* text;
    ServerVersion version;
  } cases[] = {
      {u"8.0.21-log", {8, 0, 21}},
      {u"5.5", {5, 5, 0}},
      {u"10.11.6-MariaDB-0+deb12u1", {10, 11, 6}},
      {u"no digits", {0, 0, 0}},
      {u"", {0, 0, 0}},
  };
  for (const Case& c : cases) EXPECT_EQ(ParseServerVersion(c.text), c.version) << Utf8(c.text);
  EXPECT_LT((ServerVersion{4, 1, 22}), (ServerVersion{5, 0, 0}));
  EXPECT_GE((ServerVersion{5, 0, 0}), (ServerVersion{5, 0, 0}));

  ConnectedReader reader;
  reader.Replay().AddAnswer(u"SHOW VARIABLES LIKE 'version'", {u"Variable_name", u"Value"}, {});
  EXPECT_EQ(reader.GetServerVersion(), ServerVersion{});
}

TEST(DBIFMySQLTest, ListsTablesAndViewsOfTheCurrentDatabase) {
  struct Case {
    const char16_t* version;
    std::vector<CString> statements;
  } cases[] = {
      {u"10.11.6-MariaDB", {u"SHOW VARIABLES LIKE 'version'", u"SELECT DATABASE()", u"SHOW FULL TABLES FROM `shop`"}},
      {u"4.1.22", {u"SHOW VARIABLES LIKE 'version'", u"SHOW tables"}},
  };
  for (const Case& c : cases) {
    ConnectedReader reader;
    reader.Replay().AddAnswer(u"SHOW VARIABLES LIKE 'version'", {u"Variable_name", u"Value"}, {{u"version", c.version}});
    reader.Replay().AddAnswer(u"SELECT DATABASE()", {u"DATABASE()"}, {{u"shop"}});
    reader.Replay().AddAnswer(u"SHOW FULL TABLES FROM `shop`", {u"Tables_in_shop", u"Table_type"},
                              {{u"orders", u"BASE TABLE"}, {u"", u"BASE TABLE"}, {u"order_view", u"VIEW"}});
    reader.Replay().AddAnswer(u"SHOW tables", {u"Tables_in_shop"}, {{u"orders"}, {u"order_view"}});
    std::vector<CString> names, types;
    reader.ListTables(names, &types);
    EXPECT_EQ(reader.Replay().Statements(), c.statements) << Utf8(c.version);
    ASSERT_EQ(names, (std::vector<CString>{u"orders", u"order_view"}));
    bool modern = c.statements.size() == 3;
    EXPECT_EQ(types, (std::vector<CString>{u"TABLE", modern ? u"VIEW" : u"TABLE"}));
  }
}

TEST(DBIFMySQLTest, ColumnTypeTexts) {
  struct Case {
    const char16_t* text;
    const char16_t* typeName;
    int adoType;
    int size;
    int scale;
    std::vector<CString> values;
  } cases[] = {
      {u"varchar(50)", u"varchar", 200, 50, 0, {}},
      {u"decimal(10,2)", u"decimal", 14, 10, 2, {}},
      {u"int(11) unsigned", u"int", 3, 11, 0, {}},
      {u"int unsigned", u"int unsigned", 13, 0, 0, {}},
      {u"datetime", u"datetime", 135, 0, 0, {}},
      {u"mediumblob", u"mediumblob", 128, 0, 0, {}},
      {u"varbinary(16)", u"varbinary", 13, 16, 0, {}},
      {u"enum('a','b','c')", u"enum", 129, 0, 0, {u"a", u"b", u"c"}},
      {u"set('x')", u"set", 129, 0, 0, {u"x"}},
      // A comma, a parenthesis or a quote inside a value belongs to it.
      {u"enum('a,b','c)d','it''s')", u"enum", 129, 0, 0, {u"a,b", u"c)d", u"it's"}},
      {u"set('')", u"set", 129, 0, 0, {u""}},
  };
  DBIFMySQL reader;
  for (const Case& c : cases) {
    DBFieldInfo field;
    mysql_reader::ReadColumnType(reader, c.text, field);
    EXPECT_EQ(Utf8(field.typeName), Utf8(c.typeName)) << Utf8(c.text);
    EXPECT_EQ(field.type, c.adoType) << Utf8(c.text);
    EXPECT_EQ(field.size, c.size) << Utf8(c.text);
    EXPECT_EQ(field.scale, c.scale) << Utf8(c.text);
    EXPECT_EQ(field.enumValues, c.values) << Utf8(c.text);
  }
}

TEST(DBIFMySQLTest, TableReadOnItsOwnFromTheColumnListingAndItsDefinition) {
  ConnectedReader reader;
  reader.SetCatalogueLifetime(std::chrono::milliseconds(0));
  reader.Replay().AddAnswer(
      u"SHOW full columns from `orders`", {u"Field", u"Type", u"Collation", u"Null", u"Key", u"Default", u"Extra"},
      {{u"id", u"int(11)", u"<NULL>", u"NO", u"PRI", u"<NULL>", u"auto_increment"},
       {u"state", u"enum('new','paid')", u"utf8mb4_general_ci", u"YES", u"", u"new", u""},
       {u"cust_a", u"int(11)", u"<NULL>", u"YES", u"MUL", u"<NULL>", u""}});
  reader.Replay().AddAnswer(u"SHOW create table `orders`", {u"Table", u"Create Table"},
                            {{u"orders",
                              u"CREATE TABLE `orders` (\n  `id` int(11) NOT NULL AUTO_INCREMENT,\n"
                              u"  PRIMARY KEY (`id`),\n  KEY `fk` (`cust_a`),\n"
                              u"  CONSTRAINT `fk_c` FOREIGN KEY (`cust_a`) REFERENCES `customers` (`a`) "
                              u"ON DELETE SET NULL\n) ENGINE=InnoDB"}});
  DBTableInfo table;
  reader.ReadTableStructure(u"orders", table);
  ASSERT_EQ(table.dbfields.size(), 3u);
  EXPECT_TRUE(table.dbfields[0].autoInc);
  EXPECT_FALSE(table.dbfields[0].nullable);
  EXPECT_EQ(table.dbfields[1].defaultValue, u"new");
  EXPECT_EQ(table.dbfields[1].enumValues, (std::vector<CString>{u"new", u"paid"}));
  EXPECT_TRUE(table.dbfields[2].nullable);
  EXPECT_EQ(table.dbkeys, (std::vector<CString>{u"id"}));
  ASSERT_EQ(table.dbfkeys.size(), 1u);
  EXPECT_EQ(table.dbfkeys[0].name, u"fk_c");
  EXPECT_EQ(table.dbfkeys[0].del_rule, 2);

  // No "Field" column: the server's output is not a column listing.
  ConnectedReader odd;
  odd.SetCatalogueLifetime(std::chrono::milliseconds(0));
  odd.Replay().AddAnswer(u"SHOW full columns from `orders`", {u"Something"}, {{u"x"}});
  try {
    odd.ReadTableStructure(u"orders", table);
    FAIL() << "no error";
  } catch (const DBException& e) {
    EXPECT_EQ(e.GetCode(), -1);
    EXPECT_NE(e.GetMessage().Find(u"SHOW full columns from `orders`"), -1);
  }

  // An unreadable definition costs the foreign keys only.
  ConnectedReader noDefinition;
  noDefinition.SetCatalogueLifetime(std::chrono::milliseconds(0));
  noDefinition.Replay().AddAnswer(u"SHOW full columns from `shop`.`orders`", {u"Field", u"Type"}, {{u"id", u"int"}});
  noDefinition.Replay().AddError(u"SHOW create table `shop`.`orders`", u"denied", 1142);
  noDefinition.ReadTableStructure(u"shop.orders", table);
  EXPECT_EQ(table.schema, u"shop");
  EXPECT_EQ(table.dbfields.size(), 1u);
  EXPECT_TRUE(table.dbfkeys.empty());
}

TEST(DBIFMySQLTest, ForeignKeyClauses) {
  struct Case {
    const char16_t* clause;
    size_t keys;
    const char16_t* name;
    const char16_t* refSchema;
    const char16_t* refTable;
    std::vector<DBFKColumn> pairs;
    int updateRule;
    int deleteRule;
  } cases[] = {
      {u"CONSTRAINT `fk1` FOREIGN KEY (`a`,`b`) REFERENCES `db2`.`t` (`x`,`y`) ON DELETE SET NULL ON UPDATE CASCADE",
       1, u"fk1", u"db2", u"t", {{u"a", u"x"}, {u"b", u"y"}}, 1, 2},
      {u"FOREIGN KEY (`a`) REFERENCES `t` (`x`) ON UPDATE RESTRICT ON DELETE NO ACTION", 1, u"", u"", u"t",
       {{u"a", u"x"}}, 4, 0},
      {u"CONSTRAINT `f` FOREIGN KEY (`a`) REFERENCES `t` (`x`) ON DELETE SET DEFAULT", 1, u"f", u"", u"t",
       {{u"a", u"x"}}, 0, 0},
      {u"CONSTRAINT `f` FOREIGN KEY (`a`, `b`) REFERENCES `t` (`x`)", 0, u"", u"", u"", {}, 0, 0},
      {u"CONSTRAINT `f` FOREIGN KEY (`a`) REFERENCES `t` (`x`) ON DELETE", 1, u"f", u"", u"t", {{u"a", u"x"}}, 0, 0},
  };
  DBIFMySQL reader;
  for (const Case& c : cases) {
    DBTableInfo table;
    reader.ParseForeignKeys(u"CREATE TABLE `c` (\n  `a` int(11) DEFAULT NULL,\n  `b` int(11),\n  KEY `k` (`a`),\n  " +
                                CString(c.clause) + u",\n  CHECK (a > 0)\n) ENGINE=InnoDB",
                            table);
    ASSERT_EQ(table.dbfkeys.size(), c.keys) << Utf8(c.clause);
    if (c.keys == 0) continue;
    const DBFKInfo& key = table.dbfkeys[0];
    EXPECT_EQ(key.name, c.name) << Utf8(c.clause);
    EXPECT_EQ(key.refSchema, c.refSchema) << Utf8(c.clause);
    EXPECT_EQ(key.refTable, c.refTable) << Utf8(c.clause);
    EXPECT_EQ(key.dbfkcolumns, c.pairs) << Utf8(c.clause);
    EXPECT_EQ(key.upd_rule, c.updateRule) << Utf8(c.clause);
    EXPECT_EQ(key.del_rule, c.deleteRule) << Utf8(c.clause);
  }
  DBTableInfo none;
  reader.ParseForeignKeys(u"CREATE TABLE `c` (`a` int", none);
  reader.ParseForeignKeys(u"not a definition", none);
  EXPECT_TRUE(none.dbfkeys.empty());
}

// Reading every table of a database costs the same few statements however
// many tables it holds: one pass over the columns, one over the foreign keys.
TEST(DBIFMySQLTest, StructureReadsShareOneCataloguePass) {
  for (int tables : {3, 200}) {
    ConnectedReader reader;
    reader.Replay().AddAnswer(u"SELECT DATABASE()", {u"DATABASE()"}, {{u"shop"}});
    std::vector<std::vector<CString>> columns;
    for (int t = 0; t < tables; ++t) {
      CString name = FormatString(u"t%d", t);
      columns.push_back({name, u"id", u"int(11)", u"<NULL>", u"NO", u"auto_increment", u"PRI", u"1"});
      columns.push_back({name, u"note", u"varchar(20)", u"'it''s'", u"YES", u"", u"", u"1"});
      columns.push_back({name, u"parent", u"int(11)", u"NULL", u"YES", u"", u"MUL", u"1"});
    }
    reader.Replay().AddAnswer(kColumnsSql, kColumnNames, columns);
    std::vector<std::vector<CString>> keys;
    for (int t = 1; t < tables; ++t) {
      keys.push_back({FormatString(u"t%d", t), u"fk", u"parent", u"shop", u"t0", u"id", u"CASCADE", u"SET NULL"});
    }
    keys.push_back({u"t0", u"fk_far", u"parent", u"other", u"far", u"id", u"NO ACTION", u"RESTRICT"});
    reader.Replay().AddAnswer(kKeysSql, kKeyNames, keys);

    for (int t = 0; t < tables; ++t) {
      DBTableInfo table;
      reader.ReadTableStructure(FormatString(u"t%d", t), table);
      ASSERT_EQ(table.dbfields.size(), 3u);
      EXPECT_EQ(table.dbfields[1].defaultValue, u"it's");
      EXPECT_EQ(table.dbfields[2].defaultValue, u"");
      EXPECT_EQ(table.dbkeys, (std::vector<CString>{u"id"}));
      ASSERT_EQ(table.dbfkeys.size(), 1u);
      const DBFKInfo& key = table.dbfkeys[0];
      if (t == 0) {
        EXPECT_EQ(key.refSchema, u"other");
        EXPECT_EQ(key.del_rule, 4);
      } else {
        EXPECT_EQ(key.refSchema, u"");
        EXPECT_EQ(key.refTable, u"t0");
        EXPECT_EQ(key.upd_rule, 1);
        EXPECT_EQ(key.del_rule, 2);
      }
    }
    EXPECT_EQ(reader.Replay().Statements().size(), 3u) << tables << " tables";

    // A statement through the reader may change any structure: the next
    // read takes the catalogue again.
    reader.Replay().AddSuccess(u"ALTER TABLE `t0` ADD COLUMN `x` int NULL ");
    DBFieldInfo x;
    x.name = u"x";
    x.type = 3;
    reader.AddColumn(u"t0", x);
    DBTableInfo again;
    reader.ReadTableStructure(u"t1", again);
    EXPECT_EQ(reader.Replay().Statements().size(), 7u);
  }
}

TEST(DBIFMySQLTest, CreateTableScript) {
  DBTableInfo table;
  table.name = u"orders";
  DBFieldInfo id;
  id.name = u"id";
  id.type = 3;
  id.autoInc = 1;
  DBFieldInfo name;
  name.name = u"name";
  name.type = 200;
  DBFieldInfo created;
  created.name = u"created";
  created.type = 135;
  created.defaultValue = u"CURRENT_TIMESTAMP";
  table.dbfields = {id, name, created};
  DBIFMySQL reader;
  EXPECT_EQ(Utf8(reader.GetCreateTableScript(table)),
            "CREATE TABLE `orders`(`id` int NOT NULL AUTO_INCREMENT, `name` varchar(255) NULL, "
            "`created` datetime NULL DEFAULT current_timestamp(), PRIMARY KEY (`id`))CHARACTER SET utf8mb4;\r\n");

  struct Case {
    DBFieldInfo field;
    bool key;
    const char* columnText;
    const char* keyText;
  } cases[] = {
      {Field(u"t", 201, 0), true, "`t` mediumtext NULL", "`t`(50)"},
      {Field(u"v", 200, 30), true, "`v` varchar(30) NULL", "`v`(30)"},
      {Field(u"v", 200, 100), true, "`v` varchar(100) NULL", "`v`(50)"},
      {Field(u"y", 2, 0, 0, u"year"), false, "`y` smallint(255) NULL", ""},
      {Field(u"f", 5, 0, 0, u"float"), false, "`f` double NULL", ""},
      {Field(u"ts", 135, 0, 0, u"timestamp", u"0"), false, "`ts` datetime NULL DEFAULT 0", ""},
      {Field(u"b", 13, 0, 0, u"bit", u"b'1'"), false, "`b` bit NULL DEFAULT b'1'", ""},
      {Field(u"vb", 13, 16, 0, u"varbinary", u"", 0), false, "`vb` varbinary(16) NOT NULL", ""},
      {Field(u"vb", 13, 0, 0, u"varbinary"), false, "`vb` varbinary(1000) NULL", ""},
      {Field(u"d", 14, 10, 2, u"decimal", u"1.50"), false, "`d` decimal(10,2) NULL DEFAULT 1.50", ""},
      {Field(u"s", 200, 10, 0, u"varchar", u"it's"), false, "`s` varchar(10) NULL DEFAULT 'it\\'s'", ""},
  };
  for (const Case& c : cases) {
    DBTableInfo one;
    one.name = u"t";
    one.dbfields = {c.field};
    if (c.key) one.dbkeys = {c.field.name};
    std::string expected = std::string("CREATE TABLE `t`(") + c.columnText +
                           (c.key ? std::string(", PRIMARY KEY (") + c.keyText + ")" : std::string()) +
                           ")CHARACTER SET utf8mb4;\r\n";
    EXPECT_EQ(Utf8(reader.GetCreateTableScript(one)), expected);
  }

  // Value lists: enum stays enum, set stays set, NOT NULL stays.
  DBTableInfo lists;
  lists.name = u"t";
  DBFieldInfo e = Field(u"e", 129, 0, 0, u"enum", u"a", 0);
  e.enumValues = {u"a", u"b'"};
  DBFieldInfo s = Field(u"s", 129, 0, 0, u"set");
  s.enumValues = {u"x", u"y,z"};
  lists.dbfields = {e, s};
  EXPECT_EQ(Utf8(reader.GetCreateTableScript(lists)),
            "CREATE TABLE `t`(`e` enum('a', 'b\\'') NOT NULL DEFAULT 'a', `s` set('x', 'y,z') NULL)"
            "CHARACTER SET utf8mb4;\r\n");
}

TEST(DBIFMySQLTest, ForeignKeyAndDataScripts) {
  DBTableInfo table;
  table.schema = u"shop";
  table.name = u"lines";
  DBFKInfo key;
  key.refTable = u"orders";
  key.dbfkcolumns = {{u"a", u"x"}, {u"b", u"y"}};
  key.upd_rule = 3;
  key.del_rule = 1;
  DBFKInfo other;
  other.refSchema = u"db2";
  other.refTable = u"items";
  other.dbfkcolumns = {{u"item", u"id"}};
  other.upd_rule = 0;
  other.del_rule = 2;
  table.dbfkeys = {key, other};
  DBIFMySQL reader;
  EXPECT_EQ(Utf8(reader.GetTableForeignKeysScript(table)),
            "ALTER TABLE `shop`.`lines` ADD FOREIGN KEY (`a`,`b`) REFERENCES `orders` (`x`,`y`) ON DELETE CASCADE;\r\n"
            "ALTER TABLE `shop`.`lines` ADD FOREIGN KEY (`item`) REFERENCES `db2`.`items` (`id`) ON UPDATE NO ACTION "
            "ON DELETE SET NULL;\r\n");
  table.dbfkeys.clear();
  EXPECT_EQ(reader.GetTableForeignKeysScript(table), u"");

  ConnectedReader rows;
  DBTableInfo t;
  t.name = u"t";
  t.dbfields = {Field(u"a", 200)};
  rows.Replay().AddAnswer(u"select * from `t`", {u"a"}, {});
  EXPECT_EQ(rows.GetDataInsertScript(t, -1, nullptr), u"");
  rows.Replay().AddAnswer(u"select * from `t` LIMIT 0,5", {u"a"}, {{u"x\ty"}, {u"<NULL>"}}, {200});
  EXPECT_EQ(Utf8(rows.GetDataInsertScript(t, 5, nullptr)),
            "SET FOREIGN_KEY_CHECKS = 0;\r\nINSERT INTO `t` (`a`) VALUES ('x\\ty');\r\n"
            "INSERT INTO `t` (`a`) VALUES (NULL);\r\nSET FOREIGN_KEY_CHECKS = 1;\r\n");
}

TEST(DBIFMySQLTest, Literals) {
  struct Case {
    const char16_t* value;
    int type;
    const char16_t* literal;
  } cases[] = {
      {u"O'Brien", 200, u"'O\\'Brien'"},
      {u"a\tb\\c", 200, u"'a\\tb\\\\c'"},
      {u"line\r\nnext\x1A\b", 201, u"'line\\r\\nnext\\Z\\b'"},
      {u"say \"hi\"", 200, u"'say \"hi\"'"},
      {u"", 200, u"''"},
      {u"0", 135, u"0"},
      {u"CURRENT_TIMESTAMP", 135, u"CURRENT_TIMESTAMP"},
      {u"2020-01-02 03:04:05", 135, u"'2020-01-02 03:04:05'"},
      {u"", 3, u"NULL"},
      {u" 42 ", 3, u"42"},
      {u"1; DROP TABLE t", 3, u"'1; DROP TABLE t'"},
      {u"4142", 205, u"x'4142'"},
      {u"41' OR '1", 128, u"'41\\' OR \\'1'"},
      {u"hex(AES_ENCRYPT('a', 'k'))", 200, u"hex(AES_ENCRYPT('a', 'k'))"},
  };
  DBIFMySQL reader;
  for (const Case& c : cases) EXPECT_EQ(Utf8(reader.GetSqlLiteral(c.value, c.type)), Utf8(c.literal)) << c.type;
}

TEST(DBIFMySQLTest, EncryptionExpressions) {
  struct Case {
    int algorithm;
    const char16_t* key;
    const char16_t* encrypt;
    const char16_t* decrypt;
  } cases[] = {
      {128, u"k", u"hex(AES_ENCRYPT(`c`, 'k'))", u"cast(AES_DECRYPT(unhex(`c`), 'k') as char)"},
      {256, u"k", u"hex(AES_ENCRYPT(`c`, 'k'))", u"cast(AES_DECRYPT(unhex(`c`), 'k') as char)"},
      {1, u"k", u"hex(DES_ENCRYPT(`c`, 'k'))", u"cast(DES_DECRYPT(unhex(`c`), 'k') as char)"},
      {128, u"it's", u"hex(AES_ENCRYPT(`c`, 'it\\'s'))", u"cast(AES_DECRYPT(unhex(`c`), 'it\\'s') as char)"},
      {0, u"k", u"`c`", u"`c`"},
  };
  DBIFMySQL reader;
  for (const Case& c : cases) {
    EncryptionParams params;
    params.algorithm = c.algorithm;
    params.key = c.key;
    EXPECT_EQ(reader.GetEncryptExpression(u"`c`", params), c.encrypt) << c.algorithm;
    EXPECT_EQ(reader.GetDecryptExpression(u"`c`", params), c.decrypt) << c.algorithm;
  }
  std::vector<int> algorithms;
  reader.GetEncryptionAlgorithms(algorithms);
  EXPECT_EQ(algorithms, (std::vector<int>{128, 1}));
}

TEST(DBIFMySQLTest, StatementsOnTheLiveDatabase) {
  ConnectedReader reader;
  reader.Replay().AddSuccess(u"ALTER TABLE `db1`.`old` RENAME TO `new`");
  reader.RenameTable(u"db1.old", u"db1.new");

  reader.Replay().AddSuccess(u"ALTER TABLE `t` ADD COLUMN `d` date NOT NULL DEFAULT NOW()");
  reader.AddColumn(u"t", Field(u"d", 7, 0, 0, u"date", u"NOW()", 0));
  reader.Replay().AddSuccess(u"ALTER TABLE `t` ADD COLUMN `n` varchar(20) NULL DEFAULT 'x\\''");
  reader.AddColumn(u"t", Field(u"n", 200, 20, 0, u"varchar", u"x'"));

  // Only the name changes, yet the whole column is sent, counter included.
  reader.SetCatalogueLifetime(std::chrono::milliseconds(0));
  reader.Replay().AddAnswer(u"SHOW full columns from `t`", {u"Field", u"Type", u"Null", u"Key", u"Default", u"Extra"},
                            {{u"id", u"int(11)", u"NO", u"PRI", u"<NULL>", u"auto_increment"},
                             {u"state", u"enum('a','b')", u"NO", u"", u"a", u""}});
  reader.Replay().AddAnswer(u"SHOW create table `t`", {u"Table", u"Create Table"}, {{u"t", u"CREATE TABLE `t` (x)"}});
  reader.Replay().AddSuccess(u"ALTER TABLE `t` CHANGE COLUMN `ID` `key` int NOT NULL AUTO_INCREMENT");
  reader.RenameColumn(u"t", u"ID", u"key");
  reader.Replay().AddSuccess(u"ALTER TABLE `t` CHANGE COLUMN `state` `phase` enum('a', 'b') NOT NULL DEFAULT 'a'");
  reader.RenameColumn(u"t", u"state", u"phase");
  try {
    reader.RenameColumn(u"t", u"missing", u"x");
    FAIL() << "no error";
  } catch (const DBException& e) {
    EXPECT_EQ(e.GetMessage(), u"Field missing does not exits");
    EXPECT_EQ(e.GetCode(), -1);
  }
}

// An existing table is never dropped to make room: the server's refusal of
// the name comes back as a clear error, and no DROP is ever sent.
TEST(DBIFMySQLTest, CreateTableNeverDrops) {
  ConnectedReader reader;
  DBTableInfo table;
  table.name = u"orders";
  table.dbfields = {Field(u"a", 3)};
  reader.Replay().AddError(reader.GetCreateTableScript(table), u"Table 'orders' already exists", 1050);
  try {
    reader.CreateTable(table);
    FAIL() << "no error";
  } catch (const DBException& e) {
    EXPECT_EQ(e.GetCode(), -1);
    EXPECT_NE(e.GetMessage().Find(u"orders already exists"), -1);
  }
  for (const CString& sql : reader.Replay().Statements()) EXPECT_EQ(CString(sql).MakeUpper().Find(u"DROP"), -1);

  ConnectedReader denied;
  denied.Replay().AddError(denied.GetCreateTableScript(table), u"CREATE command denied", 1142);
  try {
    denied.CreateTable(table);
    FAIL() << "no error";
  } catch (const DBException& e) {
    EXPECT_EQ(e.GetCode(), 1142);
  }
}

TEST(DBIFMySQLTest, TypeTables) {
  DBIFMySQL reader;
  struct Case {
    const char16_t* name;
    int type;
  } names[] = {{u"TCHAR", 129}, {u"enum('a')", 129}, {u"set", 129},     {u"String", 200}, {u"char", 200},
               {u"longtext", 201}, {u"tinyblob", 128}, {u"date", 7},    {u"timestamp", 135}, {u"time", 134},
               {u"decimal", 14},  {u"float", 5},      {u"tinyint", 16}, {u"year", 2},       {u"mediumint", 3},
               {u"bigint", 20},   {u"boolean", 11},   {u"geometry", 13}};
  for (const auto& c : names) EXPECT_EQ(reader.TypeNameToAdoType(c.name), c.type) << Utf8(c.name);
  struct Back {
    int type;
    const char16_t* name;
  } types[] = {{2, u"smallint"}, {4, u"double"}, {11, u"bool"},       {131, u"decimal"}, {205, u"mediumblob"},
               {129, u"enum"},   {202, u"mediumtext"}, {200, u"varchar"}, {72, u"adIUnknown"}};
  for (const auto& c : types) EXPECT_EQ(Utf8(reader.AdoTypeToTypeName(c.type)), Utf8(c.name)) << c.type;
  struct Format {
    const char16_t* name;
    int size;
    int scale;
    const char16_t* text;
  } formats[] = {{u"decimal", 10, 2, u"decimal(10,2)"}, {u"varchar", 20, 0, u"varchar(20)"},
                 {u"float", 7, 0, u"float"},           {u"float", 7, 3, u"float(7,3)"},
                 {u"int", 11, 0, u"int"},              {u"bigint", 20, 0, u"bigint(20)"}};
  for (const auto& c : formats) EXPECT_EQ(Utf8(reader.FormatColumnType(c.name, c.size, c.scale)), Utf8(c.text));
  EXPECT_TRUE(reader.CanBeAutoIncrement(3));
  EXPECT_FALSE(reader.CanBeAutoIncrement(20));
  EXPECT_TRUE(reader.IsAutoIncrementTypeName(u"INT"));
  EXPECT_EQ(reader.GetDatabaseKind(), 0);
  EXPECT_EQ(reader.GetTypeKey(), u"mysql");
  EXPECT_FALSE(reader.HasSchemas());
  EXPECT_EQ(reader.QuoteTableName(u"db.t"), u"`db`.`t`");
  std::unique_ptr<DBInfoFetcher> made = CreateFetcherForConnection(kConnection);
  ASSERT_NE(made, nullptr);
  EXPECT_EQ(made->GetDatabaseKind(), 0);
}

TEST(DBIFMySQLTest, ConnectionStrings) {
  DBIFMySQL reader;
  EXPECT_EQ(PickMySqlOdbcDriver({u"MySQL ODBC 5.3 ANSI Driver", u"MySQL ODBC 8.0 Unicode Driver",
                                 u"MySQL ODBC 8.0 ANSI Driver", u"PostgreSQL Unicode"}),
            u"MySQL ODBC 8.0 ANSI Driver");
  EXPECT_EQ(PickMySqlOdbcDriver({u"MariaDB Unicode"}), u"MySQL ODBC 3.51 Driver");

  // A password holding ";" and "=" stays one value of the ODBC text.
  std::vector<CString> parts{u"mysql", u"db.example", u"me", u"pa;ss=1", u"3307", u"shop", u"", u"1"};
  CString custom = reader.BuildConnectionString(JoinConnectionString(parts));
  ASSERT_EQ(Utf8(custom.Left(7)), "custom;");
  ConnectionProperties odbc(custom.Mid(7));
  EXPECT_EQ(odbc.GetValue(u"Pwd"), u"pa;ss=1");
  EXPECT_EQ(odbc.GetValue(u"Server"), u"db.example");
  EXPECT_EQ(odbc.GetValue(u"Port"), u"3307");
  EXPECT_EQ(odbc.GetValue(u"Database"), u"shop");
  EXPECT_EQ(odbc.GetValue(u"OPTION"), u"3");
  EXPECT_EQ(odbc.GetValue(u"DRIVER"), reader.FindOdbcDriver());
  EXPECT_EQ(reader.BuildConnectionString(u"sqlite;x.db"), u"");

  // Back to the stored form, through the same parts.
  CString stored = reader.ParseConnectionString(odbc, u"mysql", true);
  std::vector<CString> back;
  ASSERT_TRUE(SplitConnectionString(stored, back));
  EXPECT_EQ(back, parts);
  EXPECT_EQ(reader.ParseConnectionString(odbc, u"postgre", false), u"");
  ConnectionProperties extra(u"DRIVER={" + reader.FindOdbcDriver() + u"};Server=s;Uid=u;Trace=1");
  EXPECT_EQ(reader.ParseConnectionString(extra, u"mysql", true), u"");
  EXPECT_NE(reader.ParseConnectionString(extra, u"mysql", false), u"");

  struct Case {
    const char16_t* host;
    const char16_t* database;
    const char16_t* direct;
    size_t alternatives;
  } cases[] = {
      {u"db.example", u"shop", u"1", 2},
      {u"db.example", u"shop", u"0", 1},
      {u"localhost", u"", u"1", 0},
  };
  for (const Case& c : cases) {
    std::vector<CString> p{u"mysql", c.host, u"me", u"pw", u"", c.database, u"https://x/quarnelle.php", c.direct};
    std::vector<CString> alternatives;
    reader.GetAlternativeConnectionStrings(JoinConnectionString(p), alternatives);
    ASSERT_EQ(alternatives.size(), c.alternatives) << Utf8(c.host) << Utf8(c.direct);
    if (c.alternatives == 2) {
      std::vector<CString> local(p);
      local[1] = u"localhost";
      EXPECT_EQ(alternatives[0], JoinConnectionString(local));
    }
    if (c.alternatives > 0) {
      std::vector<CString> noDatabase(p);
      noDatabase[5].Empty();
      EXPECT_EQ(alternatives.back(), JoinConnectionString(noDatabase));
    }
  }
  std::vector<CString> alternatives;
  reader.GetAlternativeConnectionStrings(u"custom;DRIVER={x};Server=s;Database=shop;Uid=u", alternatives);
  ASSERT_EQ(alternatives.size(), 1u);
  EXPECT_EQ(ConnectionProperties(alternatives[0].Mid(7)).HasKey(u"Database"), false);
  EXPECT_EQ(ConnectionProperties(alternatives[0].Mid(7)).GetValue(u"Server"), u"s");
  reader.GetAlternativeConnectionStrings(u"custom;DRIVER={x};Server=s", alternatives);
  EXPECT_TRUE(alternatives.empty());
}
