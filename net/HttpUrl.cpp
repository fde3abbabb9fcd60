// HTTP locations: parsing URL text and writing the full address.
#include "net/HttpUrl.h"

#include <string>

#include "foundation/text/Encoding.h"
#include "foundation/text/HttpAddress.h"
#include "foundation/text/IntegerText.h"
#include "foundation/text/SplitText.h"
#include "foundation/text/UrlEncoding.h"

namespace publish {
namespace {

bool IsAsciiLetter(char16_t c) { return (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z'); }
bool IsAsciiDigit(char16_t c) { return c >= u'0' && c <= u'9'; }

int HexValue(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

// A path keeps letters, digits, - _ . ! ~ * ' ( ) and also % and /; every
// other byte of its UTF-8 form is escaped, so a character beyond Latin-1
// reaches the server as the UTF-8 escapes it expects.
CString EscapePath(const CString& path) {
  static const char kKept[] = "-_.!~*'()%/";
  static const char kHex[] = "0123456789ABCDEF";
  std::string out;
  for (unsigned char c : ToUtf8String(path)) {
    bool kept = (c < 0x80 && (IsAsciiLetter(c) || IsAsciiDigit(c))) ||
                (c != 0 && std::string_view(kKept).find(static_cast<char>(c)) != std::string_view::npos);
    if (kept) {
      out += static_cast<char>(c);
    } else {
      out += '%';
      out += kHex[c >> 4];
      out += kHex[c & 15];
    }
  }
  return FromUtf8String(out);
}

// A query name or value: "+" is a space and %XX a byte; the bytes are read as
// UTF-8, so what the text escaped comes back as the characters it stood for
// and BuildQuery writes the same escapes again. Bytes that are not UTF-8 fall
// back to one character per byte.
CString DecodeQueryPart(const CString& text) {
  std::string utf8 = ToUtf8String(text);
  CStringA bytes;
  for (size_t i = 0; i < utf8.size(); ++i) {
    char c = utf8[i];
    if (c == '+') {
      bytes.AppendChar(' ');
    } else if (c == '%' && i + 2 < utf8.size() && HexValue(utf8[i + 1]) >= 0 && HexValue(utf8[i + 2]) >= 0) {
      bytes.AppendChar(static_cast<char>(HexValue(utf8[i + 1]) * 16 + HexValue(utf8[i + 2])));
      i += 2;
    } else {
      bytes.AppendChar(c);
    }
  }
  if (IsUtf8Text(bytes)) return Utf8ToCString(bytes);
  return UrlDecode(text);
}

// Digits of a port; a number too large for a port gives 0.
int ParsePort(const CString& digits) {
  const int value = ReadLeadingInt(digits);
  return value > 65535 ? 0 : value;
}

}  // namespace

void CHttpUrlParams::SetParam(const CString& strName, const CString& strValue) {
  m_params[strName] = Param{strValue, 0};
}

CStringA CHttpUrlParams::BuildQuery() const {
  CStringA query;
  for (const auto& [name, param] : m_params) {
    if (!query.IsEmpty()) query.AppendChar('&');
    query += UrlEncodeUtf8(name, false);
    query.AppendChar('=');
    query += UrlEncodeUtf8(param.value, false);
  }
  return query;
}

CHttpUrl::CHttpUrl(const CString& strUrl) { Parse(strUrl); }

CString CHttpUrl::GetFullUrl() const {
  CString url = ComposeHttpAddress(m_nSecure == 1, GetHost(), GetPort(), m_strPath);
  if (m_nRequestMode == kQueryString && !GetParams().empty()) {
    url.AppendChar(u'?');
    url += CString(BuildQuery());
  }
  return url;
}

bool CHttpUrl::Parse(const CString& strUrl) {
  CString rest = strUrl;
  int letters = 0;
  while (IsAsciiLetter(rest[letters])) ++letters;
  if (letters > 0 && rest.Mid(letters, 3) == u"://") {
    CString scheme = rest.Left(letters);
    scheme.MakeLower();
    if (scheme.Left(5) == u"https") {
      m_nSecure = 1;
    } else if (scheme.Left(4) == u"http") {
      m_nSecure = 0;
    } else {
      return false;
    }
    rest = rest.Mid(letters + 3);
  }

  // The host ends at the path, or at the query of an address without a path.
  int hostEnd = rest.Find(u'/');
  int queryStart = rest.Find(u'?');
  if (queryStart >= 0 && (hostEnd < 0 || queryStart < hostEnd)) hostEnd = queryStart;
  CString host = hostEnd < 0 ? rest : rest.Left(hostEnd);
  CString pathAndQuery = hostEnd < 0 ? CString() : rest.Mid(hostEnd);
  if (host.IsEmpty()) return false;

  int digits = 0;
  while (digits < host.GetLength() && IsAsciiDigit(host[host.GetLength() - 1 - digits])) ++digits;
  if (digits > 0 && host[host.GetLength() - 1 - digits] == u':') {
    SetPort(ParsePort(host.Right(digits)));
    host = host.Left(host.GetLength() - 1 - digits);
  }
  SetHost(host);

  CString path = pathAndQuery;
  CString query;
  int question = pathAndQuery.Find(u'?');
  if (question >= 0) {
    path = pathAndQuery.Left(question);
    query = pathAndQuery.Mid(question + 1);
  }
  SetPath(EscapePath(path));

  for (const CString& pair : SplitText(query, u'&', EmptyParts::Skip)) {
    std::vector<CString> parts = SplitText(pair, u'=', EmptyParts::Skip);
    if (parts.empty()) continue;
    SetParam(DecodeQueryPart(parts[0]), parts.size() > 1 ? DecodeQueryPart(parts[1]) : CString());
  }
  return true;
}

}  // namespace publish
