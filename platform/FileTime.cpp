// File times over the C library's clock and time-zone functions.
#include "platform/FileTime.h"

#include <time.h>

#include <mutex>
#include <string>

namespace platform {

namespace {

constexpr std::int64_t kTicksPerSecond = 10000000;

// tzset reads TZ again, so a zone changed while the program runs is seen.
std::mutex g_zoneLock;

bool IsLeap(int y) { return (y % 4 == 0 && y % 100 != 0) || y % 400 == 0; }

int DaysInMonth(int y, int m) {
  static const int kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  return m == 2 && IsLeap(y) ? 29 : kDays[m - 1];
}

}  // namespace

ULONGLONG FileTimeFromUnixTime(std::int64_t seconds, std::uint32_t nanoseconds) {
  constexpr std::int64_t kEpochSeconds = static_cast<std::int64_t>(kUnixEpochAsFileTime / kTicksPerSecond);
  if (seconds < -kEpochSeconds) return 0;
  // Beyond the year 30828 the value no longer fits; it saturates.
  if (seconds > (INT64_MAX / kTicksPerSecond) - kEpochSeconds - 1) return static_cast<ULONGLONG>(INT64_MAX);
  return static_cast<ULONGLONG>((seconds + kEpochSeconds) * kTicksPerSecond + nanoseconds / 100);
}

void UnixTimeFromFileTime(ULONGLONG fileTime, std::int64_t& seconds, std::uint32_t& nanoseconds) {
  ULONGLONG whole = fileTime / kTicksPerSecond;
  ULONGLONG rest = fileTime % kTicksPerSecond;
  seconds = static_cast<std::int64_t>(whole) - static_cast<std::int64_t>(kUnixEpochAsFileTime / kTicksPerSecond);
  nanoseconds = static_cast<std::uint32_t>(rest * 100);
}

FILETIME GetSystemTimeAsFileTime() {
  timespec now;
  clock_gettime(CLOCK_REALTIME, &now);
  return UInt64ToFileTime(FileTimeFromUnixTime(now.tv_sec, static_cast<std::uint32_t>(now.tv_nsec)));
}

namespace {
// Taken as the program loads: what is older was left by an earlier run.
const FILETIME g_programStart = GetSystemTimeAsFileTime();
}  // namespace

FILETIME GetProgramStartTime() { return g_programStart; }

std::optional<CString> FormatFileTimeAsLocal(ULONGLONG fileTime, const CString& format) {
  std::int64_t seconds = 0;
  std::uint32_t nanoseconds = 0;
  UnixTimeFromFileTime(fileTime, seconds, nanoseconds);
  time_t t = static_cast<time_t>(seconds);
  tm local{};
  {
    std::lock_guard<std::mutex> lock(g_zoneLock);
    tzset();
    if (!localtime_r(&t, &local)) return std::nullopt;
  }
  int year = local.tm_year + 1900;
  if (year < 100 || year > 9999) return std::nullopt;
  std::string fmt = ToUtf8String(format);
  if (fmt.empty()) return CString();
  // strftime cannot tell an empty result from a short buffer; a marker byte
  // at the end makes every successful result non-empty.
  fmt.push_back('|');
  std::string out(fmt.size() * 4 + 64, '\0');
  for (int attempt = 0; attempt < 8; ++attempt) {
    size_t n = strftime(out.data(), out.size(), fmt.c_str(), &local);
    if (n > 0) {
      out.resize(n - 1);
      return FromUtf8String(out);
    }
    out.resize(out.size() * 4);
  }
  return std::nullopt;
}

std::optional<ULONGLONG> LocalTimeToFileTime(int year, int month, int day, int hour, int minute, int second) {
  if (year < 1601 || year > 30827 || month < 1 || month > 12 || day < 1 || day > DaysInMonth(year, month) ||
      hour < 0 || hour > 23 || minute < 0 || minute > 59 || second < 0 || second > 59) {
    return std::nullopt;
  }
  tm local{};
  local.tm_year = year - 1900;
  local.tm_mon = month - 1;
  local.tm_mday = day;
  local.tm_hour = hour;
  local.tm_min = minute;
  local.tm_sec = second;
  local.tm_isdst = -1;
  // mktime sets the week day only when it succeeds; -1 is also a valid time.
  local.tm_wday = -1;
  time_t t;
  {
    std::lock_guard<std::mutex> lock(g_zoneLock);
    tzset();
    t = mktime(&local);
  }
  if (local.tm_wday < 0) return std::nullopt;
  return FileTimeFromUnixTime(static_cast<std::int64_t>(t), 0);
}

}  // namespace platform
