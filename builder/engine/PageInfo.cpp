// The gathering's record of each page's layout and style in the page layout
// stores, and what the style step takes from them.
#include "builder/engine/BuildEngine.h"

#include "layouts/manager/LayoutManager.h"
#include "styles/manager/StyleManager.h"

namespace buildEngine {

void BuildEngine::RecordPageLayouts(const PageDescriptor& page, bool mobileBuild, bool layoutOverridden) {
  layoutManager::LayoutManager* layouts = layoutManager::LayoutManager::Of(GetIWorkspace());
  styleManager::StyleManager* styles = styleManager::StyleManager::Of(GetIWorkspace());
  if (!layouts || page.IsEmpty()) return;
  if (mobileBuild && !layoutOverridden) {
    m_mobileLayoutStore.AddPage(page, *layouts, styles, true);
    // The mobile store records layouts only: the page's pair goes to the
    // desktop store, which the style sheets are built from.
    if (styles) m_desktopLayoutStore.AddPageStyle(page, *styles);
  }
  m_desktopLayoutStore.AddPage(page, *layouts, styles, false);
  if (!layoutOverridden && styles) m_desktopLayoutStore.AddPageStyle(page, *styles);
}

std::set<styleManager::StringPair> BuildEngine::GetPageStylePairs() const {
  return m_desktopLayoutStore.GetPageStylePairs(true);
}

}  // namespace buildEngine
