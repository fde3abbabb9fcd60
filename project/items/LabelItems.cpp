// Labels, page titles and custom labels, and the custom-label lookups.
#include "project/items/LabelItems.h"

CFieldLabel::CFieldLabel(pugi::xml_node element, project::IWorkspace* workspace)
    : DeclaredContainer(element, workspace) {
  FillDefaults(false, false);
}

CPageTitleLabel::CPageTitleLabel(pugi::xml_node element, project::IWorkspace* workspace)
    : DeclaredContainer(element, workspace) {
  FillDefaults(false, false);
}

CTableLabels::CTableLabels(pugi::xml_node element, project::IWorkspace* workspace)
    : DeclaredContainer(element, workspace) {
  FillDefaults(false, false);
}

CLanguageLabels::CLanguageLabels(pugi::xml_node element, project::IWorkspace* workspace)
    : DeclaredContainer(element, workspace) {
  FillDefaults(false, false);
}

CProjectLabels::CProjectLabels(pugi::xml_node element, project::IWorkspace* workspace)
    : DeclaredContainer(element, workspace) {
  FillDefaults(false, false);
}

CustomLabel::CustomLabel(pugi::xml_node element, project::IWorkspace* workspace)
    : DeclaredContainer(element, workspace) {
  FillDefaults(false, false);
}

// The list has no element of its own: a new element stays empty.
CustomLabels::CustomLabels(pugi::xml_node element, project::IWorkspace* workspace)
    : DeclaredContainer(element, workspace) {}

std::recursive_mutex& CustomLabels::LabelsMutex() {
  static std::recursive_mutex mutex;
  return mutex;
}

CString CustomLabels::GetLabelText(const CString& id, const CString& language) {
  std::lock_guard lock(LabelsMutex());
  auto labels = GetLabels();
  for (auto it = labels.Begin(); it.IsValid(); it.Next()) {
    CustomLabel* label = it.Get();
    if (label->GetId() == id && label->GetLang() == language) return label->GetText();
  }
  return CString();
}

void CustomLabels::SetLabelText(const CString& id, const CString& language, const CString& text) {
  std::lock_guard lock(LabelsMutex());
  auto labels = GetLabels();
  for (auto it = labels.Begin(); it.IsValid(); it.Next()) {
    CustomLabel* label = it.Get();
    if (label->GetId() == id && label->GetLang() == language) {
      label->SetString(CustomLabel::Key::Text, text);
      return;
    }
  }
  auto added = labels.Add();
  CustomLabel* label = added.Get();
  label->SetString(CustomLabel::Key::Lang, language);
  label->SetString(CustomLabel::Key::Id, id);
  label->SetString(CustomLabel::Key::Text, text);
}
