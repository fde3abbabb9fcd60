// What the layout manager asks of the page layouts that the project's
// business templates bring. The build engine keeps those lists (one per
// template) and implements this; the layout manager reaches them through it.
#pragma once

#include "platform/CString.h"

namespace layoutManager {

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
};

}  // namespace layoutManager
