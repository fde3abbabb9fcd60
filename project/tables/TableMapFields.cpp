// The map proposal of a table: which fields hold latitude, longitude,
// address and description, from a field already shown as a map or guessed
// from the field names; and the table's fields by editing class.
#include <vector>

#include "foundation/vocabulary/FieldFormats.h"
#include "project/tables/TableInfo.h"

namespace {

// Whole-name patterns, matched without regard to case: one of the words,
// then for latitude and longitude an optional "1", for addresses any digits.
enum class Suffix { OptionalOne, Digits };

struct NamePattern {
  std::vector<const char16_t*> words;
  Suffix suffix;
};

const NamePattern kLatitude{{u"lat", u"latitude"}, Suffix::OptionalOne};
const NamePattern kLongitude{{u"lng", u"lon", u"longitude"}, Suffix::OptionalOne};
const NamePattern kAddress{
    {u"street", u"address", u"city", u"state", u"province", u"region", u"zip", u"postcode", u"country"},
    Suffix::Digits};

bool Matches(const CString& name, const NamePattern& pattern) {
  for (const char16_t* word : pattern.words) {
    CString text(word);
    int length = text.GetLength();
    if (name.GetLength() < length || name.Left(length).CompareNoCase(text) != 0) continue;
    CString rest = name.Mid(length);
    if (pattern.suffix == Suffix::OptionalOne) {
      if (rest.IsEmpty() || rest == u"1") return true;
      continue;
    }
    bool digits = true;
    for (int i = 0; i < rest.GetLength(); ++i) digits = digits && rest[i] >= u'0' && rest[i] <= u'9';
    if (digits) return true;
  }
  return false;
}

constexpr const char16_t* kAddressKeywords[] = {u"street", u"address", u"city",   u"state",  u"province",
                                                u"region", u"zip",     u"postcode", u"country"};

// The names of the text and number fields that match the pattern as a whole.
std::vector<CString> MatchingNames(TableInfo& table, const NamePattern& pattern) {
  std::vector<CString> names;
  for (const CString& name : table.GetFieldNamesByEditClass(kTypeClassText | kTypeClassNumber)) {
    if (Matches(name, pattern)) names.push_back(name);
  }
  return names;
}

// The number at the end of a name, read backwards from its last character
// ("lat12" gives 21); 0 when the name does not end in a digit.
long long PairingNumber(const CString& name) {
  long long number = 0;
  for (int i = name.GetLength() - 1; i >= 0 && name[i] >= u'0' && name[i] <= u'9'; --i) {
    if (number < 100000000000LL) number = number * 10 + (name[i] - u'0');
  }
  return number;
}

bool StartsWithNoCase(const CString& name, const CString& keyword) {
  return name.GetLength() >= keyword.GetLength() && name.Left(keyword.GetLength()).CompareNoCase(keyword) == 0;
}

}  // namespace

std::vector<CString> TableInfo::GetFieldNamesByEditClass(int mask) {
  std::vector<CString> names;
  for (auto field = GetFields().Begin(); field.IsValid(); field.Next()) {
    if (AdoTypeEditClass(field.Get()->GetDataType(), false) & mask) names.push_back(field.Get()->GetName());
  }
  return names;
}

std::vector<CString> TableInfo::GetLatitudeCandidates() { return MatchingNames(*this, kLatitude); }

std::vector<CString> TableInfo::GetLongitudeCandidates() { return MatchingNames(*this, kLongitude); }

std::vector<CString> TableInfo::GetAddressCandidates() {
  std::vector<CString> matching = MatchingNames(*this, kAddress);
  std::vector<CString> ordered;
  std::vector<bool> taken(matching.size(), false);
  for (const char16_t* keyword : kAddressKeywords) {
    for (size_t i = 0; i < matching.size(); ++i) {
      if (!taken[i] && StartsWithNoCase(matching[i], keyword)) {
        ordered.push_back(matching[i]);
        taken[i] = true;
      }
    }
  }
  for (size_t i = 0; i < matching.size(); ++i) {
    if (!taken[i]) ordered.push_back(matching[i]);
  }
  return ordered;
}

std::map<CString, int> TableInfo::GetFieldTypes() {
  std::map<CString, int> types;
  for (auto field = GetFields().Begin(); field.IsValid(); field.Next()) {
    types[field.Get()->GetName()] = field.Get()->GetDataType();
  }
  return types;
}

void TableInfo::CollectMapFields(std::map<CString, CString>& settings, bool withDefaults) {
  CString address, latitude, longitude, description, width, height, marker;
  bool found = false;
  for (auto field = GetFields().Begin(); field.IsValid() && !found; field.Next()) {
    for (auto format = field.Get()->GetViewFormats().Begin(); format.IsValid(); format.Next()) {
      CListFormatObj* map = format.Get();
      if (map->GetViewFormat() != u"Map" || map->GetString(CListFormatObj::Key::m_sLatField).IsEmpty() ||
          map->GetString(CListFormatObj::Key::m_sLonField).IsEmpty()) {
        continue;
      }
      address = map->GetString(CListFormatObj::Key::m_sAddressField);
      latitude = map->GetString(CListFormatObj::Key::m_sLatField);
      longitude = map->GetString(CListFormatObj::Key::m_sLonField);
      description = map->GetString(CListFormatObj::Key::m_sMapDescription);
      width = FormatString(u"%d", map->GetInt(CListFormatObj::Key::m_nMapWidth));
      height = FormatString(u"%d", map->GetInt(CListFormatObj::Key::m_nMapHeight));
      if (!map->GetBool(CListFormatObj::Key::m_bUseMarkerIconExpr)) {
        marker = map->GetString(CListFormatObj::Key::m_strMarkerIcon);
      }
      found = true;
      break;
    }
  }
  if (!found) {
    std::vector<CString> longitudes = GetLongitudeCandidates();
    for (const CString& lat : GetLatitudeCandidates()) {
      for (const CString& lon : longitudes) {
        if (PairingNumber(lat) == PairingNumber(lon)) {
          latitude = lat;
          longitude = lon;
          break;
        }
      }
      if (!latitude.IsEmpty()) break;
    }
    std::vector<CString> addresses = GetAddressCandidates();
    if (!addresses.empty()) address = addresses.front();
  }
  struct Entry {
    const char16_t* key;
    const CString& text;
    const char16_t* fallback;
  };
  const Entry entries[] = {{u"address", address, u"Address"},
                           {u"latitude", latitude, u"Latitude"},
                           {u"longitude", longitude, u"Longitude"},
                           {u"description", description, u"Description"},
                           {u"width", width, u"300"},
                           {u"height", height, u"225"},
                           {u"markerfile", marker, nullptr}};
  for (const Entry& entry : entries) {
    settings[entry.key] = entry.text.IsEmpty() && withDefaults && entry.fallback ? CString(entry.fallback) : entry.text;
  }
}
