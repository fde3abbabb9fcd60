// Combo boxes of a table's columns: filled with the columns of the wanted type
// classes, each item carrying its column's type class (1 text, 2 number,
// 4 binary, 8 date, 16 auto-increment stored as 18, 32 other; 63 for the
// fixed first items), so that a dialog can enable only the fitting columns.
// With them come small lookups in lists of texts.
#pragma once

#include <memory>
#include <vector>

#include "ui/controls/ExtendedComboBox.h"
#include "platform/Collections.h"

struct FieldColumn {
  CString name;
  int adoType = 0;
  bool autoIncrement = false;
};

// What the field combo boxes read of the open project and its databases; the
// project model provides it.
class IFieldSource {
 public:
  virtual ~IFieldSource() = default;
  // The project's table of that name: its connection, its kind and its fields
  // in stored order; false when the project has no such table.
  virtual bool FindProjectTable(const CString& projectTable, CString* connectionId, int* tableKind,
                                std::vector<FieldColumn>* fields) = 0;
  // A database table's columns over a connection (empty: the project's default
  // connection), in database order; empty when the table cannot be read.
  virtual std::vector<FieldColumn> ReadTableStructure(const CString& connectionId, const CString& table) = 0;
  // The type class of a column (the database layer's AdoTypeEditClass).
  virtual int TypeClass(int adoType, bool autoIncrement) const = 0;
};

void SetFieldSource(IFieldSource* source);
IFieldSource* GetFieldSource();

constexpr int kAllTypeClasses = 63;

void FillFieldCombo(CExtendedComboBox* combo, const CString& databaseTable, const CString& defaultConnectionId,
                    int classMask, const CString& firstItem, const CString& secondItem, const CString& projectTable,
                    bool useDatabaseColumns);
void FillFieldComboForTable(CExtendedComboBox* combo, const CString& databaseTable, const CString& projectTable,
                            int classMask);
void FillFieldComboForConnection(CExtendedComboBox* combo, const CString& databaseTable, const CString& connectionId,
                                 int classMask, const CString& firstItem, const CString& secondItem);
void EnableComboItemsByClass(CExtendedComboBox* combo, int classMask, bool replaceSelection);
void GetFieldNamesOfClass(const CString& connectionId, const CString& databaseTable, int classMask, CStringArray& names);

// The first item after start (-1: from the top, going on from the top after
// the last) whose whole text equals the text ignoring case is selected; its
// index, or -1 with the selection unchanged.
int ComboSelectString(CComboBox* combo, int start, const CString& text);
int ListSelectString(CListBox* list, int start, const CString& text);

bool StringArrayContains(const CStringArray& array, const CString& text);
int IndexOfNoCase(const std::vector<CString>& texts, const CString& text);
// Whole-text matches of a case-insensitive regular expression (ECMAScript).
CString FirstFullMatch(const std::vector<CString>& texts, const CString& pattern, const CString& defaultText);
int KeepFullMatches(std::vector<CString>& texts, const CString& pattern);
void StringArrayToVector(const CStringArray& array, std::vector<CString>& out);
int VectorToStringArray(const std::vector<CString>& texts, CStringArray& out);
