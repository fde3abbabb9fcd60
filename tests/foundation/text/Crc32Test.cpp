#include "foundation/text/Crc32.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <string>

namespace {

TEST(Crc32Test, TheSharedCrcIsTheChecksumOfZip) {
  CCrc32Dynamic& crc = GetSharedCrc32();
  EXPECT_EQ(&crc, &GetSharedCrc32());
  EXPECT_EQ(crc.Compute("123456789"), 0xCBF43926u);
  EXPECT_EQ(crc.Compute(""), 0u);
  EXPECT_EQ(crc.Compute("The quick brown fox jumps over the lazy dog"), 0x414FA339u);
  EXPECT_EQ(crc.StringCrc32(CStringA("123456789")), 0xCBF43926u);
  EXPECT_EQ(crc.Update(crc.Compute("12345"), "6789", 4), 0xCBF43926u);
}

TEST(Crc32Test, ContinuingInPiecesGivesTheWholeChecksum) {
  std::string bytes;
  for (int i = 0; i < 100000; ++i) bytes.push_back(static_cast<char>(i * 7 + i / 256));
  const CCrc32Dynamic& crc = GetSharedCrc32();
  std::uint32_t running = 0;
  for (size_t at = 0; at < bytes.size(); at += 4093) {
    running = crc.Update(running, bytes.data() + at, std::min<size_t>(4093, bytes.size() - at));
  }
  EXPECT_EQ(running, crc.Compute(bytes));
  EXPECT_EQ(crc.Update(running, nullptr, 0), running);
  // A zero byte is checksummed like any other, except by the text form.
  EXPECT_NE(crc.Compute(std::string_view("ab\0c", 4)), crc.Compute("ab"));
  EXPECT_EQ(crc.StringCrc32(CStringA(std::string_view("ab\0c", 4))), crc.Compute("ab"));
}

TEST(Crc32Test, TextsByTheirLowBytesOrByWholeUnits) {
  const CCrc32Dynamic& crc = GetSharedCrc32();
  EXPECT_EQ(crc.LowBytesCrc32(u"123456789"), 0xCBF43926u);
  EXPECT_EQ(crc.LowBytesCrc32(u""), 0u);
  // Only the low byte of each unit counts.
  EXPECT_EQ(crc.LowBytesCrc32(u"\u3031\u4132"), crc.Compute("12"));
  EXPECT_EQ(crc.LowBytesCrc32(u"\u00ac"), crc.LowBytesCrc32(u"\u20ac"));

  EXPECT_EQ(crc.UnitsCrc32(u"123456789"), 0xa290e877u);
  EXPECT_EQ(crc.UnitsCrc32(u""), 0u);
  // Low byte first, then the high byte.
  EXPECT_EQ(crc.UnitsCrc32(u"A\u20ac"), crc.Compute(std::string_view("A\0\xac\x20", 4)));
  EXPECT_NE(crc.UnitsCrc32(u"\u00ac"), crc.UnitsCrc32(u"\u20ac"));
}

}  // namespace
