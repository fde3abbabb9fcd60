// The application's one CRC-32 calculator: the CRC-32 of zlib and ZIP
// (reflected polynomial 0xEDB88320, start value all ones, result inverted).
#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>

#include "platform/CString.h"

class CCrc32Dynamic {
 public:
  // The checksum of the bytes.
  std::uint32_t Compute(const void* data, size_t size) const { return Update(0, data, size); }
  std::uint32_t Compute(std::string_view bytes) const { return Compute(bytes.data(), bytes.size()); }
  // The checksum of a byte text up to its end (or its first zero byte, as for
  // a zero-terminated text).
  std::uint32_t StringCrc32(const CStringA& text) const;
  // Continues a checksum over more bytes: Update(Update(0, a), b) equals the
  // checksum of a followed by b.
  std::uint32_t Update(std::uint32_t crc, const void* data, size_t size) const;

  // The checksum of the low 8 bits of each unit, in order: how passwords,
  // page markup and condition operands are checksummed.
  std::uint32_t LowBytesCrc32(std::u16string_view text) const;
  // The checksum of every unit whole, low byte first, so that two texts that
  // differ only above the low byte differ in their checksums too.
  std::uint32_t UnitsCrc32(std::u16string_view text) const;
};

CCrc32Dynamic& GetSharedCrc32();
