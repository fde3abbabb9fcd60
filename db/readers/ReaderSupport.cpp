// Helpers shared by the reader sources.
#include "db/readers/ReaderSupport.h"

#include <algorithm>
#include <utility>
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

bool TranslateSharedSqlFunction(DBInfoFetcher& reader, const CString& functionName,
                                const std::vector<CString>& arguments, CString& translated) {
  CString upper(functionName);
  upper.MakeUpper();
  if (upper == u"CONCAT") {
    translated.Empty();
    for (size_t i = 0; i < arguments.size(); ++i) {
      if (i > 0) translated += u" || ";
      translated += arguments[i];
    }
    return true;
  }
  if (upper == u"DAY" || upper == u"MONTH" || upper == u"YEAR") {
    CString argument = arguments.empty() || arguments[0].IsEmpty() ? CString(u"NULL") : arguments[0];
    translated = FormatString(u"EXTRACT(%s FROM %s)", functionName, argument);
    return true;
  }
  if (upper == u"DATE_FORMAT" && arguments.size() >= 2) {
    static const std::pair<const char16_t*, const char16_t*> kFormats[] = {
        {u"%%", u"%"},     {u"%a", u"DY"},    {u"%b", u"MON"},        {u"%c", u"MM"},   {u"%D", u"DD"},
        {u"%d", u"DD"},    {u"%e", u"DD"},    {u"%f", u"SSSSS"},      {u"%H", u"HH24"}, {u"%h", u"HH12"},
        {u"%I", u"HH"},    {u"%i", u"MI"},    {u"%j", u"DDD"},        {u"%k", u"HH24"}, {u"%l", u"HH12"},
        {u"%M", u"MONTH"}, {u"%m", u"MM"},    {u"%p", u"AM"},         {u"%r", u"HH:MI:SS"},
        {u"%S", u"SS"},    {u"%s", u"SS"},    {u"%T", u"HH24:MI:SS"}, {u"%U", u"WW"},   {u"%u", u"WW"},
        {u"%V", u"IW"},    {u"%v", u"IW"},    {u"%W", u"DAY"},        {u"%w", u"D"},    {u"%X", u""},
        {u"%x", u""},      {u"%Y", u"YYYY"},  {u"%y", u"YY"}};
    std::vector<CString> changed(arguments);
    for (const auto& [from, to] : kFormats) changed[1].Replace(from, to);
    translated = reader.DBInfoFetcher::TranslateSqlFunction(u"TO_CHAR", changed);
    return true;
  }
  return false;
}

bool SplitIntervalArgument(const CString& interval, CString& value, CString& unit) {
  int p1 = interval.Find(u' ');
  int p2 = interval.ReverseFind(u' ');
  CString word = interval.Left(std::max(p1, 0));
  word.Trim();
  if (p1 <= 0 || p1 >= p2 || word.CompareNoCase(u"INTERVAL") != 0) return false;
  value = interval.Mid(p1, p2 - p1);
  value.Trim();
  unit = interval.Mid(p2);
  unit.Trim();
  return true;
}

}  // namespace reader_support
