// FILETIME arithmetic and the conversions between UTC file times and the
// process's local time (its time zone, TZ honoured).
#pragma once

#include <cstdint>
#include <optional>

#include "platform/CString.h"
#include "platform/WinTypes.h"

namespace platform {

// 100-nanosecond intervals between 1601-01-01 and 1970-01-01 (UTC).
constexpr ULONGLONG kUnixEpochAsFileTime = 116444736000000000ULL;

// A POSIX time as a FILETIME value; times before 1601 give 0.
ULONGLONG FileTimeFromUnixTime(std::int64_t seconds, std::uint32_t nanoseconds);
void UnixTimeFromFileTime(ULONGLONG fileTime, std::int64_t& seconds, std::uint32_t& nanoseconds);

// GetSystemTimeAsFileTime: now, in UTC.
FILETIME GetSystemTimeAsFileTime();
// When this run of the program started (in UTC).
FILETIME GetProgramStartTime();

// The file time as local time, written with a strftime-style format. None
// for a time outside the years 100 to 9999 or that the zone cannot convert.
std::optional<CString> FormatFileTimeAsLocal(ULONGLONG fileTime, const CString& format);

// A local calendar time as a UTC file time. None for fields out of range (a
// 31 April, a 24th hour, a year before 1601) or a time the zone cannot convert.
std::optional<ULONGLONG> LocalTimeToFileTime(int year, int month, int day, int hour, int minute, int second);

}  // namespace platform
