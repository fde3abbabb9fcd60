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

// "custom;DSN=...;UID=...;PWD=..." of an "odbcdsn" or "access" string; empty
// for any other string.
CString OdbcDsnToCustomString(const CString& connectionString);

// Part 5 of a "file" or "msaccess" string: 0 through ODBC, 1 through OLE DB,
// 2 automatic (also with five parts or fewer).
int GetFileProviderChoice(const std::vector<CString>& parts);
// "0", "1", or empty for automatic.
CString FileProviderChoiceText(int choice);

// Whether the database file of a "msaccess", "sqlite", "file" or "compact"
// string exists; true for every other string, and for one that does not split.
bool StoredDatabaseFileExists(const CString& connectionString);

// The stored string, or a provider's connection text, with its password
// shown as four asterisks: every message that repeats a connection string
// goes through this.
CString MaskConnectionPassword(const CString& connectionString);

// The database file a stored string names: part 1 of "sqlite", "msaccess" and
// "file" strings, part 2 of "compact" ones; empty for server databases.
CString GetStoredDatabaseFile(const CString& connectionString);

// A database file may be named relative to the project folder (a project
// that travels with its database); such a name has no drive and no root.
bool IsRelativeDatabaseFile(const CString& path);
// The file's full path, a relative one taken from the project folder.
AbsolutePath ResolveDatabaseFile(const CString& path, const AbsolutePath& projectFolder);
