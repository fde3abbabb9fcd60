// The shared pieces of the designer's data exporters.
#include "builder/designer/FetcherSupport.h"

#include "project/Workspace.h"

namespace designerFetchers {

ProjectReading::ProjectReading(project::IWorkspace* workspace) {
  project::Workspace* open = workspace ? workspace->GetWorkspace() : nullptr;
  if (open) m_document = open->GetDocumentHolder();
  if (m_document) m_scope.emplace(*m_document);
}

nlohmann::json TextArray(const std::vector<CString>& texts) {
  nlohmann::json array = nlohmann::json::array();
  for (const CString& text : texts) array.push_back(Text(text));
  return array;
}

}  // namespace designerFetchers
