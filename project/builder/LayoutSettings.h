// The page layouts of the project, kept in the project element's child
// "m_layoutManager": the project's layout set and the layouts chosen for page
// types, single pages and tab pages. The layout manager adds the behaviour.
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

class LayoutManager : public project::DeclaredContainer<project::keys::LayoutManagerKeys> {
 public:
  using Overrides = project::IndexedPropertyVector<LayoutOverride, true>;

  LayoutManager(pugi::xml_node element, project::IWorkspace* workspace);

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

}  // namespace layoutManager
