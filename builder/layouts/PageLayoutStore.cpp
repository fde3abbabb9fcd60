// The build's page layout and style store: filled while the build gathers its
// files, read by the template workers and the style step.
#include "builder/layouts/PageLayoutStore.h"

#include "foundation/system/DocumentProperties.h"
#include "layouts/manager/LayoutManager.h"
#include "layouts/manager/PageLayoutInfo.h"
#include "layouts/model/Layout.h"
#include "layouts/model/LayoutVersion.h"
#include "project/builder/SubVersions.h"
#include "styles/manager/StyleManager.h"
#include "styles/manager/StyleTemplateServices.h"

namespace buildEngine {

namespace {

// The style every page's mobile variant is drawn with.
constexpr const char16_t* kMobileStyle = u"Mobile";

// One page's line under its layout document's "pageInfo".
struct PageInfoLine {
  CString templateName;
  CString scriptLayoutName;
  CString styleName;
  CString mobileStyleName;
  CString bootstrapTheme;
  CString page;
  CString table;
  CString tab;

  void AppendTo(pugi::xml_node pageInfo) const {
    pugi::xml_node v = pageInfo.append_child("v");
    AppendTextElement(v, u"templateName", templateName);
    AppendTextElement(v, u"scriptLayoutName", scriptLayoutName);
    AppendTextElement(v, u"styleName", styleName);
    AppendTextElement(v, u"mobileStyleName", mobileStyleName);
    AppendTextElement(v, u"bootstrapTheme", bootstrapTheme);
    AppendTextElement(v, u"page", page);
    AppendTextElement(v, u"table", table);
    AppendTextElement(v, u"tab", tab);
  }
};

}  // namespace

void PageLayoutStore::Clear() {
  std::lock_guard<std::mutex> lock(m_lock);
  m_pageLayouts.clear();
  m_pageStyles.clear();
  m_layoutDocuments.clear();
  m_styleDocuments.clear();
  m_layoutStyles.clear();
  m_pageBricks.clear();
}

void PageLayoutStore::SetBuilding(bool building) {
  std::lock_guard<std::mutex> lock(m_lock);
  m_bBuilding = building;
}

bool PageLayoutStore::IsBuilding() const {
  std::lock_guard<std::mutex> lock(m_lock);
  return m_bBuilding;
}

void PageLayoutStore::AddPage(const project::PageDescriptor& page, layoutManager::LayoutManager& layouts,
                              styleManager::StyleManager* styles, bool mobile) {
  CString style;
  CString colors;
  if (styles) {
    style = styles->GetPageStyle(page);
    colors = styles->GetPageColors(page);
  }
  layoutManager::PageLayoutInfo info = layouts.GetPageLayoutInfo(page, mobile);
  // A page no layout draws has nothing to record.
  if (info.IsEmpty()) return;
  const CString path = info.m_file.GetText();
  bool haveSheets = false;
  bool haveDocument = false;
  {
    std::lock_guard<std::mutex> lock(m_lock);
    if (m_pageLayouts.contains(page)) return;
    haveSheets = m_layoutStyles.contains(path);
    haveDocument = m_layoutDocuments.contains(path);
  }

  // Parsing and generating happen outside the lock; the layout manager keeps
  // one parsed layout per file, so pages of one layout share it.
  const std::shared_ptr<const layoutBuilder::Layout> layout = info.LoadLayout();
  LayoutStyleRecord sheets;
  sheets.cssFile = info.GetStyleFile(false);
  if (!haveSheets) sheets.css = layout->GenerateCss(info.m_strBusinessTemplate, sheets.cssRtl, sheets.cssCommon);
  PageBrickMap bricks;
  layout->CollectHeaderBricks(bricks);
  PageInfoLine line;
  line.templateName = page.GetTemplateFile(layouts.GetIWorkspace()).GetTitle();
  line.scriptLayoutName = sheets.cssFile.GetTitle();
  line.styleName = style + colors;
  line.mobileStyleName = kMobileStyle + colors;
  if (styles && layout->GetVersion() == layoutBuilder::kBootstrapLayout) line.bootstrapTheme = styles->GetPageTheme(page);
  line.page = project::PageTypeToKey(page.GetEffectiveType());
  line.table = page.GetTableName();
  line.tab = page.GetTabId();
  std::unique_ptr<pugi::xml_document> fresh;
  if (!haveDocument) {
    fresh = std::make_unique<pugi::xml_document>();
    layout->WriteXml(*fresh);
    fresh->append_child("pageInfo");
  }

  std::lock_guard<std::mutex> lock(m_lock);
  // Another editor may have recorded the page meanwhile.
  if (!m_pageLayouts.emplace(page, path).second) return;
  // The sheets are generated once per layout file.
  auto [record, created] = m_layoutStyles.try_emplace(path);
  if (created) record->second = std::move(sheets);
  m_pageBricks[page] = std::move(bricks);
  // A document another caller made between the locks is used as it is.
  auto document = m_layoutDocuments.find(path);
  if (document == m_layoutDocuments.end()) {
    if (!fresh) return;
    document = m_layoutDocuments.emplace(path, std::move(fresh)).first;
  }
  line.AppendTo(document->second->child("pageInfo"));
}

void PageLayoutStore::AddPageStyle(const project::PageDescriptor& page, styleManager::StyleManager& styles) {
  const styleManager::StringPair pair(styles.GetPageStyle(page), styles.GetPageColors(page));
  bool needDocument = false;
  {
    std::lock_guard<std::mutex> lock(m_lock);
    if (!m_pageStyles.emplace(page, pair).second) return;
    needDocument = !m_styleDocuments.contains(pair);
  }
  if (!needDocument) return;
  // The style manager describes the pair: the style with its colour scheme
  // laid over it.
  auto document = std::make_unique<pugi::xml_document>();
  styleManager::WritePageStyleXml(styles, pair, *document);
  std::lock_guard<std::mutex> lock(m_lock);
  std::unique_ptr<pugi::xml_document>& slot = m_styleDocuments[pair];
  if (!slot) slot = std::move(document);
}

pugi::xml_node PageLayoutStore::GetLayoutXml(const project::PageDescriptor& page,
                                             layoutManager::LayoutManager& layouts,
                                             styleManager::StyleManager* /*styles*/) const {
  if (HasAdminPageFile(layouts, page)) return pugi::xml_node();
  std::lock_guard<std::mutex> lock(m_lock);
  auto layout = m_pageLayouts.find(page);
  if (layout == m_pageLayouts.end()) return pugi::xml_node();
  auto document = m_layoutDocuments.find(layout->second);
  if (document == m_layoutDocuments.end() || !document->second) return pugi::xml_node();
  return *document->second;
}

pugi::xml_node PageLayoutStore::GetStyleXml(const project::PageDescriptor& page,
                                            styleManager::StyleManager& /*styles*/) const {
  std::lock_guard<std::mutex> lock(m_lock);
  auto pair = m_pageStyles.find(page);
  if (pair == m_pageStyles.end()) return pugi::xml_node();
  auto document = m_styleDocuments.find(pair->second);
  if (document == m_styleDocuments.end() || !document->second) return pugi::xml_node();
  return *document->second;
}

bool PageLayoutStore::GetPageBrick(const project::PageDescriptor& page, const CString& brickName) {
  std::lock_guard<std::mutex> lock(m_lock);
  return m_pageBricks[page][brickName];
}

PageBrickMap PageLayoutStore::GetPageBricks(const project::PageDescriptor& page) const {
  std::lock_guard<std::mutex> lock(m_lock);
  auto found = m_pageBricks.find(page);
  return found == m_pageBricks.end() ? PageBrickMap() : found->second;
}

void PageLayoutStore::RefreshPageBricks(const project::PageDescriptor& page, const layoutBuilder::Layout& layout) {
  PageBrickMap bricks;
  layout.CollectHeaderBricks(bricks);
  std::lock_guard<std::mutex> lock(m_lock);
  if (m_bBuilding) return;
  m_pageBricks[page] = std::move(bricks);
}

std::set<styleManager::StringPair> PageLayoutStore::GetPageStylePairs(bool skipBootstrapPages) const {
  std::set<styleManager::StringPair> pairs;
  std::lock_guard<std::mutex> lock(m_lock);
  for (const auto& [page, pair] : m_pageStyles) {
    if (skipBootstrapPages) {
      auto layout = m_pageLayouts.find(page);
      auto document = layout == m_pageLayouts.end() ? m_layoutDocuments.end() : m_layoutDocuments.find(layout->second);
      if (document != m_layoutDocuments.end() && document->second &&
          document->second->child("version").text().as_int() == layoutBuilder::kBootstrapLayout) {
        continue;
      }
    }
    pairs.insert(pair);
  }
  return pairs;
}

bool PageLayoutStore::HasPage(const project::PageDescriptor& page) const {
  std::lock_guard<std::mutex> lock(m_lock);
  return m_pageLayouts.contains(page);
}

bool PageLayoutStore::HasPageStyle(const project::PageDescriptor& page) const {
  std::lock_guard<std::mutex> lock(m_lock);
  return m_pageStyles.contains(page);
}

size_t PageLayoutStore::GetLayoutDocumentCount() const {
  std::lock_guard<std::mutex> lock(m_lock);
  return m_layoutDocuments.size();
}

size_t PageLayoutStore::GetStyleDocumentCount() const {
  std::lock_guard<std::mutex> lock(m_lock);
  return m_styleDocuments.size();
}

bool PageLayoutStore::HasAdminPageFile(layoutManager::LayoutManager& layouts, const project::PageDescriptor& page) {
  if (!project::IsAdminPageType(page.GetType())) return false;
  SubVersionManager* versions = layouts.GetSubVersionManager();
  const CString name = page.GetTemplateFile(layouts.GetIWorkspace()).GetFileName().GetText();
  return versions && !name.IsEmpty() && versions->HasCustomFile(name, false, false);
}

}  // namespace buildEngine
