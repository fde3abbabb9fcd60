// Declarations of tables.
#include "project/items/TableInfo.h"

const ClassTag TableInfo::kClassTag("TableInfo");
const PropertyName TableInfo::Key::m_strDataSourceTable("m_strDataSourceTable", true);
const PropertyName TableInfo::Key::m_strShortTableName("m_strShortTableName", true);
const PropertyName TableInfo::Key::m_strConnectionID("m_strConnectionID", true);
const PropertyName TableInfo::Key::m_strOriginalTable("m_strOriginalTable", true);
const PropertyName TableInfo::Key::m_nType("m_nType", true);
const PropertyName TableInfo::Key::m_arrDetailTables("m_arrDetailTables", true);
const PropertyName TableInfo::Key::m_arrDeletedMasterTables("m_arrDeletedMasterTables", true);
const PropertyName TableInfo::Key::m_arrMasterTables("m_arrMasterTables", true);
const PropertyName TableInfo::Key::m_controlLinks("m_controlLinks", true);
const PropertyName TableInfo::Key::m_arrFieldObj("m_arrFieldObj", true);
const PropertyName TableInfo::Key::m_bEdit("m_bEdit", true);
const PropertyName TableInfo::Key::m_bAdd("m_bAdd", true);
const PropertyName TableInfo::Key::m_bDelete("m_bDelete", true);
const PropertyName TableInfo::Key::m_bView("m_bView", true);
const PropertyName TableInfo::Key::m_bCopy("m_bCopy", true);
const PropertyName TableInfo::Key::m_bList("m_bList", true);
const PropertyName TableInfo::Key::m_bExportTo("m_bExportTo", true);
const PropertyName TableInfo::Key::m_bImport("m_bImport", true);
const PropertyName TableInfo::Key::m_bPrinterFriendly("m_bPrinterFriendly", true);
const PropertyName TableInfo::Key::m_bInlineAdd("m_bInlineAdd", true);
const PropertyName TableInfo::Key::m_bInlineEdit("m_bInlineEdit", true);
const PropertyName TableInfo::Key::m_bEnableUpdateSelected("m_bEnableUpdateSelected", true);

TableInfo::TableInfo(pugi::xml_node element, project::IWorkspace* workspace) : PropertyContainer(element, workspace) {
  EnsurePropertiesRegistered(kClassTag, &DeclareProperties);
  InitDefaults(false, false);
}

void TableInfo::DeclareProperties() {
  project::DeclareKeyNoCase(Key::m_strDataSourceTable);
  project::DeclareValue(Key::m_strShortTableName);
  project::DeclareValue(Key::m_strConnectionID);
  project::DeclareValue(Key::m_strOriginalTable);
  project::DeclareIntValue(Key::m_nType, 0);
  project::DeclareStringArray(Key::m_arrDetailTables);
  project::DeclareKeyedList<project::MasterTable>(Key::m_arrDeletedMasterTables);
  project::DeclareList<events::ControlHandlerDescriptor>(Key::m_controlLinks);
  project::DeclareKeyedList<CField>(Key::m_arrFieldObj);
  for (const PropertyName* flag :
       {&Key::m_bEdit, &Key::m_bAdd, &Key::m_bDelete, &Key::m_bView, &Key::m_bCopy, &Key::m_bList, &Key::m_bExportTo,
        &Key::m_bImport, &Key::m_bPrinterFriendly, &Key::m_bInlineAdd, &Key::m_bInlineEdit,
        &Key::m_bEnableUpdateSelected}) {
    project::DeclareExported(*flag);
  }
}

CString TableInfo::GetConnectionID() const {
  CString id = GetString(Key::m_strConnectionID);
  if (id.IsEmpty()) id = GetStringByPath(u"/project/m_strDefaultConnID");
  return id;
}

CString TableInfo::GetSourceTableName() const {
  if (GetType() == 4) return CString();
  CString original = GetOriginalTable();
  return original.IsEmpty() ? GetDataSourceTable() : original;
}
