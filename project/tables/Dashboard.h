// A dashboard: the layout grid of its page, the elements placed in its cells,
// the grid options of detail tables and the search fields that stand for
// fields of several tables.
#pragma once

#include <nlohmann/json.hpp>

#include "project/keys/DashboardKeys.h"
#include "project/properties/DeclaredContainer.h"
#include "project/properties/PropertyVector.h"

// The word for an element type (0 "list" to 7 "snippet"); empty for any
// other number.
CString DashboardElementTypeName(int type);

class CDashboardCell : public project::DeclaredContainer<project::keys::CDashboardCellKeys> {
 public:
  CDashboardCell(pugi::xml_node element, project::IWorkspace* workspace);
  int GetRow() const { return GetInt(Key::m_nRow); }
  int GetCol() const { return GetInt(Key::m_nCol); }
  int GetRowspan() const { return GetInt(Key::m_nRowspan); }
  int GetColspan() const { return GetInt(Key::m_nColspan); }
  void Place(int row, int col, int rowspan, int colspan);
};

class CDetailGridOptions : public project::DeclaredContainer<project::keys::CDetailGridOptionsKeys> {
 public:
  CDetailGridOptions(pugi::xml_node element, project::IWorkspace* workspace);
};

class CDashboardElement : public project::DeclaredContainer<project::keys::CDashboardElementKeys> {
 public:
  enum Type { kList = 0, kChart, kReport, kRecord, kSearch, kDetails, kMap, kSnippet };

  CDashboardElement(pugi::xml_node element, project::IWorkspace* workspace);
  int GetType() const { return GetInt(Key::m_nType); }
  CString GetTypeName() const { return DashboardElementTypeName(GetType()); }
  project::IndexedPropertyVector<CDetailGridOptions, true> GetDetailGridOptions() {
    return {GetNodeAddress(), Key::m_arrDetailsGridOptions, CDetailGridOptions::Key::m_strTable, GetIWorkspace()};
  }
};

class CDashboardFieldRef : public project::DeclaredContainer<project::keys::CDashboardFieldRefKeys> {
 public:
  CDashboardFieldRef(pugi::xml_node element, project::IWorkspace* workspace);
};

class CDashboardField : public project::DeclaredContainer<project::keys::CDashboardFieldKeys> {
 public:
  CDashboardField(pugi::xml_node element, project::IWorkspace* workspace);
  // The declared values and "AdvancedSearchPage", the flag that older
  // versions kept in the field (false when it has none).
  nlohmann::json GetPropertyValues() override;
  project::PropertyContainerVector<CDashboardFieldRef> GetFieldRefs() {
    return {GetNodeAddress(), Key::m_arrFieldRefs, GetIWorkspace()};
  }
};

class CDashboard : public project::DeclaredContainer<project::keys::CDashboardKeys> {
 public:
  CDashboard(pugi::xml_node element, project::IWorkspace* workspace);

  int GetRowCount() const { return GetInt(Key::m_nRownum); }
  int GetColumnCount() const { return GetInt(Key::m_nColnum); }
  project::IndexedPropertyVector<CDashboardElement, true> GetElements() {
    return {GetNodeAddress(), Key::m_arrElements, CDashboardElement::Key::m_strName, GetIWorkspace()};
  }
  project::IndexedPropertyVector<CDashboardCell, true> GetLayoutGrid() {
    return {GetNodeAddress(), Key::m_arrLayoutGrid, CDashboardCell::Key::m_strName, GetIWorkspace()};
  }
  project::IndexedPropertyVector<CDashboardField, true> GetFields() {
    return {GetNodeAddress(), Key::m_arrFields, CDashboardField::Key::m_strName, GetIWorkspace()};
  }

  // The layout of a new dashboard: no elements and four cells of one row and
  // one column each, (0,0), (0,1), (1,0), (1,1), left unnamed until the
  // editor stores the grid. The grid size keeps its value (2 by 2 when new).
  void ResetLayout();
};
