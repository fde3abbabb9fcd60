// The small items of a table.
#include "project/tables/TableParts.h"

OrderByColumn::OrderByColumn(pugi::xml_node element, project::IWorkspace* workspace)
    : DeclaredContainer(element, workspace) {
  FillDefaults(false, false);
}

TabField::TabField(pugi::xml_node element, project::IWorkspace* workspace) : DeclaredContainer(element, workspace) {
  FillDefaults(false, false);
}

FormFieldsTab::FormFieldsTab(pugi::xml_node element, project::IWorkspace* workspace)
    : DeclaredContainer(element, workspace) {
  FillDefaults(false, false);
}

std::vector<CString> FormFieldsTab::GetFieldNames() {
  std::vector<CString> names;
  auto entries = GetEntries();
  for (auto it = entries.Begin(); it.IsValid(); it.Next()) {
    if (it.Get()->GetType() == TabField::kFieldEntry) names.push_back(it.Get()->GetName());
  }
  return names;
}

TabsContainer::TabsContainer(pugi::xml_node element, project::IWorkspace* workspace)
    : DeclaredContainer(element, workspace) {
  FillDefaults(false, false);
}

TabbedPageLayoutItem::TabbedPageLayoutItem(pugi::xml_node element, project::IWorkspace* workspace)
    : DeclaredContainer(element, workspace) {
  FillDefaults(false, false);
}

DiagramCoordinates::DiagramCoordinates(pugi::xml_node element, project::IWorkspace* workspace)
    : DeclaredContainer(element, workspace) {
  FillDefaults(false, false);
}

RECT DiagramCoordinates::GetRect() const {
  return RECT{GetInt(Key::x1), GetInt(Key::y1), GetInt(Key::x2), GetInt(Key::y2)};
}

void DiagramCoordinates::SetRect(const RECT& rect) {
  SetInt(Key::x1, rect.left);
  SetInt(Key::y1, rect.top);
  SetInt(Key::x2, rect.right);
  SetInt(Key::y2, rect.bottom);
}

ReportGroupField::ReportGroupField(pugi::xml_node element, project::IWorkspace* workspace)
    : DeclaredContainer(element, workspace) {
  FillDefaults(false, false);
}

GaugeColorZone::GaugeColorZone(pugi::xml_node element, project::IWorkspace* workspace)
    : DeclaredContainer(element, workspace) {
  FillDefaults(false, false);
}

CChartDataSeries::CChartDataSeries(pugi::xml_node element, project::IWorkspace* workspace)
    : DeclaredContainer(element, workspace) {
  FillDefaults(false, false);
}

CWhereTabInfo::CWhereTabInfo(pugi::xml_node element, project::IWorkspace* workspace)
    : DeclaredContainer(element, workspace) {
  FillDefaults(false, false);
}
