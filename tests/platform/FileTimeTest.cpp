#include "platform/FileTime.h"

#include <gtest/gtest.h>

#include "tests/support/TestSupport.h"

namespace {

using testing_support::ScopedEnv;

// 2017-05-03 10:20:30 UTC.
constexpr std::int64_t kSample = 1493806830;

TEST(FileTimeTest, UnixAndFileTimesConvertBothWays) {
  EXPECT_EQ(platform::FileTimeFromUnixTime(0, 0), platform::kUnixEpochAsFileTime);
  EXPECT_EQ(platform::FileTimeFromUnixTime(1, 500), platform::kUnixEpochAsFileTime + 10000005);
  EXPECT_EQ(platform::FileTimeFromUnixTime(-11644473600LL - 1, 0), 0u);
  std::int64_t seconds = 0;
  std::uint32_t nanoseconds = 0;
  platform::UnixTimeFromFileTime(platform::FileTimeFromUnixTime(kSample, 987654300), seconds, nanoseconds);
  EXPECT_EQ(seconds, kSample);
  EXPECT_EQ(nanoseconds, 987654300u);
  platform::UnixTimeFromFileTime(0, seconds, nanoseconds);
  EXPECT_EQ(seconds, -11644473600LL);
}

TEST(FileTimeTest, NowIsAfterTheTimeThisWasWritten) {
  EXPECT_GT(FileTimeToUInt64(platform::GetSystemTimeAsFileTime()), platform::FileTimeFromUnixTime(kSample, 0));
}

TEST(FileTimeTest, LocalTimesFollowTheZone) {
  ScopedEnv env;
  ULONGLONG sample = platform::FileTimeFromUnixTime(kSample, 0);
  env.Set("TZ", "UTC0");
  EXPECT_EQ(platform::LocalTimeToFileTime(2017, 5, 3, 10, 20, 30), sample);
  EXPECT_EQ(platform::FormatFileTimeAsLocal(sample, CString(u"%Y-%m-%d %H:%M:%S")), CString(u"2017-05-03 10:20:30"));
  env.Set("TZ", "EST5");  // five hours behind UTC, no summer time
  EXPECT_EQ(platform::LocalTimeToFileTime(2017, 5, 3, 5, 20, 30), sample);
  EXPECT_EQ(platform::FormatFileTimeAsLocal(sample, CString(u"%H:%M")), CString(u"05:20"));
  EXPECT_EQ(platform::FormatFileTimeAsLocal(sample, CString()), CString());
}

TEST(FileTimeTest, FieldsOutOfRangeDoNotConvert) {
  ScopedEnv env;
  env.Set("TZ", "UTC0");
  EXPECT_FALSE(platform::LocalTimeToFileTime(2017, 2, 29, 0, 0, 0).has_value());
  EXPECT_TRUE(platform::LocalTimeToFileTime(2016, 2, 29, 0, 0, 0).has_value());
  EXPECT_FALSE(platform::LocalTimeToFileTime(2017, 13, 1, 0, 0, 0).has_value());
  EXPECT_FALSE(platform::LocalTimeToFileTime(2017, 4, 31, 0, 0, 0).has_value());
  EXPECT_FALSE(platform::LocalTimeToFileTime(2017, 1, 1, 24, 0, 0).has_value());
  EXPECT_FALSE(platform::LocalTimeToFileTime(2017, 1, 1, 0, 60, 0).has_value());
  EXPECT_FALSE(platform::LocalTimeToFileTime(1600, 1, 1, 0, 0, 0).has_value());
  EXPECT_EQ(platform::LocalTimeToFileTime(1601, 1, 1, 0, 0, 0), 0u);
  EXPECT_FALSE(platform::FormatFileTimeAsLocal(0xFFFFFFFFFFFFFFFFull, CString(u"%Y")).has_value());
}

}  // namespace
