// The SQL Server instances the ODBC driver manager can find on the network,
// and the names and numbers of table kinds in schema listings and table lists.
#pragma once

#include "platform/CString.h"
#include "platform/Collections.h"

// Appends the server names of the SQL Server driver's browse answer; true
// when the browse ran to its end (also when it found nothing). Without the
// driver the browse fails: false, nothing appended.
bool ListSqlServers(CStringArray& arrServers);

// Appends the names of a browse answer such as
// SERVER:Server={name1,name2};UID:Login ID=?;...: every "," or "}" after the
// first "{" ends one name.
void ParseSqlServerBrowseAnswer(const CString& strAnswer, CStringArray& arrServers);

// "TABLE" 0, "VIEW" 1, "SYSTEM TABLE" and "SYSTEM VIEW" 2, anything else -1
// (exact, letter case included).
int TableTypeFromText(const CString& strType);
// 0 "TABLE", 1 "VIEW", 2 "SYSTEM TABLE", anything else "TABLE".
CString TableTypeText(int nType);
// The image of a project table kind in the table lists: the kind itself for 0
// to 5, -1 otherwise.
int TableKindImage(int nKind);
