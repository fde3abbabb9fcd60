// Whether an admin table of the open project reads a given source table.
#pragma once

#include "platform/CString.h"
#include "project/IWorkspace.h"

// True when one of the admin tables of the project reads the source table
// over the connection (both compared exactly). The first form asks the open
// project.
bool IsAdminTableSource(const CString& connectionId, const CString& sourceTable);
bool IsAdminTableSource(project::IWorkspace* workspace, const CString& connectionId, const CString& sourceTable);
