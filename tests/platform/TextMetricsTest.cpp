#include "platform/TextMetrics.h"

#include <gtest/gtest.h>

#include <atomic>
#include <thread>
#include <vector>

namespace {

using platform::FontSpec;
using platform::MeasureText;

const FontSpec kSans{CString(u"DejaVu Sans"), 16, 400, false};

TEST(TextMetricsTest, SizeFollowsTheText) {
  SIZE shortText = MeasureText(kSans, u"Name");
  SIZE longText = MeasureText(kSans, u"Name of the customer");
  SIZE twoLines = MeasureText(kSans, u"Name\nName");
  SIZE empty = MeasureText(kSans, u"");
  EXPECT_GT(shortText.cx, 0);
  EXPECT_GT(longText.cx, shortText.cx);
  EXPECT_EQ(longText.cy, shortText.cy);
  EXPECT_EQ(twoLines.cx, shortText.cx);  // the widest line
  EXPECT_GT(twoLines.cy, shortText.cy * 3 / 2);
  EXPECT_EQ(empty.cx, 0);
  EXPECT_EQ(empty.cy, shortText.cy);  // one line high, as an empty line is
}

TEST(TextMetricsTest, SizeFollowsTheFont) {
  const CString text(u"Quarterly totals");
  SIZE regular = MeasureText(kSans, text);
  SIZE larger = MeasureText(FontSpec{kSans.face, 32, 400, false}, text);
  SIZE bold = MeasureText(FontSpec{kSans.face, 16, 700, false}, text);
  SIZE negativeHeight = MeasureText(FontSpec{kSans.face, -16, 400, false}, text);
  EXPECT_GT(larger.cx, regular.cx * 3 / 2);
  EXPECT_GT(larger.cy, regular.cy * 3 / 2);
  EXPECT_GT(bold.cx, regular.cx);
  EXPECT_EQ(negativeHeight.cx, regular.cx);
  // Mono digits are all as wide as each other; proportional "i" and "W" are not.
  FontSpec mono{CString(u"DejaVu Sans Mono"), 16, 400, false};
  EXPECT_EQ(MeasureText(mono, u"iiii").cx, MeasureText(mono, u"WWWW").cx);
  EXPECT_LT(MeasureText(kSans, u"iiii").cx, MeasureText(kSans, u"WWWW").cx);
}

TEST(TextMetricsTest, UnknownFacesAndNonLatinTextStillMeasure) {
  SIZE fallback = MeasureText(FontSpec{CString(u"No Such Face 123"), 16, 0, true}, u"Fallback");
  EXPECT_GT(fallback.cx, 0);
  EXPECT_GT(fallback.cy, 0);
  SIZE unnamed = MeasureText(FontSpec{}, u"Default");
  EXPECT_GT(unnamed.cx, 0);
  EXPECT_GT(MeasureText(kSans, u"\u0416\u0416\u0416 \U0001F600").cx, MeasureText(kSans, u"\u0416").cx);
}

TEST(TextMetricsTest, SafeFromSeveralThreads) {
  const CString text(u"Measured from many threads at once");
  const SIZE expected = MeasureText(kSans, text);
  std::atomic<int> mismatches{0};
  std::vector<std::thread> threads;
  for (int t = 0; t < 8; ++t) {
    threads.emplace_back([&, t] {
      FontSpec font = kSans;
      font.italic = t % 2 == 1;
      for (int i = 0; i < 100; ++i) {
        SIZE size = MeasureText(kSans, text);
        if (size.cx != expected.cx || size.cy != expected.cy) ++mismatches;
        MeasureText(font, FormatString(u"%d", i));  // other fonts in between
      }
    });
  }
  for (auto& thread : threads) thread.join();
  EXPECT_EQ(mismatches.load(), 0);
}

}  // namespace
