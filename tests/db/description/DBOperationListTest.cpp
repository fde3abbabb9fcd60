// The journal of schema changes: applied to and reverted on real SQLite
// files, and written to and read from its XML form.
#include "db/description/DBOperationList.h"

#include <gtest/gtest.h>

#include "db/description/DBException.h"
#include "tests/db/readers/SQLiteTestFile.h"

using db_testing::SQLiteTestFile;
using db_testing::Utf8;

namespace {

DBFieldInfo Column(const char16_t* name, int type) {
  DBFieldInfo field;
  field.name = name;
  field.type = type;
  return field;
}

std::vector<std::string> ColumnNames(SQLiteTestFile& file, const std::string& table) {
  return file.Column("SELECT name FROM pragma_table_info('" + table + "') ORDER BY cid");
}

// The list written into a fresh document and read back into a new list.
void RoundTrip(const DBOperationList& list, DBOperationList& back, pugi::xml_document& document) {
  list.WriteXml(document.append_child("database"));
  back.ReadXml(document.child("database"));
}

}  // namespace

TEST(DBOperationListTest, ARevertAfterAFailureUndoesOnlyWhatWasApplied) {
  SQLiteTestFile file("CREATE TABLE t(id INTEGER PRIMARY KEY, a TEXT); INSERT INTO t VALUES (1, 'kept');");
  auto reader = file.Connect();
  DBOperationList list;
  list.Add(std::make_unique<OpAddColumn>(u"", u"t", Column(u"added", 200)));
  list.Add(std::make_unique<OpRenameColumn>(u"", u"t", u"missing", u"other"));
  list.Add(std::make_unique<OpAddColumn>(u"", u"t", Column(u"never", 200)));

  EXPECT_THROW(list.Apply(*reader), DBException);
  EXPECT_EQ(list.position, 1);
  EXPECT_EQ(ColumnNames(file, "t"), (std::vector<std::string>{"id", "a", "added"}));

  list.Revert(*reader);
  EXPECT_EQ(list.position, -1);
  EXPECT_EQ(ColumnNames(file, "t"), (std::vector<std::string>{"id", "a"}));
  EXPECT_EQ(file.Value("SELECT a FROM t"), "kept");
}

TEST(DBOperationListTest, AFailureAtTheFirstOperationRevertsNothing) {
  SQLiteTestFile file("CREATE TABLE t(id INTEGER, a TEXT);");
  auto reader = file.Connect();
  DBOperationList list;
  list.Add(std::make_unique<OpRenameColumn>(u"", u"t", u"missing", u"other"));
  list.Add(std::make_unique<OpRenameColumn>(u"", u"t", u"a", u"b"));
  EXPECT_THROW(list.Apply(*reader), DBException);
  EXPECT_EQ(list.position, 0);
  list.Revert(*reader);
  EXPECT_EQ(list.position, -1);
  EXPECT_EQ(ColumnNames(file, "t"), (std::vector<std::string>{"id", "a"}));
}

TEST(DBOperationListTest, AppliesAndRevertsWholeRangesNewestFirst) {
  SQLiteTestFile file("CREATE TABLE t(id INTEGER PRIMARY KEY, a TEXT, b TEXT); INSERT INTO t VALUES (1, 'x', 'y');");
  auto reader = file.Connect();
  DBOperationList list;
  list.Add(std::make_unique<OpRenameColumn>(u"", u"t", u"a", u"c"));
  list.Add(std::make_unique<OpRemoveColumn>(u"", u"t", u"b", true));
  list.Add(nullptr);  // an empty entry is skipped
  list.Add(std::make_unique<OpRenameTable>(u"", u"t", u"moved"));
  list.Apply(*reader, -5, 99);
  EXPECT_EQ(list.position, -1);
  EXPECT_EQ(ColumnNames(file, "moved"), (std::vector<std::string>{"id", "c"}));

  list.Revert(*reader, -1, 0);
  EXPECT_EQ(ColumnNames(file, "t"), (std::vector<std::string>{"id", "a", "b"}));
  EXPECT_EQ(file.Value("SELECT a FROM t"), "x");
  EXPECT_EQ(file.Value("SELECT type FROM pragma_table_info('t') WHERE name='b'"), "TEXT");
}

TEST(DBOperationListTest, OperationsThatCannotBeUndoneSaySo) {
  SQLiteTestFile file("CREATE TABLE t(id INTEGER PRIMARY KEY, a TEXT);");
  auto reader = file.Connect();
  DBResultSet rows;
  OpInsertRecord insert(u"", u"t", rows);
  OpRemoveColumn remove(u"", u"t", u"a", false);
  remove.Apply(*reader);
  for (DBOperation* operation : std::initializer_list<DBOperation*>{&insert, &remove}) {
    try {
      operation->Revert(*reader);
      FAIL() << operation->GetType();
    } catch (const DBException& e) {
      EXPECT_EQ(e.GetMessage(), u"Revert method is not supported for this operation.");
      EXPECT_EQ(e.GetCode(), -1);
    }
  }
}

TEST(DBOperationListTest, CreatesAndDropsTablesAndTheirKeys) {
  SQLiteTestFile file("CREATE TABLE customers(id INTEGER PRIMARY KEY, name TEXT);"
                      "INSERT INTO customers VALUES (1, 'Ann');");
  auto reader = file.Connect();
  DBTableInfo orders;
  orders.name = u"orders";
  orders.schema = u"nowhere";  // a schema the file lacks: the default one is used
  orders.dbfields = {Column(u"id", 3), Column(u"customer", 3)};
  orders.dbkeys = {u"id"};

  DBOperationList list;
  list.Add(std::make_unique<OpCreateTable>(orders));
  auto drop = std::make_unique<OpDropTable>();
  drop->tablename = u"customers";
  drop->revertmode = true;
  list.Add(std::move(drop));
  list.Apply(*reader);
  EXPECT_EQ(file.Column("SELECT name FROM sqlite_master ORDER BY name"), (std::vector<std::string>{"orders"}));
  EXPECT_EQ(static_cast<OpCreateTable*>(list.GetAt(0))->table.schema, u"");

  list.Revert(*reader);
  EXPECT_EQ(file.Column("SELECT name FROM sqlite_master ORDER BY name"), (std::vector<std::string>{"customers"}));
  EXPECT_EQ(ColumnNames(file, "customers"), (std::vector<std::string>{"id", "name"}));

  // Creating a table whose name is taken fails and leaves the table as it was.
  OpCreateTable again(orders);
  again.table.name = u"customers";
  EXPECT_THROW(again.Apply(*reader), DBException);
  EXPECT_EQ(ColumnNames(file, "customers"), (std::vector<std::string>{"id", "name"}));
}

TEST(DBOperationListTest, InsertsAndUpdatesRows) {
  SQLiteTestFile file("CREATE TABLE t(id INTEGER PRIMARY KEY, name TEXT);");
  auto reader = file.Connect();
  pugi::xml_document document;
  ASSERT_TRUE(document.load_string(
      "<database><operations>"
      "<operation type=\"INSERT_RECORD\"><schema/><tablename>t</tablename>"
      "<records><names><colname>id</colname><colname>name</colname><colname></colname></names>"
      "<types><coltype>3</coltype><coltype>200</coltype><coltype>200</coltype></types>"
      "<data><record><value>1</value><value>Ann</value><value>dropped</value></record>"
      "<record><value>2</value><NULL/><value>dropped</value></record></data></records></operation>"
      "<operation type=\"UPDATE_RECORD\"><tablename>t</tablename>"
      "<records><names><colname>id</colname><colname>name</colname></names>"
      "<types><coltype>3</coltype><coltype>200</coltype></types>"
      "<data><record><value>2</value><value>Bob</value></record></data></records></operation>"
      "</operations></database>"));
  DBOperationList list;
  list.ReadXml(document.child("database"));
  ASSERT_EQ(list.GetCount(), 2);
  auto* insert = static_cast<OpInsertRecord*>(list.GetAt(0));
  EXPECT_EQ(insert->records.names.size(), 2u);
  EXPECT_EQ(insert->records.types.size(), 2u);
  list.Apply(*reader);
  EXPECT_EQ(file.Rows("SELECT id, name FROM t ORDER BY id"),
            (std::vector<std::vector<std::string>>{{"1", "Ann"}, {"2", "Bob"}}));
}

TEST(DBOperationListTest, XmlFormKeepsEveryOperation) {
  DBOperationList list;
  list.Add(std::make_unique<OpRenameColumn>(u"s", u"t", u"old", u"new"));
  DBFieldInfo column = Column(u"c", 202);
  list.Add(std::make_unique<OpChangeColumn>(u"s", u"t", u"b", column, 2, true));
  list.Add(std::make_unique<OpRemoveColumn>(u"s", u"t", u"gone", false));
  DBFKInfo key;
  key.name = u"fk";
  key.refTable = u"parent";
  list.Add(std::make_unique<OpCreateFK>(u"child", u"s", key));
  pugi::xml_document document;
  DBOperationList back;
  RoundTrip(list, back, document);
  ASSERT_EQ(back.GetCount(), 4);

  auto* rename = dynamic_cast<OpRenameColumn*>(back.GetAt(0));
  ASSERT_TRUE(rename);
  EXPECT_EQ(rename->colname, u"old");
  EXPECT_EQ(rename->newcolname, u"new");
  auto* change = dynamic_cast<OpChangeColumn*>(back.GetAt(1));
  ASSERT_TRUE(change);
  EXPECT_TRUE(change->revertmode);
  EXPECT_EQ(change->colname, u"b");
  EXPECT_EQ(change->column.name, u"c");
  EXPECT_EQ(change->column.type, 202);
  EXPECT_TRUE(change->backupcolumn);
  auto* remove = dynamic_cast<OpRemoveColumn*>(back.GetAt(2));
  ASSERT_TRUE(remove);
  EXPECT_FALSE(remove->backupcolumn);
  pugi::xml_node removeElement = document.child("database").child("operations").find_child_by_attribute(
      "operation", "type", "REMOVE_COLUMN");
  EXPECT_FALSE(removeElement.child("backupcolumn"));
  auto* fk = dynamic_cast<OpCreateFK*>(back.GetAt(3));
  ASSERT_TRUE(fk);
  EXPECT_EQ(fk->tablename, u"child");
  EXPECT_EQ(fk->fk.refTable, u"parent");
}

TEST(DBOperationListTest, ReadingSkipsWhatItDoesNotKnow) {
  pugi::xml_document document;
  ASSERT_TRUE(document.load_string(
      "<database><operations>"
      "<operation type=\"create_table\"/><operation/><operation type=\"\"/><other type=\"DROP_TABLE\"/>"
      "<operation type=\"DROP_TABLE\"><tablename>t</tablename><revertmode>false</revertmode></operation>"
      "<operation type=\"REMOVE_COLUMN\"><colname>c</colname><revertmode>TRUE</revertmode></operation>"
      "</operations></database>"));
  DBOperationList list;
  list.Add(std::make_unique<OpRenameTable>(u"", u"a", u"b"));
  list.ReadXml(document.child("database"));
  ASSERT_EQ(list.GetCount(), 2);
  auto* drop = dynamic_cast<OpDropTable*>(list.GetAt(0));
  ASSERT_TRUE(drop);
  EXPECT_TRUE(drop->backuptable);  // made on reading, whatever the revert mode
  auto* remove = dynamic_cast<OpRemoveColumn*>(list.GetAt(1));
  ASSERT_TRUE(remove);
  EXPECT_FALSE(remove->revertmode);  // only "true" exactly turns it on

  pugi::xml_document written;
  list.WriteXml(written.append_child("database"));
  EXPECT_TRUE(written.child("database").child("operations").child("operation").child("backuptable"));

  // A drop read that way still cannot be undone.
  SQLiteTestFile file;
  auto reader = file.Connect();
  EXPECT_THROW(drop->Revert(*reader), DBException);

  pugi::xml_document empty;
  list.ReadXml(empty.append_child("database"));
  EXPECT_EQ(list.GetCount(), 2);
  EXPECT_FALSE(CreateOperationFromType(pugi::xml_node()));
}
