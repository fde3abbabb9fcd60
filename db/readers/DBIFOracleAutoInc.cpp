// Oracle's stand-in for auto-increment columns: one sequence and one BEFORE
// INSERT trigger per column, recorded in the service table, kept in step when
// tables and columns are created, renamed or dropped, and carried into
// exported scripts by the setup script's procedure.
#include "db/description/DBException.h"
#include "db/description/DBResultSet.h"
#include "db/readers/DBIFOracle.h"
#include "db/transports/DBTransportLayer.h"
#include "foundation/resources/HtmlResources.h"
#include "foundation/vocabulary/AdoTypes.h"
#include "project/connections/DatabaseRecords.h"

namespace {

constexpr WORD kSetupScriptResource = 10203;

// Every trailing ";" and line end removed: the server takes one statement
// without its terminator.
CString StatementOf(const CString& script) {
  CString statement(script);
  statement.TrimRight(u";\r\n");
  return statement;
}

}  // namespace

CString DBIFOracle::GetServiceTableDdl() {
  return u"CREATE TABLE BRENIKSERVICETABLE(\n\tTABLE_NAME VARCHAR2(50),\n\tFIELD_NAME VARCHAR2(50),\n"
         u"\tSEQUENCE_NAME VARCHAR2(50),\n\tTRIGGER_NAME VARCHAR2(50)\n);\n";
}

void DBIFOracle::EnsureServiceTable() {
  try {
    Execute(StatementOf(GetServiceTableDdl()));
  } catch (const DBException&) {
    // The table exists already.
  }
}

CString DBIFOracle::ServiceLookup(const CString& sql) {
  DBResultSet rows;
  try {
    Transport().Query(sql, rows, -1, 0, kDBNoBinaryLimit, false);
  } catch (const DBException&) {
    // No service table yet: nothing is recorded.
    return CString();
  }
  return rows.GetValue(0, 0);
}

CString DBIFOracle::GetAutoIncSequenceName(const CString& tableName, const CString& columnName) {
  return ServiceLookup(FormatString(u"SELECT SEQUENCE_NAME FROM BRENIKSERVICETABLE WHERE TABLE_NAME=%s AND FIELD_NAME=%s",
                                    GetSqlLiteral(tableName, DefaultStringAdoType()),
                                    GetSqlLiteral(columnName, DefaultStringAdoType())));
}

CString DBIFOracle::GetAutoIncTriggerName(const CString& tableName, const CString& columnName) {
  return ServiceLookup(FormatString(u"SELECT TRIGGER_NAME FROM BRENIKSERVICETABLE WHERE TABLE_NAME=%s AND FIELD_NAME=%s",
                                    GetSqlLiteral(tableName, DefaultStringAdoType()),
                                    GetSqlLiteral(columnName, DefaultStringAdoType())));
}

bool DBIFOracle::HasAutoIncEntry(const CString& tableName, const CString& columnName) {
  DBResultSet rows;
  try {
    Transport().Query(FormatString(u"SELECT 1 FROM BRENIKSERVICETABLE WHERE TABLE_NAME=%s AND FIELD_NAME=%s",
                                   GetSqlLiteral(tableName, DefaultStringAdoType()),
                                   GetSqlLiteral(columnName, DefaultStringAdoType())),
                      rows, -1, 0, kDBNoBinaryLimit, false);
  } catch (const DBException&) {
    return false;
  }
  return rows.GetRowCount() > 0;
}

// The lowest number that no name of the kind holds yet: names are numbered
// from 1, and the query gives them in the order of their numbers.
CString DBIFOracle::NextFreeName(const CString& query, int prefixLength, const char16_t* format) {
  DBResultSet rows;
  Transport().Query(query, rows, -1, 0, kDBNoBinaryLimit, false);
  int n = 1;
  for (int r = 0; r < rows.GetRowCount(); ++r, ++n) {
    CString digits = rows.GetValue(r, 0).Mid(prefixLength);
    int number = 0;
    for (int i = 0; i < digits.GetLength() && digits[i] >= u'0' && digits[i] <= u'9' && number < 100000000; ++i) {
      number = number * 10 + (digits[i] - u'0');
    }
    if (number != n) break;
  }
  return FormatString(format, n);
}

CString DBIFOracle::NextFreeSequenceName() {
  return NextFreeName(u"SELECT DISTINCT SEQUENCE_NAME FROM all_sequences \t\tWHERE SEQUENCE_NAME LIKE "
                      u"'BRENIKSEQUENCE%' AND LENGTH(SEQUENCE_NAME)=22 \t\tORDER BY SEQUENCE_NAME",
                      14, u"BRENIKSEQUENCE%08d");
}

CString DBIFOracle::NextFreeTriggerName() {
  return NextFreeName(u"SELECT DISTINCT TRIGGER_NAME FROM all_triggers \t\tWHERE TRIGGER_NAME LIKE "
                      u"'BRENIKTRIGGER%' AND LENGTH(TRIGGER_NAME)=21 \t\tORDER BY TRIGGER_NAME",
                      13, u"BRENIKTRIGGER%08d");
}

bool DBIFOracle::CreateAutoIncObjects(const CString& tableName, DBFieldInfo& field) {
  return MakeAutoIncObjects(tableName, field).IsEmpty();
}

CString DBIFOracle::MakeAutoIncObjects(const CString& tableName, DBFieldInfo& field) {
  EnsureServiceTable();
  CString sequence = NextFreeSequenceName();
  CString trigger = NextFreeTriggerName();
  try {
    Execute(FormatString(u"CREATE SEQUENCE %s START WITH 1 INCREMENT BY 1", sequence));
    Execute(FormatString(u"CREATE OR REPLACE TRIGGER %s \nBEFORE INSERT ON %s \nFOR EACH ROW \nBEGIN \n\tSELECT "
                         u"%s.NEXTVAL \n\tINTO :NEW.%s FROM DUAL;\nEND;\n",
                         trigger, QuoteTableName(tableName), sequence, QuoteIdentifier(field.name)));
    Execute(FormatString(u"INSERT INTO BRENIKSERVICETABLE VALUES(%s, %s, '%s', '%s')",
                         GetSqlLiteral(UnquoteIdentifier(tableName), DefaultStringAdoType()),
                         GetSqlLiteral(UnquoteIdentifier(field.name), DefaultStringAdoType()), sequence, trigger));
  } catch (const DBException& e) {
    // The column stays an ordinary column; what was made before stays too.
    field.autoInc = 0;
    return e.GetMessage().IsEmpty() ? CString(u"unknown error") : e.GetMessage();
  }
  field.autoInc = 1;
  field.oraSequence = sequence;
  return CString();
}

void DBIFOracle::DropRecordedObjects(const CString& tableName) {
  CString table = GetSqlLiteral(tableName, DefaultStringAdoType());
  try {
    Execute(FormatString(u"BEGIN FOR s IN (SELECT SEQUENCE_NAME FROM BRENIKSERVICETABLE WHERE TABLE_NAME=%s) LOOP "
                         u"EXECUTE IMMEDIATE ('drop sequence '||s.SEQUENCE_NAME);END LOOP;END;",
                         table));
    Execute(FormatString(u"DELETE FROM BRENIKSERVICETABLE WHERE TABLE_NAME=%s", table));
  } catch (const DBException&) {
    // Bookkeeping only: the table change itself is done.
  }
}

void DBIFOracle::CreateTable(const DBTableInfo& table) {
  // No table is dropped to make room: the server refuses a name that is
  // taken, and that refusal reaches the caller with the server's code.
  DBTableInfo created(table);
  // Reading finds the records under owner.table: a table given without its
  // owner is made, and recorded, in the session's schema.
  if (created.schema.IsEmpty()) created.schema = m_strDefaultSchema;
  CString qualified = created.GetQualifiedName();
  Execute(StatementOf(BuildCreateTableText(created)));
  // The name was free, so anything the service table still records under it
  // belongs to a table dropped outside the program: its sequences are ours
  // and would number the new columns.
  DropRecordedObjects(qualified);
  CString failures;
  for (DBFieldInfo& field : created.dbfields) {
    if (!field.autoInc) continue;
    CString error = MakeAutoIncObjects(qualified, field);
    if (!error.IsEmpty()) failures += FormatString(u"\r\n%s: %s", field.name, error);
  }
  Commit();
  // The table stands; the caller learns which columns will not count up by
  // themselves rather than find out from the first insert.
  if (!failures.IsEmpty()) {
    throw DBException(FormatString(u"The table %s was created, but these columns could not be made "
                                   u"auto-increment:%s",
                                   qualified, failures),
                      -1);
  }
}

void DBIFOracle::RenameTable(const CString& tableName, const CString& newTableName) {
  CString newSchema, newName;
  SplitTableName(newTableName, newSchema, newName);
  Execute(FormatString(u"ALTER TABLE %s RENAME TO %s", QuoteTableName(tableName), QuoteTableName(newName)));
  CString oldSchema, oldName;
  SplitTableName(tableName, oldSchema, oldName);
  CString newQualified = oldSchema.IsEmpty() ? newName : oldSchema + u"." + newName;
  try {
    Execute(FormatString(u"UPDATE BRENIKSERVICETABLE SET TABLE_NAME = %s WHERE TABLE_NAME = %s",
                         GetSqlLiteral(newQualified, DefaultStringAdoType()),
                         GetSqlLiteral(tableName, DefaultStringAdoType())));
  } catch (const DBException&) {
    // Bookkeeping only.
  }
  Commit();
}

void DBIFOracle::DropTable(const CString& tableName) {
  DBInfoFetcher::DropTable(tableName);
  DropRecordedObjects(tableName);
  Commit();
}

void DBIFOracle::RenameColumn(const CString& tableName, const CString& columnName, const CString& newColumnName) {
  Execute(FormatString(u"ALTER TABLE %s RENAME COLUMN %s TO %s", QuoteTableName(tableName),
                       QuoteIdentifier(columnName), QuoteIdentifier(newColumnName)));
  CString table = GetSqlLiteral(tableName, DefaultStringAdoType());
  CString newColumn = GetSqlLiteral(newColumnName, DefaultStringAdoType());
  try {
    Execute(FormatString(u"UPDATE BRENIKSERVICETABLE SET FIELD_NAME = %s WHERE TABLE_NAME = %s AND FIELD_NAME = %s",
                         newColumn, table, GetSqlLiteral(columnName, DefaultStringAdoType())));
  } catch (const DBException&) {
    // Bookkeeping only.
  }
  try {
    DBTableInfo structure;
    ReadTableStructure(tableName, structure);
    const DBFieldInfo* field = structure.FindField(newColumnName);
    if (field && field->autoInc) {
      DBResultSet rows;
      Transport().Query(FormatString(u"SELECT SEQUENCE_NAME, TRIGGER_NAME FROM BRENIKSERVICETABLE WHERE "
                                     u"TABLE_NAME=%s AND FIELD_NAME=%s",
                                     table, newColumn),
                        rows, -1, 0, kDBNoBinaryLimit, false);
      // The trigger names the column: it must fill it under its new name.
      if (rows.GetRowCount() > 0) {
        Execute(FormatString(u"CREATE OR REPLACE TRIGGER %s \nBEFORE INSERT ON %s \nFOR EACH ROW \nBEGIN \n\tSELECT "
                             u"%s.NEXTVAL \n\tINTO :new.%s FROM DUAL;\nEND;\n",
                             rows.GetValue(0, 1), QuoteTableName(tableName), rows.GetValue(0, 0),
                             QuoteIdentifier(newColumnName)));
      }
    }
  } catch (const DBException&) {
    // The rename itself is done; the trigger keeps filling the old name.
  }
  Commit();
}

void DBIFOracle::DropColumn(const CString& tableName, const CString& columnName) {
  DBTableInfo structure;
  ReadTableStructure(tableName, structure);
  const DBFieldInfo* field = structure.FindField(columnName);
  if (!field) return;
  bool autoInc = field->autoInc != 0;
  DBInfoFetcher::DropColumn(tableName, columnName);
  if (autoInc) {
    CString table = GetSqlLiteral(tableName, DefaultStringAdoType());
    CString column = GetSqlLiteral(columnName, DefaultStringAdoType());
    try {
      Execute(FormatString(u"BEGIN\n\tFOR s IN (SELECT SEQUENCE_NAME, TRIGGER_NAME FROM BRENIKSERVICETABLE WHERE "
                           u"TABLE_NAME=%s AND FIELD_NAME=%s)\n\tLOOP\n\t\tEXECUTE IMMEDIATE ('drop sequence "
                           u"'||s.SEQUENCE_NAME);\n\t\tEXECUTE IMMEDIATE ('drop trigger ' "
                           u"||s.TRIGGER_NAME);\n\tEND LOOP;\nEND;\n",
                           table, column));
      Execute(FormatString(u"DELETE FROM BRENIKSERVICETABLE WHERE TABLE_NAME=%s AND FIELD_NAME=%s", table, column));
    } catch (const DBException&) {
      // Bookkeeping only.
    }
  }
  Commit();
}

// ---------------------------------------------------------------------------
// Scripts.

CString DBIFOracle::BuildAddAutoIncCall(const CString& schema, const CString& tableName, const DBFieldInfo& field) {
  return FormatString(u"BEGIN \n\tADDBRENIKAUTOINC(%s, %s, %s);\nEND;\n/\n",
                      GetSqlLiteral(schema, DefaultStringAdoType()), GetSqlLiteral(tableName, DefaultStringAdoType()),
                      GetSqlLiteral(field.name, DefaultStringAdoType()));
}

CString DBIFOracle::GetCreateTableScript(const DBTableInfo& table) {
  DBTableInfo scripted(table);
  CString script = BuildCreateTableText(scripted);
  for (const DBFieldInfo& field : scripted.dbfields) {
    if (field.autoInc) script += BuildAddAutoIncCall(scripted.schema, scripted.name, field);
  }
  return script;
}

CString DBIFOracle::GetSetupScript() {
  CString script;
  LoadHtmlResourceById(kSetupScriptResource, script);
  return script;
}

CString DBIFOracle::GetUserDefinedTypesScript() { return GetSetupScript(); }

CString DBIFOracle::GetCleanupScript() {
  return u"DROP FUNCTION ENSUREBRENIKSERVICE;\nDROP PROCEDURE ADDBRENIKAUTOINC;\n";
}
