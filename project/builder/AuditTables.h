// The table list of the audit settings: which tables log their changes and
// field values and take part in record locking.
#pragma once

#include <vector>

#include "platform/CString.h"

class CBuilderStorage;

struct TableForAudit {
  CString table;  // the data-source name
  bool logModifications = false;
  bool logFieldValues = false;
  bool blocking = false;
};

// Appends a row for every table in the storage's order, reports, charts and
// dashboards left out: they change no data.
void GetTablesForAudit(CBuilderStorage& tables, std::vector<TableForAudit>& rows);
// Writes each row's three flags into the table of its name (in any letter
// case); rows whose table is gone are passed over.
void SetTablesForAudit(CBuilderStorage& tables, const std::vector<TableForAudit>& rows);
