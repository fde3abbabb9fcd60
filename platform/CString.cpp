// Case mapping, white space and UTF-8 conversion behind the framework strings.
#include "platform/CString.h"

#include <clocale>
#include <cstdint>
#include <cstring>
#include <cwctype>
#include <ostream>
#include <locale.h>

namespace platform {

namespace {

// Unicode case mapping that does not depend on the process locale.
locale_t UnicodeLocale() {
  static locale_t loc = [] {
    locale_t l = newlocale(LC_CTYPE_MASK, "C.UTF-8", static_cast<locale_t>(nullptr));
    if (!l) l = newlocale(LC_CTYPE_MASK, "C", static_cast<locale_t>(nullptr));
    return l;
  }();
  return loc;
}

bool IsSurrogate(char16_t c) { return c >= 0xD800 && c <= 0xDFFF; }

}  // namespace

char16_t ToUpperUnit(char16_t c) {
  if (c < 0x80) return (c >= u'a' && c <= u'z') ? static_cast<char16_t>(c - 32) : c;
  if (IsSurrogate(c)) return c;
  wint_t r = towupper_l(static_cast<wint_t>(c), UnicodeLocale());
  return r <= 0xFFFF ? static_cast<char16_t>(r) : c;
}

char16_t ToLowerUnit(char16_t c) {
  if (c < 0x80) return (c >= u'A' && c <= u'Z') ? static_cast<char16_t>(c + 32) : c;
  if (IsSurrogate(c)) return c;
  wint_t r = towlower_l(static_cast<wint_t>(c), UnicodeLocale());
  return r <= 0xFFFF ? static_cast<char16_t>(r) : c;
}

bool IsSpaceUnit(char16_t c) {
  if (c < 0x80) return c == u' ' || (c >= u'\t' && c <= u'\r');
  if (IsSurrogate(c)) return false;
  return iswspace_l(static_cast<wint_t>(c), UnicodeLocale()) != 0 || c == 0xA0;
}

std::u16string Utf8ToUtf16(std::string_view in) {
  // No UTF-8 sequence gives more units than it has bytes: one pass writes into
  // room for the worst case, and the result is cut to what was written.
  std::u16string out(in.size(), u'\0');
  char16_t* w = out.data();
  const auto* p = reinterpret_cast<const unsigned char*>(in.data());
  const size_t n = in.size();
  size_t i = 0;
  while (i < n) {
    // Pages are mostly ASCII: eight bytes at a time while none has its top bit.
    while (i + 8 <= n) {
      uint64_t word;
      std::memcpy(&word, p + i, 8);
      if (word & 0x8080808080808080ULL) break;
      for (int k = 0; k < 8; ++k) w[k] = p[i + k];
      w += 8;
      i += 8;
    }
    if (i >= n) break;
    unsigned char b = p[i];
    if (b < 0x80) {
      *w++ = b;
      ++i;
      continue;
    }
    int need = 0;
    char32_t cp = 0;
    char32_t minimum = 0;
    if (b >= 0xC2 && b <= 0xDF) {
      need = 1;
      cp = b & 0x1F;
      minimum = 0x80;
    } else if (b >= 0xE0 && b <= 0xEF) {
      need = 2;
      cp = b & 0x0F;
      minimum = 0x800;
    } else if (b >= 0xF0 && b <= 0xF4) {
      need = 3;
      cp = b & 0x07;
      minimum = 0x10000;
    } else {
      *w++ = 0xFFFD;
      ++i;
      continue;
    }
    size_t j = i + 1;
    bool ok = true;
    for (int k = 0; k < need; ++k, ++j) {
      if (j >= n || (p[j] & 0xC0) != 0x80) {
        ok = false;
        break;
      }
      cp = (cp << 6) | (p[j] & 0x3F);
    }
    if (!ok || cp < minimum || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) {
      // One replacement for the malformed prefix; resume at the first byte
      // that did not belong to it.
      *w++ = 0xFFFD;
      i = ok ? j : std::max(j, i + 1);
      continue;
    }
    if (cp >= 0x10000) {
      cp -= 0x10000;
      *w++ = static_cast<char16_t>(0xD800 + (cp >> 10));
      *w++ = static_cast<char16_t>(0xDC00 + (cp & 0x3FF));
    } else {
      *w++ = static_cast<char16_t>(cp);
    }
    i = j;
  }
  out.resize(static_cast<size_t>(w - out.data()));
  return out;
}

namespace {

bool IsHighSurrogateAt(std::u16string_view in, size_t i) {
  return in[i] >= 0xD800 && in[i] <= 0xDBFF && i + 1 < in.size() && in[i + 1] >= 0xDC00 && in[i + 1] <= 0xDFFF;
}

}  // namespace

std::string Utf16ToUtf8(std::u16string_view in) {
  // The exact length first, so that the bytes go in without a check each.
  const size_t n = in.size();
  size_t bytes = 0;
  for (size_t i = 0; i < n; ++i) {
    char16_t c = in[i];
    if (c < 0x80) {
      ++bytes;
    } else if (c < 0x800) {
      bytes += 2;
    } else if (IsHighSurrogateAt(in, i)) {
      bytes += 4;
      ++i;
    } else {
      bytes += 3;  // lone surrogates become U+FFFD, three bytes as well
    }
  }
  std::string out(bytes, '\0');
  char* w = out.data();
  for (size_t i = 0; i < n; ++i) {
    char32_t c = in[i];
    if (c < 0x80) {
      *w++ = static_cast<char>(c);
      continue;
    }
    if (IsHighSurrogateAt(in, i)) {
      c = 0x10000 + ((c - 0xD800) << 10) + (in[i + 1] - 0xDC00);
      ++i;
    } else if (c >= 0xD800 && c <= 0xDFFF) {
      c = 0xFFFD;
    }
    if (c < 0x800) {
      *w++ = static_cast<char>(0xC0 | (c >> 6));
      *w++ = static_cast<char>(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
      *w++ = static_cast<char>(0xE0 | (c >> 12));
      *w++ = static_cast<char>(0x80 | ((c >> 6) & 0x3F));
      *w++ = static_cast<char>(0x80 | (c & 0x3F));
    } else {
      *w++ = static_cast<char>(0xF0 | (c >> 18));
      *w++ = static_cast<char>(0x80 | ((c >> 12) & 0x3F));
      *w++ = static_cast<char>(0x80 | ((c >> 6) & 0x3F));
      *w++ = static_cast<char>(0x80 | (c & 0x3F));
    }
  }
  return out;
}

}  // namespace platform

void PrintTo(const CString& s, std::ostream* os) { *os << '"' << platform::Utf16ToUtf8(s.view()) << '"'; }

void PrintTo(const CStringA& s, std::ostream* os) { *os << '"' << s.str() << '"'; }
