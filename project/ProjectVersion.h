// The format version of a project file, how it relates to the program's own
// format, and the decoding of a project file's bytes into its XML text.
#pragma once

#include <string>

#include "platform/CString.h"

struct ProjectVersion {
  int major = 0;
  int minor = 0;
  int build = 0;
  friend bool operator==(const ProjectVersion&, const ProjectVersion&) = default;
};

// The program's own format: what every saved project file says it is.
inline constexpr const char16_t* kProjectFormatVersion = u"10.3";
inline constexpr int kProjectFormatMajor = 10;
inline constexpr int kProjectFormatMinor = 3;
inline constexpr int kProgramBuild = 33793;
inline constexpr const char16_t* kProgramName = u"Quarnelle";
inline constexpr const char16_t* kProjectFileExtension = u"zavk";

// How a project relates to the program's format (the workspace keeps it).
enum VersionState : int {
  kVersionStateUnset = 0,
  kVersionStateOlder = 1,
  kVersionStateCurrent = 2,
  kVersionStateNewer = 3,
};

// A version text such as "10.3" split at its first ".": major and minor are
// the decimal values before and after it (reading stops at the first
// character that is not a digit). Without a "." (or with one at the start)
// all three numbers are 0; otherwise build is the one given.
ProjectVersion ParseVersionText(const CString& text, int build);

// Major and minor compared as integers, so that 10.10 is newer than 10.3.
int CompareFormatVersions(int major1, int minor1, int major2, int minor2);

// Whether a project is built as an older one, whose items complete the
// properties it lacks: its build is below the program's or its format is
// older than the program's.
bool IsOlderProjectFormat(const ProjectVersion& version);

// Older, current or newer by major and minor alone (the build does not count).
VersionState GetVersionState(const ProjectVersion& version);

// The bytes of a project file as the UTF-8 text the parser reads. Formats
// later than 5.2 are UTF-8 already; 5.2 and earlier are read in the code page
// their m_nCodepage element names. False when the bytes name no version at
// all, or an old file names no usable code page.
bool DecodeProjectFile(const std::string& bytes, std::string& utf8);

// The upgrader replaces the plain code-page reading of files of 5.2 and
// earlier with its own (some of their elements hold UTF-8 already).
using LegacyProjectDecoder = bool (*)(const std::string& bytes, unsigned codePage, std::string& utf8);
void SetLegacyProjectDecoder(LegacyProjectDecoder decoder);
