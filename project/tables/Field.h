// A table's field: its keys, its formats per page type, its page zones, and
// how its set of search operators is stored.
#pragma once

#include <set>
#include <vector>

#include <nlohmann/json.hpp>

#include "project/keys/FieldKeys.h"
#include "project/properties/DeclaredContainer.h"
#include "project/properties/PropertyVector.h"
#include "project/tables/FieldFormats.h"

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
};
