// What the layout manager asks of the page layouts that the project's
// business templates bring. The build engine keeps those lists (one per
// template) and implements this; the layout manager reaches them through it.
#pragma once

#include <vector>

#include "foundation/paths/PathValues.h"
#include "platform/CString.h"
#include "project/tables/PageDescriptor.h"

namespace layoutManager {

// One layout a business template offers for a page.
struct BusinessPageLayout {
  CString name;
  AbsolutePath file;
  CString businessTemplate;
};

class IBusinessLayouts {
 public:
  virtual ~IBusinessLayouts() = default;

  // Files the layout list of the template's "layouts\layouts.xml" below the
  // project's "business" folder, replacing one of the same name (in any
  // letter case).
  virtual void AddBusinessTemplate(const CString& name) = 0;
  // Points every list at its file below the current project folder, after
  // save-as or a business template merge.
  virtual void UpdateBusinessTemplatePaths() = 0;
  // True when a template brings a layout of exactly that name.
  virtual bool HasLayout(const CString& name) = 0;
  // The templates that have a list, in the order the lists are kept.
  virtual std::vector<CString> GetTemplateNames() = 0;
  // The layouts one template's list files for the page, in name order; empty
  // for a template without a list.
  virtual std::vector<BusinessPageLayout> GetLayoutsOfPage(const CString& businessTemplate,
                                                           const project::PageDescriptor& page) = 0;
};

}  // namespace layoutManager
