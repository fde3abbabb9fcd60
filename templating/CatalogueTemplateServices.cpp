// Brick requests of the template processor put to the brick catalogue.
#include "templating/CatalogueTemplateServices.h"

CatalogueTemplateServices::CatalogueTemplateServices(project::IWorkspace* workspace, const CString& projectFolder,
                                                     bricks::BrickManager* catalogue)
    : DocumentTemplateServices(workspace, projectFolder), m_pCatalogue(catalogue) {}

BrickDescriptor CatalogueTemplateServices::MakeBrick(const PageLayoutHandle& layout, const PageDescriptor& page,
                                                     int index, int orientation, const CString& name) {
  if (!m_pCatalogue) return DocumentTemplateServices::MakeBrick(layout, page, index, orientation, name);
  const int version = layout ? layout->version : 2;
  const CString business = layout ? layout->businessTemplate : CString();
  const bricks::BrickDescriptor found = m_pCatalogue->GetBrick(bricks::BrickKey(name, version, orientation, page, business));
  if (found.name.IsEmpty()) return DocumentTemplateServices::MakeBrick(layout, page, index, orientation, name);

  BrickDescriptor brick;
  brick.name = name;
  brick.filePath = found.path;
  for (const auto& [parameter, value] : found.parameters) brick.namedFiles[parameter] = value.defaultFile;
  brick.defaultParams = found.variables;
  brick.tableFlag = found.requiresTable;
  auto source = std::make_shared<PageLayoutRef>(layout ? *layout : PageLayoutRef());
  source->businessTemplate = found.businessTemplate;
  brick.layout = std::move(source);
  return brick;
}

CString CatalogueTemplateServices::FindBrickFile(const CString& fileName, const PageLayoutHandle& layout) {
  if (m_pCatalogue) {
    const AbsolutePath path = m_pCatalogue->FindBrickFile(fileName, layout ? layout->businessTemplate : CString());
    if (!path.IsEmpty()) return path;
  }
  return DocumentTemplateServices::FindBrickFile(fileName, layout);
}
