// Expands a catalogue entry's text file in the language's context.
#include "builder/filelists/EmailTextExpander.h"

#include "templating/ProcessString.h"

CString LibraryEmailTextExpander::Expand(const EmailTemplateDef& entry, const CString& language,
                                         project::IWorkspace* workspace) {
  ScriptContext context(PageLayoutHandle(), GetEmailTemplatePath(entry.file), 0,
                        filesTxt::Context::Parse(u".language." + language, workspace), PageDescriptor(), false);
  CString error;
  return ProcessTemplateString(workspace, context, error, m_pServices);
}

void InstallLibraryEmailTextExpander() {
  EmailTemplates::SetDefaultTextExpander(std::make_shared<LibraryEmailTextExpander>());
}
