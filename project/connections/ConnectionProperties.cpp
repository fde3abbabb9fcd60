// Parsing and writing of provider and driver connection texts.
#include "project/connections/ConnectionProperties.h"

#include "platform/Registry.h"

namespace {

// Names and data of this length or more are not taken from a data source.
constexpr DWORD kMaxDsnText = 4096;

CString Trimmed(CString text) {
  text.Trim();
  return text;
}

// A quoted value loses its quotes; inside, a doubled quote stands for one.
CString Unquoted(const CString& value) {
  const int n = value.GetLength();
  if (n < 2 || (value[0] != u'"' && value[0] != u'\'') || value[n - 1] != value[0]) return value;
  const char16_t quote = value[0];
  CString inner;
  for (int i = 1; i < n - 1; ++i) {
    inner += value[i];
    if (value[i] == quote && i + 1 < n - 1 && value[i + 1] == quote) ++i;
  }
  return inner;
}

// The value inside ODBC braces, "}}" back to "}"; any other value as it is.
CString Unbraced(const CString& value) {
  const int n = value.GetLength();
  if (n < 2 || value[0] != u'{' || value[n - 1] != u'}') return value;
  CString inner = value.Mid(1, n - 2);
  inner.Replace(u"}}", u"}");
  return inner;
}

bool IsBraced(const CString& value) {
  return value.GetLength() > 1 && value[0] == u'{' && value[value.GetLength() - 1] == u'}';
}

// Whether an ODBC value must go in braces to stay one value.
bool NeedsBraces(const CString& value) {
  if (value.IsEmpty() || IsBraced(value)) return false;
  return value.FindOneOf(u";{}'\"") >= 0 || value[0] == u' ' || value[value.GetLength() - 1] == u' ';
}

// The string and number values of the data source's registry key.
std::vector<std::pair<CString, CString>> ReadDataSource(const CString& dsn) {
  std::vector<std::pair<CString, CString>> values;
  HKEY key = nullptr;
  CString path = CString(u"SOFTWARE\\ODBC\\ODBC.INI\\") + dsn;
  if (RegOpenKeyExW(HKEY_LOCAL_MACHINE, path.c_str(), 0, KEY_READ, &key) != ERROR_SUCCESS) return values;
  std::vector<char16_t> name(kMaxDsnText);
  std::vector<BYTE> data(kMaxDsnText * sizeof(char16_t));
  for (DWORD index = 0;; ++index) {
    DWORD nameLength = kMaxDsnText;
    DWORD dataSize = static_cast<DWORD>(data.size());
    DWORD type = REG_NONE;
    LSTATUS rc = RegEnumValueW(key, index, name.data(), &nameLength, nullptr, &type, data.data(), &dataSize);
    if (rc == ERROR_MORE_DATA) continue;  // too long to be taken
    if (rc != ERROR_SUCCESS) break;
    CString valueName(name.data(), static_cast<int>(nameLength));
    if (type == REG_SZ || type == REG_EXPAND_SZ) {
      size_t units = dataSize / sizeof(char16_t);
      std::u16string text(units, u'\0');
      for (size_t i = 0; i < units; ++i) {
        text[i] = static_cast<char16_t>(data[2 * i] | (data[2 * i + 1] << 8));
      }
      while (!text.empty() && text.back() == u'\0') text.pop_back();
      if (text.size() >= kMaxDsnText) continue;
      values.emplace_back(valueName, CString(text));
    } else if (type == REG_DWORD && dataSize >= 4) {
      DWORD number = static_cast<DWORD>(data[0]) | (static_cast<DWORD>(data[1]) << 8) |
                     (static_cast<DWORD>(data[2]) << 16) | (static_cast<DWORD>(data[3]) << 24);
      values.emplace_back(valueName, FormatString(CString(u"%u"), static_cast<unsigned>(number)));
    }
  }
  RegCloseKey(key);
  return values;
}

// One "key=value" piece of a connection text, as offsets into the text.
struct Segment {
  size_t start;
  size_t equals;  // npos without an "="
  size_t end;
};

// The text cut at each ";" outside quotes; inside quotes ";" and "=" are
// plain characters. An ODBC value that opens with "{" runs to its "}" ("}}"
// stands for one), quotes and all, as the driver manager reads it.
std::vector<Segment> Segments(std::u16string_view view) {
  std::vector<Segment> segments;
  size_t start = 0;
  size_t equals = std::u16string_view::npos;
  char16_t quote = 0;
  bool valueStarted = false;
  for (size_t i = 0; i < view.size(); ++i) {
    char16_t c = view[i];
    const bool opensValue = equals != std::u16string_view::npos && !valueStarted && c != u' ' && c != u'\t';
    if (opensValue) valueStarted = true;
    if (quote == u'}') {
      if (c == u'}') {
        if (i + 1 < view.size() && view[i + 1] == u'}') ++i;
        else quote = 0;
      }
    } else if (quote) {
      if (c == quote) quote = 0;
    } else if (opensValue && c == u'{') {
      quote = u'}';
    } else if (c == u'"' || c == u'\'') {
      quote = c;
    } else if (c == u'=' && equals == std::u16string_view::npos) {
      equals = i;
    } else if (c == u';') {
      valueStarted = false;
      segments.push_back({start, equals, i});
      start = i + 1;
      equals = std::u16string_view::npos;
    }
  }
  segments.push_back({start, equals, view.size()});
  return segments;
}

bool IsPasswordKey(const CString& key) {
  static const CString kSuffix(u"password");
  return key.CompareNoCase(u"pwd") == 0 ||
         (key.GetLength() >= kSuffix.GetLength() && key.Right(kSuffix.GetLength()).CompareNoCase(kSuffix) == 0);
}

}  // namespace

ConnectionProperties::ConnectionProperties(const CString& text, bool expandDsn) {
  std::u16string_view view = text.view();
  for (const Segment& segment : Segments(view)) {
    const bool hasValue = segment.equals != std::u16string_view::npos;
    CString key = Trimmed(CString(view.substr(segment.start, (hasValue ? segment.equals : segment.end) - segment.start)));
    CString value = hasValue ? Trimmed(CString(view.substr(segment.equals + 1, segment.end - segment.equals - 1)))
                             : CString();
    if (!key.IsEmpty()) Add(key, Unquoted(value));
  }

  if (expandDsn) {
    CString dsn = GetValue(u"dsn");
    if (!dsn.IsEmpty()) {
      for (const auto& [name, value] : ReadDataSource(dsn)) {
        if (Find(name) < 0) m_pairs.emplace_back(name, value);
      }
    }
  }
}

int ConnectionProperties::Find(const CString& key) const {
  for (size_t i = 0; i < m_pairs.size(); ++i) {
    if (m_pairs[i].first.CompareNoCase(key) == 0) return static_cast<int>(i);
  }
  return -1;
}

void ConnectionProperties::Add(const CString& key, const CString& value) {
  int i = Find(key);
  if (i < 0) {
    m_pairs.emplace_back(key, value);
  } else if (key.CompareNoCase(u"Provider") != 0) {
    // A repeated key takes the later value, but the first provider named wins.
    m_pairs[static_cast<size_t>(i)].second = value;
  }
}

CString ConnectionProperties::GetValue(const CString& key) const {
  int i = Find(key);
  if (i < 0) return CString();
  return Unbraced(m_pairs[static_cast<size_t>(i)].second);
}

bool ConnectionProperties::HasKey(const CString& key) const { return Find(key) >= 0; }

bool ConnectionProperties::HasOnlyDriver() const {
  return m_pairs.size() == 1 && m_pairs[0].first.CompareNoCase(u"driver") == 0;
}

bool ConnectionProperties::IsDsnLogin() const {
  return m_pairs.size() == 3 && HasKey(u"dsn") && HasKey(u"uid") && HasKey(u"pwd");
}

bool ConnectionProperties::HasOnlyKeys(const std::vector<CString>& required,
                                       const std::vector<CString>& optional) const {
  for (const CString& key : required) {
    if (!HasKey(key)) return false;
  }
  auto listed = [](const std::vector<CString>& keys, const CString& key) {
    for (const CString& k : keys) {
      if (k.CompareNoCase(key) == 0) return true;
    }
    return false;
  };
  for (const auto& pair : m_pairs) {
    if (!listed(required, pair.first) && !listed(optional, pair.first)) return false;
  }
  return true;
}

void ConnectionProperties::SetValue(const CString& key, const CString& value) {
  int i = Find(key);
  if (i >= 0) m_pairs[static_cast<size_t>(i)].second = value;
  else m_pairs.emplace_back(key, value);
}

CString ConnectionProperties::ToText() const {
  // Without a provider the text goes to an ODBC driver, which knows braces
  // and not quotes. Otherwise a value is quoted when reading it back bare
  // would cut it, trim it or take its quotes away; a quote of the kind
  // chosen is doubled inside, so no value can end early and start a key.
  const bool odbc = Find(u"Provider") < 0;
  auto write = [odbc](const std::pair<CString, CString>& pair) {
    const CString& value = pair.second;
    if (odbc && IsBraced(value)) return pair.first + u"=" + value;
    if (odbc && NeedsBraces(value)) {
      CString escaped = value;
      escaped.Replace(u"}", u"}}");
      return pair.first + u"={" + escaped + u"}";
    }
    const int n = value.GetLength();
    bool bare = value.Find(u';') < 0 &&
                (n == 0 || (value[0] != u'"' && value[0] != u'\'' && value[0] != u' ' && value[n - 1] != u' '));
    if (bare) return pair.first + u"=" + value;
    const char16_t quote = value.Find(u'"') >= 0 && value.Find(u'\'') < 0 ? u'\'' : u'"';
    CString quoted(quote);
    for (char16_t c : value.view()) {
      quoted += c;
      if (c == quote) quoted += c;
    }
    return pair.first + u"=" + quoted + quote;
  };
  CString text;
  int provider = Find(u"Provider");
  if (provider >= 0) text = write(m_pairs[static_cast<size_t>(provider)]);
  for (size_t i = 0; i < m_pairs.size(); ++i) {
    if (static_cast<int>(i) == provider) continue;
    if (!text.IsEmpty()) text += u";";
    text += write(m_pairs[i]);
  }
  return text;
}

CString ConnectionProperties::MaskPasswords(const CString& text) {
  std::u16string_view view = text.view();
  CString masked;
  size_t copied = 0;
  for (const Segment& segment : Segments(view)) {
    if (segment.equals == std::u16string_view::npos) continue;
    CString key = Trimmed(CString(view.substr(segment.start, segment.equals - segment.start)));
    if (!IsPasswordKey(key)) continue;
    if (Trimmed(CString(view.substr(segment.equals + 1, segment.end - segment.equals - 1))).IsEmpty()) continue;
    masked += CString(view.substr(copied, segment.equals + 1 - copied));
    masked += u"****";
    copied = segment.end;
  }
  masked += CString(view.substr(copied));
  return masked;
}
