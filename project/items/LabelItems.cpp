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

void CProjectLabels::CopyTableLabels(const CString& table, CProjectLabels& target) {
  if (table.IsEmpty() || &target == this) return;
  auto languages = GetLanguageLabels();
  for (auto language = languages.Begin(); language.IsValid(); language.Next()) {
    auto labels = language.Get()->GetTableLabels();
    auto source = labels.Find(table);
    if (!source.IsValid()) continue;
    const CString languageName = language.Get()->GetLanguage();
    auto targetLanguages = target.GetLanguageLabels();
    auto into = targetLanguages.Begin();
    while (into.IsValid() && into.Get()->GetLanguage() != languageName) into.Next();
    if (!into.IsValid()) {
      into = targetLanguages.Add();
      into.Get()->SetString(CLanguageLabels::Key::m_strLanguage, languageName);
    }
    auto targetLabels = into.Get()->GetTableLabels();
    for (auto old = targetLabels.Find(table); old.IsValid(); old = targetLabels.Find(table)) targetLabels.Erase(old);
    targetLabels.AddCopy(source, source.Get()->GetTableName());
  }
}

void CProjectLabels::RemoveTableLabels(const CString& table) {
  if (table.IsEmpty()) return;
  auto languages = GetLanguageLabels();
  for (auto language = languages.Begin(); language.IsValid(); language.Next()) {
    auto labels = language.Get()->GetTableLabels();
    for (auto entry = labels.Find(table); entry.IsValid(); entry = labels.Find(table)) labels.Erase(entry);
  }
}

void CProjectLabels::RenameTableLabels(const CString& oldName, const CString& newName) {
  if (oldName.IsEmpty()) return;
  auto languages = GetLanguageLabels();
  for (auto language = languages.Begin(); language.IsValid(); language.Next()) {
    auto labels = language.Get()->GetTableLabels();
    auto entry = labels.Find(oldName);
    if (entry.IsValid()) entry.Get()->SetTableName(newName);
  }
}

void CProjectLabels::RenamePageTitle(const CString& table, const CString& oldName, const CString& newName) {
  if (oldName == newName) return;
  auto languages = GetLanguageLabels();
  for (auto language = languages.Begin(); language.IsValid(); language.Next()) {
    auto tables = language.Get()->GetTableLabels();
    auto entry = tables.Find(table);
    if (!entry.IsValid()) continue;
    // Read without adding: a table without titles keeps no empty list.
    if (!project::FindChildElement(entry.GetNode(), CTableLabels::Key::m_arrPageTitleLabels)) continue;
    auto titles = entry.Get()->GetPageTitles();
    if (!titles.Find(oldName).IsValid()) continue;
    for (auto stale = titles.Find(newName); stale.IsValid(); stale = titles.Find(newName)) titles.Erase(stale);
    titles.Find(oldName).Get()->SetKeyString(CPageTitleLabel::Key::m_strPage, newName);
  }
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
