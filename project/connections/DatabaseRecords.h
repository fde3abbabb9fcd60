// The records in which the database layer hands the structure of a table
// around: its columns, its foreign keys with their column pairs and its
// primary key, each with an XML form that the project document, the table
// cache and the schema journal keep.
#pragma once

#include <initializer_list>
#include <vector>

#include <pugixml.hpp>

#include "platform/CString.h"

// Table kinds, with the texts table lists report them under.
enum : int {
  kDBTableKindTable = 0,
  kDBTableKindView = 1,
  kDBTableKindSystemTable = 2,
  kDBTableKindSystemView = 3,
};
// "TABLE", "VIEW", "SYSTEM TABLE" or "SYSTEM VIEW"; empty for another code.
CString DBTableKindText(int kind);

// The SQL words of a foreign key's ON UPDATE / ON DELETE rule codes 0 to 4;
// any other code is "NO ACTION".
CString FKRuleName(int code);

// Whether a default value of a boolean column means true: "1", "T", "Y" or
// "On" in any letter case at its start.
bool IsTrueText(const CString& text);

// One column of a table.
struct DBFieldInfo {
  CString name;
  int type = 0;  // ADO type code
  int size = 0;
  int scale = 0;
  CString typeName;      // the engine's own name of the type
  CString defaultValue;  // SQL text, as the engine reports it
  int nullable = 1;
  int autoInc = 0;
  CString charset;
  std::vector<CString> enumValues;
  CString oraSequence;  // the sequence that fills the column

  void Reset() { *this = DBFieldInfo(); }
  // The same name (case counts), compatible types and the same enumeration.
  bool IsCompatibleWith(const DBFieldInfo& other) const;

  // The default of a boolean column is written, and kept, as "1" or "0".
  void WriteXml(pugi::xml_node element);
  void ReadXml(pugi::xml_node element);

  bool operator==(const DBFieldInfo&) const = default;
};

// One column pair of a foreign key.
struct DBFKColumn {
  CString column;      // of this table
  CString ref_column;  // of the referenced table

  DBFKColumn() = default;
  DBFKColumn(const CString& column, const CString& refColumn) : column(column), ref_column(refColumn) {}
  bool operator==(const DBFKColumn&) const = default;
};

// One foreign key of a table.
struct DBFKInfo {
  CString name;
  CString refTable;   // without its schema
  CString refSchema;
  int upd_rule = 0;
  int del_rule = 0;
  std::vector<DBFKColumn> dbfkcolumns;

  void WriteXml(pugi::xml_node element) const;
  // Expects a fresh record; also reads the older "reftable" child that held
  // "schema.table".
  void ReadXml(pugi::xml_node element);

  bool operator==(const DBFKInfo&) const = default;
};

// The structure of one table or view.
struct DBTableInfo {
  CString name;
  CString schema;
  int type = kDBTableKindTable;
  int pbclean = 0;  // carried through the XML form, nothing else
  std::vector<DBFKInfo> dbfkeys;
  std::vector<DBFieldInfo> dbfields;
  std::vector<CString> dbkeys;  // primary-key columns in key order

  // Everything but the schema back to its default.
  void Clear();
  void SetName(const CString& schemaName, const CString& tableName) {
    schema = schemaName;
    name = tableName;
  }
  // "schema.name", or the name alone without a schema.
  CString GetQualifiedName() const;
  bool IsEmpty() const { return dbfields.empty(); }

  // The first column of exactly that name, or null.
  const DBFieldInfo* FindField(const CString& fieldName) const;
  DBFieldInfo* FindField(const CString& fieldName);
  // The first column of that name in any letter case, or null.
  const DBFieldInfo* FindFieldNoCase(const CString& fieldName) const;
  DBFieldInfo* FindFieldNoCase(const CString& fieldName);
  // Index of the first matching column, or -1.
  int FindFieldIndex(const CString& fieldName, bool exact) const;
  // Whether FindField finds every one of the names.
  bool HasAllFields(std::initializer_list<CString> names) const;
  // The table's own columns whose edit class shares a bit with the mask.
  std::vector<DBFieldInfo*> GetFieldsOfEditClass(int mask);
  std::vector<const DBFieldInfo*> GetFieldsOfEditClass(int mask) const;
  // Whether every column of `other` is here, by exact name, and compatible;
  // columns only this table has do not matter.
  bool IsCompatibleWith(const DBTableInfo& other) const;

  // Writing normalises the defaults of boolean columns (see DBFieldInfo).
  void WriteXml(pugi::xml_node element);
  // False, the record unchanged, without an element. A missing "schema"
  // child keeps the schema the record had.
  bool ReadXml(pugi::xml_node element);

  bool operator==(const DBTableInfo&) const = default;
};
