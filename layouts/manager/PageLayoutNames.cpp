// The page layout variants that the upgrader gives the pages of older
// projects, by page and the built-in layout the page used.
#include <map>
#include <utility>

#include "layouts/manager/LayoutManager.h"

namespace layoutManager {

CString GetPageLayoutOfLayout(const CString& pageKey, const CString& layoutName) {
  // Built once and only read afterwards, so that any thread may ask.
  static const std::map<std::pair<CString, CString>, CString> table = [] {
    const char16_t* rows[][3] = {
        {u"login", u"bootstrap", u"first"},        {u"login", u"bootstrap1", u"second"},
        {u"add", u"bootstrap_menu", u"topbar"},    {u"edit", u"bootstrap_menu", u"topbar"},
        {u"view", u"bootstrap_menu", u"topbar"},   {u"search", u"bootstrap_menu", u"topbar"},
        {u"list", u"bootstrap", u"topbar"},        {u"list", u"bootstrap1", u"topbar"},
        {u"list", u"bootstrap2", u"leftbar"},      {u"list", u"bootstrap3", u"leftbar"},
        {u"chart", u"bootstrap", u"topbar"},       {u"chart", u"bootstrap1", u"topbar"},
        {u"chart", u"bootstrap2", u"leftbar"},     {u"chart", u"bootstrap3", u"leftbar"},
        {u"report", u"bootstrap", u"topbar"},      {u"report", u"bootstrap1", u"topbar"},
        {u"report", u"bootstrap2", u"leftbar"},    {u"report", u"bootstrap3", u"leftbar"},
        {u"dashboard", u"bootstrap", u"topbar"},   {u"dashboard", u"bootstrap1", u"topbar"},
        {u"dashboard", u"bootstrap2", u"leftbar"}, {u"dashboard", u"bootstrap3", u"leftbar"},
    };
    std::map<std::pair<CString, CString>, CString> rowsByPair;
    for (const auto& row : rows) rowsByPair.emplace(std::make_pair(CString(row[0]), CString(row[1])), CString(row[2]));
    return rowsByPair;
  }();
  auto found = table.find({pageKey, layoutName});
  return found == table.end() ? CString() : found->second;
}

}  // namespace layoutManager
