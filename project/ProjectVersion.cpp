// Project format versions and the decoding of project files.
#include "project/ProjectVersion.h"

#include <atomic>
#include <string_view>

#include "foundation/text/Encoding.h"
#include "foundation/text/IntegerText.h"

namespace {

std::atomic<LegacyProjectDecoder> g_legacyDecoder{nullptr};

constexpr std::string_view kVersionMarker = "version=\"";
constexpr std::string_view kCodepageTag = "<m_nCodepage>";

}  // namespace

ProjectVersion ParseVersionText(const CString& text, int build) {
  int dot = text.Find(u'.');
  if (dot <= 0) return {};
  ProjectVersion version;
  version.major = ReadLeadingInt(text.view().substr(0, static_cast<size_t>(dot)));
  version.minor = ReadLeadingInt(text.view().substr(static_cast<size_t>(dot) + 1));
  version.build = build;
  return version;
}

int CompareFormatVersions(int major1, int minor1, int major2, int minor2) {
  if (major1 != major2) return major1 < major2 ? -1 : 1;
  if (minor1 != minor2) return minor1 < minor2 ? -1 : 1;
  return 0;
}

bool IsOlderProjectFormat(const ProjectVersion& version) {
  return version.build < kProgramBuild ||
         CompareFormatVersions(version.major, version.minor, kProjectFormatMajor, kProjectFormatMinor) < 0;
}

VersionState GetVersionState(const ProjectVersion& version) {
  int order = CompareFormatVersions(version.major, version.minor, kProjectFormatMajor, kProjectFormatMinor);
  if (order > 0) return kVersionStateNewer;
  return order == 0 ? kVersionStateCurrent : kVersionStateOlder;
}

void SetLegacyProjectDecoder(LegacyProjectDecoder decoder) { g_legacyDecoder.store(decoder); }

bool DecodeProjectFile(const std::string& bytes, std::string& utf8) {
  std::string_view view(bytes);
  size_t first = view.find(kVersionMarker);
  if (first == std::string_view::npos) return false;
  int major = 6;
  int minor = 0;
  // The first marker is the declaration's, the second the root element's.
  size_t second = view.find(kVersionMarker, first + kVersionMarker.size());
  if (second != std::string_view::npos) {
    std::string_view value = view.substr(second + kVersionMarker.size());
    major = ReadLeadingInt(value);
    size_t point = value.find('.');
    minor = point == std::string_view::npos ? 0 : ReadLeadingInt(value.substr(point + 1));
  }
  auto takeUtf8 = [&] {
    size_t skip = view.substr(0, 3) == "\xEF\xBB\xBF" ? 3 : 0;
    utf8.assign(bytes, skip, std::string::npos);
    return true;
  };
  if (CompareFormatVersions(major, minor, 5, 2) > 0) return takeUtf8();
  size_t tag = view.find(kCodepageTag);
  if (tag == std::string_view::npos) return false;
  int codePage = ReadLeadingInt(view.substr(tag + kCodepageTag.size()));
  if (codePage == 0) return false;
  if (codePage == 65001) return takeUtf8();
  if (LegacyProjectDecoder decoder = g_legacyDecoder.load()) {
    return decoder(bytes, static_cast<unsigned>(codePage), utf8);
  }
  utf8 = ToUtf8String(MultiByteToCString(CStringA(bytes), static_cast<UINT>(codePage)));
  return true;
}
