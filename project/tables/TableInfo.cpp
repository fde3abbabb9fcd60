// Tables of the project.
#include "project/tables/TableInfo.h"

TableInfo::TableInfo(pugi::xml_node element, project::IWorkspace* workspace) : DeclaredContainer(element, workspace) {
  FillDefaults(false, false);
  // Both children exist in every table element the program writes; build
  // workers reading a shared document get no new elements.
  if (element && !IsReadOnlyPhase()) {
    // The handler list holds its items directly: its element is all it needs.
    OpenChildElement(Key::m_arrEventHandlers);
    GetDiagramCoordinates();
  }
}

void TableInfo::OnValueChanging(const PropertyName& name, const CString& newText) {
  if (IsChangeOf(name, Key::m_nPartialBuildState)) return;
  DeclaredContainer::OnValueChanging(name, newText);
}

CString TableInfo::GetConnectionID() const {
  CString id = GetString(Key::m_strConnectionID);
  if (id.IsEmpty()) id = GetStringByPath(u"/project/m_strDefaultConnID");
  return id;
}

CString TableInfo::GetSourceTableName() const {
  if (GetType() == kDashboard) return CString();
  CString original = GetOriginalTable();
  return original.IsEmpty() ? GetDataSourceTable() : original;
}

events::CHandlerArray TableInfo::GetEventHandlers() {
  return {OpenChildElement(Key::m_arrEventHandlers), GetIWorkspace()};
}

DiagramCoordinates TableInfo::GetDiagramCoordinates() {
  return {OpenChildElement(Key::DiagramCoordinates), GetIWorkspace()};
}

CDashboard TableInfo::GetDashboard() {
  return {OpenChildElement(Key::m_pDashboard), GetIWorkspace()};
}

void TableInfo::InitDashboard() {
  SetInt(Key::m_nType, kDashboard);
  GetDashboard().ResetLayout();
}

bool TableInfo::HasParameterValue(const CString& parameter) { return GetQueryContext().Find(parameter).IsValid(); }

CString TableInfo::GetParameterValue(const CString& parameter) {
  auto found = GetQueryContext().Find(parameter);
  return found.IsValid() ? found.Get()->GetValue() : CString();
}

void TableInfo::SetParameterValue(const CString& parameter, const CString& value) {
  auto context = GetQueryContext();
  auto found = context.Find(parameter);
  if (!found.IsValid()) {
    found = context.Add();
    if (!found.IsValid()) return;
    found.Get()->SetKey(parameter);
  }
  found.Get()->SetValue(value);
}
