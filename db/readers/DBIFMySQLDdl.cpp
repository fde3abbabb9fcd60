// The writing side of the MySQL reader: CREATE TABLE and foreign-key
// scripts, data scripts, literals, encryption expressions and the statements
// that change tables and columns on a live database.
#include "db/description/DBException.h"
#include "db/readers/DBIFMySQL.h"
#include "foundation/vocabulary/AdoTypes.h"

namespace {

CString Lower(const CString& text) {
  CString lower(text);
  return lower.MakeLower();
}

bool IsValueListType(const CString& typeName) { return typeName == u"enum" || typeName == u"set"; }

bool IsHexDigits(const CString& value) {
  for (char16_t c : value.view()) {
    bool hex = (c >= u'0' && c <= u'9') || (c >= u'a' && c <= u'f') || (c >= u'A' && c <= u'F');
    if (!hex) return false;
  }
  return true;
}

// The value list of an enum or set column: "('a', 'b')".
CString ValueList(DBIFMySQL& reader, const DBFieldInfo& field) {
  CString list = u"(";
  for (size_t i = 0; i < field.enumValues.size(); ++i) {
    if (i > 0) list += u", ";
    list += reader.GetSqlLiteral(field.enumValues[i], 200);
  }
  return list + u")";
}

}  // namespace

CString DBIFMySQL::GetCreateTableScript(const DBTableInfo& source) {
  if (source.type == kDBTableKindView || source.type == kDBTableKindSystemView) {
    DBTableInfo asTable(source);
    return GetCreateTableScriptAsTable(asTable);
  }
  DBTableInfo table(source);
  CString script = u"CREATE TABLE " + QuoteTableName(table.GetQualifiedName()) + u"(";
  CString keyList;
  bool first = true;
  for (DBFieldInfo& field : table.dbfields) {
    if (field.type != 13) {
      // A set holds several of its values at once; as an enum every row
      // holding more than one would be refused.
      bool set = field.type == 129 && Lower(field.typeName) == u"set";
      field.typeName = set ? CString(u"set") : AdoTypeToTypeName(field.type);
    }
    if (field.autoInc) {
      field.type = 3;
      field.typeName = u"int";
    }
    if (!first) script += u", ";
    first = false;
    script += QuoteIdentifier(field.name) + u" ";
    int size = field.size == 0 && TypeHasSize(field.typeName) ? 255 : field.size;
    script += FormatColumnType(field.typeName, size, field.scale);
    if (IsValueListType(field.typeName)) {
      script += ValueList(*this, field);
    } else if (field.typeName == u"varbinary") {
      script += FormatString(u"(%d)", field.size != 0 ? field.size : 1000);
    }
    // Enum, set and varbinary columns keep their NOT NULL as every other.
    script += !field.nullable || field.autoInc ? u" NOT NULL" : u" NULL";

    if (field.autoInc) {
      script += u" AUTO_INCREMENT";
    } else if (!field.defaultValue.IsEmpty()) {
      CString upper(field.defaultValue);
      if (upper.MakeUpper().Find(u"CURRENT_TIMESTAMP") >= 0) {
        script += u" DEFAULT current_timestamp()";
      } else if (field.typeName.CompareNoCase(u"bit") == 0) {
        script += u" DEFAULT " + field.defaultValue;
      } else {
        script += u" DEFAULT " + GetSqlLiteral(field.defaultValue, field.type);
      }
    }

    bool key = field.autoInc != 0;
    for (const CString& name : table.dbkeys) key = key || name == field.name;
    if (key) {
      if (!keyList.IsEmpty()) keyList += u",";
      keyList += QuoteIdentifier(field.name);
      CString lowerType = Lower(field.typeName);
      if (lowerType.view().ends_with(u"text") || lowerType == u"varchar") {
        keyList += FormatString(u"(%d)", size >= 1 && size <= 50 ? size : 50);
      }
    }
  }
  if (!keyList.IsEmpty()) script += u", PRIMARY KEY (" + keyList + u")";
  // utf8mb4: the three-byte utf8 of MySQL refuses every character outside
  // the basic plane.
  return script + u")CHARACTER SET utf8mb4;\r\n";
}

CString DBIFMySQL::GetTableForeignKeysScript(DBTableInfo& table) {
  CString script;
  for (const DBFKInfo& key : table.dbfkeys) {
    CString columns, refColumns;
    for (const DBFKColumn& pair : key.dbfkcolumns) {
      if (!columns.IsEmpty()) {
        columns += u",";
        refColumns += u",";
      }
      columns += QuoteIdentifier(pair.column);
      refColumns += QuoteIdentifier(pair.ref_column);
    }
    CString refTable = key.refSchema.IsEmpty() ? key.refTable : key.refSchema + u"." + key.refTable;
    script += u"ALTER TABLE " + QuoteTableName(table.GetQualifiedName()) + u" ADD FOREIGN KEY (" + columns +
              u") REFERENCES " + QuoteTableName(refTable) + u" (" + refColumns + u")" + GetOnUpdateClause(key.upd_rule) +
              GetOnDeleteClause(key.del_rule) + u";\r\n";
  }
  return script;
}

CString DBIFMySQL::FormatRuleClause(const CString& clause, int rule) {
  if (rule == 3) return CString();
  return DBInfoFetcher::FormatRuleClause(clause, rule);
}

CString DBIFMySQL::GetDataInsertScript(const DBTableInfo& table, int maxRows, const std::atomic<bool>* cancel) {
  CString script = DBInfoFetcher::GetDataInsertScript(table, maxRows, cancel);
  if (script.IsEmpty()) return script;
  return u"SET FOREIGN_KEY_CHECKS = 0;\r\n" + script + u"SET FOREIGN_KEY_CHECKS = 1;\r\n";
}

CString DBIFMySQL::GetSqlLiteral(const CString& value, int adoType) {
  if (adoType == 135 && (value == u"0" || value.Find(u"CURRENT_TIMESTAMP") >= 0)) return value;
  if (IsNumericAdoType(adoType)) return DBInfoFetcher::GetSqlLiteral(value, adoType);
  // Hexadecimal digits only: anything else would end the literal early.
  if (IsBinaryAdoType(adoType) && IsHexDigits(value)) return u"x'" + value + u"'";
  CString head = value.Left(16);
  if (head == u"hex(AES_ENCRYPT(" || head == u"hex(DES_ENCRYPT(") return value;
  CString escaped;
  for (char16_t c : value.view()) {
    switch (c) {
      case u'\\': escaped += u"\\\\"; break;
      case 0: escaped += u"\\0"; break;
      case 8: escaped += u"\\b"; break;
      case u'\t': escaped += u"\\t"; break;
      case u'\r': escaped += u"\\r"; break;
      case u'\n': escaped += u"\\n"; break;
      case 26: escaped += u"\\Z"; break;
      case u'\'': escaped += u"\\'"; break;
      default: escaped += c;
    }
  }
  return u"'" + escaped + u"'";
}

// The expression of one direction of a column's encryption, or the
// expression itself for an algorithm the engine has no function for.
CString DBIFMySQL::EncryptionCall(const char16_t* aesFormat, const char16_t* desFormat, const CString& expression,
                                  const EncryptionParams& params) {
  // The key is a literal: a quote in it must not end it.
  CString key = GetSqlLiteral(params.key, 200);
  if (params.algorithm == 128 || params.algorithm == 192 || params.algorithm == 256) {
    return FormatString(CString(aesFormat), expression, key);
  }
  if (params.algorithm == 1) return FormatString(CString(desFormat), expression, key);
  return expression;
}

CString DBIFMySQL::GetEncryptExpression(const CString& valueExpression, const EncryptionParams& params) {
  return EncryptionCall(u"hex(AES_ENCRYPT(%s, %s))", u"hex(DES_ENCRYPT(%s, %s))", valueExpression, params);
}

CString DBIFMySQL::GetDecryptExpression(const CString& columnExpression, const EncryptionParams& params) {
  return EncryptionCall(u"cast(AES_DECRYPT(unhex(%s), %s) as char)", u"cast(DES_DECRYPT(unhex(%s), %s) as char)",
                        columnExpression, params);
}

CString DBIFMySQL::GetBlobTypeName() const { return u"mediumblob"; }
bool DBIFMySQL::SupportsKeyEncryption() const { return true; }

void DBIFMySQL::GetEncryptionAlgorithms(std::vector<int>& algorithms) {
  algorithms.push_back(128);
  algorithms.push_back(1);
}

// ---------------------------------------------------------------------------
// Statements on the live database.

void DBIFMySQL::CreateTable(const DBTableInfo& table) {
  // The server refuses a name that is taken, atomically; a table that
  // exists keeps its rows.
  try {
    Execute(GetCreateTableScript(table));
  } catch (const DBException& e) {
    if (e.GetCode() != 1050 && e.GetMessage().Find(u"already exists") < 0) throw;
    throw DBException(FormatString(u"The table %s already exists. Choose another name, or drop that table first.",
                                   table.GetQualifiedName()),
                      -1);
  }
}

void DBIFMySQL::RenameTable(const CString& tableName, const CString& newTableName) {
  CString schema, newName;
  SplitTableName(newTableName, schema, newName);
  Execute(FormatString(u"ALTER TABLE %s RENAME TO %s", QuoteTableName(tableName), QuoteTableName(newName)));
}

void DBIFMySQL::AddColumn(const CString& tableName, const DBFieldInfo& column) {
  CString defaultText;
  if (!column.defaultValue.IsEmpty()) {
    // A date default goes in as the caller wrote it (NOW(), a quoted date).
    defaultText = u"DEFAULT " + (IsDateAdoType(column.type) ? column.defaultValue
                                                            : GetSqlLiteral(column.defaultValue, column.type));
  }
  Execute(FormatString(u"ALTER TABLE %s ADD COLUMN %s %s %s %s", QuoteTableName(tableName),
                       QuoteIdentifier(column.name),
                       FormatColumnType(AdoTypeToTypeName(column.type), column.size, column.scale),
                       CString(column.nullable ? u"NULL" : u"NOT NULL"), defaultText));
}

void DBIFMySQL::RenameColumn(const CString& tableName, const CString& columnName, const CString& newColumnName) {
  DBTableInfo table;
  ReadTableStructure(tableName, table);
  const DBFieldInfo* field = table.FindFieldNoCase(columnName);
  if (!field) throw DBException(u"Field " + columnName + u" does not exits", -1);
  DBFieldInfo renamed(*field);
  renamed.name = newColumnName;
  ChangeColumn(tableName, columnName, renamed, 1);
}

void DBIFMySQL::ChangeColumn(const CString& tableName, const CString& columnName, const DBFieldInfo& column, int) {
  CString type = FormatColumnType(column.typeName, column.size, column.scale);
  // The statement redefines the whole column: an enum without its values
  // is refused, and a counter without AUTO_INCREMENT stops counting.
  if (IsValueListType(Lower(column.typeName))) type += ValueList(*this, column);
  CString tail;
  if (!column.defaultValue.IsEmpty()) tail = u"DEFAULT " + GetSqlLiteral(column.defaultValue, column.type);
  if (column.autoInc) tail = u"AUTO_INCREMENT";
  Execute(FormatString(u"ALTER TABLE %s CHANGE COLUMN %s %s %s %s %s", QuoteTableName(tableName),
                       QuoteIdentifier(columnName), QuoteIdentifier(column.name), type,
                       CString(column.nullable && !column.autoInc ? u"NULL" : u"NOT NULL"), tail));
}
