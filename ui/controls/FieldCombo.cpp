// Field combo boxes and text-list lookups.

// GCC 12 reports a std::function member inside <regex> as maybe used before
// it is set when inlining under the sanitizers; the member is always set.
// The pragma has to come before the first standard header that defines it.
#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC diagnostic ignored "-Wmaybe-uninitialized"
#endif

#include "ui/controls/FieldCombo.h"

#include <atomic>
#include <map>
#include <regex>

namespace {

std::atomic<IFieldSource*> g_source{nullptr};

// The stored class: an auto-increment column counts as a number too.
int StoredClass(int typeClass) { return typeClass == 16 ? 18 : typeClass; }

std::vector<FieldColumn> ReadColumns(IFieldSource* source, const CString& connectionId, const CString& table) {
  return source ? source->ReadTableStructure(connectionId, table) : std::vector<FieldColumn>();
}

// The pattern as a case-insensitive regular expression; false when it is not one.
bool Compile(const CString& pattern, std::wregex* out) {
  try {
    std::wstring p;
    for (int i = 0; i < pattern.GetLength(); ++i) p += static_cast<wchar_t>(pattern[i]);
    *out = std::wregex(p, std::regex::ECMAScript | std::regex::icase);
    return true;
  } catch (const std::regex_error&) {
    return false;
  }
}

bool FullMatch(const std::wregex& re, const CString& text) {
  std::wstring t;
  for (int i = 0; i < text.GetLength(); ++i) t += static_cast<wchar_t>(text[i]);
  try {
    return std::regex_match(t, re);
  } catch (const std::regex_error&) {
    return false;  // a match too complex for the engine counts as none
  }
}

}  // namespace

void SetFieldSource(IFieldSource* source) { g_source.store(source); }

IFieldSource* GetFieldSource() { return g_source.load(); }

void FillFieldCombo(CExtendedComboBox* combo, const CString& databaseTable, const CString& defaultConnectionId,
                    int classMask, const CString& firstItem, const CString& secondItem, const CString& projectTable,
                    bool useDatabaseColumns) {
  if (!combo || !combo->m_hWnd) return;
  combo->ResetContent();
  combo->SetItemData(combo->AddString(firstItem), kAllTypeClasses);
  if (!secondItem.IsEmpty()) combo->SetItemData(combo->AddString(secondItem), kAllTypeClasses);
  IFieldSource* source = GetFieldSource();
  CString connectionId = defaultConnectionId;
  int tableKind = 0;
  std::vector<FieldColumn> projectFields;
  bool found = source && source->FindProjectTable(projectTable, &connectionId, &tableKind, &projectFields);
  if (!found) connectionId = defaultConnectionId;
  std::vector<FieldColumn> databaseColumns = ReadColumns(source, connectionId, databaseTable);
  const std::vector<FieldColumn>& columns =
      (!found || (useDatabaseColumns && tableKind != 1)) ? databaseColumns : projectFields;
  // Ordered by column name.
  std::map<CString, int> collected;
  for (const FieldColumn& c : columns) {
    int typeClass = source->TypeClass(c.adoType, c.autoIncrement);
    if (!(typeClass & classMask)) continue;
    collected[c.name] = StoredClass(typeClass);
  }
  for (const auto& [name, typeClass] : collected) combo->SetItemData(combo->AddString(name), static_cast<DWORD_PTR>(typeClass));
  EnableComboItemsByClass(combo, kAllTypeClasses, false);
  combo->SetCurSel(combo->GetCount() == 2 ? 1 : 0);
}

void FillFieldComboForTable(CExtendedComboBox* combo, const CString& databaseTable, const CString& projectTable,
                            int classMask) {
  FillFieldCombo(combo, databaseTable, CString(), classMask, CString(), CString(), projectTable, true);
}

void FillFieldComboForConnection(CExtendedComboBox* combo, const CString& databaseTable, const CString& connectionId,
                                 int classMask, const CString& firstItem, const CString& secondItem) {
  FillFieldCombo(combo, databaseTable, connectionId, classMask, firstItem, secondItem, CString(), true);
}

void EnableComboItemsByClass(CExtendedComboBox* combo, int classMask, bool replaceSelection) {
  if (!combo || !combo->m_hWnd) return;
  int selected = combo->GetCurSel();
  bool hasSelection = selected >= 0 && !combo->GetLBText(selected).IsEmpty();
  bool automatic = !hasSelection || replaceSelection;
  int enabledCount = 0;
  int firstEnabled = -1;
  for (int i = 0; i < combo->GetCount(); ++i) {
    bool enable = (static_cast<int>(combo->GetItemData(i)) & classMask) != 0;
    combo->EnableItem(i, enable);
    bool emptyFirst = i == 0 && combo->GetLBText(0).IsEmpty();
    if (enable && !emptyFirst) {
      ++enabledCount;
      if (firstEnabled < 0) firstEnabled = i;
    }
  }
  if (automatic && combo->IsWindowEnabled() && enabledCount == 1) combo->SetCurSel(firstEnabled);
  combo->Invalidate();
}

void GetFieldNamesOfClass(const CString& connectionId, const CString& databaseTable, int classMask, CStringArray& names) {
  names.RemoveAll();
  IFieldSource* source = GetFieldSource();
  for (const FieldColumn& c : ReadColumns(source, connectionId, databaseTable)) {
    if (source->TypeClass(c.adoType, c.autoIncrement) & classMask) names.Add(c.name);
  }
}

namespace {
template <typename Control, typename GetText>
int SelectExactIgnoringCase(Control* control, int start, const CString& text, int count, GetText getText) {
  if (!control || count <= 0) return -1;
  if (start < -1 || start >= count) start = -1;
  for (int k = 1; k <= count; ++k) {
    int i = (start + k) % count;
    if (getText(i).CompareNoCase(text) == 0) {
      control->SetCurSel(i);
      return i;
    }
  }
  return -1;
}
}  // namespace

int ComboSelectString(CComboBox* combo, int start, const CString& text) {
  return SelectExactIgnoringCase(combo, start, text, combo ? combo->GetCount() : 0,
                                 [&](int i) { return combo->GetLBText(i); });
}

int ListSelectString(CListBox* list, int start, const CString& text) {
  return SelectExactIgnoringCase(list, start, text, list ? list->GetCount() : 0, [&](int i) { return list->GetText(i); });
}

bool StringArrayContains(const CStringArray& array, const CString& text) {
  for (INT_PTR i = 0; i < array.GetSize(); ++i) {
    if (array.GetAt(i).CompareNoCase(text) == 0) return true;
  }
  return false;
}

int IndexOfNoCase(const std::vector<CString>& texts, const CString& text) {
  for (size_t i = 0; i < texts.size(); ++i) {
    if (texts[i].CompareNoCase(text) == 0) return static_cast<int>(i);
  }
  return -1;
}

CString FirstFullMatch(const std::vector<CString>& texts, const CString& pattern, const CString& defaultText) {
  std::wregex re;
  if (!Compile(pattern, &re)) return defaultText;
  for (const CString& t : texts) {
    if (FullMatch(re, t)) return t;
  }
  return defaultText;
}

int KeepFullMatches(std::vector<CString>& texts, const CString& pattern) {
  std::wregex re;
  // A pattern that is no regular expression matches nothing.
  if (!Compile(pattern, &re)) {
    texts.clear();
    return 0;
  }
  std::erase_if(texts, [&](const CString& t) { return !FullMatch(re, t); });
  return static_cast<int>(texts.size());
}

void StringArrayToVector(const CStringArray& array, std::vector<CString>& out) {
  out.clear();
  for (INT_PTR i = 0; i < array.GetSize(); ++i) out.push_back(array.GetAt(i));
}

int VectorToStringArray(const std::vector<CString>& texts, CStringArray& out) {
  out.RemoveAll();
  for (const CString& t : texts) out.Add(t);
  return static_cast<int>(out.GetSize());
}
