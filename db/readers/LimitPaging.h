// Paging by rewriting: the engines that page with a clause at the end of a
// SELECT (LIMIT, LIMIT/OFFSET) share when to rewrite and what to do when the
// server refuses the rewritten statement.
#pragma once

#include <functional>

#include "platform/CString.h"

class DBInfoFetcher;
class DBResultSet;

// Runs the statement through the reader's common QueryRows. A SELECT without
// a LIMIT of its own gets the clause that `clause` (max rows, skip) gives
// after its last token and runs with no limit of the transport's; when the
// server refuses it, the statement runs as written with the caller's limits.
// Anything else (and every statement without a limit) runs as written.
void QueryRowsWithLimitClause(DBInfoFetcher& reader, const CString& sql, DBResultSet& result, int maxRows, int skip,
                              unsigned maxBinaryBytes, const std::function<CString(int maxRows, int skip)>& clause);
