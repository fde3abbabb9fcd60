// One large-object value an INSERT writes after the row exists: the engines
// that return locators for new rows take the values column by column.
#pragma once

#include "platform/CString.h"

struct DBLobFieldInfo {
  // The column's ADO type: a long-text type is written as character data,
  // any other as bytes.
  int adoType = 0;
  CString columnName;
  // The text itself for long-text types, else the bytes as hexadecimal digits.
  CString value;

  DBLobFieldInfo() = default;
  DBLobFieldInfo(int type, const CString& column, const CString& text)
      : adoType(type), columnName(column), value(text) {}
};
