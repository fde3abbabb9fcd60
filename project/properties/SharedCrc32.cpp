// Table-driven CRC-32; the table is built at compile time, so the shared
// calculator needs no initialisation and is safe on every thread.
#include "project/properties/SharedCrc32.h"

#include <array>
#include <cstring>

namespace {

constexpr std::array<std::uint32_t, 256> MakeTable() {
  std::array<std::uint32_t, 256> table{};
  for (std::uint32_t i = 0; i < 256; ++i) {
    std::uint32_t c = i;
    for (int k = 0; k < 8; ++k) c = (c & 1) ? 0xEDB88320u ^ (c >> 1) : c >> 1;
    table[i] = c;
  }
  return table;
}

constexpr std::array<std::uint32_t, 256> kTable = MakeTable();

}  // namespace

std::uint32_t CCrc32Dynamic::Update(std::uint32_t crc, const void* data, size_t size) const {
  const auto* p = static_cast<const unsigned char*>(data);
  std::uint32_t c = ~crc;
  for (size_t i = 0; i < size; ++i) c = kTable[(c ^ p[i]) & 0xFF] ^ (c >> 8);
  return ~c;
}

std::uint32_t CCrc32Dynamic::Compute(const void* data, size_t size) const { return Update(0, data, size); }

std::uint32_t CCrc32Dynamic::StringCrc32(const CStringA& text) const {
  return Compute(text.GetString(), std::strlen(text.GetString()));
}

CCrc32Dynamic& GetSharedCrc32() {
  static CCrc32Dynamic calculator;
  return calculator;
}
