// Layouts and bricks for the template processor.
#include "layouts/manager/LayoutTemplateServices.h"

#include "layouts/manager/LayoutManager.h"
#include "layouts/markup/ClassicRowMarkup.h"
#include "layouts/model/Layout.h"
#include "project/items/ScriptBuilder.h"
#include "project/Workspace.h"

namespace layoutManager {

LayoutTemplateServices::LayoutTemplateServices(LayoutManager& manager, project::IWorkspace* workspace,
                                               const CString& projectFolder)
    : DocumentTemplateServices(workspace, projectFolder), m_manager(manager) {}

PageLayoutHandle LayoutTemplateServices::MakeLayoutHandle(const PageDescriptor& page, bool mobile) {
  PageLayoutInfo info = m_manager.GetPageLayoutInfo(page, mobile);
  if (info.IsEmpty()) return nullptr;
  auto handle = std::make_shared<PageLayoutRef>();
  handle->name = info.m_strName;
  handle->businessTemplate = info.m_strBusinessTemplate;
  handle->version = info.LoadLayout()->GetVersion();
  return handle;
}

CString LayoutTemplateServices::FindBrickFile(const CString& fileName, const PageLayoutHandle& layout) {
  CScriptBuilder* builder = m_manager.GetBuilder();
  if (builder && builder->GetBrickManager()) {
    const AbsolutePath found =
        builder->GetBrickManager()->FindBrickFile(fileName, layout ? layout->businessTemplate : CString());
    if (!found.IsEmpty()) return found.GetText();
  }
  return DocumentTemplateServices::FindBrickFile(fileName, layout);
}

CString LayoutTemplateServices::MakeBrickTrimRows(int topRow, int kind, const CString& brickName) {
  return layoutBuilder::GetClassicRowMarkup(topRow, kind, brickName);
}

pugi::xml_node LayoutTemplateServices::GetPageLayoutElement(const PageDescriptor& page, bool mobile) {
  const std::pair<CString, bool> key(page.ToKeyString(), mobile);
  {
    std::lock_guard<std::mutex> lock(m_mutex);
    auto found = m_layoutXml.find(key);
    if (found != m_layoutXml.end()) return *found->second;
  }
  PageLayoutInfo info = m_manager.GetPageLayoutInfo(page, mobile);
  if (info.IsEmpty()) return pugi::xml_node();
  auto document = std::make_unique<pugi::xml_document>();
  info.LoadLayout()->WriteXml(*document);
  std::lock_guard<std::mutex> lock(m_mutex);
  auto& slot = m_layoutXml[key];
  if (!slot) slot = std::move(document);
  // The layout writes its members side by side: the document holds them all,
  // its first element only the version.
  return *slot;
}

}  // namespace layoutManager
