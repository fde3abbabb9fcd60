// One table, view or query of the project: the keys the property system and
// its accessors rely on. The tables-and-fields subsystem adds the other keys
// and the behaviour.
#pragma once

#include <vector>

#include "project/items/EventHandlers.h"
#include "project/items/FieldItems.h"
#include "project/items/MasterTable.h"
#include "project/properties/PropertyVector.h"

class TableInfo : public project::PropertyContainer {
 public:
  static const ClassTag kClassTag;
  struct Key {
    static const PropertyName m_strDataSourceTable;
    static const PropertyName m_strShortTableName;
    static const PropertyName m_strConnectionID;
    static const PropertyName m_strOriginalTable;
    static const PropertyName m_nType;
    static const PropertyName m_arrDetailTables;
    static const PropertyName m_arrDeletedMasterTables;
    static const PropertyName m_arrMasterTables;
    static const PropertyName m_controlLinks;
    static const PropertyName m_arrFieldObj;
    // The page switches, kept for the designer and reported by name.
    static const PropertyName m_bEdit;
    static const PropertyName m_bAdd;
    static const PropertyName m_bDelete;
    static const PropertyName m_bView;
    static const PropertyName m_bCopy;
    static const PropertyName m_bList;
    static const PropertyName m_bExportTo;
    static const PropertyName m_bImport;
    static const PropertyName m_bPrinterFriendly;
    static const PropertyName m_bInlineAdd;
    static const PropertyName m_bInlineEdit;
    static const PropertyName m_bEnableUpdateSelected;
  };

  TableInfo(pugi::xml_node element, project::IWorkspace* workspace);
  PropertyContainer* Self() override { return this; }
  const ClassTag& GetClassTag() const override { return kClassTag; }
  // The table's own element carries the modified state the build reads.
  int GetTrackedNodeLevel() const override { return 0; }

  CString GetDataSourceTable() const { return GetString(Key::m_strDataSourceTable); }
  void SetDataSourceTable(const CString& name) { SetKeyStringNoCase(Key::m_strDataSourceTable, name); }
  void SetShortTableName(const CString& name) { SetString(Key::m_strShortTableName, name); }
  void SetConnectionID(const CString& id) { SetString(Key::m_strConnectionID, id); }
  CString GetOriginalTable() const { return GetString(Key::m_strOriginalTable); }
  void SetDetailTables(const std::vector<CString>& tables) { SetStringArray(Key::m_arrDetailTables, tables); }
  int GetType() const { return GetInt(Key::m_nType); }

  // The table's own connection, or the project's default connection.
  CString GetConnectionID() const;
  // Empty for table kind 4; else the original table when set, else the
  // data-source table.
  CString GetSourceTableName() const;

  // The relations in which this table is the details table.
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
  project::IndexedPropertyVector<CField, true> GetFields() {
    return {GetNodeAddress(), Key::m_arrFieldObj, CField::Key::m_strName, GetIWorkspace()};
  }

  static void DeclareProperties();
};
