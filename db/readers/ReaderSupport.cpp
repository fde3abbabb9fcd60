// Helpers shared by the reader sources.
#include "db/readers/ReaderSupport.h"

#include <vector>

#include "db/description/DBException.h"
#include "db/description/DBResultSet.h"
#include "db/readers/DBInfoFetcher.h"
#include "db/sql/SqlTokenizer.h"
#include "foundation/text/ResourceStrings.h"

namespace reader_support {

bool IsPlainNumber(const CString& text) {
  auto isDigit = [](char16_t c) { return c >= u'0' && c <= u'9'; };
  int i = 0;
  int n = text.GetLength();
  if (i < n && (text[i] == u'+' || text[i] == u'-')) ++i;
  int digits = 0;
  while (i < n && isDigit(text[i])) ++i, ++digits;
  if (i < n && text[i] == u'.') {
    ++i;
    while (i < n && isDigit(text[i])) ++i, ++digits;
  }
  if (digits == 0) return false;
  if (i < n && (text[i] == u'e' || text[i] == u'E')) {
    ++i;
    if (i < n && (text[i] == u'+' || text[i] == u'-')) ++i;
    int exponent = 0;
    while (i < n && isDigit(text[i])) ++i, ++exponent;
    if (exponent == 0) return false;
  }
  return i == n;
}

void QueryWithLimitClause(DBInfoFetcher& reader, const CString& sql, const CString& clause,
                          std::initializer_list<const char16_t*> limitWords, DBResultSet& result, int maxRows,
                          int skip, unsigned maxBinaryBytes) {
  std::vector<CString> tokens;
  std::vector<int> offsets;
  bool rewrite = !clause.IsEmpty() && TokenizeSql(sql, tokens, offsets, reader.GetLeftQuote(), reader.GetRightQuote()) &&
                 !tokens.empty() && tokens.front().CompareNoCase(u"SELECT") == 0;
  for (const CString& token : tokens) {
    for (const char16_t* word : limitWords) {
      if (token.CompareNoCase(word) == 0) rewrite = false;
    }
  }
  if (!rewrite) {
    reader.DBInfoFetcher::QueryRows(sql, result, maxRows, skip, maxBinaryBytes);
    return;
  }
  CString limited = sql.Left(offsets.back() + tokens.back().GetLength()) + clause;
  try {
    reader.DBInfoFetcher::QueryRows(limited, result, -1, 0, maxBinaryBytes);
  } catch (const DBException&) {
    result.Clear();
    reader.DBInfoFetcher::QueryRows(sql, result, maxRows, skip, maxBinaryBytes);
  }
}

CString ReaderText(unsigned id, const char16_t* english) {
  CString text = LoadResourceString(id);
  return text.IsEmpty() ? CString(english) : text;
}

}  // namespace reader_support
