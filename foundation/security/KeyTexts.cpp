// Base64 of byte texts, hexadecimal pairs, adapter key texts and random texts.
#include "foundation/security/KeyTexts.h"

#include <cstdint>

#include "platform/Guid.h"
#include "platform/NetworkAdapters.h"

namespace {

const char16_t kKeyTextAlphabet[] = u"ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";

int HexDigit(char16_t c) {
  if (c >= u'0' && c <= u'9') return c - u'0';
  if (c >= u'a' && c <= u'f') return c - u'a' + 10;
  if (c >= u'A' && c <= u'F') return c - u'A' + 10;
  return -1;
}

bool IsSpace(char16_t c) { return c == u' ' || (c >= u'\t' && c <= u'\r'); }

// wcstol in base 16 over a group of at most two characters.
long ParseHexGroup(const char16_t* p, int n) {
  int i = 0;
  while (i < n && IsSpace(p[i])) ++i;
  bool negative = false;
  if (i < n && (p[i] == u'+' || p[i] == u'-')) negative = p[i++] == u'-';
  // "0x" counts as a prefix only when a hexadecimal digit follows it.
  if (i + 2 < n && p[i] == u'0' && (p[i + 1] == u'x' || p[i + 1] == u'X') && HexDigit(p[i + 2]) >= 0) i += 2;
  long value = 0;
  for (; i < n && HexDigit(p[i]) >= 0; ++i) value = value * 16 + HexDigit(p[i]);
  return negative ? -value : value;
}

constexpr size_t kAdapterListRoom = 16;

}  // namespace

CString Base64EncodeText(const CString& byteText) {
  const int n = byteText.GetLength();
  std::u16string out(static_cast<size_t>((n + 2) / 3 * 4), u'=');
  char16_t* p = out.data();
  for (int i = 0; i < n; i += 3) {
    unsigned c0 = byteText[i] & 0xFFu;
    unsigned c1 = i + 1 < n ? (byteText[i + 1] & 0xFFu) : 0;
    unsigned c2 = i + 2 < n ? (byteText[i + 2] & 0xFFu) : 0;
    *p++ = kKeyTextAlphabet[c0 >> 2];
    *p++ = kKeyTextAlphabet[((c0 & 3) << 4) | (c1 >> 4)];
    *p++ = i + 1 < n ? kKeyTextAlphabet[((c1 & 15) << 2) | (c2 >> 6)] : u'=';
    *p++ = i + 2 < n ? kKeyTextAlphabet[c2 & 63] : u'=';
  }
  return CString(std::move(out));
}

void HexPairsToUnits(const CString& text, std::vector<WORD>& units) {
  units.clear();
  const int n = text.GetLength();
  units.reserve(static_cast<size_t>((n + 1) / 2));
  const char16_t* p = text.GetString();
  for (int i = 0; i < n; i += 2) {
    units.push_back(static_cast<WORD>(ParseHexGroup(p + i, n - i < 2 ? n - i : 2)));
  }
}

CString ChooseAdapterKeyText(const std::vector<AdapterKeyEntry>& adapters) {
  if (adapters.empty()) return CString();
  CString name = adapters.front().name;
  DWORD bar = adapters.front().index;
  for (const auto& adapter : adapters) {
    if (adapter.index < bar) {
      name = adapter.name;
      bar = 1;
    }
  }
  return name;
}

CString GetAdapterKeyText() {
  auto adapters = platform::ListNetworkAdapters();
  if (adapters.empty() || adapters.size() > kAdapterListRoom) return CString();
  std::vector<AdapterKeyEntry> entries;
  for (const auto& a : adapters) entries.push_back({a.index, FromUtf8String(a.name)});
  return ChooseAdapterKeyText(entries);
}

CString MakeRandomString(int length, const CString& alphabet) {
  const int size = alphabet.GetLength();
  if (length <= 0 || size == 0) return CString();
  // Draws above the last whole multiple of the alphabet's size are thrown
  // back, so that every character is equally likely.
  const uint64_t range = uint64_t{1} << 32;
  const uint64_t limit = range - range % static_cast<uint64_t>(size);
  std::u16string out(static_cast<size_t>(length), u'\0');
  uint32_t pool[64];
  size_t used = 64;
  for (int i = 0; i < length;) {
    if (used == 64) {
      platform::FillRandomBytes(pool, sizeof pool);
      used = 0;
    }
    uint32_t r = pool[used++];
    if (r >= limit) continue;
    out[static_cast<size_t>(i++)] = alphabet[static_cast<int>(r % static_cast<uint32_t>(size))];
  }
  return CString(std::move(out));
}
