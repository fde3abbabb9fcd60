// Admin table names and identifier texts.
#include "foundation/vocabulary/Identifiers.h"

#include <algorithm>
#include <vector>

namespace {

constexpr const char16_t* kRightsTables[] = {u"admin_rights", u"admin_members", u"admin_admembers"};
constexpr const char16_t* kUserTables[] = {u"admin_usergroups", u"admin_users"};

template <typename Text>
void MakeIdentifier(Text& text) {
  for (auto& c : text) {
    if (!IsAsciiAlnum(c) && c != u'_') c = u'_';
  }
}

}  // namespace

bool IsAdminTable(const CString& table) {
  return std::any_of(std::begin(kRightsTables), std::end(kRightsTables), [&](const char16_t* n) { return table == n; });
}

bool IsUsersAdminTable(const CString& table) {
  return IsAdminTable(table) ||
         std::any_of(std::begin(kUserTables), std::end(kUserTables), [&](const char16_t* n) { return table == n; });
}

const std::vector<CString>& GetAdminTableNames() {
  static const std::vector<CString> names = [] {
    std::vector<CString> all(std::begin(kRightsTables), std::end(kRightsTables));
    all.insert(all.end(), std::begin(kUserTables), std::end(kUserTables));
    std::sort(all.begin(), all.end());
    return all;
  }();
  return names;
}

bool IsIdentifier(const CString& text) {
  for (int i = 0; i < text.GetLength(); ++i) {
    if (!IsAsciiAlnum(text[i]) && text[i] != u'_') return false;
  }
  return true;
}

CString ToIdentifier(const CString& text) {
  CString copy = text;
  MakeIdentifier(copy.str());
  return copy;
}

std::u16string ToIdentifier(const std::u16string& text) {
  std::u16string copy = text;
  MakeIdentifier(copy);
  return copy;
}

CString MakeIdentifierInPlace(CString& text) {
  MakeIdentifier(text.str());
  return text;
}

CString ReplaceNameSeparators(const CString& text) {
  CString copy = text;
  copy.Replace(u' ', u'_');
  copy.Replace(u'#', u'_');
  copy.Replace(u'\'', u'_');
  copy.Replace(u'$', u'_');
  return copy;
}
