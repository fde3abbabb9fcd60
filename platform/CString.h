// Framework strings: CString holds UTF-16 code units (char16_t), CStringA holds
// bytes in some code page. Lengths, offsets and comparisons count code units,
// as the rest of the program expects. UTF-8 is the form used at the edges.
#pragma once

#include <algorithm>
#include <compare>
#include <cstddef>
#include <functional>
#include <iosfwd>
#include <string>
#include <string_view>
#include <utility>

#include "platform/Format.h"
#include "platform/WinTypes.h"

namespace platform {

// Case mapping of one code unit. Wide units follow Unicode simple case mapping
// (units of a surrogate pair are left alone); narrow units fold ASCII only.
char16_t ToUpperUnit(char16_t c);
char16_t ToLowerUnit(char16_t c);
inline char ToUpperUnit(char c) { return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 32) : c; }
inline char ToLowerUnit(char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c + 32) : c; }

// White space as the framework's trimming sees it.
bool IsSpaceUnit(char16_t c);
inline bool IsSpaceUnit(char c) { return c == ' ' || (c >= '\t' && c <= '\r'); }

// UTF-8 <-> UTF-16. Malformed input becomes U+FFFD; nothing is dropped silently.
std::u16string Utf8ToUtf16(std::string_view utf8);
std::string Utf16ToUtf8(std::u16string_view utf16);

}  // namespace platform

template <typename T>
class CStringT {
 public:
  using XCHAR = T;
  using YCHAR = std::conditional_t<std::is_same_v<T, char16_t>, char, char16_t>;
  using String = std::basic_string<T>;
  using View = std::basic_string_view<T>;

  CStringT() = default;
  CStringT(const T* psz) : m_s(psz ? View(psz) : View()) {}
  CStringT(const T* p, int count) : m_s(p && count > 0 ? View(p, static_cast<size_t>(count)) : View()) {}
  CStringT(T ch, int repeat = 1) : m_s(repeat > 0 ? static_cast<size_t>(repeat) : 0, ch) {}
  CStringT(View v) : m_s(v) {}
  CStringT(const String& s) : m_s(s) {}
  CStringT(String&& s) : m_s(std::move(s)) {}
  // Conversion between the two kinds goes through UTF-8, the program's "ANSI" form.
  explicit CStringT(const YCHAR* psz) { AssignOther(psz ? std::basic_string_view<YCHAR>(psz) : std::basic_string_view<YCHAR>()); }
  explicit CStringT(std::basic_string_view<YCHAR> v) { AssignOther(v); }
  explicit CStringT(const CStringT<YCHAR>& other) { AssignOther(other.view()); }

  CStringT(const CStringT&) = default;
  CStringT(CStringT&&) noexcept = default;
  CStringT& operator=(const CStringT&) = default;
  CStringT& operator=(CStringT&&) noexcept = default;
  CStringT& operator=(const T* psz) { m_s = psz ? View(psz) : View(); return *this; }
  CStringT& operator=(T ch) { m_s.assign(1, ch); return *this; }
  CStringT& operator=(View v) { m_s.assign(v); return *this; }

  // Access.
  int GetLength() const { return static_cast<int>(m_s.size()); }
  bool IsEmpty() const { return m_s.empty(); }
  void Empty() { m_s.clear(); }
  const T* GetString() const { return m_s.c_str(); }
  const T* c_str() const { return m_s.c_str(); }
  // Out-of-range reads give 0 rather than undefined behaviour.
  T GetAt(int i) const { return (i >= 0 && i < GetLength()) ? m_s[static_cast<size_t>(i)] : T(0); }
  T operator[](int i) const { return GetAt(i); }
  void SetAt(int i, T ch) {
    if (i >= 0 && i < GetLength()) m_s[static_cast<size_t>(i)] = ch;
  }
  const String& str() const { return m_s; }
  String& str() { return m_s; }
  View view() const { return View(m_s); }
  operator View() const { return View(m_s); }

  // Building.
  CStringT& Append(const T* p, int count) {
    if (p && count > 0) m_s.append(p, static_cast<size_t>(count));
    return *this;
  }
  CStringT& Append(View v) { m_s.append(v); return *this; }
  CStringT& Append(const CStringT& s) { m_s.append(s.m_s); return *this; }
  CStringT& AppendChar(T ch) { m_s.push_back(ch); return *this; }
  CStringT& operator+=(const CStringT& s) { m_s.append(s.m_s); return *this; }
  CStringT& operator+=(const T* psz) { if (psz) m_s.append(psz); return *this; }
  CStringT& operator+=(T ch) { m_s.push_back(ch); return *this; }
  CStringT& operator+=(View v) { m_s.append(v); return *this; }

  // Printf-style formatting with the wide-format meaning of the conversions (see Format.h).
  template <typename... Args>
  void Format(const CStringT& fmt, const Args&... args) {
    m_s = platform::FormatToString<T>(fmt.view(), {platform::MakeFormatArg(args)...});
  }
  template <typename... Args>
  void AppendFormat(const CStringT& fmt, const Args&... args) {
    m_s += platform::FormatToString<T>(fmt.view(), {platform::MakeFormatArg(args)...});
  }

  // Searching. A start outside the text gives -1.
  int Find(T ch, int start = 0) const {
    if (start < 0) start = 0;
    if (start >= GetLength()) return -1;
    auto p = m_s.find(ch, static_cast<size_t>(start));
    return p == String::npos ? -1 : static_cast<int>(p);
  }
  int Find(View sub, int start = 0) const {
    if (start < 0) start = 0;
    if (start > GetLength()) return -1;
    auto p = m_s.find(sub, static_cast<size_t>(start));
    return p == String::npos ? -1 : static_cast<int>(p);
  }
  int Find(const T* sub, int start = 0) const { return Find(sub ? View(sub) : View(), start); }
  int Find(const CStringT& sub, int start = 0) const { return Find(sub.view(), start); }
  int ReverseFind(T ch) const {
    auto p = m_s.rfind(ch);
    return p == String::npos ? -1 : static_cast<int>(p);
  }
  int FindOneOf(View chars) const {
    auto p = m_s.find_first_of(chars);
    return p == String::npos ? -1 : static_cast<int>(p);
  }

  // Slicing; counts and indexes are clamped to the text.
  CStringT Mid(int first) const { return Mid(first, GetLength()); }
  CStringT Mid(int first, int count) const {
    if (first < 0) first = 0;
    if (count < 0) count = 0;
    if (first >= GetLength()) return CStringT();
    if (count > GetLength() - first) count = GetLength() - first;
    return CStringT(m_s.substr(static_cast<size_t>(first), static_cast<size_t>(count)));
  }
  CStringT Left(int count) const {
    if (count <= 0) return CStringT();
    return CStringT(m_s.substr(0, static_cast<size_t>(count)));
  }
  CStringT Right(int count) const {
    if (count <= 0) return CStringT();
    if (count >= GetLength()) return *this;
    return CStringT(m_s.substr(m_s.size() - static_cast<size_t>(count)));
  }
  CStringT SpanIncluding(View chars) const {
    auto p = m_s.find_first_not_of(chars);
    return p == String::npos ? *this : Left(static_cast<int>(p));
  }
  CStringT SpanExcluding(View chars) const {
    auto p = m_s.find_first_of(chars);
    return p == String::npos ? *this : Left(static_cast<int>(p));
  }

  // Tokenize: skips leading delimiters and returns the next token; start moves past
  // it. When no token is left the result is empty and start becomes -1.
  CStringT Tokenize(View delims, int& start) const {
    if (start < 0 || start > GetLength()) {
      start = -1;
      return CStringT();
    }
    if (delims.empty()) {
      if (start < GetLength()) {
        CStringT rest = Mid(start);
        start = GetLength() + 1;
        return rest;
      }
      start = -1;
      return CStringT();
    }
    size_t from = m_s.find_first_not_of(delims, static_cast<size_t>(start));
    if (from == String::npos) {
      start = -1;
      return CStringT();
    }
    size_t to = m_s.find_first_of(delims, from);
    if (to == String::npos) to = m_s.size();
    start = static_cast<int>(to) + 1;
    return CStringT(m_s.substr(from, to - from));
  }

  // Editing.
  CStringT& MakeUpper() {
    for (auto& c : m_s) c = platform::ToUpperUnit(c);
    return *this;
  }
  CStringT& MakeLower() {
    for (auto& c : m_s) c = platform::ToLowerUnit(c);
    return *this;
  }
  CStringT& MakeReverse() {
    std::reverse(m_s.begin(), m_s.end());
    return *this;
  }
  // Replaces every non-overlapping occurrence left to right; an empty sought
  // text replaces nothing. Returns the count. One pass over the text.
  int Replace(View oldText, View newText) {
    if (oldText.empty() || m_s.size() < oldText.size()) return 0;
    size_t pos = m_s.find(oldText);
    if (pos == String::npos) return 0;
    String out;
    out.reserve(m_s.size());
    size_t last = 0;
    int count = 0;
    while (pos != String::npos) {
      out.append(m_s, last, pos - last);
      out.append(newText);
      last = pos + oldText.size();
      ++count;
      pos = m_s.find(oldText, last);
    }
    out.append(m_s, last, String::npos);
    m_s.swap(out);
    return count;
  }
  int Replace(const T* oldText, const T* newText) {
    return Replace(oldText ? View(oldText) : View(), newText ? View(newText) : View());
  }
  int Replace(const CStringT& oldText, const CStringT& newText) { return Replace(oldText.view(), newText.view()); }
  int Replace(T oldCh, T newCh) {
    int count = 0;
    for (auto& c : m_s) {
      if (c == oldCh) {
        c = newCh;
        ++count;
      }
    }
    return count;
  }
  int Remove(T ch) {
    auto before = m_s.size();
    std::erase(m_s, ch);
    return static_cast<int>(before - m_s.size());
  }
  int Insert(int index, View text) {
    if (index < 0) index = 0;
    if (index > GetLength()) index = GetLength();
    m_s.insert(static_cast<size_t>(index), text);
    return GetLength();
  }
  int Insert(int index, T ch) { return Insert(index, View(&ch, 1)); }
  int Delete(int index, int count = 1) {
    if (index < 0) index = 0;
    if (count > 0 && index < GetLength()) {
      if (count > GetLength() - index) count = GetLength() - index;
      m_s.erase(static_cast<size_t>(index), static_cast<size_t>(count));
    }
    return GetLength();
  }
  CStringT& Truncate(int length) {
    if (length >= 0 && length < GetLength()) m_s.resize(static_cast<size_t>(length));
    return *this;
  }

  CStringT& TrimRight() {
    size_t n = m_s.size();
    while (n > 0 && platform::IsSpaceUnit(m_s[n - 1])) --n;
    m_s.resize(n);
    return *this;
  }
  CStringT& TrimLeft() {
    size_t n = 0;
    while (n < m_s.size() && platform::IsSpaceUnit(m_s[n])) ++n;
    m_s.erase(0, n);
    return *this;
  }
  CStringT& Trim() { return TrimRight().TrimLeft(); }
  CStringT& TrimRight(T ch) { return TrimRight(View(&ch, 1)); }
  CStringT& TrimLeft(T ch) { return TrimLeft(View(&ch, 1)); }
  CStringT& Trim(T ch) { return TrimRight(ch).TrimLeft(ch); }
  CStringT& TrimRight(View chars) {
    auto p = m_s.find_last_not_of(chars);
    m_s.resize(p == String::npos ? 0 : p + 1);
    return *this;
  }
  CStringT& TrimLeft(View chars) {
    auto p = m_s.find_first_not_of(chars);
    m_s.erase(0, p == String::npos ? m_s.size() : p);
    return *this;
  }
  CStringT& Trim(View chars) { return TrimRight(chars).TrimLeft(chars); }

  // Comparison: Compare by code unit, CompareNoCase after folding each unit.
  int Compare(View other) const {
    int r = view().compare(other);
    return r < 0 ? -1 : (r > 0 ? 1 : 0);
  }
  int CompareNoCase(View other) const {
    size_t n = std::min(m_s.size(), other.size());
    for (size_t i = 0; i < n; ++i) {
      T a = platform::ToLowerUnit(m_s[i]);
      T b = platform::ToLowerUnit(other[i]);
      if (a != b) return static_cast<std::make_unsigned_t<T>>(a) < static_cast<std::make_unsigned_t<T>>(b) ? -1 : 1;
    }
    if (m_s.size() == other.size()) return 0;
    return m_s.size() < other.size() ? -1 : 1;
  }

  friend bool operator==(const CStringT& a, const CStringT& b) { return a.m_s == b.m_s; }
  friend bool operator==(const CStringT& a, const T* b) { return a.view() == (b ? View(b) : View()); }
  friend std::strong_ordering operator<=>(const CStringT& a, const CStringT& b) {
    return a.view().compare(b.view()) <=> 0;
  }

  friend CStringT operator+(const CStringT& a, const CStringT& b) {
    CStringT r(a);
    r.m_s += b.m_s;
    return r;
  }
  friend CStringT operator+(CStringT&& a, const CStringT& b) {
    a.m_s += b.m_s;
    return std::move(a);
  }
  friend CStringT operator+(const CStringT& a, const T* b) {
    CStringT r(a);
    r += b;
    return r;
  }
  friend CStringT operator+(CStringT&& a, const T* b) {
    a += b;
    return std::move(a);
  }
  friend CStringT operator+(const T* a, const CStringT& b) {
    CStringT r(a);
    r.m_s += b.m_s;
    return r;
  }
  friend CStringT operator+(const CStringT& a, T ch) {
    CStringT r(a);
    r.m_s.push_back(ch);
    return r;
  }
  friend CStringT operator+(CStringT&& a, T ch) {
    a.m_s.push_back(ch);
    return std::move(a);
  }
  friend CStringT operator+(T ch, const CStringT& b) {
    CStringT r(ch);
    r.m_s += b.m_s;
    return r;
  }

 private:
  void AssignOther(std::basic_string_view<YCHAR> v) {
    if constexpr (std::is_same_v<T, char16_t>) {
      m_s = platform::Utf8ToUtf16(v);
    } else {
      m_s = platform::Utf16ToUtf8(v);
    }
  }

  String m_s;
};

using CString = CStringT<char16_t>;
using CStringA = CStringT<char>;
using CStringW = CString;

template <typename T>
struct std::hash<CStringT<T>> {
  size_t operator()(const CStringT<T>& s) const noexcept { return std::hash<std::basic_string_view<T>>()(s.view()); }
};

// How test frameworks print a string: quoted UTF-8.
void PrintTo(const CString& s, std::ostream* os);
void PrintTo(const CStringA& s, std::ostream* os);

// Conversions at the edges of the program.
inline std::string ToUtf8String(const CString& s) { return platform::Utf16ToUtf8(s.view()); }
inline CString FromUtf8String(std::string_view s) { return CString(platform::Utf8ToUtf16(s)); }

// Argument support for the formatter: framework strings format as texts.
template <typename T>
inline platform::FormatArg platform::MakeFormatArg(const CStringT<T>& s) {
  return MakeFormatArg(s.view());
}

// printf-style formatting into a new string (Windows wide-format meaning).
template <typename... Args>
CString FormatString(const CString& fmt, const Args&... args) {
  return CString(platform::FormatToString<char16_t>(fmt.view(), {platform::MakeFormatArg(args)...}));
}
template <typename... Args>
CStringA FormatStringA(const CStringA& fmt, const Args&... args) {
  return CStringA(platform::FormatToString<char>(fmt.view(), {platform::MakeFormatArg(args)...}));
}
