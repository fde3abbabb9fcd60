// Free-form page settings and geocoding.
#include "project/tables/PageSettings.h"

#include <string>

#include "project/properties/SharedCrc32.h"

CFreeformInfo::CFreeformInfo(pugi::xml_node element, project::IWorkspace* workspace)
    : DeclaredContainer(element, workspace) {
  FillDefaults(false, false);
}

UINT CFreeformInfo::MarkupChecksum(const CString& markup) {
  std::string bytes;
  bytes.reserve(static_cast<size_t>(markup.GetLength()));
  for (int i = 0; i < markup.GetLength(); ++i) bytes.push_back(static_cast<char>(markup[i] & 0xFF));
  return GetSharedCrc32().Compute(bytes);
}

bool CFreeformInfo::SyncWithMarkup(const CString& markup, const std::function<SIZE()>& readSize) {
  UINT crc = MarkupChecksum(markup);
  if (crc == GetOrigCrc()) return false;
  SetUInt(Key::m_origCrc, crc);
  SIZE size = readSize ? readSize() : SIZE{0, 0};
  SetInt(Key::m_nWidth, size.cx);
  SetInt(Key::m_nHeight, size.cy);
  return true;
}

CGeocodingSettings::CGeocodingSettings(pugi::xml_node element, project::IWorkspace* workspace)
    : DeclaredContainer(element, workspace) {
  FillDefaults(false, false);
}
