// The page layouts of the project, kept in the project element's child
// "m_layoutManager": the project's layout set and the layouts chosen for page
// types, single pages and tab pages. The layout manager (layouts library) adds
// the behaviour and reaches the project through ILayoutManager.
#pragma once

#include <functional>

#include "project/keys/ProjectItemKeys.h"
#include "project/properties/DeclaredContainer.h"
#include "project/properties/PropertyVector.h"

namespace layoutManager {

// The layout set used when the project names none, or one that is not known.
inline constexpr const char16_t* kDefaultLayoutSet = u"Bootstrap";

class LayoutOverride : public project::DeclaredContainer<project::keys::LayoutOverrideKeys> {
 public:
  LayoutOverride(pugi::xml_node element, project::IWorkspace* workspace);
  CString GetLayout() const { return GetString(Key::layout); }
};

class LayoutSettings : public project::DeclaredContainer<project::keys::LayoutManagerKeys> {
 public:
  using Overrides = project::IndexedPropertyVector<LayoutOverride, true>;

  LayoutSettings(pugi::xml_node element, project::IWorkspace* workspace);

  // The stored layout set, as stored.
  CString GetStoredProjectLayout() const { return GetString(Key::projectLayout); }
  // The layout set in use: the stored one when it is a known set, else
  // "Bootstrap".
  CString GetProjectLayout(const std::function<bool(const CString&)>& isKnownSet) const;

  Overrides GetPageTypeOverrides() {
    return {GetNodeAddress(), Key::pageTypeOverrides, LayoutOverride::Key::page, GetIWorkspace()};
  }
  Overrides GetPageOverrides() {
    return {GetNodeAddress(), Key::pageOverrides, LayoutOverride::Key::page, GetIWorkspace()};
  }
  Overrides GetTabOverrides() { return {GetNodeAddress(), Key::tabOverrides, LayoutOverride::Key::page, GetIWorkspace()}; }

  // The keys of the override lists: a page of a table (its identifier, or its
  // page-type key when it has none; the table is empty for pages of no
  // table), and a tab of such a page.
  static CString PageKey(const CString& table, const CString& page) { return table + u"_" + page; }
  static CString TabKey(const CString& table, const CString& page, const CString& tab) {
    return table + u"_" + page + u"_" + tab;
  }
};

// What the project asks of the layout manager that the layouts library
// builds over these settings; the builder settings own it once attached.
class ILayoutManager {
 public:
  virtual ~ILayoutManager() = default;
  // True while a build gathers its files: pages then get layouts unloaded.
  virtual void SetBuilding(bool building) = 0;
  // A business template was merged into the project.
  virtual void AddBusinessTemplate(const CString& name) = 0;
  // The project was saved elsewhere or a business template merged: caches and
  // project-relative folders follow the project folder.
  virtual bool OnProjectFolderChanged() = 0;
};

}  // namespace layoutManager
