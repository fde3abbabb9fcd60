// The table check the page layout lists use: whether a database of the
// project has a table of a name, its schema aside, in any letter case.
#pragma once

#include "builder/layouts/PageLayoutList.h"
#include "project/IWorkspace.h"

class DatabaseInfo;

namespace layoutManager {

// False also when the database cannot list its tables.
bool DatabaseHasTable(DatabaseInfo& database, const CString& table);
// Asks the project's default connection at each call; a connection that the
// database layer does not describe knows no table.
PageLayoutList::TableCheck DefaultConnectionTableCheck(project::IWorkspace* workspace);

}  // namespace layoutManager
