// The table a field belongs to, for the field's own operations.
#pragma once

#include <memory>

class CField;
class TableInfo;

// The table whose field list holds the field, else the table a detached
// copy names in m_strTmpFieldTable; null when there is none.
std::unique_ptr<TableInfo> FindFieldTable(CField& field);
