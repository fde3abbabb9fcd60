// Turning a stored connection string into the form of another type key, and
// the reader and database kind a string stands for, without exceptions.
#pragma once

#include <memory>

#include "db/readers/DBInfoFetcher.h"
#include "platform/CString.h"

// The reader the factory makes for the string; none where it throws.
std::unique_ptr<DBInfoFetcher> TryCreateFetcherForConnection(const CString& connectionString);

// The kind of database the stored string names; false when it has no parts.
bool GetConnectionDatabaseKind(const CString& connectionString, int& kind);

// The string in the form of the target type key (the reader's own key when
// the target is empty); empty when no reader serves the string or the
// conversion has no answer. Never throws.
CString ConvertConnectionString(const CString& connectionString, const CString& targetKey);
