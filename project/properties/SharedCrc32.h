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
  std::uint32_t Compute(const void* data, size_t size) const;
  std::uint32_t Compute(std::string_view bytes) const { return Compute(bytes.data(), bytes.size()); }
  // The checksum of a byte text up to its end (or its first zero byte, as for
  // a zero-terminated text).
  std::uint32_t StringCrc32(const CStringA& text) const;
  // Continues a checksum over more bytes: Update(Update(0, a), b) equals the
  // checksum of a followed by b.
  std::uint32_t Update(std::uint32_t crc, const void* data, size_t size) const;
};

CCrc32Dynamic& GetSharedCrc32();
