#include "foundation/text/TextFormat.h"

#include <gtest/gtest.h>

#include <climits>

#include "foundation/text/ResourceStrings.h"

namespace {

TEST(TextFormatTest, NumbersAndFlags) {
  EXPECT_EQ(IntToString(-42), u"-42");
  EXPECT_EQ(IntToString(INT_MIN), u"-2147483648");
  EXPECT_EQ(UIntToString(4294967295u), u"4294967295");
  EXPECT_EQ(DoubleToString(0.5), u"0.5");
  EXPECT_EQ(DoubleToString(1e20), u"1e+20");
  EXPECT_EQ(DoubleToString(100.0), u"100");
  EXPECT_EQ(DoubleToFixedString(3.14159, 2), u"3.14");
  EXPECT_EQ(DoubleToFixedString(2.5, 0), u"2");  // round half to even, as printf
  EXPECT_EQ(DoubleToFixedString(1.0, -1), u"1.000000");
  EXPECT_EQ(BoolToString(true), u"1");
  EXPECT_EQ(BoolToString(false), u"0");
}

TEST(TextFormatTest, GuidInBothForms) {
  GUID g{0x0123ABCDu, 0x00EF, 0xBEEF, {0x01, 0x02, 0xA0, 0xB0, 0xC0, 0xD0, 0xE0, 0xFF}};
  EXPECT_EQ(GuidToString(g, false), u"0123abcd-00ef-beef-0102-a0b0c0d0e0ff");
  EXPECT_EQ(GuidToString(g, true), u"0123abcd00efbeef0102a0b0c0d0e0ff");
  EXPECT_EQ(GuidToString(GUID{}, true), CString(u'0', 32));
}

TEST(TextFormatTest, BytesAsUpperCaseHexPairs) {
  const BYTE bytes[] = {0x00, 0x0F, 0xA5, 0xFF};
  CString out(u"stale");
  BytesToHex(bytes, 4, out);
  EXPECT_EQ(out, u"000FA5FF");
  BytesToHex(bytes, 0, out);
  EXPECT_EQ(out, u"");
  BytesToHex(nullptr, 10, out);
  EXPECT_EQ(out, u"");
}

TEST(ResourceStringsTest, LoadsTextsAndFormatsThem) {
  EXPECT_EQ(LoadResourceString(39), u"Error");
  EXPECT_EQ(LoadTableString(3061), u"Warning");
  EXPECT_EQ(LoadResourceString(0xFFFFFFF0u), u"");
  EXPECT_EQ(LoadFormatString(39), u"Error");
  EXPECT_EQ(LoadFormatString(39, 12, u"extra"), u"Error");  // extra arguments are ignored
  EXPECT_EQ(LoadFormatString(0xFFFFFFF0u, 1), u"");
}

TEST(ResourceStringsTest, MakeStringCopiesTextsAndLoadsNumbers) {
  EXPECT_EQ(MakeString(u"plain"), u"plain");
  EXPECT_EQ(MakeString(nullptr), u"");
  EXPECT_EQ(MakeString(MakeIntResource(39)), u"Error");
  EXPECT_EQ(MakeString(MakeIntResource(0xFFFF)), u"");
  EXPECT_TRUE(IsIntResource(MakeIntResource(3061)));
  EXPECT_FALSE(IsIntResource(u"text"));
}

}  // namespace
