// A table's field and the stored form of its search operators.
#include "project/tables/Field.h"

#include <algorithm>

#include "foundation/text/IntegerText.h"

CFieldZone::CFieldZone(pugi::xml_node element, project::IWorkspace* workspace) : DeclaredContainer(element, workspace) {
  FillDefaults(false, false);
}

CField::CField(pugi::xml_node element, project::IWorkspace* workspace) : DeclaredContainer(element, workspace) {
  FillDefaults(false, false);
}

namespace {

bool Holds(const std::vector<CString>& set, const CString& member) {
  return std::find(set.begin(), set.end(), member) != set.end();
}

// The members of the set that are operators, in the operators' order.
std::vector<CString> InOperatorOrder(const std::vector<CString>& set) {
  std::vector<CString> ordered;
  for (const CString& op : CField::GetSearchOperators()) {
    if (Holds(set, op)) ordered.push_back(op);
  }
  return ordered;
}

}  // namespace

const std::vector<CString>& CField::GetSearchOperators() {
  static const std::vector<CString> operators{
      u"Contains",     u"Equals",         u"Starts with",     u"More than",     u"Less than",
      u"Between",      u"Empty",          u"NOT Contains",    u"NOT Equals",    u"NOT Starts with",
      u"NOT More than", u"NOT Less than", u"NOT Between",     u"NOT Empty"};
  return operators;
}

std::vector<CString> CField::GetSearchOptions(const std::vector<CString>& defaultSet) const {
  std::vector<CString> stored = GetStringArrayCopy(Key::m_searchOptions);
  if (!stored.empty()) return stored;
  if (GetBool(Key::m_bAllSearchOptionsSelected)) return GetSearchOperators();
  return InOperatorOrder(defaultSet);
}

void CField::SetSearchOptions(const std::vector<CString>& options, const std::vector<CString>& defaultSet) {
  std::vector<CString> chosen = InOperatorOrder(options);
  bool all = chosen.size() == GetSearchOperators().size();
  SetBool(Key::m_bAllSearchOptionsSelected, all);
  if (all || chosen == InOperatorOrder(defaultSet)) chosen.clear();
  SetStringArray(Key::m_searchOptions, chosen);
}

CString CField::ResolveSearchOption(const std::vector<CString>& defaultSet) {
  std::vector<CString> offered = GetSearchOptions(defaultSet);
  CString current = GetString(Key::m_strSearchOption);
  if (Holds(offered, current)) return current;
  CString choice;
  for (const char16_t* candidate : {u"Contains", u"Equals", u"NOT Empty"}) {
    if (Holds(offered, candidate)) {
      choice = candidate;
      break;
    }
  }
  SetString(Key::m_strSearchOption, choice);
  return choice;
}

std::set<int> CField::GetHiddenDevices() const {
  std::set<int> devices;
  for (const CString& text : GetStringSetCopy(Key::m_arrListOfDevicesWithHiddenFields)) {
    devices.insert(ReadLeadingInt(text));
  }
  return devices;
}

void CField::SetHiddenDevices(const std::set<int>& devices) {
  std::set<CString> texts;
  for (int device : devices) texts.insert(FormatString(u"%d", device));
  SetStringSet(Key::m_arrListOfDevicesWithHiddenFields, texts);
}
