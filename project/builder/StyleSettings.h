// The style settings of the project's pages, kept in the project element's
// child "m_styleManager": the project's style, colour scheme and Bootstrap
// theme, and the overrides of single pages. The style manager (styles
// library) adds the behaviour and reaches the project through IStyleManager.
#pragma once

#include "project/keys/ProjectItemKeys.h"
#include "project/properties/DeclaredContainer.h"
#include "project/properties/PropertyVector.h"
#include "project/tables/PageDescriptor.h"

namespace styleManager {

// The style and colour scheme one page has of its own.
class StyleAndColorsOverride : public project::DeclaredContainer<project::keys::StyleAndColorsOverrideKeys> {
 public:
  StyleAndColorsOverride(pugi::xml_node element, project::IWorkspace* workspace);
  CString GetPage() const { return GetString(Key::page); }
  CString GetStyle() const { return GetString(Key::style); }
  CString GetColors() const { return GetString(Key::colors); }
  // The key-aware setter, so that the list finds the item under its new key.
  void SetPage(const CString& key) { SetKeyString(Key::page, key); }
  void SetStyle(const CString& style) { SetString(Key::style, style); }
  void SetColors(const CString& colors) { SetString(Key::colors, colors); }
};

// The Bootstrap theme, size and custom CSS one page has of its own.
class BootstrapThemeOverride : public project::DeclaredContainer<project::keys::BootstrapThemeOverrideKeys> {
 public:
  BootstrapThemeOverride(pugi::xml_node element, project::IWorkspace* workspace);
  CString GetPage() const { return GetString(Key::page); }
  CString GetTheme() const { return GetString(Key::theme); }
  CString GetSize() const { return GetString(Key::size); }
  CString GetCSS() const { return GetString(Key::strCSS); }
  void SetPage(const CString& key) { SetKeyString(Key::page, key); }
  void SetTheme(const CString& theme) { SetString(Key::theme, theme); }
  void SetSize(const CString& size) { SetString(Key::size, size); }
  void SetCSS(const CString& css) { SetString(Key::strCSS, css); }
};

class StyleSettings : public project::DeclaredContainer<project::keys::StyleManagerKeys> {
 public:
  using StyleOverrides = project::IndexedPropertyVector<StyleAndColorsOverride, true>;
  using BootstrapOverrides = project::IndexedPropertyVector<BootstrapThemeOverride, true>;

  StyleSettings(pugi::xml_node element, project::IWorkspace* workspace);

  // The stored values, as stored.
  CString GetProjectStyle() const { return GetString(Key::projectStyle); }
  CString GetProjectColors() const { return GetString(Key::projectColors); }
  CString GetProjectBootstrapTheme() const { return GetString(Key::projectBootstrapTheme); }
  CString GetBootstrapSize() const { return GetString(Key::projectBootstrapSize); }
  CString GetProjectBootstrapCSS() const { return GetString(Key::projectBootstrapCSS); }
  void SetProjectStyleValue(const CString& style) { SetString(Key::projectStyle, style); }
  void SetProjectColorsValue(const CString& colors) { SetString(Key::projectColors, colors); }
  void SetProjectBootstrapThemeValue(const CString& theme) { SetString(Key::projectBootstrapTheme, theme); }
  void SetProjectBootstrapSizeValue(const CString& size) { SetString(Key::projectBootstrapSize, size); }

  StyleOverrides GetPageOverrides() {
    return {GetNodeAddress(), Key::pageOverrides, StyleAndColorsOverride::Key::page, GetIWorkspace()};
  }
  StyleOverrides GetTabOverrides() {
    return {GetNodeAddress(), Key::tabOverrides, StyleAndColorsOverride::Key::page, GetIWorkspace()};
  }
  BootstrapOverrides GetBootstrapOverrides() {
    return {GetNodeAddress(), Key::bootstrapOverrides, BootstrapThemeOverride::Key::page, GetIWorkspace()};
  }

  // The Bootstrap size where it is handled as a number: 0 "small", 1 "normal".
  static int BootstrapSizeNumber(const CString& size) { return size == u"small" ? 0 : 1; }
  static CString BootstrapSizeName(int number) { return number == 0 ? u"small" : u"normal"; }
};

// What the project asks of the style manager that the styles library builds
// over these settings; the builder settings own it once attached.
class IStyleManager {
 public:
  virtual ~IStyleManager() = default;
  // True while a build runs: the catalogues and the project's values are
  // settled before, and the build's threads only read them.
  virtual void SetBuilding(bool building) = 0;
  // The style folders may have changed (project saved elsewhere, business
  // template merged): the next lookup reloads the catalogues.
  virtual void InvalidateCatalogues() = 0;
  // A page got a new page id: its overrides follow it.
  virtual void RenamePageOverrides(const project::PageDescriptor& oldPage, const project::PageDescriptor& newPage) = 0;
  // Another project's overrides (a business template's) replace ours key by
  // key.
  virtual void MergeOverridesFrom(StyleSettings& other) = 0;
};

}  // namespace styleManager
