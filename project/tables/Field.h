// A table's field: its keys, its formats per page type, its page zones, and
// how its set of search operators is stored.
#pragma once

#include <functional>
#include <memory>
#include <set>
#include <vector>

#include <nlohmann/json.hpp>

#include "project/keys/FieldKeys.h"
#include "project/properties/DeclaredContainer.h"
#include "project/tables/DeclaredDefaults.h"
#include "project/properties/PropertyVector.h"
#include "project/WIStorage.h"
#include "project/tables/DatabaseStructure.h"
#include "project/tables/FieldFormats.h"

class TableInfo;

class CFieldZone : public project::DeclaredContainer<project::keys::CFieldZoneKeys> {
 public:
  CFieldZone(pugi::xml_node element, project::IWorkspace* workspace);
};

class CField : public project::DeclaredContainer<project::keys::CFieldKeys> {
 public:
  CField(pugi::xml_node element, project::IWorkspace* workspace);
  // A field's changes count for its table: field, the table's field list, the table.
  int GetTrackedNodeLevel() const override { return 2; }

  CString GetName() const { return GetString(Key::m_strName); }
  CString GetField() const { return GetString(Key::m_strField); }
  int GetDataType() const { return GetInt(Key::m_nDataType); }
  bool Get_m_bAutoInc() const { return GetBool(Key::m_bAutoInc); }

  project::IndexedPropertyVector<CEditFormatObj, true> GetEditFormats() {
    return {GetNodeAddress(), Key::m_editFormats, CEditFormatObj::Key::m_page, GetIWorkspace()};
  }
  project::IndexedPropertyVector<CListFormatObj, true> GetViewFormats() {
    return {GetNodeAddress(), Key::m_viewFormats, CListFormatObj::Key::m_page, GetIWorkspace()};
  }
  project::IndexedPropertyVector<CFieldZone, true> GetZones() {
    return {GetNodeAddress(), Key::m_zones, CFieldZone::Key::m_pageType, GetIWorkspace()};
  }
  CFilterFormatObj GetFilterFormat() {
    return {OpenChildElement(Key::m_pFilterFormatObj), GetIWorkspace()};
  }

  // The search operators in the order in which fields offer them.
  static const std::vector<CString>& GetSearchOperators();
  // The operators offered for the field. The stored list is empty both when
  // every operator is chosen and when the chosen ones are exactly the default
  // set of the field's kind, which the field formats decide and pass in.
  std::vector<CString> GetSearchOptions(const std::vector<CString>& defaultSet) const;
  void SetSearchOptions(const std::vector<CString>& options, const std::vector<CString>& defaultSet);
  // The field's default operator among the offered ones: the stored one when
  // offered, else the first offered of "Contains", "Equals" and "NOT Empty",
  // else empty; the choice is stored.
  CString ResolveSearchOption(const std::vector<CString>& defaultSet);

  // The devices on which the field is hidden: 1 desktop, 2 and 3 tablets,
  // 4 and 5 phones in landscape and portrait.
  std::set<int> GetHiddenDevices() const;
  void SetHiddenDevices(const std::set<int>& devices);

  // ---- Formats per page (FieldFormatsPerPage.cpp) ----
  using EditFormats = project::IndexedPropertyVector<CEditFormatObj, true>;
  using ViewFormats = project::IndexedPropertyVector<CListFormatObj, true>;
  // The entry of the page when the field keeps separate formats and has one
  // for it; else the shared entry. The end when the list is empty.
  EditFormats::Iterator GetEditFormat(int pageType);
  ViewFormats::Iterator GetViewFormat(int pageType);
  // The shared entries: "edit", else "search", else the first edit entry;
  // "chart", else "report", else "view", else the first view entry.
  EditFormats::Iterator GetCommonEditFormat();
  ViewFormats::Iterator GetCommonViewFormat();
  // Gives every page of the edit and view kinds among the types an entry of
  // its own, copied from the shared one; entries already there stay.
  void SplitFormatsByPages(const std::vector<int>& pageTypes);
  // Back to the shared entries alone.
  void MergeFormats();
  void MergeAutocompletionPairs();
  void SetOwnViewFormat(const CString& pageKey, bool own);
  void SetOwnEditFormat(const CString& pageKey, bool own);
  void ReplaceEditFormat(int pageType, const EditFormats::Iterator& source);
  void ReplaceViewFormat(int pageType, const ViewFormats::Iterator& source);
  // The size of the field's box on a page of the visual editor.
  SIZE GetEditorBoxSize(int pageType);
  void SetEditorBoxSize(int pageType, int width, int height);
  void SetEditorBoxSizeOnPage(int pageType, int width, int height) { SetEditorBoxSize(pageType, width, height); }

  // ---- Search operators (FieldSearchOperators.cpp) ----
  // The operators that the field's search edit format offers by default.
  void GetDefaultSearchOperators(std::set<CString>& operators);
  // The operators the field offers: the stored choice, all, or the defaults.
  void GetSearchOperators(std::set<CString>& operators);
  void SetSearchOperators(const std::set<CString>& operators);
  // The default operator, changed (and stored) when the field no longer
  // offers it.
  CString GetEffectiveSearchOption();

  // ---- Older per-page settings under the designer's names (FieldExternalSettings.cpp) ----
  nlohmann::json GetPropertyValues() override;
  // ---- The field item (FieldItem.cpp) ----
  // The base's default filling stays reachable beside the field's own
  // default initialisation.
  using PropertyContainer::InitDefaults;

  // Reads of a setting the element lacks give the declared default and
  // write nothing (GetUInt's only setting defaults to 0, as the base reads).
  CString GetString(const PropertyName& n) const { return project::TextOrDefault(FindProperty(n), kClassTag, n); }
  bool GetBool(const PropertyName& n) const { return project::FlagOrDefault(FindProperty(n), kClassTag, n); }
  int GetInt(const PropertyName& n) const { return project::IntOrDefault(FindProperty(n), kClassTag, n); }

  // The table that owns the field: the grandparent when the field stands in
  // a table's field list, else the table named by m_strTmpFieldTable (a
  // detached copy); null when there is none.
  std::unique_ptr<TableInfo> GetTableInfo();
  // The page designer's object of the field's table, fetched once.
  std::shared_ptr<WI> GetDesignerItem();
  // The field's page flags and other values that the page designer keeps.
  nlohmann::json GetExtraValues() override;
  void SetExtraValues(const nlohmann::json& values) override;
  nlohmann::json GetPropertyValue(const CString& name) override;
  void SetPropertyValue(const CString& name, const nlohmann::json& value) override;
  nlohmann::json GetDesignerProperties() { return GetExtraValues(); }
  void SetDesignerProperties(const nlohmann::json& values) { SetExtraValues(values); }

  CString GetTable() const { return GetString(Key::m_strTable); }
  void SetDataType(int type) { SetInt(Key::m_nDataType, type); }
  bool Get_m_bEncrypted() const { return GetBool(Key::m_bEncrypted); }
  bool GetSeparateEditAndView() const { return GetBool(Key::m_bSeparateEditAndView); }
  void SetSeparateEditAndView(bool v) { SetBool(Key::m_bSeparateEditAndView, v); }
  CString GetParentFilter() const { return GetString(Key::m_strParentFilter); }
  CString GetSearchOption() const { return GetString(Key::m_strSearchOption); }
  void SetSearchOption(const CString& v) { SetString(Key::m_strSearchOption, v); }
  std::set<CString> GetSearchOptionList() const { return GetStringSetCopy(Key::m_searchOptions); }
  void SetSearchOptionList(const std::vector<CString>& v) { SetStringArray(Key::m_searchOptions, v); }
  bool GetAllSearchOptionsSelected() const { return GetBool(Key::m_bAllSearchOptionsSelected); }
  void SetAllSearchOptionsSelected(bool v) { SetBool(Key::m_bAllSearchOptionsSelected, v); }
  void SetUpdateLatLng(bool v) { SetBool(Key::m_bUpdateLatLng, v); }

  // Page orders.
  void SetListPageOrder(int v) { SetInt(Key::m_nListPageOrder, v); }
  void SetAdvSearchPageOrder(int v) { SetInt(Key::m_nAdvSearchPageOrder, v); }
  void SetPrinterPageOrder(int v) { SetInt(Key::m_nPrinterPageOrder, v); }
  void SetExportPageOrder(int v) { SetInt(Key::m_nExportPageOrder, v); }
  void SetMasterListOrder(int v) { SetInt(Key::m_nMasterListOrder, v); }
  void SetMasterPrintOrder(int v) { SetInt(Key::m_nMasterPrintOrder, v); }
  void SetMasterReportOrder(int v) { SetInt(Key::m_nMasterReportOrder, v); }
  void SetMasterReportPrintOrder(int v) { SetInt(Key::m_nMasterReportPrintOrder, v); }
  void SetFilterOrder(int v) { SetInt(Key::m_nFilterOrder, v); }
  void SetReportPageOrder(int v) { SetInt(Key::m_nReportPageOrder, v); }
  void SetAddPageOrder(int v) { SetInt(Key::m_nAddPageOrder, v); }
  void SetAltAddPageOrder(int v) { SetInt(Key::m_nAltAddPageOrder, v); }
  void SetEditPageOrder(int v) { SetInt(Key::m_nEditPageOrder, v); }
  void SetAltEditPageOrder(int v) { SetInt(Key::m_nAltEditPageOrder, v); }
  void SetViewPageOrder(int v) { SetInt(Key::m_nViewPageOrder, v); }
  void SetAltViewPageOrder(int v) { SetInt(Key::m_nAltViewPageOrder, v); }
  void SetRegisterPageOrder(int v) { SetInt(Key::m_nRegisterPageOrder, v); }
  void SetAltRegisterPageOrder(int v) { SetInt(Key::m_nAltRegisterPageOrder, v); }
  int GetAddPageOrder() const { return GetInt(Key::m_nAddPageOrder); }
  int GetAltAddPageOrder() const { return GetInt(Key::m_nAltAddPageOrder); }
  int GetEditPageOrder() const { return GetInt(Key::m_nEditPageOrder); }
  int GetAltEditPageOrder() const { return GetInt(Key::m_nAltEditPageOrder); }
  int GetViewPageOrder() const { return GetInt(Key::m_nViewPageOrder); }
  int GetAltViewPageOrder() const { return GetInt(Key::m_nAltViewPageOrder); }
  int GetRegisterPageOrder() const { return GetInt(Key::m_nRegisterPageOrder); }
  int GetAltRegisterPageOrder() const { return GetInt(Key::m_nAltRegisterPageOrder); }
  void SetAddOrder(int order, bool alternative) { SetInt(alternative ? Key::m_nAltAddPageOrder : Key::m_nAddPageOrder, order); }
  void SetEditOrder(int order, bool alternative) { SetInt(alternative ? Key::m_nAltEditPageOrder : Key::m_nEditPageOrder, order); }
  void SetViewOrder(int order, bool alternative) { SetInt(alternative ? Key::m_nAltViewPageOrder : Key::m_nViewPageOrder, order); }
  void SetRegisterOrder(int order, bool alternative) {
    SetInt(alternative ? Key::m_nAltRegisterPageOrder : Key::m_nRegisterPageOrder, order);
  }
  int GetAddOrder(bool alternative) const { return GetInt(alternative ? Key::m_nAltAddPageOrder : Key::m_nAddPageOrder); }
  int GetEditOrder(bool alternative) const { return GetInt(alternative ? Key::m_nAltEditPageOrder : Key::m_nEditPageOrder); }
  int GetViewOrder(bool alternative) const { return GetInt(alternative ? Key::m_nAltViewPageOrder : Key::m_nViewPageOrder); }
  int GetRegisterOrder(bool alternative) const {
    return GetInt(alternative ? Key::m_nAltRegisterPageOrder : Key::m_nRegisterPageOrder);
  }

  // Upload settings.
  CString GetUploadFolder() const { return GetString(Key::m_strUploadFolder); }
  CString GetCodeUploadFolder() const { return GetString(Key::m_codeUploadFolder); }
  CString GetCodeUploadFolderLanguage() const { return GetString(Key::m_strCodeUploadFolderLanguage); }
  bool GetAbsolute() const { return GetBool(Key::m_bAbsolute); }
  void SetAbsolute(bool v) { SetBool(Key::m_bAbsolute, v); }
  bool GetUploadCodeExpression() const { return GetBool(Key::m_bUploadCodeExpression); }
  bool GetDeleteFile() const { return GetBool(Key::m_bDeleteFile); }

  // The default page flags of the field from its data type and its table,
  // after the orders and upload switches are reset and the formats are
  // chosen afresh (through the format hook); stored in the designer when
  // apply is set. Without a table: an empty object and no change.
  nlohmann::json InitDefaults(TableInfo* table, bool apply);
  // Writes the new type; formats still at the old type's defaults follow the
  // new type, and so do the page flags, as far as the developer had them on.
  void ChangeDataType(TableInfo* table, int newType);
  // The 19 page flags, all off.
  static nlohmann::json GetAllPageFlagsOff();
  void HideOnAllPages(TableInfo* table);
  // "Filtered" on the filter panel; turning it off also drops the parent filter.
  void SetFiltered(bool filtered, TableInfo* table);
  void ApplyFiltered(bool filtered, TableInfo* table);
  // The parent filter must be a field of the table, which becomes filtered
  // itself; an unknown name clears the setting.
  void SetParentFilter(const CString& name, TableInfo* table);

  // What chooses a field's formats from its data type and database column,
  // given the table's structure (empty when it could not be read). Installed
  // by the code that owns the format lists; without it formats stay as they are.
  using FormatInitializer = std::function<void(CField& field, const DBTableInfo& structure)>;
  static void SetFormatInitializer(FormatInitializer initializer);
  void InitFormatsFromDatabase(const DBTableInfo& structure);
  void InitFormatsFromDatabase(TableInfo* table, const DBTableInfo& structure);

  // ---- Default formats from the database column (FieldFormatDefaults.cpp) ----
  static CString DefaultViewFormatName(int adoType);
  static CString DefaultEditFormatName(int adoType);
  // The formats of a field of that table from its data type and column: what
  // InitFormatsFromDatabase does unless another initializer is installed.
  void InitFormatsFromColumn(TableInfo* table, const DBTableInfo& structure);
  void InitLookupsFromDatabase(TableInfo* table, const DBTableInfo& structure);
  // "Make NOT NULL character fields Required" of the application settings,
  // handed down by the application.
  static void SetNotNullFieldsRequired(bool required);
  static bool GetNotNullFieldsRequired();
};

// False when the candidate is the edited field or reaches it by following
// parent filters upward; a loop that does not pass the edited field ends the
// walk with false, so such a field is not offered.
bool CanBeParentFilter(TableInfo& table, const CString& fieldName, const CString& candidate);

// The text of the named child, or the default when the child is missing or
// its text is empty.
CString ChildTextOrDefault(pugi::xml_node element, const PropertyName& child, const CString& defaultText);

// One-way comparison: same name, every element child of a has an equal
// same-named child in b, and every text child of a equals b's first child.
bool XmlNodesEqual(pugi::xml_node a, pugi::xml_node b);
