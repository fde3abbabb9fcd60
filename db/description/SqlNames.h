// When an identifier must be quoted in generated SQL: the engine's rules for
// the characters of a name, and the words a database reads as SQL.
#pragma once

#include "platform/CString.h"

// Whether the word is one of the reserved SQL words, ignoring case.
bool IsReservedSqlWord(const CString& word);

// Whether the name cannot stand bare in a statement for the database kind
// (DatabaseInfo::GetDatabaseType): it does not begin with an ASCII letter, it
// holds a character other than an ASCII letter, a digit or "_", it holds an
// upper-case letter on PostgreSQL or Informix or a lower-case one on Oracle,
// DB2 or iSeries (which fold bare names), or it is a reserved word. The
// program setting that quotes every name is not looked at here; an empty
// name needs nothing.
bool IdentifierNeedsQuotes(const CString& name, int databaseKind);
