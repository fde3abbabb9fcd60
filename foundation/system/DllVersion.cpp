// Library versions: the version call first, then the file's version text.
#include "foundation/system/DllVersion.h"

#include <vector>

#include "foundation/text/IntegerText.h"
#include "foundation/text/SplitText.h"
#include "platform/Library.h"
#include "platform/LibraryVersion.h"
#include "platform/NativePath.h"

namespace {

using DllGetVersionProc = long (*)(DLLVERSIONINFO*);

constexpr int kMaxLibraryName = 260;
constexpr int kMaxVersionText = 255;
constexpr int kCutVersionText = 250;

// A version part as _wtoi reads it; a negative one wraps as the field is unsigned.
DWORD LeadingNumber(const CString& text) { return static_cast<DWORD>(ReadLeadingInt(text)); }

}  // namespace

CDLLVersion::CDLLVersion(const CString& strLibrary) {
  CString name = strLibrary.Left(kMaxLibraryName);
  CString loadedFrom;
  if (QueryLibraryCall(name, loadedFrom)) {
    m_bFound = true;
    return;
  }
  // Where the loader found the library stands in for the system folders.
  std::vector<CString> paths;
  if (!loadedFrom.IsEmpty()) paths.push_back(loadedFrom);
  CString current = platform::GetCurrentFolder();
  paths.push_back(current.IsEmpty() ? name : current + u"\\" + name);
  paths.push_back(name);
  for (const CString& path : paths) {
    if (QueryFile(path)) {
      m_bFound = true;
      return;
    }
  }
}

bool CDLLVersion::QueryLibraryCall(const CString& strLibrary, CString& strLoadedFrom) {
  HMODULE module = platform::LoadLibrary(strLibrary);
  if (!module) return false;
  strLoadedFrom = platform::GetModuleFileName(module);
  bool found = false;
  if (auto proc = reinterpret_cast<DllGetVersionProc>(platform::GetProcAddress(module, "DllGetVersion"))) {
    DLLVERSIONINFO info;
    info.cbSize = sizeof info;
    if (proc(&info) >= 0) {
      m_dwMajor = info.dwMajorVersion;
      m_dwMinor = info.dwMinorVersion;
      m_dwBuild = info.dwBuildNumber;
      found = true;
    }
  }
  platform::FreeLibrary(module);
  return found;
}

bool CDLLVersion::QueryFile(const CString& strPath) {
  CString text;
  if (!platform::GetLibraryFileVersionText(strPath, text)) return false;
  if (text.GetLength() > kMaxVersionText) text = text.Left(kCutVersionText);
  m_strFullVersion = text;
  // Split on points first; a text with fewer than three parts is split again
  // on commas, and what the first split converted stays where the second
  // converts less ("6.1" leaves major 6 and minor 1).
  DWORD* fields[] = {&m_dwMajor, &m_dwMinor, &m_dwBuild};
  std::vector<CString> parts = SplitText(text, u'.', EmptyParts::Keep);
  for (size_t i = 0; i < 3 && i < parts.size(); ++i) *fields[i] = LeadingNumber(parts[i]);
  if (parts.size() < 3) {
    parts = SplitText(text, u',', EmptyParts::Keep);
    for (size_t i = 0; i < 3 && i < parts.size(); ++i) *fields[i] = LeadingNumber(parts[i]);
  }
  return parts.size() >= 3;
}
