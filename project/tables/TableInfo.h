// One table, view, query, report, chart or dashboard of the project: its keys,
// the lists and sub-items it holds, and the rules of its change marks.
#pragma once

#include <vector>

#include "project/items/EventHandlers.h"
#include "project/items/MasterTable.h"
#include "project/keys/TableKeys.h"
#include "project/properties/DeclaredContainer.h"
#include "project/properties/PropertyStringPair.h"
#include "project/properties/PropertyVector.h"
#include "project/tables/Dashboard.h"
#include "project/tables/Field.h"
#include "project/tables/PageSettings.h"
#include "project/tables/TableParts.h"

class TableInfo : public project::DeclaredContainer<project::keys::TableInfoKeys> {
 public:
  // The kinds of table (m_nType).
  enum Type { kTable = 0, kCustomView = 1, kReport = 2, kChart = 3, kDashboard = 4 };

  // Fills a new element with its defaults and creates the diagram box when
  // the element has none.
  TableInfo(pugi::xml_node element, project::IWorkspace* workspace);
  // The table's own element carries the modified state the build reads.
  int GetTrackedNodeLevel() const override { return 0; }
  // The build's bookkeeping value never marks the table modified.
  void OnValueChanging(const PropertyName& name, const CString& newText) override;

  CString GetDataSourceTable() const { return GetString(Key::m_strDataSourceTable); }
  void SetDataSourceTable(const CString& name) { SetKeyStringNoCase(Key::m_strDataSourceTable, name); }
  void SetShortTableName(const CString& name) { SetString(Key::m_strShortTableName, name); }
  void SetConnectionID(const CString& id) { SetString(Key::m_strConnectionID, id); }
  CString GetOriginalTable() const { return GetString(Key::m_strOriginalTable); }
  void SetDetailTables(const std::vector<CString>& tables) { SetStringArray(Key::m_arrDetailTables, tables); }
  int GetType() const { return GetInt(Key::m_nType); }
  int GetPartialBuildState() const { return GetInt(Key::m_nPartialBuildState); }
  void SetPartialBuildState(int state) { SetInt(Key::m_nPartialBuildState, state); }

  // The table's own connection, or the project's default connection.
  CString GetConnectionID() const;
  // Empty for table kind 4; else the original table when set, else the
  // data-source table.
  CString GetSourceTableName() const;

  project::IndexedPropertyVector<project::MasterTable, false> GetMasterTables() {
    return {GetNodeAddress(), Key::m_arrMasterTables, project::MasterTable::Key::m_strMasterTable, GetIWorkspace()};
  }
  project::IndexedPropertyVector<project::MasterTable, false> GetDeletedMasterTables() {
    return {GetNodeAddress(), Key::m_arrDeletedMasterTables, project::MasterTable::Key::m_strMasterTable,
            GetIWorkspace()};
  }
  project::PropertyContainerVector<events::ControlHandlerDescriptor> GetControlLinks() {
    return {GetNodeAddress(), Key::m_controlLinks, GetIWorkspace()};
  }
  project::PropertyContainerVector<events::ControlHandlerDescriptor> GetDeletedLinks() {
    return {GetNodeAddress(), Key::m_deletedLinks, GetIWorkspace()};
  }
  project::IndexedPropertyVector<CField, true> GetFields() {
    return {GetNodeAddress(), Key::m_arrFieldObj, CField::Key::m_strName, GetIWorkspace()};
  }
  project::IndexedPropertyVector<CField, true> GetDeletedFields() {
    return {GetNodeAddress(), Key::m_arrDeletedFields, CField::Key::m_strName, GetIWorkspace()};
  }
  project::IndexedPropertyVector<ReportGroupField, true> GetReportGroupFields() {
    return {GetNodeAddress(), Key::m_arrReportGroupFields, ReportGroupField::Key::m_strGroupField, GetIWorkspace()};
  }
  project::IndexedPropertyVector<CFreeformInfo, true> GetFreeformSettings() {
    return {GetNodeAddress(), Key::m_arrFreeformSettings, CFreeformInfo::Key::m_strPage, GetIWorkspace()};
  }
  project::IndexedPropertyVector<project::PropertyStringPair, true> GetQueryContext() {
    return {GetNodeAddress(), Key::m_queryContext, project::PropertyStringPair::Key::m_strKey, GetIWorkspace()};
  }
  // The table's event handlers, kept in m_arrEventHandlers (created when missing).
  events::CHandlerArray GetEventHandlers();
  DiagramCoordinates GetDiagramCoordinates();
  CDashboard GetDashboard();
  // Makes the table a dashboard with the layout of a new one.
  void InitDashboard();
};
