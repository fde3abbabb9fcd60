// Base64 encoding and decoding.
#include "foundation/text/Base64.h"

#include <array>
#include <string>

namespace {

constexpr char16_t kAlphabet[] = u"ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";

// Decoding table over seven bits: the alphabet's values, 0 for '=', 255 for the rest.
constexpr std::array<BYTE, 128> MakeDecodeTable() {
  std::array<BYTE, 128> t{};
  for (auto& v : t) v = 255;
  for (int i = 0; i < 64; ++i) t[static_cast<size_t>(kAlphabet[i])] = static_cast<BYTE>(i);
  t['='] = 0;
  return t;
}
constexpr std::array<BYTE, 128> kDecode = MakeDecodeTable();

}  // namespace

CString Base64Encode(const BYTE* bytes, size_t count) {
  if (!bytes || count == 0) return CString();
  std::u16string out;
  out.reserve((count + 2) / 3 * 4);
  size_t i = 0;
  for (; i + 3 <= count; i += 3) {
    unsigned v = (unsigned{bytes[i]} << 16) | (unsigned{bytes[i + 1]} << 8) | bytes[i + 2];
    out.push_back(kAlphabet[(v >> 18) & 63]);
    out.push_back(kAlphabet[(v >> 12) & 63]);
    out.push_back(kAlphabet[(v >> 6) & 63]);
    out.push_back(kAlphabet[v & 63]);
  }
  if (size_t rest = count - i; rest > 0) {
    unsigned v = unsigned{bytes[i]} << 16;
    if (rest == 2) v |= unsigned{bytes[i + 1]} << 8;
    out.push_back(kAlphabet[(v >> 18) & 63]);
    out.push_back(kAlphabet[(v >> 12) & 63]);
    out.push_back(rest == 2 ? kAlphabet[(v >> 6) & 63] : u'=');
    out.push_back(u'=');
  }
  return CString(std::move(out));
}

std::unique_ptr<BYTE[]> Base64Decode(const CString& text, size_t& count) {
  const std::u16string_view all = text.view();
  const std::u16string_view in = all.substr(0, std::min(all.size(), all.find(u'\0')));
  const size_t groups = in.size() / 4;
  count = groups * 3;
  if (count == 0) return nullptr;
  auto out = std::make_unique<BYTE[]>(count + 1);  // value-initialised: zero-filled
  auto value = [&](size_t k) -> unsigned { return kDecode[in[k] & 0x7F]; };
  for (size_t g = 0; g < groups; ++g) {
    size_t k = g * 4;
    unsigned v = (value(k) << 18) | (value(k + 1) << 12) | (value(k + 2) << 6) | value(k + 3);
    out[g * 3] = static_cast<BYTE>(v >> 16);
    out[g * 3 + 1] = static_cast<BYTE>(v >> 8);
    out[g * 3 + 2] = static_cast<BYTE>(v);
  }
  if (in.back() == u'=') count -= (in.size() >= 2 && in[in.size() - 2] == u'=') ? 2 : 1;
  return out;
}
