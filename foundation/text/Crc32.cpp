// CRC-32 through zlib, which the program links anyway; the calculator holds no
// state, so the shared one is safe on every thread.
#include "foundation/text/Crc32.h"

#include <zlib.h>

#include <algorithm>
#include <climits>
#include <cstring>
#include <string>

std::uint32_t CCrc32Dynamic::Update(std::uint32_t crc, const void* data, size_t size) const {
  const auto* bytes = static_cast<const Bytef*>(data);
  uLong value = crc;
  // zlib counts in uInt; longer runs go in pieces.
  while (size > 0) {
    const size_t piece = std::min<size_t>(size, UINT_MAX);
    value = crc32(value, bytes, static_cast<uInt>(piece));
    bytes += piece;
    size -= piece;
  }
  return static_cast<std::uint32_t>(value);
}

std::uint32_t CCrc32Dynamic::StringCrc32(const CStringA& text) const {
  return Compute(text.GetString(), std::strlen(text.GetString()));
}

std::uint32_t CCrc32Dynamic::LowBytesCrc32(std::u16string_view text) const {
  std::string bytes;
  bytes.reserve(text.size());
  for (char16_t unit : text) bytes.push_back(static_cast<char>(unit & 0xFF));
  return Compute(bytes);
}

std::uint32_t CCrc32Dynamic::UnitsCrc32(std::u16string_view text) const {
  std::string bytes;
  bytes.reserve(text.size() * 2);
  for (char16_t unit : text) {
    bytes.push_back(static_cast<char>(unit & 0xFF));
    bytes.push_back(static_cast<char>(unit >> 8));
  }
  return Compute(bytes);
}

CCrc32Dynamic& GetSharedCrc32() {
  static CCrc32Dynamic calculator;
  return calculator;
}
