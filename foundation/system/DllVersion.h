// The version of a system library by name: first from the library's own
// version call, then from the version its file carries.
#pragma once

#include "platform/CString.h"
#include "platform/WinTypes.h"

// What a library's exported "DllGetVersion" fills in.
struct DLLVERSIONINFO {
  DWORD cbSize = 0;
  DWORD dwMajorVersion = 0;
  DWORD dwMinorVersion = 0;
  DWORD dwBuildNumber = 0;
  DWORD dwPlatformID = 0;
};

class CDLLVersion {
 public:
  // Runs the query: the library's "DllGetVersion" when it loads and has one,
  // else the version text of its file where the loader found it, in the
  // current folder, or as named.
  explicit CDLLVersion(const CString& strLibrary);
  virtual ~CDLLVersion() = default;

  DWORD GetMajor() const { return m_dwMajor; }
  DWORD GetMinor() const { return m_dwMinor; }
  DWORD GetBuild() const { return m_dwBuild; }
  bool IsFound() const { return m_bFound; }
  // The file's version text; empty when the version came from the library's
  // own call or was not found.
  CString GetFullVersion() const { return m_strFullVersion; }

 private:
  bool QueryLibraryCall(const CString& strLibrary, CString& strLoadedFrom);
  bool QueryFile(const CString& strPath);

  DWORD m_dwMajor = 0;
  DWORD m_dwMinor = 0;
  DWORD m_dwBuild = 0;
  bool m_bFound = false;
  CString m_strFullVersion;
};
