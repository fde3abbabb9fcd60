// The page template of a layout and the markup of its blocks.
#include "layouts/markup/PageMarkup.h"

#include "layouts/model/LayoutParameters.h"

namespace layoutBuilder {

CString FillPageSkeleton(const Layout& layout, const CString& skeleton, const CString& businessTemplate,
                         const project::PageDescriptor& page) {
  LayoutContext context(layout.version, businessTemplate);
  context.page = page;

  // A layout of one bare block is the whole page by itself.
  if (layout.blocks.size() == 1 && layout.blocks.begin()->first == u"bare")
    return u"<div {$pageattrs}>" + layout.blocks.begin()->second.GetHtml(context) + u"</div>";

  CString text = skeleton;
  for (const CString& blockName : GetStandardBlockNames()) {
    const CString placeholder = u"<!--%%" + blockName + u"%%-->";
    if (text.Find(placeholder) < 0) continue;
    const auto block = layout.blocks.find(blockName);
    const CString markup = block != layout.blocks.end() ? block->second.GetHtml(context) : CString();
    text.Replace(placeholder, markup);
  }
  const CString middleClass =
      GetStringParameter(layout.parameters, u"middle-align", CString()) == u"center" ? CString(u"bs-centered") : CString();
  text.Replace(u"%%middle_class%%", middleClass);
  return text;
}

CString EscapeForSecondFilling(const CString& value) {
  CString escaped = value;
  escaped.Replace(u"%", u"%%");
  return escaped;
}

CString Block::GetHtml(const LayoutContext& context) const {
  CString html;
  for (const Container& container : containers) html += container.GetHtml(context);
  return html;
}

}  // namespace layoutBuilder
