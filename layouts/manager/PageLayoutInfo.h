// The layout the layout manager chose for one page: its name and file, the
// business template and page type it serves, and, once loaded, the parsed
// layout, shared read-only with the manager's cache and every other page that
// uses the same file.
#pragma once

#include <memory>

#include "foundation/paths/PathValues.h"
#include "platform/CString.h"

namespace layoutBuilder {
class Layout;
}

namespace layoutManager {

class LayoutManager;

class PageLayoutInfo {
 public:
  // An empty info: the page has no layout.
  PageLayoutInfo() = default;
  explicit PageLayoutInfo(LayoutManager* manager) : m_pManager(manager) {}

  bool IsEmpty() const { return m_strName.IsEmpty(); }

  // The parsed layout, through the manager's cache the first time; never
  // null: a file that cannot be read gives the layout of an empty text.
  std::shared_ptr<const layoutBuilder::Layout> LoadLayout();
  // The layout when loaded already, else null.
  const std::shared_ptr<const layoutBuilder::Layout>& GetLoadedLayout() const { return m_layout; }

  // Names the layout's style sheets and, in a build, the loaded layout: the
  // file title, with a business template's folder name before it, or the
  // layout name for the project's own layouts.
  CString GetLayoutId() const;
  // The identifier with the extension "css", "RTL" before it for the
  // right-to-left sheet.
  RelativePath GetStyleFile(bool rtl) const;
  // The generated script of the page: layout and page-type key, with the
  // business template first when there is one.
  RelativePath GetScriptFileName() const;

  CString m_strName;
  AbsolutePath m_file;
  CString m_strBusinessTemplate;
  int m_nPageType = 0;
  bool m_bPreview = false;

 private:
  friend class LayoutManager;
  LayoutManager* m_pManager = nullptr;
  std::shared_ptr<const layoutBuilder::Layout> m_layout;
};

}  // namespace layoutManager
