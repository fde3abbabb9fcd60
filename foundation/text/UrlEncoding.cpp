// Percent-encoding and decoding of framework strings.
#include "foundation/text/UrlEncoding.h"

#include <string>

#include "foundation/text/Encoding.h"

namespace {

constexpr char kHexDigits[] = "0123456789ABCDEF";

bool IsAlnum(unsigned c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9'); }

int HexValue(unsigned c) {
  if (c >= '0' && c <= '9') return static_cast<int>(c - '0');
  if (c >= 'A' && c <= 'F') return static_cast<int>(c - 'A' + 10);
  if (c >= 'a' && c <= 'f') return static_cast<int>(c - 'a' + 10);
  return -1;
}

template <typename Out>
void AppendEscape(Out& out, unsigned byte) {
  out.push_back('%');
  out.push_back(kHexDigits[(byte >> 4) & 0xF]);
  out.push_back(kHexDigits[byte & 0xF]);
}

// Characters a URL must not hold as they are (RFC 3986): controls, the space,
// the delimiters " < > and the unsafe ^ ` { | } [ ]. '#' is escaped too: in a file
// path it is part of a name, not the start of a fragment. '?' cannot occur in a
// file name, so it is left to mark a query.
bool MustEscapeInPath(char16_t c) {
  if (c < 0x20 || c == 0x7F) return true;
  switch (c) {
    case u' ':
    case u'"':
    case u'<':
    case u'>':
    case u'^':
    case u'`':
    case u'{':
    case u'|':
    case u'}':
    case u'[':
    case u']':
    case u'#':
      return true;
    default:
      return false;
  }
}

}  // namespace

CString UrlEncode(const CString& text, bool spaceAsPlus) {
  std::u16string out;
  out.reserve(static_cast<size_t>(text.GetLength()) * 3);
  for (char16_t c : text.view()) {
    if (IsAlnum(c)) {
      out.push_back(c);
    } else if (c == u' ' && spaceAsPlus) {
      out.push_back(u'+');
    } else {
      AppendEscape(out, c & 0xFF);
    }
  }
  return CString(std::move(out));
}

CString UriEscape(const CString& text, bool keepPercentAndSlash) {
  static constexpr std::u16string_view kMarks = u"-_.!~*'()";
  std::u16string out;
  out.reserve(static_cast<size_t>(text.GetLength()) * 3);
  for (char16_t c : text.view()) {
    if (IsAlnum(c) || kMarks.find(c) != std::u16string_view::npos ||
        (keepPercentAndSlash && (c == u'%' || c == u'/'))) {
      out.push_back(c);
    } else {
      AppendEscape(out, c & 0xFF);
    }
  }
  return CString(std::move(out));
}

CStringA UrlEncodeUtf8(const CString& text, bool spaceAsPlus) {
  const CStringA utf8 = CStringToUtf8(text);
  std::string out;
  out.reserve(static_cast<size_t>(utf8.GetLength()) * 3);
  for (char ch : utf8.view()) {
    unsigned char c = static_cast<unsigned char>(ch);
    if (IsAlnum(c) || c == '/' || c == ':' || c == '?' || c == '.' || c == '_') {
      out.push_back(ch);
    } else if (c == ' ') {
      out += spaceAsPlus ? "+" : "%20";
    } else {
      AppendEscape(out, c);
    }
  }
  return CStringA(std::move(out));
}

CStringA UrlEncodeUtf8Strict(const CString& text) {
  const CStringA utf8 = CStringToUtf8(text);
  std::string out;
  out.reserve(static_cast<size_t>(utf8.GetLength()) * 3);
  for (char ch : utf8.view()) {
    unsigned char c = static_cast<unsigned char>(ch);
    if (IsAlnum(c) || c == '_') {
      out.push_back(ch);
    } else {
      AppendEscape(out, c);
    }
  }
  return CStringA(std::move(out));
}

CString UrlDecode(const CString& text) {
  const std::u16string_view in = text.view();
  const size_t n = in.size();
  std::u16string out;
  out.reserve(n);
  size_t i = 0;
  while (i < n) {
    char16_t c = in[i];
    if (c == u'+') {
      out.push_back(u' ');
      ++i;
    } else if (c == u'%') {
      // A broken escape gives nothing; it consumes the characters it looked at.
      int high = i + 1 < n ? HexValue(in[i + 1]) : -1;
      if (high < 0) {
        i += 2;
        continue;
      }
      int low = i + 2 < n ? HexValue(in[i + 2]) : -1;
      if (low >= 0) out.push_back(static_cast<char16_t>(high * 16 + low));
      i += 3;
    } else {
      out.push_back(c);
      ++i;
    }
  }
  return CString(std::move(out));
}

CString PathToUrl(const CString& path) {
  const std::u16string_view in = path.view();
  const size_t n = in.size();
  std::u16string out;
  out.reserve(n + n / 4);
  for (size_t i = 0; i < n; ++i) {
    char16_t c = in[i];
    if (c == u'%') {
      // An escape already in the text stays as it is, so that a URL is not
      // escaped twice; a lone percent sign is escaped.
      if (i + 2 < n && HexValue(in[i + 1]) >= 0 && HexValue(in[i + 2]) >= 0) {
        out.push_back(c);
      } else {
        AppendEscape(out, '%');
      }
    } else if (c < 0x80) {
      if (MustEscapeInPath(c)) {
        AppendEscape(out, c);
      } else {
        out.push_back(c);
      }
    } else {
      // Non-ASCII characters are escaped as their UTF-8 bytes.
      size_t units = (c >= 0xD800 && c <= 0xDBFF && i + 1 < n && in[i + 1] >= 0xDC00 && in[i + 1] <= 0xDFFF) ? 2 : 1;
      for (unsigned char b : platform::Utf16ToUtf8(in.substr(i, units))) AppendEscape(out, b);
      i += units - 1;
    }
  }
  for (auto& c : out) {
    if (c == u'\\') c = u'/';
  }
  // "file://" is followed by a host; local files need the empty host and a third
  // slash. One already there is not doubled.
  static constexpr std::u16string_view kScheme = u"file://";
  std::u16string url;
  url.reserve(out.size() + 4);
  size_t pos = 0;
  for (;;) {
    size_t found = out.find(kScheme, pos);
    if (found == std::u16string::npos) break;
    size_t after = found + kScheme.size();
    url.append(out, pos, after - pos);
    if (after >= out.size() || out[after] != u'/') url.push_back(u'/');
    pos = after;
  }
  url.append(out, pos, std::u16string::npos);
  return CString(std::move(url));
}
