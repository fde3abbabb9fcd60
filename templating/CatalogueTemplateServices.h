// The template processor's brick requests answered from the project's brick
// catalogue; everything else, and a brick the catalogue does not know, as the
// document services answer it.
#pragma once

#include "project/bricks/BrickManager.h"
#include "templating/TemplateServices.h"

class CatalogueTemplateServices : public DocumentTemplateServices {
 public:
  // The catalogue is the builder's and outlives these services; null leaves
  // every answer to the document services.
  CatalogueTemplateServices(project::IWorkspace* workspace, const CString& projectFolder,
                            bricks::BrickManager* catalogue);

  // The catalogue's brick for the page, asked with the layout's version and
  // business template; the brick's handle names the business template its
  // description came from, so that its named files are looked for there.
  BrickDescriptor MakeBrick(const PageLayoutHandle& layout, const PageDescriptor& page, int index, int orientation,
                            const CString& name) override;
  CString FindBrickFile(const CString& fileName, const PageLayoutHandle& layout) override;

 private:
  bricks::BrickManager* m_pCatalogue;
};
