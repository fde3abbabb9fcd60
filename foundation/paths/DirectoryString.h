// CDirectoryString: a folder path text that expands four bracketed macros
// when it is given a text and always ends with a backslash.
//
//   [windowsdir]  the system's own folder (on this system /usr: Z:\usr)
//   [systemdir]   the system's library folder (/usr/lib: Z:\usr\lib)
//   [currentdir]  the process's current folder
//   [datedir]     today's local date as eight digits, day, month, year
//
// Each expansion is followed by a backslash unless it ends with one; any other
// bracketed name expands to nothing. An empty text stays empty.
#pragma once

#include "platform/CString.h"

class CDirectoryString : public CString {
 public:
  CDirectoryString() = default;
  CDirectoryString(const CString& text) { Assign(text); }
  CDirectoryString(const char16_t* text) { Assign(CString(text)); }
  virtual ~CDirectoryString() = default;

  CDirectoryString& operator=(const CString& text) {
    Assign(text);
    return *this;
  }
  CDirectoryString& operator=(const char16_t* text) {
    Assign(CString(text));
    return *this;
  }
  // Appending expands the old content followed by the argument.
  CDirectoryString& operator+=(const CString& text) {
    Assign(static_cast<const CString&>(*this) + text);
    return *this;
  }
  CDirectoryString& operator+=(const char16_t* text) { return *this += CString(text); }
  CDirectoryString& operator+=(char16_t c) { return *this += CString(c); }

  void SetWindowsFolder() { Assign(CString(u"[windowsdir]")); }
  void SetSystemFolder() { Assign(CString(u"[systemdir]")); }
  void SetCurrentFolder() { Assign(CString(u"[currentdir]")); }
  void SetDateFolder() { Assign(CString(u"[datedir]")); }

  // The expansion of a text, as assigning it gives.
  static CString Expand(const CString& text);

 private:
  void Assign(const CString& text) { static_cast<CString&>(*this) = Expand(text); }
};
