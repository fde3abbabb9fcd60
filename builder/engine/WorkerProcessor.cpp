// The template processors of the build's workers and of the editors: each over
// the builder element with the richest template services the project has.
#include "builder/engine/BuildEngine.h"

#include "builder/layouts/PageLayoutStore.h"
#include "layouts/manager/LayoutManager.h"
#include "layouts/manager/LayoutTemplateServices.h"
#include "project/items/ScriptBuilder.h"
#include "styles/manager/StyleManager.h"

namespace buildEngine {

namespace {

// Layouts, styles and header bricks of pages: while a build runs, from the
// engine's page layout stores, which the gathering filled; outside a build
// (the editors) from stores of these services' own, where a page is recorded
// as the gathering would the first time it is asked for, so that the answers
// follow the project state the services were made in.
class PageStoreServices : public layoutManager::LayoutTemplateServices {
 public:
  PageStoreServices(BuildEngine& engine, layoutManager::LayoutManager& layouts, styleManager::StyleManager* styles,
                    project::IWorkspace* workspace, const CString& projectFolder)
      : LayoutTemplateServices(layouts, workspace, projectFolder),
        m_engine(engine),
        m_layouts(layouts),
        m_pStyles(styles) {}

  pugi::xml_node GetPageLayoutElement(const PageDescriptor& page, bool mobile) override {
    return Store(page, mobile).GetLayoutXml(page, m_layouts, m_pStyles);
  }
  pugi::xml_node GetPageStyleElement(const PageDescriptor& page, bool mobile) override {
    if (!m_pStyles) return pugi::xml_node();
    return Store(page, mobile).GetStyleXml(page, *m_pStyles);
  }
  bool GetPageBrickFlag(const PageDescriptor& page, const CString& brickName, bool mobile) override {
    return Store(page, mobile).GetPageBrick(page, brickName);
  }
  // The templates' lists of a table's pages: what the page designer answered
  // as active when the build handed it the project.
  CString GetPageList(const CString& table) override { return AsJsonText(m_engine.GetActivePageLists(Named(table))); }
  CString GetDefaultPages(const CString& table, int /*type*/) override {
    return AsJsonText(m_engine.GetActivePageFirsts(Named(table)));
  }

 private:
  static CString Named(const CString& table) { return table.IsEmpty() ? CString(u"<global>") : table; }
  // Empty for a table without active pages, as the templates expect.
  static CString AsJsonText(const CommonPropertyMap& values) {
    if (values.empty()) return CString();
    nlohmann::json object = nlohmann::json::object();
    for (const auto& [key, value] : values) object[ToUtf8String(key)] = value;
    return FromUtf8String(object.dump());
  }

  PageLayoutStore& Store(const PageDescriptor& page, bool mobile) {
    PageLayoutStore& built = m_engine.GetPageLayoutStore(mobile);
    if (built.IsBuilding()) return built;
    PageLayoutStore& own = mobile ? m_mobile : m_desktop;
    if (!page.IsEmpty() && !own.HasPage(page)) {
      own.AddPage(page, m_layouts, m_pStyles, mobile);
      if (!mobile && m_pStyles) own.AddPageStyle(page, *m_pStyles);
    }
    return own;
  }

  BuildEngine& m_engine;
  layoutManager::LayoutManager& m_layouts;
  styleManager::StyleManager* m_pStyles;
  PageLayoutStore m_desktop;
  PageLayoutStore m_mobile;
};

}  // namespace

std::unique_ptr<CScriptProc> BuildEngine::MakeProcessor() { return MakeProcessor(nullptr); }

std::unique_ptr<CScriptProc> BuildEngine::MakeProcessor(ExpressionCache* cache) {
  project::IWorkspace* workspace = GetIWorkspace();
  const CString projectFolder = GetProjectFolder().GetText();
  // Every processor gets services of its own: outside a build the services
  // keep the layout and style documents they hand out, which must not outlive
  // the project state they were made from. A project without a layout
  // manager attached still expands, with fewer answers.
  std::shared_ptr<ITemplateServices> services;
  if (layoutManager::LayoutManager* layouts = layoutManager::LayoutManager::Of(workspace)) {
    services = std::make_shared<PageStoreServices>(*this, *layouts, styleManager::StyleManager::Of(workspace),
                                                   workspace, projectFolder);
  } else {
    services = std::make_shared<DocumentTemplateServices>(workspace, projectFolder);
  }
  return std::make_unique<CScriptProc>(m_builder.GetNodeAddress(), workspace, cache, services);
}

}  // namespace buildEngine
