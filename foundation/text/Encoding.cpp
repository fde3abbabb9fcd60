// Code-page conversions of framework strings over the platform converters.
#include "foundation/text/Encoding.h"

#include <charconv>
#include <cstring>
#include <string>

namespace {

bool StartsWithUtf8Bom(const char* p, size_t n) {
  return n >= 3 && static_cast<unsigned char>(p[0]) == 0xEF && static_cast<unsigned char>(p[1]) == 0xBB &&
         static_cast<unsigned char>(p[2]) == 0xBF;
}

}  // namespace

CString MultiByteBufferToCString(const char* buffer, int length, UINT codePage) {
  if (!buffer) return CString();
  size_t n = length < 0 ? std::strlen(buffer) : static_cast<size_t>(length);
  if (codePage == CP_UTF8 && StartsWithUtf8Bom(buffer, n)) {
    buffer += 3;
    n -= 3;
  }
  if (n == 0) return CString();
  std::u16string out;
  if (!platform::MultiByteToUtf16(codePage, std::string_view(buffer, n), out)) return CString();
  return CString(std::move(out));
}

CString MultiByteToCString(const CStringA& text, UINT codePage) {
  return MultiByteBufferToCString(text.GetString(), text.GetLength(), codePage);
}

CString Utf8ToCString(const CStringA& text) { return MultiByteToCString(text, CP_UTF8); }

CStringA WideBufferToMultiByte(const char16_t* buffer, int length, UINT codePage) {
  if (!buffer) return CStringA();
  size_t n = length < 0 ? std::char_traits<char16_t>::length(buffer) : static_cast<size_t>(length);
  if (n == 0) return CStringA();
  std::string out;
  if (!platform::Utf16ToMultiByte(codePage, std::u16string_view(buffer, n), out)) return CStringA();
  return CStringA(std::move(out));
}

CStringA CStringToMultiByte(const CString& text, UINT codePage) {
  return WideBufferToMultiByte(text.GetString(), text.GetLength(), codePage);
}

CStringA CStringToUtf8(const CString& text) { return CStringToMultiByte(text, CP_UTF8); }

void StripUtf8Bom(CStringA& text) {
  if (StartsWithUtf8Bom(text.GetString(), static_cast<size_t>(text.GetLength()))) text.Delete(0, 3);
}

void StripUnicodeBom(CString& text) {
  if (text.GetLength() > 0 && text[0] == 0xFEFF) text.Delete(0, 1);
}

bool IsUtf8Text(const CStringA& text) {
  const auto* p = reinterpret_cast<const unsigned char*>(text.GetString());
  const size_t n = static_cast<size_t>(text.GetLength());
  if (StartsWithUtf8Bom(text.GetString(), n)) return true;
  size_t i = 0;
  while (i < n) {
    unsigned char b = p[i++];
    if (b < 0x80) continue;
    int need;
    if (b >= 0xC0 && b <= 0xDF) {
      need = 1;
    } else if (b >= 0xE0 && b <= 0xEF) {
      need = 2;
    } else if (b >= 0xF0 && b <= 0xF4) {
      need = 3;
    } else {
      return false;
    }
    for (; need > 0; --need, ++i) {
      if (i >= n || (p[i] & 0xC0) != 0x80) return false;
    }
  }
  return true;
}

CStringA TextToRtf(const CString& text) {
  std::string out;
  out.reserve(static_cast<size_t>(text.GetLength()) + 16);
  for (char16_t c : text.view()) {
    if ((c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z') || (c >= u'0' && c <= u'9') || c == u'\\' ||
        c == u'{' || c == u'}' || c == u';' || c == u' ') {
      out.push_back(static_cast<char>(c));
    } else if (c == u'\r') {
      continue;
    } else if (c == u'\n') {
      out += "\n\\par ";
    } else {
      char digits[8];
      auto [end, ec] = std::to_chars(digits, digits + sizeof(digits), static_cast<unsigned>(c));
      (void)ec;
      out += "\\u";
      out.append(digits, end);
      out.push_back('?');
    }
  }
  return CStringA(std::move(out));
}
