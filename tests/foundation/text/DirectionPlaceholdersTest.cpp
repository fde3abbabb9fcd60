// The left and right placeholders of style sheets for both text directions.
#include "foundation/text/DirectionPlaceholders.h"

#include <gtest/gtest.h>

namespace {

TEST(SwapLeftRight, PlaceholdersTurnWithTheDirection) {
  struct Case {
    const char16_t* text;
    bool rtl;
    const char16_t* expected;
  } cases[] = {
      {u"%left% %right%", false, u"left right"},
      {u"%left% %right%", true, u"right left"},
      {u"float: %left%; margin-%right%: 1px; padding-%left%: 0", true,
       u"float: right; margin-left: 1px; padding-right: 0"},
      {u"%left%right%", true, u"rightright%"},
      {u"%right%left%", false, u"rightleft%"},
      // A replacement is never read again: the surrounding percent signs
      // stay as they are instead of making a new placeholder.
      {u"%%left%%", false, u"%left%"},
      {u"%%left%%", true, u"%right%"},
      {u"%%right%%", true, u"%left%"},
      {u"100% %lef% %LEFT% %Right%", true, u"100% %lef% %LEFT% %Right%"},
      {u"width: 100%;left: 0", true, u"width: 100%;left: 0"},
      {u"", true, u""},
      {u"%", false, u"%"},
      {u"%left", true, u"%left"},
      {u"\u05e9%left%\u05dd", true, u"\u05e9right\u05dd"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(ToUtf8String(SwapLeftRight(c.text, c.rtl)), ToUtf8String(CString(c.expected)))
        << ToUtf8String(c.text) << (c.rtl ? " (rtl)" : "");
  }
}

}  // namespace
