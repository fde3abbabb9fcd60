// The project's tables: the element "tables" holds one item per table, found
// by its data-source table name in any letter case.
#pragma once

#include "project/items/TableInfo.h"

class CBuilderStorage : public project::PropertyContainer {
 public:
  static const ClassTag kClassTag;
  using Tables = project::IndexedPropertyVector<TableInfo, false>;

  CBuilderStorage(pugi::xml_node element, project::IWorkspace* workspace);
  PropertyContainer* Self() override { return this; }
  const ClassTag& GetClassTag() const override { return kClassTag; }

  Tables GetTables() { return {GetNodeAddress(), TableInfo::Key::m_strDataSourceTable, GetIWorkspace()}; }
  // The table of exactly that name; the iterator tests invalid when there is none.
  Tables::Iterator FindTable(const CString& name);

  static void DeclareProperties();
};
