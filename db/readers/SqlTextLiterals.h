// Text values written into SQL for each engine: the one place that decides
// how a user's text becomes a string literal that cannot end early.
#pragma once

#include "platform/CString.h"

// The value as a string literal of the database kind (DatabaseKind):
// quotes doubled everywhere; MySQL also escapes backslashes and NUL, which it
// reads as escapes by default; PostgreSQL takes a text with backslashes as an
// escape string (E'...'), whose meaning does not depend on the server's
// settings; SQL Server gets a national literal so that no letter is lost.
CString SqlTextLiteral(const CString& value, int databaseKind);
