// Where a query-based table keeps its parsed query: the tree in the table's
// "query" element beside the SQL text, and the parts of the statement that
// the rest of the program reads without parsing it again.
#pragma once

#include "db/sql/SqlQuery.h"

class TableInfo;

namespace SQL {

// Writes the tree into the table's "query" element (made when missing) and
// sets the table's statement parts from the query: head and select list,
// FROM, WHERE, tail, whether it groups, and its ORDER BY text.
void StoreTableQuery(TableInfo& table, const MainQuery& query);

// Reads the tree kept with the table into the query (its column index
// stays empty). False, with the query cleared, when the table keeps none.
bool LoadTableQuery(const TableInfo& table, MainQuery& query);

}  // namespace SQL
