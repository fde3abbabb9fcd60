// E-mail templates per language.
#include "project/builder/EmailTemplates.h"

CEmailTemplateInfo::CEmailTemplateInfo(pugi::xml_node element, project::IWorkspace* workspace)
    : DeclaredContainer(element, workspace) {
  FillDefaults(false, false);
}

CLanguageTemplates::CLanguageTemplates(pugi::xml_node element, project::IWorkspace* workspace)
    : DeclaredContainer(element, workspace) {
  FillDefaults(false, false);
}

EmailTemplates::EmailTemplates(pugi::xml_node element, project::IWorkspace* workspace)
    : DeclaredContainer(element, workspace) {
  FillDefaults(false, false);
}

CString EmailTemplates::ResolveLanguage(const CString& language) const {
  // The main language is the project's default one.
  return language.IsEmpty() ? GetStringByPath(u"/project/m_strDefaultLanguage") : language;
}

CLanguageTemplates::Templates::Iterator EmailTemplates::FindTemplate(const CString& name, const CString& language) {
  Languages::Iterator item = GetLanguages().Find(ResolveLanguage(language));
  if (!item.IsValid()) return {};
  return item.Get()->GetTemplates().Find(name);
}

void EmailTemplates::SetTemplateText(const CString& name, const CString& language, const CString& text) {
  CString resolved = ResolveLanguage(language);
  Languages languages = GetLanguages();
  Languages::Iterator item = languages.Find(resolved);
  if (!item.IsValid()) {
    item = languages.Add();
    item.Get()->SetKeyString(CLanguageTemplates::Key::m_strLanguage, resolved);
  }
  CLanguageTemplates::Templates templates = item.Get()->GetTemplates();
  CLanguageTemplates::Templates::Iterator found = templates.Find(name);
  if (!found.IsValid()) {
    found = templates.Add();
    found.Get()->SetKeyString(CEmailTemplateInfo::Key::m_strName, name);
  }
  found.Get()->SetString(CEmailTemplateInfo::Key::m_strTemplate, text);
}
