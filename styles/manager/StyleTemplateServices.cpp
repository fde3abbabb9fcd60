// Page styles for the template processor.
#include "styles/manager/StyleTemplateServices.h"

#include "styles/manager/StyleManager.h"
#include "styles/manager/StyleSheets.h"

namespace styleManager {

void WritePageStyleXml(StyleManager& styles, const StringPair& pair, pugi::xml_node node) {
  StringPair resolved = pair;
  const nlohmann::json description = GetMergedDescription(styles, resolved);
  if (!description.is_null()) DescriptionToXml(description, node);
}

StyleTemplateServices::StyleTemplateServices(StyleManager& styles, layoutManager::LayoutManager& layouts,
                                             project::IWorkspace* workspace, const CString& projectFolder)
    : LayoutTemplateServices(layouts, workspace, projectFolder), m_styles(styles) {}

StringPair StyleTemplateServices::GetPageStylePair(const PageDescriptor& page, bool mobile) {
  return StringPair(mobile ? CString(u"Mobile") : m_styles.GetPageStyle(page), m_styles.GetPageColors(page));
}

pugi::xml_node StyleTemplateServices::GetPageStyleElement(const PageDescriptor& page, bool mobile) {
  const StringPair asked = GetPageStylePair(page, mobile);
  {
    std::lock_guard<std::mutex> lock(m_mutex);
    auto found = m_styleXml.find(asked);
    if (found != m_styleXml.end()) return *found->second;
  }
  auto document = std::make_unique<pugi::xml_document>();
  WritePageStyleXml(m_styles, asked, *document);
  std::lock_guard<std::mutex> lock(m_mutex);
  auto& slot = m_styleXml[asked];
  if (!slot) slot = std::move(document);
  return *slot;
}

}  // namespace styleManager
