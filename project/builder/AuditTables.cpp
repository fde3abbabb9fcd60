// The audit settings' table list.
#include "project/builder/AuditTables.h"

#include "project/items/BuilderStorage.h"

namespace {

bool ChangesData(int tableType) { return tableType != 2 && tableType != 3 && tableType != 4; }

}  // namespace

void GetTablesForAudit(CBuilderStorage& tables, std::vector<TableForAudit>& rows) {
  for (auto it = tables.GetTables().Begin(); it.IsValid(); it.Next()) {
    TableInfo* table = it.Get();
    if (!ChangesData(table->GetType())) continue;
    rows.push_back({table->GetDataSourceTable(), table->Get_m_bLogModifications(), table->Get_m_bLogFieldValues(),
                    table->Get_m_bBlocking()});
  }
}

void SetTablesForAudit(CBuilderStorage& tables, const std::vector<TableForAudit>& rows) {
  auto list = tables.GetTables();
  for (const TableForAudit& row : rows) {
    auto found = list.Find(row.table);
    if (!found.IsValid()) continue;
    TableInfo* table = found.Get();
    table->SetLogModifications(row.logModifications);
    table->SetLogFieldValues(row.logFieldValues);
    table->SetBlocking(row.blocking);
  }
}
