// Field captions, prefix ordering and the format display names.
#include "foundation/vocabulary/FieldCaptions.h"

#include <atomic>

#include "foundation/resources/StringIds.h"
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
      {u"", IDS_FORMAT_TEXT},
      {u"Short Date", IDS_FORMAT_SHORT_DATE},
      {u"Long Date", IDS_FORMAT_LONG_DATE},
      {u"Datetime", IDS_FORMAT_DATETIME},
      {u"Time", IDS_FORMAT_TIME},
      {u"Currency", IDS_FORMAT_CURRENCY},
      {u"Percent", IDS_FORMAT_PERCENT},
      {u"Hyperlink", IDS_FORMAT_HYPERLINK},
      {u"Email Hyperlink", IDS_FORMAT_EMAIL_HYPERLINK},
      {u"Document Download", IDS_FORMAT_DOCUMENT_DOWNLOAD},
      {u"File-based Image", IDS_FORMAT_FILE_IMAGE},
      {u"Database Image", IDS_FORMAT_DATABASE_IMAGE},
      {u"Number", IDS_FORMAT_NUMBER},
      {u"HTML", IDS_FORMAT_HTML},
      {u"Checkbox", IDS_FORMAT_CHECKBOX},
      {u"Custom", IDS_FORMAT_CUSTOM},
      {u"Map", IDS_FORMAT_MAP},
      {u"Audio file", IDS_FORMAT_AUDIO_FILE},
      {u"Database audio", IDS_FORMAT_DATABASE_AUDIO},
      {u"Video file", IDS_FORMAT_VIDEO_FILE},
      {u"Database video", IDS_FORMAT_DATABASE_VIDEO},
      {u"Phone Number", IDS_FORMAT_PHONE_NUMBER},
      {u"Database File", IDS_FORMAT_DATABASE_FILE},
  });
  return dictionary;
}

const FormatNameDictionary& GetEditFormatNames() {
  static const FormatNameDictionary dictionary = MakeDictionary({
      {u"Text field", IDS_EDIT_TEXT_FIELD},
      {u"Text area", IDS_EDIT_TEXT_AREA},
      {u"Password", IDS_EDIT_PASSWORD},
      {u"Date", IDS_EDIT_DATE},
      {u"Time", IDS_FORMAT_TIME},
      {u"Radio button", IDS_EDIT_RADIO_BUTTON},
      {u"Checkbox", IDS_FORMAT_CHECKBOX},
      {u"Database image", IDS_EDIT_DATABASE_IMAGE},
      {u"Database file", IDS_EDIT_DATABASE_FILE},
      {u"Document upload", IDS_EDIT_DOCUMENT_UPLOAD},
      {u"Lookup wizard", IDS_EDIT_LOOKUP_WIZARD},
      {u"Readonly", IDS_EDIT_READONLY},
  });
  return dictionary;
}
