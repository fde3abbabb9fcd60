// Free-form page settings and geocoding.
#include "project/tables/PageSettings.h"

#include "foundation/text/Crc32.h"

CFreeformInfo::CFreeformInfo(pugi::xml_node element, project::IWorkspace* workspace)
    : DeclaredContainer(element, workspace) {
  FillDefaults(false, false);
}

UINT CFreeformInfo::MarkupChecksum(const CString& markup) { return GetSharedCrc32().LowBytesCrc32(markup); }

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
