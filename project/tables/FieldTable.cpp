// Finding a field's table.
#include "project/tables/FieldTable.h"

#include "project/items/BuilderStorage.h"
#include "project/tables/TableInfo.h"

std::unique_ptr<TableInfo> FindFieldTable(CField& field) {
  pugi::xml_node element = field.GetNodeAddress();
  std::string_view list = element.parent().name();
  pugi::xml_node table = element.parent().parent();
  if (table && (list == "m_arrFieldObj" || list == "m_arrDeletedFields")) {
    return std::make_unique<TableInfo>(table, field.GetIWorkspace());
  }
  CString name = FromUtf8String(element.child("m_strTmpFieldTable").child_value());
  CBuilderStorage* tables = field.GetTables();
  if (name.IsEmpty() || !tables) return nullptr;
  auto found = tables->FindTable(name);
  if (!found.IsValid()) return nullptr;
  return std::make_unique<TableInfo>(found.GetNode(), field.GetIWorkspace());
}
