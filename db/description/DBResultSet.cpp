// Result sets: access by index and name, and the XML form.
#include "db/description/DBResultSet.h"

#include <cstring>
#include <stdexcept>

#include "project/connections/XmlChildText.h"

namespace {

// The five characters the cell text escapes on top of the document's own
// escaping, the ampersand first so that it is not escaped twice.
constexpr struct {
  char16_t ch;
  const char16_t* entity;
} kEntities[] = {
    {u'&', u"&amp;"}, {u'<', u"&lt;"}, {u'>', u"&gt;"}, {u'\'', u"&apos;"}, {u'"', u"&quot;"},
};

CString EscapeCell(const CString& value) {
  CString escaped;
  for (char16_t ch : value.view()) {
    const char16_t* entity = nullptr;
    for (const auto& e : kEntities) {
      if (e.ch == ch) entity = e.entity;
    }
    if (entity) escaped += entity;
    else escaped += ch;
  }
  return escaped;
}

// One pass from left to right, so that a value which itself held "&lt;"
// (written "&amp;lt;") comes back as "&lt;".
CString UnescapeCell(const CString& text) {
  CString value;
  std::u16string_view rest = text.view();
  while (!rest.empty()) {
    bool replaced = false;
    if (rest.front() == u'&') {
      for (const auto& e : kEntities) {
        std::u16string_view entity(e.entity);
        if (rest.substr(0, entity.size()) == entity) {
          value += e.ch;
          rest.remove_prefix(entity.size());
          replaced = true;
          break;
        }
      }
    }
    if (!replaced) {
      value += rest.front();
      rest.remove_prefix(1);
    }
  }
  return value;
}

template <typename List>
bool CollectColumn(const std::vector<DBRecord>& rows, int column, List& values, void (*add)(List&, const CString&)) {
  for (const DBRecord& row : rows) {
    if (column < 0 || column >= row.GetFieldCount()) return false;
    const DBField& cell = row.fields[static_cast<size_t>(column)];
    add(values, cell.isNull ? CString() : cell.value);
  }
  return true;
}

}  // namespace

const DBField& DBRecord::GetField(int index) const {
  if (index < 0 || index >= GetFieldCount()) throw std::invalid_argument("DBRecord::GetField: index out of range");
  return fields[static_cast<size_t>(index)];
}

const DBRecord& DBResultSet::GetRow(int index) const {
  if (index < 0 || index >= GetRowCount()) throw std::invalid_argument("DBResultSet::GetRow: index out of range");
  return rows[static_cast<size_t>(index)];
}

CString DBResultSet::GetValue(int row, int column) const {
  if (row < 0 || row >= GetRowCount()) return CString();
  const DBRecord& record = rows[static_cast<size_t>(row)];
  if (column < 0 || column >= record.GetFieldCount()) return CString();
  const DBField& cell = record.fields[static_cast<size_t>(column)];
  return cell.isNull ? CString() : cell.value;
}

bool DBResultSet::IsNull(int row, int column) const {
  if (row < 0 || row >= GetRowCount()) return false;
  const DBRecord& record = rows[static_cast<size_t>(row)];
  if (column < 0 || column >= record.GetFieldCount()) return false;
  return record.fields[static_cast<size_t>(column)].isNull;
}

int DBResultSet::ColumnIndex(const CString& name) const {
  for (size_t i = 0; i < names.size(); ++i) {
    if (names[i] == name) return static_cast<int>(i);
  }
  return -1;
}

int DBResultSet::ColumnIndexNoCase(const CString& name) const {
  for (size_t i = 0; i < names.size(); ++i) {
    if (names[i].CompareNoCase(name) == 0) return static_cast<int>(i);
  }
  return -1;
}

CString DBResultSet::GetValueByName(int row, const CString& name) const { return GetValue(row, ColumnIndex(name)); }

CString DBResultSet::GetValueByNameNoCase(int row, const CString& name) const {
  return GetValue(row, ColumnIndexNoCase(name));
}

bool DBResultSet::GetColumnValues(int column, std::vector<CString>& values) const {
  values.clear();
  return CollectColumn<std::vector<CString>>(rows, column, values,
                                             [](std::vector<CString>& list, const CString& v) { list.push_back(v); });
}

bool DBResultSet::GetColumnValues(int column, CStringArray& values) const {
  values.RemoveAll();
  return CollectColumn<CStringArray>(rows, column, values, [](CStringArray& list, const CString& v) { list.Add(v); });
}

bool DBResultSet::GetColumnValuesByName(const CString& name, std::vector<CString>& values) const {
  int column = ColumnIndex(name);
  return column >= 0 && GetColumnValues(column, values);
}

bool DBResultSet::GetColumnValuesByName(const CString& name, CStringArray& values) const {
  int column = ColumnIndex(name);
  return column >= 0 && GetColumnValues(column, values);
}

void DBResultSet::Clear() {
  rows.clear();
  names.clear();
  types.clear();
}

void DBResultSet::WriteXml(pugi::xml_node element) const {
  pugi::xml_node nameList = element.append_child("names");
  pugi::xml_node typeList = element.append_child("types");
  for (const CString& name : names) XmlAppendChildText(nameList, "colname", name);
  for (int type : types) XmlAppendChildText(typeList, "coltype", FormatString(CString(u"%d"), type));
  pugi::xml_node data = element.append_child("data");
  for (const DBRecord& row : rows) {
    pugi::xml_node record = data.append_child("record");
    for (const DBField& cell : row.fields) {
      if (cell.isNull) record.append_child("NULL");
      else XmlAppendChildText(record, "value", EscapeCell(cell.value));
    }
  }
}

void DBResultSet::ReadXml(pugi::xml_node element) {
  for (pugi::xml_node child : element.child("names").children()) {
    if (child.type() == pugi::node_element) names.push_back(XmlNodeText(child));
  }
  for (pugi::xml_node child : element.child("types").children()) {
    if (child.type() == pugi::node_element) types.push_back(XmlTextToInt(XmlNodeText(child)));
  }
  for (pugi::xml_node record : element.child("data").children()) {
    if (record.type() != pugi::node_element) continue;
    DBRecord row;
    for (pugi::xml_node cell : record.children()) {
      if (cell.type() != pugi::node_element) continue;
      if (CString(FromUtf8String(cell.name())).CompareNoCase(u"NULL") == 0) row.Add(DBField::Null());
      else row.Add(DBField(UnescapeCell(XmlNodeText(cell))));
    }
    rows.push_back(std::move(row));
  }
}
