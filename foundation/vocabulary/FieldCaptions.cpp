// Field captions, prefix ordering and the format display names.
#include "foundation/vocabulary/FieldCaptions.h"

#include <atomic>

#include "foundation/text/TextFunctions.h"

namespace {

std::atomic<bool> g_createLabels{true};

bool IsUpper(char16_t c) { return c >= u'A' && c <= u'Z'; }
bool IsLower(char16_t c) { return c >= u'a' && c <= u'z'; }

FormatNameDictionary MakeDictionary(std::initializer_list<std::pair<const char16_t*, UINT>> rows) {
  FormatNameDictionary dictionary;
  for (const auto& [key, id] : rows) dictionary.Add(key, LoadResourceString(id));
  return dictionary;
}

}  // namespace

void SetCreateLabelsSetting(bool on) { g_createLabels.store(on, std::memory_order_relaxed); }
bool IsCreateLabelsSettingOn() { return g_createLabels.load(std::memory_order_relaxed); }

CString FieldNameToLabel(const CString& name) {
  if (!IsCreateLabelsSettingOn()) return name;
  int firstBlank = name.Find(u' ');
  if (firstBlank > 0 && name.Find(u' ', firstBlank + 1) > 0) return name;

  CString label = name;
  label.Replace(u"_", u" ");
  label.Replace(u",", u", ");
  label.Trim();
  if (label.Find(u' ') < 0) {
    CString split;
    for (int i = 0; i < label.GetLength(); ++i) {
      if (i > 0 && IsUpper(label[i]) && IsLower(label[i - 1])) split.AppendChar(u' ');
      split.AppendChar(label[i]);
    }
    label = split;
  }
  label.Trim();
  for (int i = 0; i < label.GetLength(); ++i) {
    if (i == 0 || label[i - 1] == u' ') label.SetAt(i, platform::ToUpperUnit(label[i]));
  }
  return label;
}

CString FieldNameToLabelNoTable(const CString& name) {
  if (!IsCreateLabelsSettingOn()) return name;
  int point = name.Find(u'.');
  if (point >= 1 && point <= name.GetLength() - 2) return FieldNameToLabel(name.Mid(point + 1));
  return FieldNameToLabel(name);
}

void SortByPrefixes(std::vector<CString>& list, int count, const CString* prefixes) {
  if (count < 0 || (count > 0 && !prefixes)) count = 0;
  std::vector<std::vector<CString>> groups(static_cast<size_t>(count) + 1);
  for (const CString& text : list) {
    size_t group = static_cast<size_t>(count);
    for (int p = 0; p < count; ++p) {
      const CString& prefix = prefixes[p];
      if (text.GetLength() >= prefix.GetLength() && text.Left(prefix.GetLength()).CompareNoCase(prefix) == 0) {
        group = static_cast<size_t>(p);
        break;
      }
    }
    groups[group].push_back(text);
  }
  list.clear();
  for (auto& group : groups) {
    for (auto& text : group) list.push_back(std::move(text));
  }
}

void SortByPrefixes(std::vector<CString>& list, const std::vector<CString>& prefixes) {
  SortByPrefixes(list, static_cast<int>(prefixes.size()), prefixes.data());
}

void FormatNameDictionary::Add(const CString& key, const CString& name) {
  m_keyToName[key] = name;
  m_nameToKey[name] = key;
}

CString FormatNameDictionary::GetName(const CString& key) const {
  auto it = m_keyToName.find(key);
  return it == m_keyToName.end() ? m_defaultName : it->second;
}

CString FormatNameDictionary::GetKey(const CString& name) const {
  auto it = m_nameToKey.find(name);
  return it == m_nameToKey.end() ? m_defaultKey : it->second;
}

const FormatNameDictionary& GetViewFormatNames() {
  static const FormatNameDictionary dictionary = MakeDictionary({
      {u"", 3423},
      {u"Short Date", 3327},
      {u"Long Date", 3328},
      {u"Datetime", 3329},
      {u"Time", 3330},
      {u"Currency", 3332},
      {u"Percent", 3333},
      {u"Hyperlink", 3331},
      {u"Email Hyperlink", 3334},
      {u"Document Download", 3335},
      {u"File-based Image", 3336},
      {u"Database Image", 3337},
      {u"Number", 3340},
      {u"HTML", 3341},
      {u"Checkbox", 3342},
      {u"Custom", 3343},
      {u"Map", 3344},
      {u"Audio file", 3345},
      {u"Database audio", 3346},
      {u"Video file", 3347},
      {u"Database video", 3348},
      {u"Phone Number", 3339},
      {u"Database File", 3338},
  });
  return dictionary;
}

const FormatNameDictionary& GetEditFormatNames() {
  static const FormatNameDictionary dictionary = MakeDictionary({
      {u"Text field", 3389},
      {u"Text area", 3390},
      {u"Password", 3391},
      {u"Date", 3392},
      {u"Time", 3330},
      {u"Radio button", 3468},
      {u"Checkbox", 3342},
      {u"Database image", 3393},
      {u"Database file", 3394},
      {u"Document upload", 3395},
      {u"Lookup wizard", 3472},
      {u"Readonly", 3396},
  });
  return dictionary;
}
