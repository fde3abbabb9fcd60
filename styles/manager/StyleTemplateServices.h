// The template processor's answers about page styles, from the style manager
// of the open project, over the layout manager's answers about layouts and
// bricks: "get_style" hands out the merged description of a page's style and
// colour scheme as XML.
#pragma once

#include <map>
#include <memory>
#include <mutex>

#include <pugixml.hpp>

#include "layouts/manager/LayoutTemplateServices.h"
#include "styles/manager/StylePairs.h"

namespace styleManager {

class StyleManager;

// Writes the pair's merged description (the style with its colour scheme laid
// over it) as the children of the node; nothing for a pair without one.
void WritePageStyleXml(StyleManager& styles, const StringPair& pair, pugi::xml_node node);

class StyleTemplateServices : public layoutManager::LayoutTemplateServices {
 public:
  StyleTemplateServices(StyleManager& styles, layoutManager::LayoutManager& layouts, project::IWorkspace* workspace,
                        const CString& projectFolder);

  // The description's members are the children of the node handed out: the
  // page's own style (the style "Mobile" for the mobile version) with its
  // colour scheme laid over it. Pages of one pair share one document, made
  // the first time the pair is asked for and valid as long as the services.
  pugi::xml_node GetPageStyleElement(const PageDescriptor& page, bool mobile) override;

  // The pair a page's style is described by.
  StringPair GetPageStylePair(const PageDescriptor& page, bool mobile);

 private:
  StyleManager& m_styles;
  // Template workers ask for pages of the same pairs.
  std::mutex m_mutex;
  std::map<StringPair, std::unique_ptr<pugi::xml_document>> m_styleXml;
};

}  // namespace styleManager
