// The tables removed from the project, kept with all their settings so that
// adding a table of the same name again can bring them back.
#pragma once

#include "project/items/TableInfo.h"

class CDeletedStorage : public project::PropertyContainer {
 public:
  static const ClassTag kClassTag;
  struct Key {
    static const PropertyName m_arrDeletedTables;
  };
  using Tables = project::IndexedPropertyVector<TableInfo, false>;

  CDeletedStorage(pugi::xml_node element, project::IWorkspace* workspace);
  PropertyContainer* Self() override { return this; }
  const ClassTag& GetClassTag() const override { return kClassTag; }

  Tables GetDeletedTables() {
    return {GetNodeAddress(), Key::m_arrDeletedTables, TableInfo::Key::m_strDataSourceTable, GetIWorkspace()};
  }

  static void DeclareProperties();
};
