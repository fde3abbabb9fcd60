// The template processors of the build's workers and of the editors: each over
// the builder element with the richest template services the project has.
#include "builder/engine/BuildEngine.h"

#include "layouts/manager/LayoutManager.h"
#include "layouts/manager/LayoutTemplateServices.h"
#include "project/items/ScriptBuilder.h"
#include "styles/manager/StyleManager.h"
#include "styles/manager/StyleTemplateServices.h"

namespace buildEngine {

namespace {

// Styles answer over layouts, layouts over the document: a project without a
// style or layout manager attached still expands, with fewer answers.
std::shared_ptr<ITemplateServices> MakeServices(project::IWorkspace* workspace, const CString& projectFolder) {
  layoutManager::LayoutManager* layouts = layoutManager::LayoutManager::Of(workspace);
  styleManager::StyleManager* styles = styleManager::StyleManager::Of(workspace);
  if (layouts && styles) {
    return std::make_shared<styleManager::StyleTemplateServices>(*styles, *layouts, workspace, projectFolder);
  }
  if (layouts) return std::make_shared<layoutManager::LayoutTemplateServices>(*layouts, workspace, projectFolder);
  return std::make_shared<DocumentTemplateServices>(workspace, projectFolder);
}

}  // namespace

std::unique_ptr<CScriptProc> BuildEngine::MakeProcessor() { return MakeProcessor(nullptr); }

std::unique_ptr<CScriptProc> BuildEngine::MakeProcessor(ExpressionCache* cache) {
  project::IWorkspace* workspace = GetIWorkspace();
  // Every processor gets services of its own: the services keep the layout
  // and style documents they hand out, which must not outlive the project
  // state they were made from.
  return std::make_unique<CScriptProc>(m_builder.GetNodeAddress(), workspace, cache,
                                       MakeServices(workspace, GetProjectFolder().GetText()));
}

}  // namespace buildEngine
