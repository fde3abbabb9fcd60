// The language-names object, built from the language catalogue.
#include "project/designer/LanguageNames.h"

#include "project/Workspace.h"
#include "project/designer/WI.h"
#include "project/items/ScriptBuilder.h"
#include "project/languages/LanguageInfo.h"

nlohmann::json MakeLanguageNames(const LanguageSet& catalogue) {
  nlohmann::json names = nlohmann::json::object();
  for (const LanguageDescriptor& language : catalogue) {
    names[ToJsonText(language.GetName())] = ToJsonText(language.GetNativeName());
  }
  return names;
}

nlohmann::json MakeLanguageNames(project::IWorkspace* workspace) {
  project::Workspace* open = workspace != nullptr ? workspace->GetWorkspace() : nullptr;
  CScriptBuilder* builder = open != nullptr ? open->GetBuilder() : nullptr;
  project::LanguageInfo* languages = builder != nullptr ? builder->GetLanguageSettings() : nullptr;
  if (languages == nullptr) return nlohmann::json::object();
  return MakeLanguageNames(languages->GetAllLanguages());
}
