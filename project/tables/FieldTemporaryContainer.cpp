// The detached copy of a field and the name of its table.
#include "project/tables/FieldTemporaryContainer.h"

#include "project/tables/TableInfo.h"

WSFieldTemporaryContainer::WSFieldTemporaryContainer(CField& source) : WSTemporaryContainer<CField>(source) {
  std::unique_ptr<TableInfo> table = source.GetTableInfo();
  SetTmpFieldTable(table ? table->GetDataSourceTable() : CString());
}

void WSFieldTemporaryContainer::SetTmpFieldTable(const CString& table) {
  pugi::xml_node element = GetNodeAddress();
  if (!element) return;
  pugi::xml_node child = project::FindOrAppendChild(element, Key::m_strTmpFieldTable);
  child.text().set(ToUtf8String(table).c_str());
}

CString WSFieldTemporaryContainer::GetTmpFieldTable() const {
  return ChildTextOrDefault(GetNodeAddress(), Key::m_strTmpFieldTable, CString());
}
