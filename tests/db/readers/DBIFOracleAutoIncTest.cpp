// Oracle's auto-increment objects against recorded server answers: the
// choice of free sequence and trigger names, the statements of creating,
// renaming and dropping tables and columns, and the export scripts.
#include <gtest/gtest.h>

#include <tuple>

#include "db/description/DBException.h"
#include "db/description/DBResultSet.h"
#include "project/connections/DatabaseRecords.h"
#include "tests/db/readers/OracleReplay.h"

using db_testing::OracleReplayReader;
using db_testing::ReplayTransport;

namespace {

const char16_t* const kSequencesSql =
    u"SELECT DISTINCT SEQUENCE_NAME FROM all_sequences \t\tWHERE SEQUENCE_NAME LIKE 'BRENIKSEQUENCE%' AND "
    u"LENGTH(SEQUENCE_NAME)=22 \t\tORDER BY SEQUENCE_NAME";
const char16_t* const kTriggersSql =
    u"SELECT DISTINCT TRIGGER_NAME FROM all_triggers \t\tWHERE TRIGGER_NAME LIKE 'BRENIKTRIGGER%' AND "
    u"LENGTH(TRIGGER_NAME)=21 \t\tORDER BY TRIGGER_NAME";
const char16_t* const kServiceTableSql =
    u"CREATE TABLE BRENIKSERVICETABLE(\n\tTABLE_NAME VARCHAR2(50),\n\tFIELD_NAME VARCHAR2(50),\n\tSEQUENCE_NAME "
    u"VARCHAR2(50),\n\tTRIGGER_NAME VARCHAR2(50)\n)";

std::vector<std::vector<CString>> Names(const char16_t* format, const std::vector<int>& numbers) {
  std::vector<std::vector<CString>> rows;
  for (int n : numbers) rows.push_back({FormatString(format, n)});
  return rows;
}

CString DropSequencesBlock(const char16_t* table) {
  return FormatString(u"BEGIN FOR s IN (SELECT SEQUENCE_NAME FROM BRENIKSERVICETABLE WHERE TABLE_NAME='%s') LOOP "
                      u"EXECUTE IMMEDIATE ('drop sequence '||s.SEQUENCE_NAME);END LOOP;END;",
                      CString(table));
}

// Answers for reading APP.T with the given columns, each NUMBER; the first
// column recorded with sequence 3 and trigger 4 when `autoIncrement`.
void AnswerStructure(ReplayTransport& replay, std::initializer_list<const char16_t*> columns, bool autoIncrement) {
  std::vector<std::vector<CString>> rows;
  for (const char16_t* column : columns) rows.push_back({column, u"NUMBER", u"22", u"0", u"<NULL>", u"0", u"<NULL>"});
  replay.AddAnswer(
      db_testing::ColumnsSql(u"T", u"APP"),
      {u"A", u"B", u"C", u"D", u"E", u"F", u"G"}, rows);
  bool first = true;
  for (const char16_t* column : columns) {
    replay.AddAnswer(FormatString(u"SELECT SEQUENCE_NAME FROM BRENIKSERVICETABLE WHERE TABLE_NAME='APP.T' AND "
                                  u"FIELD_NAME='%s'",
                                  CString(column)),
                     {u"SEQUENCE_NAME"}, first && autoIncrement ? Names(u"BRENIKSEQUENCE%08d", {3})
                                                                : std::vector<std::vector<CString>>{});
    first = false;
  }
  replay.AddAnswer(db_testing::PrimaryKeySql(u"T", u"APP"), {u"COLUMN_NAME"}, {});
  replay.AddAnswer(db_testing::ForeignKeysSql(u"T", u"APP"), {u"A", u"B", u"C", u"D", u"E", u"F"}, {});
}

DBTableInfo TwoCounters() {
  DBTableInfo table;
  table.schema = u"APP";
  table.name = u"T";
  for (const char16_t* name : {u"ID", u"NAME", u"SERIAL"}) {
    DBFieldInfo field;
    field.name = name;
    field.type = name == CString(u"NAME") ? 200 : 3;
    field.size = name == CString(u"NAME") ? 40 : 0;
    field.autoInc = name == CString(u"NAME") ? 0 : 1;
    table.dbfields.push_back(field);
  }
  table.dbkeys = {u"ID"};
  return table;
}

const CString kCreateTwoCounters =
    u"CREATE TABLE \"APP\".\"T\" (\n\t\"ID\" INT NOT NULL,\n\t\"NAME\" VARCHAR2(40) NULL,\n\t\"SERIAL\" INT NOT "
    u"NULL,\n\t PRIMARY KEY (\"ID\")\n)";

CString TriggerText(const char16_t* trigger, const char16_t* sequence, const char16_t* column) {
  return FormatString(u"CREATE OR REPLACE TRIGGER %s \nBEFORE INSERT ON \"APP\".\"T\" \nFOR EACH ROW \nBEGIN \n\tSELECT "
                      u"%s.NEXTVAL \n\tINTO :NEW.\"%s\" FROM DUAL;\nEND;\n",
                      CString(trigger), CString(sequence), CString(column));
}

}  // namespace

TEST(DBIFOracleAutoIncTest, TheLowestFreeNumberIsChosen) {
  struct Case {
    std::vector<int> taken;
    int chosen;
  };
  const Case cases[] = {{{}, 1}, {{1, 2, 3, 5}, 4}, {{1, 2, 3}, 4}, {{2, 3}, 1}, {{1, 3, 4}, 2}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.chosen);
    OracleReplayReader reader;
    reader.Replay().AddAnswer(kSequencesSql, {u"SEQUENCE_NAME"}, Names(u"BRENIKSEQUENCE%08d", c.taken));
    reader.Replay().AddAnswer(kTriggersSql, {u"TRIGGER_NAME"}, Names(u"BRENIKTRIGGER%08d", c.taken));
    EXPECT_EQ(reader.NextFreeSequenceName(), FormatString(u"BRENIKSEQUENCE%08d", c.chosen));
    EXPECT_EQ(reader.NextFreeTriggerName(), FormatString(u"BRENIKTRIGGER%08d", c.chosen));
  }
}

TEST(DBIFOracleAutoIncTest, AFailedNameSearchReachesTheCaller) {
  OracleReplayReader reader;
  reader.Replay().AddError(kSequencesSql, u"ORA-00942: table or view does not exist", 942);
  try {
    reader.NextFreeSequenceName();
    FAIL() << "no exception";
  } catch (const DBException& e) {
    EXPECT_EQ(e.GetCode(), 942);
  }
}

TEST(DBIFOracleAutoIncTest, CreateTableMakesASequenceAndTriggerPerCounterAndDropsNothing) {
  OracleReplayReader reader;
  ReplayTransport& replay = reader.Replay();
  replay.AddSuccess(kCreateTwoCounters);
  replay.AddSuccess(DropSequencesBlock(u"APP.T"));
  replay.AddSuccess(u"DELETE FROM BRENIKSERVICETABLE WHERE TABLE_NAME='APP.T'");
  replay.AddError(kServiceTableSql, u"ORA-00955: name is already used by an existing object", 955);
  // Sequences 1, 2, 3 and 5 exist; the first counter takes 4, the second 6.
  replay.AddAnswer(kSequencesSql, {u"N"}, Names(u"BRENIKSEQUENCE%08d", {1, 2, 3, 5})).once = true;
  replay.AddAnswer(kSequencesSql, {u"N"}, Names(u"BRENIKSEQUENCE%08d", {1, 2, 3, 4, 5}));
  replay.AddAnswer(kTriggersSql, {u"N"}, {}).once = true;
  replay.AddAnswer(kTriggersSql, {u"N"}, Names(u"BRENIKTRIGGER%08d", {1}));
  for (const auto& [sequence, trigger, column] :
       {std::tuple{u"BRENIKSEQUENCE00000004", u"BRENIKTRIGGER00000001", u"ID"},
        std::tuple{u"BRENIKSEQUENCE00000006", u"BRENIKTRIGGER00000002", u"SERIAL"}}) {
    replay.AddSuccess(FormatString(u"CREATE SEQUENCE %s START WITH 1 INCREMENT BY 1", CString(sequence)));
    replay.AddSuccess(TriggerText(trigger, sequence, column));
    replay.AddSuccess(FormatString(u"INSERT INTO BRENIKSERVICETABLE VALUES('APP.T', '%s', '%s', '%s')", CString(column),
                                   CString(sequence), CString(trigger)));
  }
  replay.AddSuccess(u"COMMIT");

  DBTableInfo table = TwoCounters();
  reader.CreateTable(table);

  std::vector<CString> expected{kCreateTwoCounters, DropSequencesBlock(u"APP.T"),
                                u"DELETE FROM BRENIKSERVICETABLE WHERE TABLE_NAME='APP.T'"};
  for (const auto& [sequence, trigger, column] :
       {std::tuple{u"BRENIKSEQUENCE00000004", u"BRENIKTRIGGER00000001", u"ID"},
        std::tuple{u"BRENIKSEQUENCE00000006", u"BRENIKTRIGGER00000002", u"SERIAL"}}) {
    expected.push_back(kServiceTableSql);
    expected.push_back(kSequencesSql);
    expected.push_back(kTriggersSql);
    expected.push_back(FormatString(u"CREATE SEQUENCE %s START WITH 1 INCREMENT BY 1", CString(sequence)));
    expected.push_back(TriggerText(trigger, sequence, column));
    expected.push_back(FormatString(u"INSERT INTO BRENIKSERVICETABLE VALUES('APP.T', '%s', '%s', '%s')",
                                    CString(column), CString(sequence), CString(trigger)));
  }
  expected.push_back(u"COMMIT");
  EXPECT_EQ(replay.Statements(), expected);
}

TEST(DBIFOracleAutoIncTest, CreateTableNeverReplacesATableOfTheSameName) {
  OracleReplayReader reader;
  reader.Replay().AddError(kCreateTwoCounters, u"ORA-00955: name is already used by an existing object", 955);
  try {
    reader.CreateTable(TwoCounters());
    FAIL() << "no exception";
  } catch (const DBException& e) {
    EXPECT_EQ(e.GetCode(), 955);
    EXPECT_EQ(e.GetMessage(), u"ORA-00955: name is already used by an existing object");
  }
  // Nothing of the table or its recorded objects was touched.
  EXPECT_EQ(reader.Replay().Statements(), std::vector<CString>{kCreateTwoCounters});
}

TEST(DBIFOracleAutoIncTest, ATableWithoutOwnerIsRecordedUnderTheSessionSchema) {
  OracleReplayReader reader;
  reader.SetSessionSchema(u"APP");
  ReplayTransport& replay = reader.Replay();
  DBTableInfo table = TwoCounters();
  table.schema.Empty();
  table.dbfields.resize(1);
  replay.AddSuccess(u"CREATE TABLE \"APP\".\"T\" (\n\t\"ID\" INT NOT NULL,\n\t PRIMARY KEY (\"ID\")\n)");
  replay.AddSuccess(DropSequencesBlock(u"APP.T"));
  replay.AddSuccess(u"DELETE FROM BRENIKSERVICETABLE WHERE TABLE_NAME='APP.T'");
  replay.AddSuccess(kServiceTableSql);
  replay.AddAnswer(kSequencesSql, {u"N"}, {});
  replay.AddAnswer(kTriggersSql, {u"N"}, {});
  replay.AddSuccess(u"CREATE SEQUENCE BRENIKSEQUENCE00000001 START WITH 1 INCREMENT BY 1");
  replay.AddSuccess(TriggerText(u"BRENIKTRIGGER00000001", u"BRENIKSEQUENCE00000001", u"ID"));
  replay.AddSuccess(
      u"INSERT INTO BRENIKSERVICETABLE VALUES('APP.T', 'ID', 'BRENIKSEQUENCE00000001', 'BRENIKTRIGGER00000001')");
  replay.AddSuccess(u"COMMIT");
  reader.CreateTable(table);
  // The record names the table as reading it does: owner.table.
  EXPECT_TRUE(replay.WasSent(
      u"INSERT INTO BRENIKSERVICETABLE VALUES('APP.T', 'ID', 'BRENIKSEQUENCE00000001', 'BRENIKTRIGGER00000001')"));
}

TEST(DBIFOracleAutoIncTest, AFailedTriggerLeavesTheColumnAnOrdinaryOne) {
  OracleReplayReader reader;
  ReplayTransport& replay = reader.Replay();
  replay.AddSuccess(kServiceTableSql);
  replay.AddAnswer(kSequencesSql, {u"N"}, {});
  replay.AddAnswer(kTriggersSql, {u"N"}, {});
  replay.AddSuccess(u"CREATE SEQUENCE BRENIKSEQUENCE00000001 START WITH 1 INCREMENT BY 1");
  replay.AddError(TriggerText(u"BRENIKTRIGGER00000001", u"BRENIKSEQUENCE00000001", u"ID"),
                  u"ORA-04089: cannot create triggers on objects owned by SYS", 4089);
  DBFieldInfo field;
  field.name = u"ID";
  field.autoInc = 1;
  EXPECT_FALSE(reader.CreateAutoIncObjects(u"APP.T", field));
  EXPECT_EQ(field.autoInc, 0);
  EXPECT_TRUE(replay.WasSent(u"CREATE SEQUENCE BRENIKSEQUENCE00000001 START WITH 1 INCREMENT BY 1"));
  for (const CString& sql : replay.Statements()) EXPECT_EQ(sql.Find(u"INSERT INTO BRENIKSERVICETABLE"), -1);
}

TEST(DBIFOracleAutoIncTest, CreateTableReportsACounterItCouldNotMakeAfterCommitting) {
  OracleReplayReader reader;
  ReplayTransport& replay = reader.Replay();
  DBTableInfo table = TwoCounters();
  replay.AddSuccess(kCreateTwoCounters);
  replay.AddSuccess(DropSequencesBlock(u"APP.T"));
  replay.AddSuccess(u"DELETE FROM BRENIKSERVICETABLE WHERE TABLE_NAME='APP.T'");
  replay.AddSuccess(kServiceTableSql);
  replay.AddAnswer(kSequencesSql, {u"N"}, {});
  replay.AddAnswer(kTriggersSql, {u"N"}, {});
  // Another session took sequence 1 between the search and the creation:
  // both counters find the same free name and both fail.
  replay.AddError(u"CREATE SEQUENCE BRENIKSEQUENCE00000001 START WITH 1 INCREMENT BY 1",
                  u"ORA-00955: name is already used by an existing object", 955);
  replay.AddSuccess(u"COMMIT");
  try {
    reader.CreateTable(table);
    FAIL() << "the lost counters went unreported";
  } catch (const DBException& e) {
    EXPECT_EQ(e.GetCode(), -1);
    EXPECT_EQ(e.GetMessage(),
              u"The table APP.T was created, but these columns could not be made auto-increment:"
              u"\r\nID: ORA-00955: name is already used by an existing object"
              u"\r\nSERIAL: ORA-00955: name is already used by an existing object");
  }
  // The table itself was committed before the report.
  EXPECT_EQ(replay.Statements().back(), u"COMMIT");
}

TEST(DBIFOracleAutoIncTest, RenamingATableMovesItsRecordsToTheOldOwner) {
  for (const char16_t* newName : {u"T2", u"OTHER.T2"}) {
    SCOPED_TRACE(ToUtf8String(newName));
    OracleReplayReader reader;
    reader.Replay().AddSuccess(u"ALTER TABLE \"APP\".\"T1\" RENAME TO \"T2\"");
    reader.Replay().AddError(u"UPDATE BRENIKSERVICETABLE SET TABLE_NAME = 'APP.T2' WHERE TABLE_NAME = 'APP.T1'",
                             u"ORA-00942: table or view does not exist", 942);
    reader.Replay().AddSuccess(u"COMMIT");
    // A missing service table does not fail the rename.
    reader.RenameTable(u"APP.T1", newName);
    EXPECT_EQ(reader.Replay().Statements().size(), 3u);
    EXPECT_TRUE(reader.Replay().WasSent(u"COMMIT"));
  }
}

TEST(DBIFOracleAutoIncTest, RenamingACounterColumnRecreatesItsTrigger) {
  OracleReplayReader reader;
  ReplayTransport& replay = reader.Replay();
  replay.AddSuccess(u"ALTER TABLE \"APP\".\"T\" RENAME COLUMN \"ID\" TO \"NUM\"");
  replay.AddSuccess(
      u"UPDATE BRENIKSERVICETABLE SET FIELD_NAME = 'NUM' WHERE TABLE_NAME = 'APP.T' AND FIELD_NAME = 'ID'");
  AnswerStructure(replay, {u"NUM", u"NAME"}, true);
  replay.AddAnswer(u"SELECT SEQUENCE_NAME, TRIGGER_NAME FROM BRENIKSERVICETABLE WHERE TABLE_NAME='APP.T' AND "
                   u"FIELD_NAME='NUM'",
                   {u"S", u"T"}, {{u"BRENIKSEQUENCE00000003", u"BRENIKTRIGGER00000004"}});
  const CString trigger =
      u"CREATE OR REPLACE TRIGGER BRENIKTRIGGER00000004 \nBEFORE INSERT ON \"APP\".\"T\" \nFOR EACH ROW \nBEGIN "
      u"\n\tSELECT BRENIKSEQUENCE00000003.NEXTVAL \n\tINTO :new.\"NUM\" FROM DUAL;\nEND;\n";
  replay.AddSuccess(trigger);
  replay.AddSuccess(u"COMMIT");
  reader.RenameColumn(u"APP.T", u"ID", u"NUM");
  ASSERT_GE(replay.Statements().size(), 2u);
  EXPECT_EQ(replay.Statements()[replay.Statements().size() - 2], trigger);
  EXPECT_EQ(replay.Statements().back(), u"COMMIT");
}

TEST(DBIFOracleAutoIncTest, RenamingAnOrdinaryColumnLeavesTheObjects) {
  OracleReplayReader reader;
  ReplayTransport& replay = reader.Replay();
  replay.AddSuccess(u"ALTER TABLE \"APP\".\"T\" RENAME COLUMN \"NAME\" TO \"TITLE\"");
  replay.AddSuccess(
      u"UPDATE BRENIKSERVICETABLE SET FIELD_NAME = 'TITLE' WHERE TABLE_NAME = 'APP.T' AND FIELD_NAME = 'NAME'");
  AnswerStructure(replay, {u"ID", u"TITLE"}, true);
  replay.AddSuccess(u"COMMIT");
  reader.RenameColumn(u"APP.T", u"NAME", u"TITLE");
  for (const CString& sql : replay.Statements()) EXPECT_EQ(sql.Find(u"TRIGGER"), -1) << ToUtf8String(sql);
  EXPECT_EQ(replay.Statements().back(), u"COMMIT");
}

TEST(DBIFOracleAutoIncTest, AFailedRenameIsNotCommitted) {
  OracleReplayReader reader;
  reader.Replay().AddError(u"ALTER TABLE \"APP\".\"T\" RENAME COLUMN \"A\" TO \"B\"", u"ORA-00957: duplicate column name",
                           957);
  EXPECT_THROW(reader.RenameColumn(u"APP.T", u"A", u"B"), DBException);
  EXPECT_EQ(reader.Replay().Statements().size(), 1u);
}

TEST(DBIFOracleAutoIncTest, DroppingColumns) {
  // A column the table does not have: the structure is read, nothing more.
  {
    OracleReplayReader reader;
    AnswerStructure(reader.Replay(), {u"ID", u"NAME"}, true);
    reader.DropColumn(u"APP.T", u"GONE");
    for (const CString& sql : reader.Replay().Statements()) EXPECT_TRUE(sql.Left(6) == u"SELECT") << ToUtf8String(sql);
  }
  // A counter column takes its sequence and trigger with it.
  {
    OracleReplayReader reader;
    ReplayTransport& replay = reader.Replay();
    AnswerStructure(replay, {u"ID", u"NAME"}, true);
    const CString drop = u"alter table \"APP\".\"T\" drop column \"ID\"";
    const CString block =
        u"BEGIN\n\tFOR s IN (SELECT SEQUENCE_NAME, TRIGGER_NAME FROM BRENIKSERVICETABLE WHERE TABLE_NAME='APP.T' AND "
        u"FIELD_NAME='ID')\n\tLOOP\n\t\tEXECUTE IMMEDIATE ('drop sequence '||s.SEQUENCE_NAME);\n\t\tEXECUTE IMMEDIATE "
        u"('drop trigger ' ||s.TRIGGER_NAME);\n\tEND LOOP;\nEND;\n";
    const CString remove = u"DELETE FROM BRENIKSERVICETABLE WHERE TABLE_NAME='APP.T' AND FIELD_NAME='ID'";
    replay.AddSuccess(drop);
    replay.AddSuccess(block);
    replay.AddSuccess(remove);
    replay.AddSuccess(u"COMMIT");
    reader.DropColumn(u"APP.T", u"ID");
    const auto& sent = replay.Statements();
    ASSERT_GE(sent.size(), 4u);
    EXPECT_EQ(std::vector<CString>(sent.end() - 4, sent.end()), (std::vector<CString>{drop, block, remove, u"COMMIT"}));
  }
  // An ordinary column: only the drop and the commit.
  {
    OracleReplayReader reader;
    ReplayTransport& replay = reader.Replay();
    AnswerStructure(replay, {u"ID", u"NAME"}, true);
    replay.AddSuccess(u"alter table \"APP\".\"T\" drop column \"NAME\"");
    replay.AddSuccess(u"COMMIT");
    reader.DropColumn(u"APP.T", u"NAME");
    const auto& sent = replay.Statements();
    EXPECT_EQ(std::vector<CString>(sent.end() - 2, sent.end()),
              (std::vector<CString>{u"alter table \"APP\".\"T\" drop column \"NAME\"", u"COMMIT"}));
  }
}

TEST(DBIFOracleAutoIncTest, DroppingATableDropsItsRecordedSequences) {
  for (bool blockFails : {false, true}) {
    SCOPED_TRACE(blockFails);
    OracleReplayReader reader;
    ReplayTransport& replay = reader.Replay();
    AnswerStructure(replay, {u"ID"}, true);
    replay.AddAnswer(
        u"SELECT name, type FROM ( SELECT 1 AS ord, owner||'.'||table_name AS name, 'TABLE' AS type FROM all_tables "
        u"WHERE owner NOT LIKE '%SYS%' UNION ALL SELECT 2 AS ord, owner||'.'||table_name, 'SYSTEM TABLE' FROM "
        u"all_tables WHERE owner LIKE '%SYS%' UNION ALL SELECT 3 AS ord,owner||'.'||view_name, 'VIEW' FROM all_views "
        u"WHERE owner NOT LIKE '%SYS%' UNION ALL SELECT 4 AS ord,owner||'.'||view_name, 'SYSTEM VIEW' FROM all_views "
        u"WHERE owner LIKE '%SYS%' ) ORDER BY ord, name",
        {u"NAME", u"TYPE"}, {{u"APP.T", u"TABLE"}});
    replay.AddSuccess(u"DROP TABLE \"APP\".\"T\"");
    if (blockFails) {
      replay.AddError(DropSequencesBlock(u"APP.T"), u"ORA-02289: sequence does not exist", 2289);
    } else {
      replay.AddSuccess(DropSequencesBlock(u"APP.T"));
    }
    replay.AddSuccess(u"DELETE FROM BRENIKSERVICETABLE WHERE TABLE_NAME='APP.T'");
    replay.AddSuccess(u"COMMIT");
    reader.DropTable(u"APP.T");
    EXPECT_TRUE(replay.WasSent(u"DROP TABLE \"APP\".\"T\""));
    EXPECT_TRUE(replay.WasSent(DropSequencesBlock(u"APP.T")));
    // The rows stay when their sequences could not all be dropped.
    EXPECT_EQ(replay.WasSent(u"DELETE FROM BRENIKSERVICETABLE WHERE TABLE_NAME='APP.T'"), !blockFails);
    EXPECT_EQ(replay.Statements().back(), u"COMMIT");
  }
}

TEST(DBIFOracleAutoIncTest, ServiceLookups) {
  OracleReplayReader reader;
  reader.Replay().AddAnswer(u"SELECT TRIGGER_NAME FROM BRENIKSERVICETABLE WHERE TABLE_NAME='APP.T' AND FIELD_NAME='ID'",
                            {u"T"}, {{u"BRENIKTRIGGER00000004"}});
  reader.Replay().AddAnswer(u"SELECT 1 FROM BRENIKSERVICETABLE WHERE TABLE_NAME='APP.T' AND FIELD_NAME='ID'", {u"1"},
                            {{u"1"}});
  reader.Replay().AddAnswer(u"SELECT 1 FROM BRENIKSERVICETABLE WHERE TABLE_NAME='APP.T' AND FIELD_NAME='NAME'", {u"1"},
                            {});
  EXPECT_EQ(reader.GetAutoIncTriggerName(u"APP.T", u"ID"), u"BRENIKTRIGGER00000004");
  EXPECT_TRUE(reader.HasAutoIncEntry(u"APP.T", u"ID"));
  EXPECT_FALSE(reader.HasAutoIncEntry(u"APP.T", u"NAME"));
  // No answer recorded: the lookup fails, which counts as no entry.
  EXPECT_FALSE(reader.HasAutoIncEntry(u"APP.T", u"O'X"));
  EXPECT_TRUE(reader.Replay().WasSent(
      u"SELECT 1 FROM BRENIKSERVICETABLE WHERE TABLE_NAME='APP.T' AND FIELD_NAME='O''X'"));
  EXPECT_EQ(reader.GetAutoIncTriggerName(u"APP.T", u"NAME"), u"");
}

TEST(DBIFOracleAutoIncTest, TheScriptOfATableCallsTheProcedurePerCounter) {
  DBIFOracle reader;
  DBTableInfo table = TwoCounters();
  CString script = reader.GetCreateTableScript(table);
  EXPECT_EQ(script, kCreateTwoCounters + u";\n" +
                        u"BEGIN \n\tADDBRENIKAUTOINC('APP', 'T', 'ID');\nEND;\n/\n"
                        u"BEGIN \n\tADDBRENIKAUTOINC('APP', 'T', 'SERIAL');\nEND;\n/\n");
  DBTableInfo view = TwoCounters();
  view.type = 1;
  EXPECT_EQ(reader.GetCreateTableScript(view), script);
  EXPECT_EQ(reader.GetCreateTableScriptAsTable(view), script);
}

TEST(DBIFOracleAutoIncTest, SetupAndCleanupScripts) {
  DBIFOracle reader;
  EXPECT_EQ(reader.GetCleanupScript(), u"DROP FUNCTION ENSUREBRENIKSERVICE;\nDROP PROCEDURE ADDBRENIKAUTOINC;\n");
  CString setup = reader.GetSetupScript();
  EXPECT_EQ(reader.GetUserDefinedTypesScript(), setup);
  // Two units, each opened by a line of its own and closed by a "/" line;
  // every line ends with a carriage return and a line feed.
  std::vector<CString> lines;
  int start = 0;
  for (int at = setup.Find(u"\r\n"); at >= 0; at = setup.Find(u"\r\n", start)) {
    lines.push_back(setup.Mid(start, at - start));
    start = at + 2;
  }
  EXPECT_EQ(start, setup.GetLength());
  EXPECT_EQ(setup.Find(u'\n'), setup.Find(u"\r\n") + 1);
  std::vector<size_t> opened, closed;
  for (size_t i = 0; i < lines.size(); ++i) {
    if (lines[i] == u"CREATE OR REPLACE ") opened.push_back(i);
    if (lines[i] == u"/") closed.push_back(i);
  }
  ASSERT_EQ(opened.size(), 2u);
  ASSERT_EQ(closed.size(), 2u);
  EXPECT_EQ(lines[opened[0] + 1], u"FUNCTION ENSUREBRENIKSERVICE RETURN NUMBER");
  EXPECT_EQ(lines[opened[1] + 1],
            u"PROCEDURE ADDBRENIKAUTOINC(schemaName IN VARCHAR2, tableName IN VARCHAR2, colName IN VARCHAR2)");
  EXPECT_LT(opened[0], closed[0]);
  EXPECT_LT(closed[0], opened[1]);
  EXPECT_EQ(closed[1], lines.size() - 1);
  EXPECT_EQ(lines[closed[0] - 1], u"END;");
  EXPECT_EQ(lines[closed[1] - 1], u"END;");
}
