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

  // Entries come only from the project file; the setters serve upgrades and tests.
  void SetName(const CString& name) { SetString(Key::m_strName, name); }
  void SetType(int type) { SetInt(Key::m_nType, type); }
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

  // A tab's change counts for the owner of its list: the table, the
  // alternative set or the builder settings.
  int GetTrackedNodeLevel() const override { return 2; }
  void SetTabId(const CString& id) { SetString(Key::m_strTabId, id); }
  MultilanguageString GetTabName() const { return GetMultilanguageString(Key::m_strTabName); }
  void SetTabName(const MultilanguageString& name) { SetMultilanguageString(Key::m_strTabName, name); }
  void SetType(int type) { SetInt(Key::m_nType, type); }
  project::PropertyContainerVector<TabField> GetFields() { return GetEntries(); }
  int GetOrder() const { return GetInt(Key::m_nOrder); }
  void SetOrder(int order) { SetInt(Key::m_nOrder, order); }
  int GetGroupId() const { return GetInt(Key::m_nGroupId); }
  void SetGroupId(int id) { SetInt(Key::m_nGroupId, id); }
  bool GetExpand() const { return GetBool(Key::m_bExpand); }
  void SetExpand(bool expand) { SetBool(Key::m_bExpand, expand); }
};

class TabsContainer : public project::DeclaredContainer<project::keys::TabsContainerKeys> {
 public:
  TabsContainer(pugi::xml_node element, project::IWorkspace* workspace);

  project::PropertyContainerVector<FormFieldsTab> GetEditTabs() { return Tabs(Key::m_arrEditTabs); }
  project::PropertyContainerVector<FormFieldsTab> GetAddTabs() { return Tabs(Key::m_arrAddTabs); }
  project::PropertyContainerVector<FormFieldsTab> GetViewTabs() { return Tabs(Key::m_arrViewTabs); }
  project::PropertyContainerVector<FormFieldsTab> GetRegisterTabs() { return Tabs(Key::m_arrRegisterTabs); }

 private:
  project::PropertyContainerVector<FormFieldsTab> Tabs(const PropertyName& name) {
    return {GetNodeAddress(), name, GetIWorkspace()};
  }
};

class TabbedPageLayoutItem : public project::DeclaredContainer<project::keys::TabbedPageLayoutItemKeys> {
 public:
  TabbedPageLayoutItem(pugi::xml_node element, project::IWorkspace* workspace);

  // The kinds of entry (type); the values between have no description.
  enum EntryType { kField = 0, kTab = 1, kSection = 2, kThirdTab = 3, kCaptcha = 5, kDetails = 6, kMaster = 7 };

  CString GetId() const { return GetString(Key::id); }
  int GetType() const { return GetInt(Key::type); }
  // The kind of tab (m_nType of FormFieldsTab) that an entry of this type
  // stands for; -1 for entries that are not tabs.
  static int TabTypeOfEntry(int entryType);
};

class DiagramCoordinates : public project::DeclaredContainer<project::keys::DiagramCoordinatesKeys> {
 public:
  DiagramCoordinates(pugi::xml_node element, project::IWorkspace* workspace);
  RECT GetRect() const;
  void SetRect(const RECT& rect);

  int GetX1() const { return GetInt(Key::x1); }
  int GetX2() const { return GetInt(Key::x2); }
  int GetY1() const { return GetInt(Key::y1); }
  int GetY2() const { return GetInt(Key::y2); }
  // The box a table gets in the schema diagram: the stored one, or a default
  // box at the origin sized after the name and the number of rows (fields,
  // or a dashboard's elements) when asked for a fresh layout, when the stored
  // box is not placed, or when a dashboard's stored box is 40 high or less.
  RECT GetBox(bool freshLayout, bool dashboard, int nameLength, int rowCount) const;
};

class ReportGroupField : public project::DeclaredContainer<project::keys::ReportGroupFieldKeys> {
 public:
  ReportGroupField(pugi::xml_node element, project::IWorkspace* workspace);
};

class GaugeColorZone : public project::DeclaredContainer<project::keys::GaugeColorZoneKeys> {
 public:
  GaugeColorZone(pugi::xml_node element, project::IWorkspace* workspace);
  // zone, zone list, series, series list, table.
  int GetTrackedNodeLevel() const override { return 4; }

  CString GetBegin() const { return GetString(Key::m_strBegin); }
  void SetBegin(const CString& text) { SetString(Key::m_strBegin, text); }
  CString GetEnd() const { return GetString(Key::m_strEnd); }
  void SetEnd(const CString& text) { SetString(Key::m_strEnd, text); }
  // The colour: written as "RRGGBB" in upper case; read with or without a
  // "#" or "0x" prefix in either case, a text of fewer than six characters
  // being black.
  COLORREF GetColor() const;
  void SetColor(COLORREF color);
};

class CChartDataSeries : public project::DeclaredContainer<project::keys::CChartDataSeriesKeys> {
 public:
  CChartDataSeries(pugi::xml_node element, project::IWorkspace* workspace);
  project::PropertyContainerVector<GaugeColorZone> GetGaugeColorZones() {
    return {GetNodeAddress(), Key::m_arrGaugeColorZones, GetIWorkspace()};
  }

  // series, series list, table.
  int GetTrackedNodeLevel() const override { return 2; }
  project::PropertyContainerVector<GaugeColorZone> GetColorZones() { return GetGaugeColorZones(); }
  CString GetDataField() const { return GetString(Key::m_strDataField); }
  void SetDataField(const CString& v) { SetString(Key::m_strDataField, v); }
  CString GetBubbleSize() const { return GetString(Key::m_strBubbleSize); }
  void SetBubbleSize(const CString& v) { SetString(Key::m_strBubbleSize, v); }
  CString GetOpen() const { return GetString(Key::m_strOpen); }
  void SetOpen(const CString& v) { SetString(Key::m_strOpen, v); }
  CString GetHigh() const { return GetString(Key::m_strHigh); }
  void SetHigh(const CString& v) { SetString(Key::m_strHigh, v); }
  CString GetLow() const { return GetString(Key::m_strLow); }
  void SetLow(const CString& v) { SetString(Key::m_strLow, v); }
  CString GetClose() const { return GetString(Key::m_strClose); }
  void SetClose(const CString& v) { SetString(Key::m_strClose, v); }
  CString GetMinValue() const { return GetString(Key::m_strMinValue); }
  void SetMinValue(const CString& v) { SetString(Key::m_strMinValue, v); }
  CString GetMaxValue() const { return GetString(Key::m_strMaxValue); }
  void SetMaxValue(const CString& v) { SetString(Key::m_strMaxValue, v); }
};

class CWhereTabInfo : public project::DeclaredContainer<project::keys::CWhereTabInfoKeys> {
 public:
  CWhereTabInfo(pugi::xml_node element, project::IWorkspace* workspace);
};
