// One table, view, query, report, chart or dashboard of the project: its keys,
// the lists and sub-items it holds, and the rules of its change marks.
#pragma once

#include <functional>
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
#include "project/tables/DeclaredDefaults.h"
#include "project/properties/PropertyStringPair.h"
#include "project/properties/PropertyVector.h"
#include "project/tables/Dashboard.h"
#include "project/tables/Field.h"
#include "project/tables/PageSettings.h"
#include "project/tables/PageDescriptor.h"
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
  // Values of the parameters of the table's SQL, kept in the query context
  // under the whole parameter text (":name" or ":{a name}"), compared exactly.
  bool HasParameterValue(const CString& parameter);
  CString GetParameterValue(const CString& parameter);
  void SetParameterValue(const CString& parameter, const CString& value);
  // The table's event handlers, kept in m_arrEventHandlers (created when missing).
  events::CHandlerArray GetEventHandlers();
  DiagramCoordinates GetDiagramCoordinates();
  CDashboard GetDashboard();
  // Makes the table a dashboard with the layout of a new one.
  void InitDashboard();

  // The pages that a new field's first edit and view entries serve: edit
  // (search for reports and charts) and view (report, chart, dashboard).
  int GetDefaultEditFormatPage() const;
  int GetDefaultViewFormatPage() const;

  // ---- Settings the page designer keeps (TableDesignerSettings.cpp) ----
  // All of them at once; one at a time through GetPropertyValue.
  nlohmann::json GetExtraValues() override;
  void SetExtraValues(const nlohmann::json& values) override;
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
  // What the build knows of page templates, handed in by the caller: the
  // build's template files and their check live above the tables.
  struct PageTemplates {
    // The file name of a page's template, under which a customised copy of
    // the page is registered; asked for entries without a name.
    std::function<CString(const project::PageDescriptor& page)> fileName;
    // Whether the build finds the page's template customised in the store
    // of the mobile or the desktop edition.
    std::function<bool(const project::PageDescriptor& page, bool mobile)> isCustomized;
  };
  // The pages of the list that have a customised file and the tab pages
  // under each listed page whose template is customised, in list order, a
  // page's tabs after the page in tab order.
  void CollectCustomizedPages(std::vector<project::PageDescriptor>& result, const std::vector<project::NamedPage>& pages,
                              bool mobile, const PageTemplates& templates);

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

  // ---- Formats taken over by reports and charts (TableFormatTakeover.cpp) ----
  // A new report or chart shows and searches its fields as the source table
  // does; other kinds of table are left alone.
  void TakeOverSourceFieldFormats(TableInfo& source);
  // Gives every field with separate formats its own print-page view format,
  // or takes it away.
  void SetPrintViewFormatsOwn(bool own);

  // ---- Map and address fields (TableMapFields.cpp) ----
  // The map proposal: from the first complete "Map" view format, else from
  // the field names; with defaults, empty texts get the default ones.
  void CollectMapFields(std::map<CString, CString>& settings, bool withDefaults);
  std::vector<CString> GetFieldNamesByEditClass(int mask);
  std::vector<CString> GetLatitudeCandidates();
  std::vector<CString> GetLongitudeCandidates();
  std::vector<CString> GetAddressCandidates();
  std::map<CString, int> GetFieldTypes();
  // ---- Identity, lookups and creation (TableInfoItem.cpp) ----
  enum { kProjectPages = 5 };

  // Reads of a setting the element lacks give the declared default and
  // write nothing (GetUInt's only setting defaults to 0, as the base reads).
  CString GetString(const PropertyName& n) const { return project::TextOrDefault(FindProperty(n), kClassTag, n); }
  bool GetBool(const PropertyName& n) const { return project::FlagOrDefault(FindProperty(n), kClassTag, n); }
  int GetInt(const PropertyName& n) const { return project::IntOrDefault(FindProperty(n), kClassTag, n); }
  // The page types of the pages that have tabs.
  enum PageType { kLoginPage = 2, kRegisterPage = 3, kRemindPage = 5, kAddPage = 9, kEditPage = 10, kViewPage = 12 };

  // The page designer's object of this table, fetched once by the table's
  // name and kept.
  std::shared_ptr<WI> GetDesignerItem();
  // Settings the page designer keeps for the table, by their external names.
  nlohmann::json GetPropertyValue(const CString& name) override;
  void SetPropertyValue(const CString& name, const nlohmann::json& value) override;

  void SetType(int type) { SetInt(Key::m_nType, type); }
  CString GetShortTableName() const { return GetString(Key::m_strShortTableName); }
  CString GetStoredConnectionID() const { return GetString(Key::m_strConnectionID); }
  // With propagate, the builder first renames every reference to the old
  // database table in this table's connection (through the renamer the
  // build settings install); without it only the element is written.
  void SetOriginalTable(const CString& name, bool propagate);
  // Moves the table to another connection over a database table of that
  // connection: nothing else in the project follows.
  void SetConnectionAndOriginalTable(const CString& connectionId, const CString& name);
  // What tells the project that a database table of a connection has a new
  // name; installed by the build settings (an empty function removes it).
  using SourceTableRenamer = std::function<void(project::IWorkspace* workspace, const CString& connectionId,
                                                const CString& oldName, const CString& newName)>;
  static void SetSourceTableRenamer(SourceTableRenamer renamer);
  CString GetSQL() const { return GetString(Key::m_strSQL); }
  void SetSQL(const CString& sql) { SetString(Key::m_strSQL, sql); }
  // True for the five tables of the users' administration, compared exactly.
  bool IsAdminTable() const;
  // False for the three tables of the administration of rights and members.
  bool IsOrdinaryTable() const;
  // Admin tables, reports and charts always search; others when their list
  // page is on (a value that is not a flag counts as on).
  bool IsSearchAvailable();
  // The field of that name (exactly, through the index), else the first
  // field whose name as an identifier is that name; an invalid iterator when
  // none matches.
  project::IndexedPropertyVector<CField, true>::Iterator FindField(const CString& name);

  // Fills a table element just appended to the project's tables: kind, name,
  // source table, a child colour, the structure (through the hook installed
  // by the code that reads databases), the chart defaults and a dashboard.
  void Init(const CString& name, const CString& sourceTable, int kind);
  // What reads a new table's structure from its database, builds its fields
  // and pages and applies its query; installed by that code.
  using StructureInitializer = std::function<void(TableInfo& table)>;
  static void SetStructureInitializer(StructureInitializer initializer);
  // The page sizes a new table offers: records and report groups per page.
  void SetDefaultPageSizes();
  // A chart's first data series, label field, header, footer and Y-axis label
  // chosen from its fields; nothing for other kinds.
  void InitChartDefaults();
  // A new series at the end of the chart's list, drawing the field.
  void AddDataSeries(const CString& field);
  // A colour of the child-colour palette, drawn at random, as a COLORREF.
  static COLORREF PickChildColor();
  void SetRandomChildColor();
  // The 29 colours a table's child colour is drawn from, red first.
  static const std::vector<CString>& GetChildColorPalette();

  // ---- Query, identity and list switches ----
  project::PropertyContainerVector<OrderByColumn> GetOrderIndexes() {
    return {GetNodeAddress(), Key::m_arrOrderIndexes, GetIWorkspace()};
  }
  void SetSqlHead(const CString& v) { SetString(Key::m_sqlHead, v); }
  void SetSqlFrom(const CString& v) { SetString(Key::m_sqlFrom, v); }
  void SetSqlWhere(const CString& v) { SetString(Key::m_sqlWhere, v); }
  void SetSqlTail(const CString& v) { SetString(Key::m_sqlTail, v); }
  void SetGroupBy(bool v) { SetBool(Key::m_bGroupBy, v); }
  void SetOrderBy(const CString& v) { SetString(Key::m_strOrderBy, v); }
  bool GetDisplayLoading() const { return GetBool(Key::m_displayLoading); }
  void SetDisplayLoading(bool v) { SetBool(Key::m_displayLoading, v); }
  bool GetNoRecordsFirstPage() const { return GetBool(Key::m_bNoRecordsFirstPage); }
  void SetNoRecordsFirstPage(bool v) { SetBool(Key::m_bNoRecordsFirstPage, v); }
  bool GetRequireSearchFilter() const { return GetBool(Key::m_bRequireSearchFilter); }
  void SetRequireSearchFilter(bool v) { SetBool(Key::m_bRequireSearchFilter, v); }
  void SetShowFieldsInDiagram(bool v) { SetBool(Key::m_bShowFieldsInDiagram, v); }

  // ---- Tabs, layouts, captcha and record ownership ----
  project::PropertyContainerVector<FormFieldsTab> GetEditTabsOwn() { return Tabs(Key::m_arrEditTabs); }
  project::PropertyContainerVector<FormFieldsTab> GetAddTabsOwn() { return Tabs(Key::m_arrAddTabs); }
  project::PropertyContainerVector<FormFieldsTab> GetViewTabsOwn() { return Tabs(Key::m_arrViewTabs); }
  project::PropertyContainerVector<FormFieldsTab> GetRegisterTabsOwn() { return Tabs(Key::m_arrRegisterTabs); }
  using PageLayout = project::IndexedPropertyVector<TabbedPageLayoutItem, true>;
  PageLayout GetEditPageLayout() { return Layout(Key::m_arrEditPageLayout); }
  PageLayout GetAddPageLayout() { return Layout(Key::m_arrAddPageLayout); }
  PageLayout GetViewPageLayout() { return Layout(Key::m_arrViewPageLayout); }
  PageLayout GetRegisterPageLayout() { return Layout(Key::m_arrRegisterPageLayout); }
  // The layout list of the add (9), edit (10), view (12) or register (3)
  // page; for any other page type the empty list below.
  PageLayout GetPageLayout(int pageType);
  // A keyed layout list over no element, made once per process: it reads
  // empty and takes no items.
  static const PageLayout& GetEmptyPageLayout();
  // The alternative tab set (created when missing, except while the
  // document is shared with readers).
  TabsContainer GetAltTabs() { return {OpenChildElement(Key::m_pAltTabs), GetIWorkspace()}; }
  void SetCaptchaEnabledOnEdit(bool v) { SetBool(Key::m_bCaptchaEnabledOnEdit, v); }
  void SetCaptchaEnabledOnAdd(bool v) { SetBool(Key::m_bCaptchaEnabledOnAdd, v); }
  bool GetSearchSuggest() const { return GetBool(Key::m_bSearchSuggest); }
  void SetSearchSuggest(bool v) { SetBool(Key::m_bSearchSuggest, v); }
  int GetSecOptions() const { return GetInt(Key::m_nSecOptions); }
  void SetSecOptions(int v) { SetInt(Key::m_nSecOptions, v); }
  CString GetMainTableOwnerID() const { return GetString(Key::m_strMainTableOwnerID); }
  void SetMainTableOwnerID(const CString& v) { SetString(Key::m_strMainTableOwnerID, v); }
  CString GetUsersTableOwnerID() const { return GetString(Key::m_strUsersTableOwnerID); }
  void Set_m_strUsersTableOwnerID(const CString& v) { SetString(Key::m_strUsersTableOwnerID, v); }
  // Stores the record ownership chosen in the advanced security settings:
  // option 0 empties both owner fields; another option takes the owner
  // fields when a main-table owner field is chosen, and a new one is taken
  // off the add page and inline add.
  void SaveRecordOwnership(int option, const CString& mainOwnerField, const CString& usersOwnerField);
  // The captcha switch of a page. The table's add (9) or edit (10) page: the
  // page designer's setting "CaptchaEnabledOnAdd" or "...Edit", then the
  // stored flag. The project's login (2), register (3) and remind (5) pages
  // go to the project's builder settings (CScriptBuilder's own switch).
  // Other page types have no captcha: nothing changes.
  void SetCaptchaEnabledOnPage(int pageType, bool enabled);
  // "CaptchaEnabledOn" and the page's key with a capital first letter, for
  // the five pages that can have a captcha; empty for any other page type.
  static CString CaptchaSettingName(int pageType);
  // Removes a field's entry from the tabs of the add, edit, view and register
  // pages of the main set: in each page the first entry of type 0 named
  // exactly so, in the first tab that has one.
  void RemoveFieldFromTabs(const CString& field);

  // ---- List, print, search, XML and audit options ----
  bool GetRowHighlite() const { return GetBool(Key::m_bRowHighlite); }
  void SetRowHighlite(bool v) { SetBool(Key::m_bRowHighlite, v); }
  bool GetPrintAll() const { return GetBool(Key::m_bPrintAll); }
  void SetPrintAll(bool v) { SetBool(Key::m_bPrintAll, v); }
  bool GetListIcons() const { return GetBool(Key::m_bListIcons); }
  void SetListIcons(bool v) { SetBool(Key::m_bListIcons, v); }
  bool GetListAJAX() const { return GetBool(Key::m_bListAJAX); }
  void SetListAJAX(bool v) { SetBool(Key::m_bListAJAX, v); }
  bool GetListScroll() const { return GetBool(Key::m_bListScroll); }
  void SetListScroll(bool v) { SetBool(Key::m_bListScroll, v); }
  bool GetResizeColumns() const { return GetBool(Key::m_resizeColumns); }
  void SetResizeColumns(bool v) { SetBool(Key::m_resizeColumns, v); }
  CString GetSortControlSettingsJSON() const { return GetString(Key::m_strSortControlSettingsJSON); }
  void SetSortControlSettingsJSON(const CString& v) { SetString(Key::m_strSortControlSettingsJSON, v); }
  CString GetClickActionSettingsJSON() const { return GetString(Key::m_strClickActionSettingsJSON); }
  void SetClickActionSettingsJSON(const CString& v) { SetString(Key::m_strClickActionSettingsJSON, v); }
  CString GetXMLTopNode() const { return GetString(Key::m_strXMLTopNode); }
  void SetXMLTopNode(const CString& v) { SetString(Key::m_strXMLTopNode, v); }
  CString GetXMLRowNode() const { return GetString(Key::m_strXMLRowNode); }
  void SetXMLRowNode(const CString& v) { SetString(Key::m_strXMLRowNode, v); }
  bool GetCaseSensitiveSearch() const { return GetBool(Key::m_bCSSearch); }
  void SetCaseSensitiveSearch(bool v) { SetBool(Key::m_bCSSearch, v); }
  bool GetHideEmptyFieldsOnView() const { return GetBool(Key::m_bHideEmptyFieldsOnView); }
  void SetHideEmptyFieldsOnView(bool v) { SetBool(Key::m_bHideEmptyFieldsOnView, v); }
  bool GetHighlightSearchResults() const { return GetBool(Key::m_bHighlightSearchResults); }
  void SetHighlightSearchResults(bool v) { SetBool(Key::m_bHighlightSearchResults, v); }
  bool GetLogModifications() const { return GetBool(Key::m_bLogModifications); }
  void SetLogModifications(bool v) { SetBool(Key::m_bLogModifications, v); }
  bool GetLogFieldValues() const { return GetBool(Key::m_bLogFieldValues); }
  void SetLogFieldValues(bool v) { SetBool(Key::m_bLogFieldValues, v); }
  bool GetBlocking() const { return GetBool(Key::m_bBlocking); }
  void SetBlocking(bool v) { SetBool(Key::m_bBlocking, v); }
  // The same under the names the build's steps use.
  bool Get_m_bLogModifications() const { return GetLogModifications(); }
  bool Get_m_bLogFieldValues() const { return GetLogFieldValues(); }
  bool Get_m_bBlocking() const { return GetBlocking(); }
  int Get_m_nPartialBuildState() const { return GetPartialBuildState(); }
  void Set_m_nPartialBuildState(int state) { SetPartialBuildState(state); }
  PageLayout Get_m_arrEditPageLayout() { return GetEditPageLayout(); }
  PageLayout Get_m_arrAddPageLayout() { return GetAddPageLayout(); }
  PageLayout Get_m_arrViewPageLayout() { return GetViewPageLayout(); }
  PageLayout Get_m_arrRegisterPageLayout() { return GetRegisterPageLayout(); }

  // ---- Report options and page sizes ----
  bool GetReportShowDetails() const { return GetBool(Key::m_bReportShowDetails); }
  void SetReportShowDetails(bool v) { SetBool(Key::m_bReportShowDetails, v); }
  bool GetReportPageSummary() const { return GetBool(Key::m_bReportPageSummary); }
  void SetReportPageSummary(bool v) { SetBool(Key::m_bReportPageSummary, v); }
  bool GetReportGlobalSummary() const { return GetBool(Key::m_bReportGlobalSummary); }
  void SetReportGlobalSummary(bool v) { SetBool(Key::m_bReportGlobalSummary, v); }
  int GetReportLinesPerPage() const { return GetInt(Key::m_nReportLinesPerPage); }
  void SetReportLinesPerPage(int v) { SetInt(Key::m_nReportLinesPerPage, v); }
  int GetReportLayout() const { return GetInt(Key::m_nReportLayout); }
  void SetReportLayout(int v) { SetInt(Key::m_nReportLayout, v); }
  int GetNumberOfRecords() const { return GetInt(Key::m_nNumberOfRecords); }
  void SetNumberOfRecords(int v) { SetInt(Key::m_nNumberOfRecords, v); }
  int GetNumberOfGroups() const { return GetInt(Key::m_nNumberOfGroups); }
  void SetNumberOfGroups(int v) { SetInt(Key::m_nNumberOfGroups, v); }
  bool IsReportCrossTab() const { return GetBool(Key::m_bReportCrossTab); }
  void SetReportCrossTab(bool v) { SetBool(Key::m_bReportCrossTab, v); }
  // The report layout of a report without group fields, and the first of a
  // report with some.
  static constexpr int kSingleReportLayout = 6;
  bool HasReportGroupFields() { return !GetReportGroupFields().IsEmpty(); }
  // After the group fields were confirmed: the layout follows whether there
  // are group fields, and the report is no longer cross-tab.
  void SyncReportLayoutWithGroups();
  // Records per page, or groups per page for a report with group fields.
  int GetRecordsOrGroupsPerPage();
  void SetRecordsOrGroupsPerPage(int value);

  // ---- Report summaries, printing and charts ----
  bool GetReportHorizontalSummary() const { return GetBool(Key::m_bReportHorizontalSummary); }
  void SetReportHorizontalSummary(bool v) { SetBool(Key::m_bReportHorizontalSummary, v); }
  bool GetReportVerticalSummary() const { return GetBool(Key::m_bReportVerticalSummary); }
  void SetReportVerticalSummary(bool v) { SetBool(Key::m_bReportVerticalSummary, v); }
  int GetReportPrintGroupsPerPage() const { return GetInt(Key::m_nReportPrintGroupsPerPage); }
  void SetReportPrintGroupsPerPage(int v) { SetInt(Key::m_nReportPrintGroupsPerPage, v); }
  int GetPrintRecordsPerPage() const { return GetInt(Key::m_nPrintRecordsPerPage); }
  void SetPrintRecordsPerPage(int v) { SetInt(Key::m_nPrintRecordsPerPage, v); }
  int GetPrinterPageOrientation() const { return GetInt(Key::m_nPrinterPageOrientation); }
  void SetPrinterPageOrientation(int v) { SetInt(Key::m_nPrinterPageOrientation, v); }
  CString GetChartShape() const { return GetString(Key::m_strChartShape); }
  void SetChartShape(const CString& v) { SetString(Key::m_strChartShape, v); }
  CString GetChartStyle() const { return GetString(Key::m_strChartStyle); }
  void SetChartStyle(const CString& v) { SetString(Key::m_strChartStyle, v); }
  bool Get100Stacked() const { return GetBool(Key::m_b100Stacked); }
  void Set100Stacked(bool v) { SetBool(Key::m_b100Stacked, v); }
  bool GetLogarithmic() const { return GetBool(Key::m_bLogarithmic); }
  void SetLogarithmic(bool v) { SetBool(Key::m_bLogarithmic, v); }
  bool GetChartLegend() const { return GetBool(Key::m_bChartLegend); }
  void SetChartLegend(bool v) { SetBool(Key::m_bChartLegend, v); }
  bool GetChartGrid() const { return GetBool(Key::m_bChartGrid); }
  void SetChartGrid(bool v) { SetBool(Key::m_bChartGrid, v); }
  bool GetChartNames() const { return GetBool(Key::m_bChartNames); }
  void SetChartNames(bool v) { SetBool(Key::m_bChartNames, v); }
  bool GetChartValues() const { return GetBool(Key::m_bChartValues); }
  void SetChartValues(bool v) { SetBool(Key::m_bChartValues, v); }
  CString GetChartLabelField() const { return GetString(Key::m_strChartLabelField); }
  void SetChartLabelField(const CString& v) { SetString(Key::m_strChartLabelField, v); }
  bool GetAnimation() const { return GetBool(Key::m_bAnimation); }
  void SetAnimation(bool v) { SetBool(Key::m_bAnimation, v); }
  int GetChartType() const { return GetInt(Key::m_nChartType); }
  // The first and last chart type codes.
  static constexpr int kFirstChartType = 20;
  static constexpr int kLastChartType = 40;
  // The identifier ("2d_column") and the name ("2DColumn") of a chart type
  // code; empty for a code outside 20 to 40.
  static CString ChartIdOf(int chartType);
  static CString ChartTypeNameOf(int chartType);
  // Writes the chart identifier of the code; a code outside 20 to 40 writes
  // nothing and gives false.
  bool SetChartID(int chartType);
  // The identifier, then the code; a code outside 20 to 40 changes nothing.
  bool SetChartType(int chartType);
  void SetChartTypeName(const CString& v) { SetString(Key::m_strChartType, v); }
  // The appearance page stores a chosen shape ("Column", "Cone", "Cylinder",
  // "Pyramid") or style ("None", "AquaLight", "AquaDark") as its position,
  // and shows a stored position as the option's text; other texts pass
  // through unchanged both ways.
  static CString ChartShapeToStored(const CString& option);
  static CString StoredChartShapeToOption(const CString& stored);
  static CString ChartStyleToStored(const CString& option);
  static CString StoredChartStyleToOption(const CString& stored);
  bool GetIsChart3D() const { return GetBool(Key::m_bIsChart3D); }
  void SetIsChart3D(bool v) { SetBool(Key::m_bIsChart3D, v); }
  bool GetIsChartStacked() const { return GetBool(Key::m_bIsChartStacked); }
  void SetIsChartStacked(bool v) { SetBool(Key::m_bIsChartStacked, v); }
  bool GetAutoUpdate() const { return GetBool(Key::m_bAutoUpdate); }
  void SetAutoUpdate(bool v) { SetBool(Key::m_bAutoUpdate, v); }
  int GetAutoUpdateInterval() const { return GetInt(Key::m_nAutoUpdateIntervalMin); }
  void SetAutoUpdateInterval(int v) { SetInt(Key::m_nAutoUpdateIntervalMin, v); }
  bool GetBubbleTransparent() const { return GetBool(Key::m_bBubbleTransparent); }
  void SetBubbleTransparent(bool v) { SetBool(Key::m_bBubbleTransparent, v); }
  bool GetAccumInverted() const { return GetBool(Key::m_bAccumInverted); }
  void SetAccumInverted(bool v) { SetBool(Key::m_bAccumInverted, v); }
  int GetAccumulationAppearance() const { return GetInt(Key::m_AccumulationAppearance); }
  void SetAccumulationAppearance(int v) { SetInt(Key::m_AccumulationAppearance, v); }
  int GetGaugeAppearance() const { return GetInt(Key::m_GaugeAppearance); }
  void SetGaugeAppearance(int v) { SetInt(Key::m_GaugeAppearance, v); }
  int GetLineChartStyle() const { return GetInt(Key::m_LineChartStyle); }
  void SetLineChartStyle(int v) { SetInt(Key::m_LineChartStyle, v); }
  MultilanguageString GetChartHeader() const { return GetMultilanguageString(Key::m_strChartHeader); }
  void SetChartHeader(const MultilanguageString& v) { SetMultilanguageString(Key::m_strChartHeader, v); }
  MultilanguageString GetChartFooter() const { return GetMultilanguageString(Key::m_strChartFooter); }
  void SetChartFooter(const MultilanguageString& v) { SetMultilanguageString(Key::m_strChartFooter, v); }
  MultilanguageString GetChartYAxisLabel() const { return GetMultilanguageString(Key::m_strChartYAxisLabel); }
  void SetChartYAxisLabel(const MultilanguageString& v) { SetMultilanguageString(Key::m_strChartYAxisLabel, v); }

  // ---- Keys, links and item lists ----
  std::vector<CString> GetKeyFields() const { return GetStringArrayCopy(Key::m_arrKeyFields); }
  void FillKeyFields(std::vector<CString>& out) const { GetStringArray(Key::m_arrKeyFields, out); }
  std::set<CString> GetKeyFieldSet() const;
  void SetKeyFields(const std::vector<CString>& fields) { SetStringArray(Key::m_arrKeyFields, fields); }
  void SetKeyFieldsFromArray(const CStringArray& fields) { SetStringArrayFromCStringArray(Key::m_arrKeyFields, fields); }
  CString GetChildColor() const { return GetString(Key::m_strChildColor); }
  void SetChildColor(const CString& v) { SetString(Key::m_strChildColor, v); }
  project::PropertyContainerVector<events::ControlHandlerDescriptor> Get_m_deletedLinks() { return GetDeletedLinks(); }
  project::PropertyContainerVector<CChartDataSeries> GetChartDataSeries() {
    return {GetNodeAddress(), Key::m_arrChartDataSeries, GetIWorkspace()};
  }
  std::vector<CString> GetDetailTables() const { return GetStringArrayCopy(Key::m_arrDetailTables); }
  bool HasDetailTables() const { return !GetDetailTables().empty(); }
  std::vector<CString> GetRecsPerPage() const { return GetStringArrayCopy(Key::m_arrRecsPerPage); }
  void SetRecsPerPage(const std::vector<CString>& v) { SetStringArray(Key::m_arrRecsPerPage, v); }
  std::vector<CString> GetGroupsPerPage() const { return GetStringArrayCopy(Key::m_arrGroupsPerPage); }
  void SetGroupsPerPage(const std::vector<CString>& v) { SetStringArray(Key::m_arrGroupsPerPage, v); }

  // ---- Build state, page actions, dashboard, geocoding and query context ----
  bool GetWarnLeavingPages() const { return GetBool(Key::m_bWarnLeavingPages); }
  void SetWarnLeavingPages(bool v) { SetBool(Key::m_bWarnLeavingPages, v); }
  bool GetPrinterPageFitToPage() const { return GetBool(Key::m_bPrinterPageFitToPage); }
  void SetPrinterPageFitToPage(bool v) { SetBool(Key::m_bPrinterPageFitToPage, v); }
  int GetPrinterPageScale() const { return GetInt(Key::m_nPrinterPageScale); }
  void SetPrinterPageScale(int v) { SetInt(Key::m_nPrinterPageScale, v); }
  int GetAfterEditAction() const { return GetInt(Key::m_nAfterEditAction); }
  void SetAfterEditAction(int v) { SetInt(Key::m_nAfterEditAction, v); }
  CString GetAfterEditDetail() const { return GetString(Key::m_strAfterEditDetail); }
  void SetAfterEditDetail(const CString& v) { SetString(Key::m_strAfterEditDetail, v); }
  bool GetClosePopupAfterEdit() const { return GetBool(Key::m_bClosePopupAfterEdit); }
  void SetClosePopupAfterEdit(bool v) { SetBool(Key::m_bClosePopupAfterEdit, v); }
  int GetAfterAddAction() const { return GetInt(Key::m_nAfterAddAction); }
  void SetAfterAddAction(int v) { SetInt(Key::m_nAfterAddAction, v); }
  CString GetAfterAddDetail() const { return GetString(Key::m_strAfterAddDetail); }
  void SetAfterAddDetail(const CString& v) { SetString(Key::m_strAfterAddDetail, v); }
  bool GetClosePopupAfterAdd() const { return GetBool(Key::m_bClosePopupAfterAdd); }
  void SetClosePopupAfterAdd(bool v) { SetBool(Key::m_bClosePopupAfterAdd, v); }
  bool GetQueryVerified() const { return GetBool(Key::m_bQueryVerified); }
  void SetQueryVerified(bool v) { SetBool(Key::m_bQueryVerified, v); }
  project::IndexedPropertyVector<CFreeformInfo, true> GetPageBricks() { return GetFreeformSettings(); }
  CGeocodingSettings Get_m_GeocodingSettings() { return {OpenChildElement(Key::m_GeocodingSettings), GetIWorkspace()}; }
  project::PropertyContainerVector<CWhereTabInfo> GetWhereTabs() {
    return {GetNodeAddress(), Key::m_arrWhereTabs, GetIWorkspace()};
  }
  UINT GetLimitRecords() const { return GetUInt(Key::m_nLimitRecords); }
  void SetLimitRecords(UINT v) { SetUInt(Key::m_nLimitRecords, v); }
  // The rows the query page fetches: the stored limit, 200 when it is 0.
  UINT GetRowsToFetch() const;
  int GetGalleryMode() const { return GetInt(Key::m_nGalleryMode); }
  void SetGalleryMode(int v) { SetInt(Key::m_nGalleryMode, v); }
  int GetCaptchaOrderOnAdd() const { return GetInt(Key::m_nCaptchaOrderOnAdd); }
  void SetCaptchaOrderOnAdd(int v) { SetInt(Key::m_nCaptchaOrderOnAdd, v); }
  int GetAltCaptchaOrderOnAdd() const { return GetInt(Key::m_nAltCaptchaOrderOnAdd); }
  void SetAltCaptchaOrderOnAdd(int v) { SetInt(Key::m_nAltCaptchaOrderOnAdd, v); }
  int GetCaptchaOrderOnEdit() const { return GetInt(Key::m_nCaptchaOrderOnEdit); }
  void SetCaptchaOrderOnEdit(int v) { SetInt(Key::m_nCaptchaOrderOnEdit, v); }
  int GetAltCaptchaOrderOnEdit() const { return GetInt(Key::m_nAltCaptchaOrderOnEdit); }
  void SetAltCaptchaOrderOnEdit(int v) { SetInt(Key::m_nAltCaptchaOrderOnEdit, v); }
  void SetDiagramRect(int x1, int y1, int x2, int y2) { GetDiagramCoordinates().SetRect(RECT{x1, y1, x2, y2}); }

 private:
  // The main tab list of the register, add, edit or view page; an empty
  // list for other pages.
  project::PropertyContainerVector<FormFieldsTab> GetMainTabs(int pageType);
  project::PropertyContainerVector<FormFieldsTab> Tabs(const PropertyName& name) {
    return {GetNodeAddress(), name, GetIWorkspace()};
  }
  PageLayout Layout(const PropertyName& name) {
    return {GetNodeAddress(), name, TabbedPageLayoutItem::Key::search, GetIWorkspace()};
  }
};
