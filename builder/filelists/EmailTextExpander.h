// The library's e-mail texts expanded by the template processor for the
// project's e-mail settings.
#pragma once

#include <memory>

#include "project/builder/EmailTemplates.h"
#include "templating/TemplateServices.h"

class LibraryEmailTextExpander : public IEmailTextExpander {
 public:
  explicit LibraryEmailTextExpander(std::shared_ptr<ITemplateServices> services = nullptr)
      : m_pServices(std::move(services)) {}
  CString Expand(const EmailTemplateDef& entry, const CString& language, project::IWorkspace* workspace) override;

 private:
  std::shared_ptr<ITemplateServices> m_pServices;
};

// Makes the library's expander the one every project's e-mail settings use.
void InstallLibraryEmailTextExpander();
