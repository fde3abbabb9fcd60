// Small helpers the reader sources share: the test of a number that may go
// into SQL bare, and the texts of the readers' own failures.
#pragma once

#include <initializer_list>
#include <vector>

#include "platform/CString.h"

class DBInfoFetcher;
class DBResultSet;

namespace reader_support {

// Whether the text is a plain decimal number: an optional sign, digits with
// at most one decimal point, and an optional exponent. Nothing else may go
// into SQL without quotes.
bool IsPlainNumber(const CString& text);

// Runs a row-limited query with the engine's limit clause appended right after
// the statement's last token (before a trailing ";" or comment), so that the
// server sends only the rows asked for. A statement that is not a SELECT, has
// one of `limitWords` at its top level, or does not tokenize, runs unchanged
// with the caller's limits, and so does one the server refuses with the
// clause: the transport then skips and limits the rows itself.
void QueryWithLimitClause(DBInfoFetcher& reader, const CString& sql, const CString& clause,
                          std::initializer_list<const char16_t*> limitWords, DBResultSet& result, int maxRows,
                          int skip, unsigned maxBinaryBytes);

// The function translations Oracle and PostgreSQL share: CONCAT as "||",
// DAY, MONTH and YEAR as EXTRACT, DATE_FORMAT as TO_CHAR with MySQL's format
// letters turned into theirs. False, `translated` untouched, for any other
// function.
bool TranslateSharedSqlFunction(DBInfoFetcher& reader, const CString& functionName,
                                const std::vector<CString>& arguments, CString& translated);

// The value and the unit of a DATE_ADD argument "INTERVAL <value> <unit>",
// trimmed; false for any other text.
bool SplitIntervalArgument(const CString& interval, CString& value, CString& unit);

// The string-table text, or the English text when the table has no entry.
CString ReaderText(unsigned id, const char16_t* english);

}  // namespace reader_support
