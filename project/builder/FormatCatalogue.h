// The names of the field formats the page editors offer ("View as", "Edit as",
// "Filter as") with the icon each is drawn with: the built-in formats first,
// then the installed plugins.
#pragma once

#include <map>
#include <vector>

#include "platform/CString.h"

class FormatCatalogue {
 public:
  // Starts again with the built-in formats only.
  void FillBuiltIn();
  // A plugin is listed after the built-in formats and drawn with the plugin
  // icon; a plugin named like a built-in format takes over that format's icon
  // and is listed a second time.
  void AddEditPlugin(const CString& name);
  void AddViewPlugin(const CString& name);

  const std::vector<CString>& GetViewFormats() const { return m_viewFormats; }
  const std::vector<CString>& GetEditFormats() const { return m_editFormats; }
  // The icon's file name, or an empty text for a name the map does not hold
  // (names compare exactly: the edit map knows "Database image", not
  // "Database Image").
  CString GetViewFormatIcon(const CString& name) const { return Find(m_viewIcons, name); }
  CString GetEditFormatIcon(const CString& name) const { return Find(m_editIcons, name); }
  CString GetFilterFormatIcon(const CString& name) const { return Find(m_filterIcons, name); }

 private:
  static CString Find(const std::map<CString, CString>& icons, const CString& name);

  std::vector<CString> m_viewFormats;
  std::vector<CString> m_editFormats;
  std::map<CString, CString> m_viewIcons;
  std::map<CString, CString> m_editIcons;
  std::map<CString, CString> m_filterIcons;
};
