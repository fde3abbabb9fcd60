// Which schema reader serves a stored connection string or a database kind,
// and the detection of a connection's kind behind both.
#pragma once

#include <memory>

#include "db/readers/DBInfoFetcher.h"
#include "db/readers/DatabaseKind.h"
#include "platform/CString.h"

// A new, unconnected reader for the kind, or none for a kind without a reader
// of its own (and, for now, for the engines whose reader is not built yet).
std::unique_ptr<DBInfoFetcher> CreateFetcherByType(int kind);

// A new reader for the stored connection string; throws DBException when the
// string cannot be parsed. A kind without a reader of its own gets the file
// reader for a "file" string and the generic reader otherwise; an empty
// string gets none.
std::unique_ptr<DBInfoFetcher> CreateFetcherForConnection(const CString& connectionString);

// The kind of a stored connection string; false (kind unchanged) only when
// the string has no parts.
bool GetDatabaseKindFromConnection(const CString& connectionString, int& kind);

// The kind of an OLE DB or ODBC connection text, by its driver or provider.
int ClassifyConnectionDriver(const CString& connectionText);

// The kind of a driver or provider name (with the Jet ODBC driver's id of the
// data source, 0 when there is none).
int ClassifyDriverName(const CString& name, int driverId);
