// What the gathering notes of each page for the style step: its layout, its
// style names and Bootstrap theme, the layout's page style sheets, and the
// page's style pair.
#include "builder/engine/BuildEngine.h"

#include "layouts/manager/LayoutManager.h"
#include "layouts/manager/PageLayoutInfo.h"
#include "layouts/model/Layout.h"
#include "layouts/model/LayoutVersion.h"
#include "styles/manager/StyleManager.h"

namespace buildEngine {

namespace {

// The style the mobile version of every page is built with.
constexpr const char16_t* kMobileStyle = u"Mobile";

}  // namespace

BuildEngine::LayoutSheets& BuildEngine::GetLayoutSheets(layoutManager::PageLayoutInfo& info) {
  // One layout file serves many pages: it is parsed and its sheets generated
  // the first time a page of this gathering names it. The business template
  // takes part because it changes the generated rules.
  CString key = info.m_file.GetText() + u"|" + info.m_strBusinessTemplate;
  key.MakeLower();
  auto found = m_layoutSheets.find(key);
  if (found != m_layoutSheets.end()) return found->second;

  LayoutSheets sheets;
  std::shared_ptr<const layoutBuilder::Layout> layout = info.LoadLayout();
  sheets.version = layout->GetVersion();
  sheets.templateName = layout->GetTemplateName();
  if (sheets.templateName.IsEmpty()) sheets.templateName = u"page";
  CString rtl;
  CString common;
  const CString ltr = layout->GenerateCss(info.m_strBusinessTemplate, rtl, common);
  // The rules both directions share go into both sheets, as the editors'
  // preview sheets have them.
  if (!ltr.IsEmpty() || !common.IsEmpty()) sheets.css = ltr + common;
  if (!rtl.IsEmpty() || !common.IsEmpty()) sheets.cssRtl = rtl + common;
  return m_layoutSheets.emplace(key, std::move(sheets)).first->second;
}

void BuildEngine::CollectPageInfo(const PageDescriptor& page, bool mobile) {
  // The gathering empties both sets before its first page: what was noted of
  // layouts and pairs belongs to the gathering before.
  if (m_desktopPageInfo.empty() && m_mobilePageInfo.empty()) {
    m_layoutSheets.clear();
    m_pageStylePairs.clear();
  }
  PageInfoRecord record;
  record.page = page;

  if (layoutManager::LayoutManager* layouts = layoutManager::LayoutManager::Of(GetIWorkspace())) {
    layoutManager::PageLayoutInfo info = layouts->GetPageLayoutInfo(page, mobile);
    if (!info.IsEmpty()) {
      LayoutSheets& sheets = GetLayoutSheets(info);
      record.layoutName = info.m_strName;
      record.templateName = sheets.templateName;
      // Pages of one layout link one sheet: the first page of the set that
      // uses the layout carries it, so it is written once.
      bool& carried = mobile ? sheets.inMobileSet : sheets.inDesktopSet;
      if (!carried && (!sheets.css.IsEmpty() || !sheets.cssRtl.IsEmpty())) {
        carried = true;
        PageStyleRecord style;
        style.fileName = info.GetStyleFile(false);
        style.sourcePath = info.m_file;
        style.css = sheets.css;
        style.cssRtl = sheets.cssRtl;
        // Layouts generate no rules of their own for the old browsers: their
        // twin sheet holds the same rules, so that a page linking it loses
        // nothing.
        style.cssIE = sheets.css;
        record.styles.push_back(std::move(style));
      }
    }
  }
  if (styleManager::StyleManager* styles = styleManager::StyleManager::Of(GetIWorkspace())) {
    record.styleName = styles->GetPageStyle(page);
    if (mobile) record.mobileStyleName = kMobileStyle;
    record.bootstrapTheme = styles->GetPageTheme(page);
  }
  PageInfoSet& set = mobile ? m_mobilePageInfo : m_desktopPageInfo;
  set[page.ToKeyString()] = std::move(record);
}

void BuildEngine::CollectPageStyle(const PageDescriptor& page) {
  styleManager::StyleManager* styles = styleManager::StyleManager::Of(GetIWorkspace());
  if (!styles) return;
  // A page on a Bootstrap layout takes its look from its theme: it needs no
  // style-and-colour sheets.
  if (layoutManager::LayoutManager* layouts = layoutManager::LayoutManager::Of(GetIWorkspace())) {
    layoutManager::PageLayoutInfo info = layouts->GetPageLayoutInfo(page, false);
    if (!info.IsEmpty() && GetLayoutSheets(info).version == layoutBuilder::kBootstrapLayout) return;
  }
  m_pageStylePairs.emplace(styles->GetPageStyle(page), styles->GetPageColors(page));
}

}  // namespace buildEngine
