// The answer of a query: rows of cells, every value as text, with the names
// and ADO type codes of the columns.
#pragma once

#include <vector>

#include <pugixml.hpp>

#include "platform/CString.h"
#include "platform/Collections.h"

// One cell: its text, or SQL NULL (the text then unused).
struct DBField {
  CString value;
  bool isNull = false;

  DBField() = default;
  explicit DBField(const CString& text) : value(text) {}
  static DBField Null() {
    DBField field;
    field.isNull = true;
    return field;
  }
  CString GetValue() const { return value; }
  bool IsNull() const { return isNull; }
  bool operator==(const DBField&) const = default;
};

// One row: a cell per column, in column order.
struct DBRecord {
  std::vector<DBField> fields;

  int GetFieldCount() const { return static_cast<int>(fields.size()); }
  // Throws std::invalid_argument for an index outside the row.
  const DBField& GetField(int index) const;
  void Add(DBField field) { fields.push_back(std::move(field)); }
  bool operator==(const DBRecord&) const = default;
};

class DBResultSet {
 public:
  std::vector<DBRecord> rows;
  std::vector<CString> names;
  std::vector<int> types;  // ADO type codes, one per column

  int GetRowCount() const { return static_cast<int>(rows.size()); }
  // Throws std::invalid_argument for an index outside the rows.
  const DBRecord& GetRow(int index) const;
  void AddRow(DBRecord row) { rows.push_back(std::move(row)); }

  // The cell's text; empty for a null cell and for any index out of range
  // (a row may be shorter than the column list).
  CString GetValue(int row, int column) const;
  bool IsNull(int row, int column) const;
  // The first column of that name (case counts), or -1.
  int ColumnIndex(const CString& name) const;
  int ColumnIndexNoCase(const CString& name) const;
  CString GetValueByName(int row, const CString& name) const;
  CString GetValueByNameNoCase(int row, const CString& name) const;

  // Empties the list, then takes the column's value of every row (empty for
  // null). False as soon as a row has no such column; the values before it
  // stay in the list.
  bool GetColumnValues(int column, std::vector<CString>& values) const;
  bool GetColumnValues(int column, CStringArray& values) const;
  // The same for the first column of that name; false, the list untouched,
  // without one.
  bool GetColumnValuesByName(const CString& name, std::vector<CString>& values) const;
  bool GetColumnValuesByName(const CString& name, CStringArray& values) const;

  void Clear();

  void WriteXml(pugi::xml_node element) const;
  // Appends to what the result set holds.
  void ReadXml(pugi::xml_node element);

  bool operator==(const DBResultSet&) const = default;
};
