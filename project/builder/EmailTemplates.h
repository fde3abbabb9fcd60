// The e-mail templates of the generated application, per language, kept in
// the project element's child "EmailTemplates".
#pragma once

#include "project/keys/ProjectItemKeys.h"
#include "project/properties/DeclaredContainer.h"
#include "project/properties/PropertyVector.h"

class CEmailTemplateInfo : public project::DeclaredContainer<project::keys::CEmailTemplateInfoKeys> {
 public:
  CEmailTemplateInfo(pugi::xml_node element, project::IWorkspace* workspace);
  CString GetTemplate() const { return GetString(Key::m_strTemplate); }
  // The built-in text applies when chosen, and when the template has no text.
  bool UsesBuiltInText() const { return GetBool(Key::m_bUseDefault) || GetTemplate().IsEmpty(); }
};

class CLanguageTemplates : public project::DeclaredContainer<project::keys::CLanguageTemplatesKeys> {
 public:
  using Templates = project::IndexedPropertyVector<CEmailTemplateInfo, true>;

  CLanguageTemplates(pugi::xml_node element, project::IWorkspace* workspace);
  Templates GetTemplates() {
    return {GetNodeAddress(), Key::m_arrEmailTemplateInfo, CEmailTemplateInfo::Key::m_strName, GetIWorkspace()};
  }
};

class EmailTemplates : public project::DeclaredContainer<project::keys::EmailTemplatesKeys> {
 public:
  using Languages = project::IndexedPropertyVector<CLanguageTemplates, true>;

  EmailTemplates(pugi::xml_node element, project::IWorkspace* workspace);
  Languages GetLanguages() { return {GetNodeAddress(), CLanguageTemplates::Key::m_strLanguage, GetIWorkspace()}; }

  // The template of that name in the language (the project's main language
  // when none is given); names and languages compare exactly. Invalid when
  // there is none.
  CLanguageTemplates::Templates::Iterator FindTemplate(const CString& name, const CString& language);
  // Writes the template's text, creating the language's item and the
  // template when missing.
  void SetTemplateText(const CString& name, const CString& language, const CString& text);

 private:
  CString ResolveLanguage(const CString& language) const;
};
