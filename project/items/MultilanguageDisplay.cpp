// The display text of multilanguage values: a custom label's text in the
// project's current language.
#include "project/Workspace.h"
#include "project/items/LabelItems.h"
#include "project/items/ScriptBuilder.h"
#include "project/properties/MultilanguageString.h"

namespace {

struct LabelsAndLanguage {
  CustomLabels* labels = nullptr;
  CString language;
};

LabelsAndLanguage Resolve(const std::shared_ptr<CustomLabels>& labelsOverride, project::IWorkspace* workspace) {
  LabelsAndLanguage result;
  project::Workspace* open = workspace ? workspace->GetWorkspace() : nullptr;
  CScriptBuilder* builder = open ? open->GetBuilder() : nullptr;
  result.labels = labelsOverride ? labelsOverride.get() : (builder ? builder->GetCustomLabels() : nullptr);
  if (builder && builder->GetLanguageSettings()) {
    result.language = builder->GetLanguageSettings()->GetCurrentLanguage().GetName();
  }
  return result;
}

}  // namespace

CString MultilanguageString::GetDisplayText(project::IWorkspace* workspace) const {
  if (!IsCustomLabel()) return m_text;
  LabelsAndLanguage target = Resolve(m_labelsOverride, workspace);
  return target.labels ? target.labels->GetLabelText(m_text, target.language) : CString();
}

void MultilanguageString::SetDisplayText(const CString& value, project::IWorkspace* workspace) {
  if (!IsCustomLabel()) {
    m_text = value;
    return;
  }
  LabelsAndLanguage target = Resolve(m_labelsOverride, workspace);
  if (target.labels) target.labels->SetLabelText(m_text, target.language, value);
}
