// Dashboards, their cells, elements and search fields.
#include "project/tables/Dashboard.h"

CString DashboardElementTypeName(int type) {
  static constexpr const char16_t* kNames[] = {u"list",   u"chart",   u"report", u"record",
                                               u"search", u"details", u"map",    u"snippet"};
  return (type >= 0 && type < static_cast<int>(std::size(kNames))) ? CString(kNames[type]) : CString();
}

CDashboardCell::CDashboardCell(pugi::xml_node element, project::IWorkspace* workspace)
    : DeclaredContainer(element, workspace) {
  FillDefaults(false, false);
}

void CDashboardCell::Place(int row, int col, int rowspan, int colspan) {
  SetInt(Key::m_nRow, row);
  SetInt(Key::m_nCol, col);
  SetInt(Key::m_nRowspan, rowspan);
  SetInt(Key::m_nColspan, colspan);
}

CDetailGridOptions::CDetailGridOptions(pugi::xml_node element, project::IWorkspace* workspace)
    : DeclaredContainer(element, workspace) {
  FillDefaults(false, false);
}

CDashboardElement::CDashboardElement(pugi::xml_node element, project::IWorkspace* workspace)
    : DeclaredContainer(element, workspace) {
  FillDefaults(false, false);
}

CDashboardFieldRef::CDashboardFieldRef(pugi::xml_node element, project::IWorkspace* workspace)
    : DeclaredContainer(element, workspace) {
  FillDefaults(false, false);
}

CDashboardField::CDashboardField(pugi::xml_node element, project::IWorkspace* workspace)
    : DeclaredContainer(element, workspace) {
  FillDefaults(false, false);
}

nlohmann::json CDashboardField::GetPropertyValues() {
  nlohmann::json values = DeclaredContainer::GetPropertyValues();
  values["AdvancedSearchPage"] = GetBool(Key::m_bAdvancedSearch);
  return values;
}

CDashboard::CDashboard(pugi::xml_node element, project::IWorkspace* workspace) : DeclaredContainer(element, workspace) {
  FillDefaults(false, false);
}

void CDashboard::ResetLayout() {
  GetElements().Clear();
  auto grid = GetLayoutGrid();
  grid.Clear();
  for (int row = 0; row < 2; ++row) {
    for (int col = 0; col < 2; ++col) grid.Add().Get()->Place(row, col, 1, 1);
  }
}
