// The stored form of a connection: a type key ("mysql", "sqlite", ...), then
// ";"-separated parts in which "\" and ";" are escaped with a backslash, or
// "custom;" followed by a provider's own connection text.
#pragma once

#include <vector>

#include "foundation/paths/PathValues.h"
#include "platform/CString.h"

// The text before the first ";"; empty when there is none.
CString GetConnectionTypeKey(const CString& connectionString);

// "\" becomes "\\" and ";" becomes "\;".
CString EscapeConnectionPart(const CString& text);
// A backslash takes the next character as it is; one at the very end is dropped.
CString UnescapeConnectionPart(const CString& text);

// Part 0 as it is, then each further part escaped after a ";"; a "custom"
// string keeps its text unescaped. No parts give "custom;".
CString JoinConnectionString(const std::vector<CString>& parts);

// Cuts the string at every ";" not escaped and unescapes the pieces. False for
// an unknown type key or a wrong number of parts; the parts found are kept.
// Five- and six-part "file" and "msaccess" strings are completed to seven.
bool SplitConnectionString(const CString& connectionString, std::vector<CString>& parts);

// The database file a stored string names: part 1 of "sqlite", "msaccess" and
// "file" strings, part 2 of "compact" ones; empty for server databases.
CString GetStoredDatabaseFile(const CString& connectionString);

// A database file may be named relative to the project folder (a project
// that travels with its database); such a name has no drive and no root.
bool IsRelativeDatabaseFile(const CString& path);
// The file's full path, a relative one taken from the project folder.
AbsolutePath ResolveDatabaseFile(const CString& path, const AbsolutePath& projectFolder);
