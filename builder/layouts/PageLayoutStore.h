// What a build worked out once per page about its layout and style: the
// layout documents the templates read through get_layout, the style
// documents of get_style, each page's header bricks, and one CSS record per
// layout for the style step. The engine keeps one store for desktop pages and
// one for the mobile variant.
#pragma once

#include <map>
#include <memory>
#include <mutex>
#include <set>

#include <pugixml.hpp>

#include "foundation/paths/PathValues.h"
#include "platform/CString.h"
#include "project/tables/PageDescriptor.h"
#include "styles/manager/StylePairs.h"

namespace layoutManager {
class LayoutManager;
}
namespace layoutBuilder {
class Layout;
}
namespace styleManager {
class StyleManager;
}

namespace buildEngine {

// The sheets one layout gives every page that uses it.
struct LayoutStyleRecord {
  CString css;
  CString cssRtl;
  // Rules both directions share.
  CString cssCommon;
  // The sheet's name below the folder of the pages' sheets.
  RelativePath cssFile;
};

// Brick name -> whether the layout places it as a container's header.
using PageBrickMap = std::map<CString, bool>;

class PageLayoutStore {
 public:
  // Layout file path text -> its sheets, in path order.
  using LayoutStyles = std::map<CString, LayoutStyleRecord>;

  PageLayoutStore() = default;
  PageLayoutStore(const PageLayoutStore&) = delete;
  PageLayoutStore& operator=(const PageLayoutStore&) = delete;

  // Empties everything; the building flag stays as it is.
  void Clear();
  // While set, only the gathering fills the store: the workers look up.
  void SetBuilding(bool building);
  bool IsBuilding() const;

  // Records the page's layout once per store. Without a style manager the
  // style texts of the page's record stay empty.
  void AddPage(const project::PageDescriptor& page, layoutManager::LayoutManager& layouts,
               styleManager::StyleManager* styles, bool mobile);
  // Records the page's style pair once; pages of one pair share a document.
  void AddPageStyle(const project::PageDescriptor& page, styleManager::StyleManager& styles);

  // The document the page's layout was recorded in, or a null node: also for
  // an admin page that has its own page file, which no layout draws. The
  // node stays valid until the next Clear.
  pugi::xml_node GetLayoutXml(const project::PageDescriptor& page, layoutManager::LayoutManager& layouts,
                              styleManager::StyleManager* styles) const;
  pugi::xml_node GetStyleXml(const project::PageDescriptor& page, styleManager::StyleManager& styles) const;

  // Whether the brick is a header of the page's layout. A page or brick the
  // store does not know reads as false and is entered, so that the next
  // look-up finds it.
  bool GetPageBrick(const project::PageDescriptor& page, const CString& brickName);
  // A copy of the page's brick map (empty for an unknown page).
  PageBrickMap GetPageBricks(const project::PageDescriptor& page) const;
  // The editors' refresh after a layout changed; left alone during a build.
  void RefreshPageBricks(const project::PageDescriptor& page, const layoutBuilder::Layout& layout);

  // The style step walks these on the build thread, before the workers run.
  LayoutStyles::const_iterator LayoutStylesBegin() const { return m_layoutStyles.begin(); }
  LayoutStyles::const_iterator LayoutStylesEnd() const { return m_layoutStyles.end(); }
  const LayoutStyles& GetLayoutStyles() const { return m_layoutStyles; }
  // The style pairs of the recorded pages; without those of pages whose
  // recorded layout is of the Bootstrap kind when asked.
  std::set<styleManager::StringPair> GetPageStylePairs(bool skipBootstrapPages) const;

  bool HasPage(const project::PageDescriptor& page) const;
  bool HasPageStyle(const project::PageDescriptor& page) const;
  size_t GetLayoutDocumentCount() const;
  size_t GetStyleDocumentCount() const;

  // An admin page whose template the project keeps a customised file of is
  // built from that file rather than from a layout.
  static bool HasAdminPageFile(layoutManager::LayoutManager& layouts, const project::PageDescriptor& page);

 private:
  // The store has few writers (the gathering, or the editors one page at a
  // time) and the lock is held only while maps change or are read.
  mutable std::mutex m_lock;
  bool m_bBuilding = false;
  std::map<project::PageDescriptor, CString> m_pageLayouts;
  std::map<project::PageDescriptor, styleManager::StringPair> m_pageStyles;
  std::map<CString, std::unique_ptr<pugi::xml_document>> m_layoutDocuments;
  std::map<styleManager::StringPair, std::unique_ptr<pugi::xml_document>> m_styleDocuments;
  LayoutStyles m_layoutStyles;
  std::map<project::PageDescriptor, PageBrickMap> m_pageBricks;
};

}  // namespace buildEngine
