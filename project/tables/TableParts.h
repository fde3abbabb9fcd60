// The small items a table keeps in its lists and sub-elements: sort columns,
// form tabs and their entries, tabbed layouts, its diagram box, report groups,
// chart series with their gauge zones and the filter tabs of its list page.
#pragma once

#include <vector>

#include "project/keys/TablePartKeys.h"
#include "project/properties/DeclaredContainer.h"
#include "project/properties/PropertyVector.h"

class OrderByColumn : public project::DeclaredContainer<project::keys::OrderByColumnKeys> {
 public:
  OrderByColumn(pugi::xml_node element, project::IWorkspace* workspace);
};

class TabField : public project::DeclaredContainer<project::keys::TabFieldKeys> {
 public:
  // Kind of an entry that stands for a field; entries of other kinds are not
  // fields of the tab.
  static constexpr int kFieldEntry = 0;

  TabField(pugi::xml_node element, project::IWorkspace* workspace);
  CString GetName() const { return GetString(Key::m_strName); }
  int GetType() const { return GetInt(Key::m_nType); }
};

class FormFieldsTab : public project::DeclaredContainer<project::keys::FormFieldsTabKeys> {
 public:
  FormFieldsTab(pugi::xml_node element, project::IWorkspace* workspace);

  CString GetTabId() const { return GetString(Key::m_strTabId); }
  int GetType() const { return GetInt(Key::m_nType); }
  project::PropertyContainerVector<TabField> GetEntries() {
    return {GetNodeAddress(), Key::m_arrFields, GetIWorkspace()};
  }
  // The names of the entries that are fields, in their order on the tab.
  std::vector<CString> GetFieldNames();
  // The type of the tabbed-layout item that belongs to this tab: tab kinds 0,
  // 1 and 2 are layout types 1, 2 and 3.
  int GetLayoutType() const { return GetType() + 1; }
};

class TabsContainer : public project::DeclaredContainer<project::keys::TabsContainerKeys> {
 public:
  TabsContainer(pugi::xml_node element, project::IWorkspace* workspace);
};

class TabbedPageLayoutItem : public project::DeclaredContainer<project::keys::TabbedPageLayoutItemKeys> {
 public:
  TabbedPageLayoutItem(pugi::xml_node element, project::IWorkspace* workspace);
};

class DiagramCoordinates : public project::DeclaredContainer<project::keys::DiagramCoordinatesKeys> {
 public:
  DiagramCoordinates(pugi::xml_node element, project::IWorkspace* workspace);
  RECT GetRect() const;
  void SetRect(const RECT& rect);
};

class ReportGroupField : public project::DeclaredContainer<project::keys::ReportGroupFieldKeys> {
 public:
  ReportGroupField(pugi::xml_node element, project::IWorkspace* workspace);
};

class GaugeColorZone : public project::DeclaredContainer<project::keys::GaugeColorZoneKeys> {
 public:
  GaugeColorZone(pugi::xml_node element, project::IWorkspace* workspace);
};

class CChartDataSeries : public project::DeclaredContainer<project::keys::CChartDataSeriesKeys> {
 public:
  CChartDataSeries(pugi::xml_node element, project::IWorkspace* workspace);
  project::PropertyContainerVector<GaugeColorZone> GetGaugeColorZones() {
    return {GetNodeAddress(), Key::m_arrGaugeColorZones, GetIWorkspace()};
  }
};

class CWhereTabInfo : public project::DeclaredContainer<project::keys::CWhereTabInfoKeys> {
 public:
  CWhereTabInfo(pugi::xml_node element, project::IWorkspace* workspace);
};
