// Paging by a clause appended to a SELECT.
#include "db/readers/LimitPaging.h"

#include <vector>

#include "db/description/DBException.h"
#include "db/description/DBResultSet.h"
#include "db/readers/DBInfoFetcher.h"
#include "db/sql/SqlTokenizer.h"

void QueryRowsWithLimitClause(DBInfoFetcher& reader, const CString& sql, DBResultSet& result, int maxRows, int skip,
                              unsigned maxBinaryBytes, const std::function<CString(int maxRows, int skip)>& clause) {
  if (maxRows < 0 && skip == 0) {
    reader.DBInfoFetcher::QueryRows(sql, result, maxRows, skip, maxBinaryBytes);
    return;
  }
  std::vector<CString> tokens;
  std::vector<int> offsets;
  bool rewrite = TokenizeSql(sql, tokens, offsets, reader.GetLeftQuote(), reader.GetRightQuote()) && !tokens.empty() &&
                 tokens.front().CompareNoCase(u"SELECT") == 0;
  for (const CString& token : tokens) {
    if (token.CompareNoCase(u"LIMIT") == 0) rewrite = false;
  }
  if (!rewrite) {
    reader.DBInfoFetcher::QueryRows(sql, result, maxRows, skip, maxBinaryBytes);
    return;
  }
  // After the last token: a trailing semicolon or comment would end the
  // statement before the clause.
  CString limited = sql.Left(offsets.back() + tokens.back().GetLength()) + clause(maxRows, skip);
  try {
    reader.DBInfoFetcher::QueryRows(limited, result, -1, 0, maxBinaryBytes);
  } catch (const DBException&) {
    // The statement as the caller wrote it still runs; the transport then
    // skips and limits the rows itself.
    result.Clear();
    reader.DBInfoFetcher::QueryRows(sql, result, maxRows, skip, maxBinaryBytes);
  }
}
