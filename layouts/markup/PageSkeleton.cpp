// The page template of a layout as the build asks for it: over the skeleton
// the project's layout manager finds for the layout's page template.
#include "layouts/manager/LayoutManager.h"
#include "layouts/markup/PageMarkup.h"

namespace layoutBuilder {

CString ReadPageSkeleton(const Layout& layout, const CString& businessTemplate) {
  layoutManager::LayoutManager* manager = layoutManager::LayoutManager::Of(layout.GetIWorkspace());
  return manager ? manager->ReadLayoutTemplate(layout.GetTemplateName(), businessTemplate) : CString();
}

CString Layout::GetPageHtml(const CString& businessTemplate, const project::PageDescriptor& page) const {
  // A single bare block needs no skeleton; every other layout does.
  const bool bare = blocks.size() == 1 && blocks.begin()->first == u"bare";
  const CString skeleton = bare ? CString() : ReadPageSkeleton(*this, businessTemplate);
  return FillPageSkeleton(*this, skeleton, businessTemplate, page);
}

}  // namespace layoutBuilder
