// One table, view, query, report, chart or dashboard of the project: its keys,
// the lists and sub-items it holds, and the rules of its change marks.
#pragma once

#include <map>
#include <memory>
#include <set>
#include <vector>

#include <nlohmann/json.hpp>

#include "project/items/EventHandlers.h"
#include "project/items/MasterTable.h"
#include "project/WIStorage.h"
#include "project/keys/TableKeys.h"
#include "project/properties/DeclaredContainer.h"
#include "project/properties/PropertyStringPair.h"
#include "project/properties/PropertyVector.h"
#include "project/tables/Dashboard.h"
#include "project/tables/Field.h"
#include "project/tables/PageSettings.h"
#include "project/tables/PageTypes.h"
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

  // ---- Settings the page designer keeps (TableDesignerSettings.cpp) ----
  // The designer's proxy of this table, taken once by the data-source name.
  std::shared_ptr<WI> GetDesignerItem();
  nlohmann::json GetExtraValues() override;
  void SetExtraValues(const nlohmann::json& values) override;
  nlohmann::json GetPropertyValue(const CString& name) override;
  void SetPropertyValue(const CString& name, const nlohmann::json& value) override;
  bool GetMoveNext();
  void SetMoveNext(bool moveNext);
  // List (11) and print (17) pages ask the designer; every other page shows 1.
  int GetRecordsPerRow(int pageType);
  // 0 simple grid, 1 vertical grid, 2 columns, for list, print and master
  // list and print pages; 0 for every other page.
  int GetGridLayout(int pageType);
  int GetLinksOnList();
  bool IsDisplayChildCountUsed();
  bool GetDisplayChildCount(const CString& detailsTable);
  void SetDisplayChildCount(const CString& detailsTable, bool display);

  // The page types a table of a kind offers, in their order; empty for an
  // unknown kind.
  static const std::vector<int>& GetDefaultPageTypes(int kind);
  // The table's pages and page types as the designer lists them.
  void GetDesignerPages(std::vector<project::NamedPage>& pages, bool defaultPages);
  void GetDesignerPageTypes(std::set<int>& types);

  // ---- Older settings moved into the designer (TableDesignerExport.cpp) ----
  // Each reads the table's element as an older project stored it, under the
  // names the designer uses.
  nlohmann::json GetPropertyValues() override;
  nlohmann::json ExportMasterSettings();
  nlohmann::json ExportDetailsSettings();
  // Also stops free-form editing of the pages that no longer use the
  // vertical grid.
  nlohmann::json ExportGridTypes();
  nlohmann::json ExportRecordsPerRow();
  nlohmann::json ExportColumns();

  // ---- Map and address fields (TableMapFields.cpp) ----
  // The map proposal: from the first complete "Map" view format, else from
  // the field names; with defaults, empty texts get the default ones.
  void CollectMapFields(std::map<CString, CString>& settings, bool withDefaults);
  std::vector<CString> GetFieldNamesByEditClass(int mask);
  std::vector<CString> GetLatitudeCandidates();
  std::vector<CString> GetLongitudeCandidates();
  std::vector<CString> GetAddressCandidates();
  std::map<CString, int> GetFieldTypes();
};
