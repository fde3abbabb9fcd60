// The quoting rules for identifiers in generated SQL.
#include "db/description/SqlNames.h"

#include <string>
#include <unordered_set>

namespace {

const std::unordered_set<std::u16string>& ReservedWords() {
  static const std::unordered_set<std::u16string> words = {
#include "db/description/ReservedSqlWords.inc"
  };
  return words;
}

bool IsAsciiLetter(char16_t c) { return (c >= u'A' && c <= u'Z') || (c >= u'a' && c <= u'z'); }

}  // namespace

bool IsReservedSqlWord(const CString& word) {
  std::u16string upper(word.view());
  for (char16_t& c : upper) {
    if (c >= u'a' && c <= u'z') c = static_cast<char16_t>(c - u'a' + u'A');
  }
  return ReservedWords().count(upper) != 0;
}

bool IdentifierNeedsQuotes(const CString& name, int databaseKind) {
  if (name.IsEmpty()) return false;
  const bool foldsToLower = databaseKind == 4 || databaseKind == 5;                       // PostgreSQL, Informix
  const bool foldsToUpper = databaseKind == 1 || databaseKind == 7 || databaseKind == 18;  // Oracle, DB2, iSeries
  for (int i = 0; i < name.GetLength(); ++i) {
    char16_t c = name[i];
    if (i == 0 && !IsAsciiLetter(c)) return true;
    if (!IsAsciiLetter(c) && !(c >= u'0' && c <= u'9') && c != u'_') return true;
    if (foldsToLower && c >= u'A' && c <= u'Z') return true;
    if (foldsToUpper && c >= u'a' && c <= u'z') return true;
  }
  return IsReservedSqlWord(name);
}
