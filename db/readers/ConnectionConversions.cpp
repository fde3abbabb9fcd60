// Conversions between the stored forms of a connection, through the reader
// that serves it.
#include "db/readers/ConnectionConversions.h"

#include <vector>

#include "db/description/DBException.h"
#include "db/readers/FetcherFactory.h"
#include "project/connections/ConnectionProperties.h"
#include "project/connections/ConnectionStrings.h"

std::unique_ptr<DBInfoFetcher> TryCreateFetcherForConnection(const CString& connectionString) {
  try {
    return CreateFetcherForConnection(connectionString);
  } catch (const DBException&) {
    return nullptr;
  }
}

bool GetConnectionDatabaseKind(const CString& connectionString, int& kind) {
  return GetDatabaseKindFromConnection(connectionString, kind);
}

CString ConvertConnectionString(const CString& connectionString, const CString& targetKey) {
  std::unique_ptr<DBInfoFetcher> reader = TryCreateFetcherForConnection(connectionString);
  if (!reader) return CString();
  try {
    const CString target = targetKey.IsEmpty() ? reader->GetTypeKey() : targetKey;
    const CString key = GetConnectionTypeKey(connectionString);
    if (target == key || (target == u"msaccess" && key == u"file")) return connectionString;
    if (target == u"custom") {
      return key == u"odbcdsn" ? OdbcDsnToCustomString(connectionString)
                               : reader->BuildConnectionString(connectionString);
    }
    std::vector<CString> parts;
    if (!SplitConnectionString(connectionString, parts)) return CString();
    if (parts[0] == u"odbcdsn") {
      if (!SplitConnectionString(OdbcDsnToCustomString(connectionString), parts)) return CString();
    } else if (parts[0] != u"custom") {
      return CString();
    }
    ConnectionProperties properties(parts.size() > 1 ? parts[1] : CString(), true);
    return reader->ParseConnectionString(properties, target, false);
  } catch (const DBException&) {
    // A reader that fails on the string has no conversion for it.
    return CString();
  }
}
