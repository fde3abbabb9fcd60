// The e-mail texts of the generated application, one file per language and
// template: the project's own text where the user wrote one, else the
// library's template, both expanded for the language.
#include "builder/engine/BuildEngine.h"

#include "project/builder/EmailTemplates.h"
#include "project/items/ScriptBuilder.h"
#include "project/languages/LanguageInfo.h"
#include "styles/manager/StyleManager.h"

namespace buildEngine {

void BuildEngine::AddEmailTemplates() {
  EmailTemplates* emails = m_builder.GetEmailTemplates();
  const project::LanguageInfo* languages = GetLanguageSettings();
  if (!emails || !languages) return;
  // The templates whose feature the project has: the others may ask the
  // templates for settings the project lacks.
  const std::set<CString> names = emails->GetApplicableTemplates();
  const UINT codePage = GetProjectCodePage();
  for (const CString& language : languages->GetProjectLanguages()) {
    // The language's name comes from the project file and becomes a folder of
    // the output: one that is no plain name could lead the files elsewhere.
    if (!styleManager::IsSafeStyleName(language)) {
      AddBuildLog(u"No e-mail texts are built for the language \"" + language +
                  u"\": its name cannot be a folder name.");
      continue;
    }
    const RelativePath folder = RelativePath(u"email") + RelativePath(language);
    const filesTxt::Context context = filesTxt::Context::Parse(u".language." + language, GetIWorkspace());
    for (const CString& name : names) {
      const EmailTemplateDef entry = emails->GetTemplateDef(name);
      if (entry.file.IsEmpty()) continue;
      const RelativePath output = folder + RelativePath(entry.file);
      BuildFileTask task(BuildFileKind::ExpandTemplate, AbsolutePath(), GetOutputPath(output));
      task.SetFileType(0);
      task.SetContext(context);
      task.SetCodePages(BuildFileTask::kUtf8, codePage);
      // A record without text of its own counts as the library's, as the
      // e-mail editor shows it.
      auto own = emails->FindTemplate(name, language);
      if (own.IsValid() && !own.Get()->UsesBuiltInText()) {
        task.SetTemplateText(own.Get()->GetTemplate());
      } else {
        task.SetSourcePath(AbsolutePath(GetEmailTemplatePath(entry.file)));
      }
      AddBuildFile(output, std::move(task));
    }
  }
}

}  // namespace buildEngine
