// Lookup settings and their field pairs.
#include "project/tables/Lookup.h"

LookupAutocompletionPair::LookupAutocompletionPair(pugi::xml_node element, project::IWorkspace* workspace)
    : DeclaredContainer(element, workspace) {
  FillDefaults(false, false);
}

void LookupAutocompletionPair::SetFields(const CString& masterField, const CString& lookupField) {
  SetString(Key::m_strMasterField, masterField);
  SetString(Key::m_strLookupField, lookupField);
}

CLookupObj::CLookupObj(pugi::xml_node element, project::IWorkspace* workspace) : DeclaredContainer(element, workspace) {
  FillDefaults(false, false);
}

void CLookupObj::SetLookupTable(const CString& table, const CString& connectionId) {
  if (table == GetTable()) return;
  SetString(Key::m_strTable, table);
  SetConnectionID(connectionId);
  GetAutocompletionPairs().Clear();
}

void CLookupObj::OnProjectTableRemoved(const CString& table) {
  if (GetLookupType() == kProjectTable && GetTable().CompareNoCase(table) == 0) SetLookupType(kDatabaseTable);
}
