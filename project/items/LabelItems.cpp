// Declarations of labels and the custom-label lookups.
#include "project/items/LabelItems.h"

using project::DeclareKey;
using project::DeclareKeyNoCase;
using project::DeclareValue;

const ClassTag CFieldLabel::kClassTag("CFieldLabel");
const PropertyName CFieldLabel::Key::m_strField("m_strField", true);
const PropertyName CFieldLabel::Key::m_strLabel("m_strLabel", true);
const PropertyName CFieldLabel::Key::m_strTooltip("m_strTooltip", true);
const PropertyName CFieldLabel::Key::m_strPlaceholder("m_strPlaceholder", true);

CFieldLabel::CFieldLabel(pugi::xml_node element, project::IWorkspace* workspace)
    : PropertyContainer(element, workspace) {
  EnsurePropertiesRegistered(kClassTag, &DeclareProperties);
  InitDefaults(false, false);
}

void CFieldLabel::DeclareProperties() {
  DeclareKey(Key::m_strField);
  DeclareValue(Key::m_strLabel);
  DeclareValue(Key::m_strTooltip);
  DeclareValue(Key::m_strPlaceholder);
}

const ClassTag CTableLabels::kClassTag("CTableLabels");
const PropertyName CTableLabels::Key::m_strTableName("m_strTableName", true);

CTableLabels::CTableLabels(pugi::xml_node element, project::IWorkspace* workspace)
    : PropertyContainer(element, workspace) {
  EnsurePropertiesRegistered(kClassTag, &DeclareProperties);
  InitDefaults(false, false);
}

void CTableLabels::DeclareProperties() { DeclareKeyNoCase(Key::m_strTableName); }

const ClassTag CLanguageLabels::kClassTag("CLanguageLabels");
const PropertyName CLanguageLabels::Key::m_arrTableLabels("m_arrTableLabels", true);

CLanguageLabels::CLanguageLabels(pugi::xml_node element, project::IWorkspace* workspace)
    : PropertyContainer(element, workspace) {
  EnsurePropertiesRegistered(kClassTag, &DeclareProperties);
  InitDefaults(false, false);
}

void CLanguageLabels::DeclareProperties() { project::DeclareKeyedList<CTableLabels>(Key::m_arrTableLabels); }

const ClassTag CustomLabel::kClassTag("CustomLabel");
const PropertyName CustomLabel::Key::Lang("Lang", true);
const PropertyName CustomLabel::Key::Id("Id", true);
const PropertyName CustomLabel::Key::Text("Text", true);

CustomLabel::CustomLabel(pugi::xml_node element, project::IWorkspace* workspace)
    : PropertyContainer(element, workspace) {
  EnsurePropertiesRegistered(kClassTag, &DeclareProperties);
  InitDefaults(false, false);
}

void CustomLabel::DeclareProperties() {
  DeclareValue(Key::Lang);
  DeclareValue(Key::Id);
  DeclareValue(Key::Text);
}

const ClassTag CustomLabels::kClassTag("CustomLabels");

CustomLabels::CustomLabels(pugi::xml_node element, project::IWorkspace* workspace)
    : PropertyContainer(element, workspace) {
  EnsurePropertiesRegistered(kClassTag, &DeclareProperties);
}

void CustomLabels::DeclareProperties() { project::DeclareOwnList<CustomLabel>(); }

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
