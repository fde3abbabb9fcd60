// The template processor's answers about layouts and bricks, from the layout
// manager of the open project: "##brick" finds its file below the page
// layout's business template first, "##btrim" writes the classic layout's
// rows, and the layout functions hand out a page's layout as XML.
#pragma once

#include <map>
#include <memory>
#include <mutex>

#include <pugixml.hpp>

#include "templating/TemplateServices.h"

namespace layoutManager {

class LayoutManager;

class LayoutTemplateServices : public DocumentTemplateServices {
 public:
  LayoutTemplateServices(LayoutManager& manager, project::IWorkspace* workspace, const CString& projectFolder);

  // The handle a page's template is processed with: the name, business
  // template and version of the page's layout; null when it has none.
  PageLayoutHandle MakeLayoutHandle(const PageDescriptor& page, bool mobile);

  CString FindBrickFile(const CString& fileName, const PageLayoutHandle& layout) override;
  CString MakeBrickTrimRows(int topRow, int kind, const CString& brickName) override;
  // The page's layout as XML; a null node for a page without a layout. The
  // node stays valid as long as the services.
  pugi::xml_node GetPageLayoutElement(const PageDescriptor& page, bool mobile) override;

 private:
  LayoutManager& m_manager;
  // Template workers ask for the same pages: each page's XML is made once.
  std::mutex m_mutex;
  std::map<std::pair<CString, bool>, std::unique_ptr<pugi::xml_document>> m_layoutXml;
};

}  // namespace layoutManager
