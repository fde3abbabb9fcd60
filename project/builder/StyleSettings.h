// The style settings of the project's pages, kept in the project element's
// child "m_styleManager": the project's style, colour scheme and Bootstrap
// theme, and the overrides of single pages. The style manager adds the
// behaviour.
#pragma once

#include "project/keys/ProjectItemKeys.h"
#include "project/properties/DeclaredContainer.h"
#include "project/properties/PropertyVector.h"

namespace styleManager {

class StyleAndColorsOverride : public project::DeclaredContainer<project::keys::StyleAndColorsOverrideKeys> {
 public:
  StyleAndColorsOverride(pugi::xml_node element, project::IWorkspace* workspace);
};

class BootstrapThemeOverride : public project::DeclaredContainer<project::keys::BootstrapThemeOverrideKeys> {
 public:
  BootstrapThemeOverride(pugi::xml_node element, project::IWorkspace* workspace);
};

class StyleManager : public project::DeclaredContainer<project::keys::StyleManagerKeys> {
 public:
  StyleManager(pugi::xml_node element, project::IWorkspace* workspace);

  CString GetProjectStyle() const { return GetString(Key::projectStyle); }
  CString GetProjectColors() const { return GetString(Key::projectColors); }
  CString GetBootstrapSize() const { return GetString(Key::projectBootstrapSize); }
  project::IndexedPropertyVector<StyleAndColorsOverride, true> GetPageOverrides() {
    return {GetNodeAddress(), Key::pageOverrides, StyleAndColorsOverride::Key::page, GetIWorkspace()};
  }
  project::IndexedPropertyVector<StyleAndColorsOverride, true> GetTabOverrides() {
    return {GetNodeAddress(), Key::tabOverrides, StyleAndColorsOverride::Key::page, GetIWorkspace()};
  }
  project::IndexedPropertyVector<BootstrapThemeOverride, true> GetBootstrapOverrides() {
    return {GetNodeAddress(), Key::bootstrapOverrides, BootstrapThemeOverride::Key::page, GetIWorkspace()};
  }

  // The Bootstrap size where it is handled as a number: 0 "small", 1 "normal".
  static int BootstrapSizeNumber(const CString& size) { return size == u"small" ? 0 : 1; }
  static CString BootstrapSizeName(int number) { return number == 0 ? u"small" : u"normal"; }
};

}  // namespace styleManager
