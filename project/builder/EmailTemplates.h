// The e-mail templates of the generated application: the library's catalogue
// ("emails.xml" in "templates\email") and the project's own texts per
// language, kept in the project element's child "EmailTemplates".
#pragma once

#include <map>
#include <memory>
#include <mutex>
#include <set>

#include <pugixml.hpp>

#include "platform/CString.h"
#include "project/keys/ProjectItemKeys.h"
#include "project/properties/DeclaredContainer.h"
#include "project/properties/PropertyVector.h"

struct EmailTemplateDef {
  CString file;
  CString help;
  CString name;
  CString description;
  CString xpathexpr;

  bool IsEmpty() const { return name.IsEmpty(); }
  // Fills the entry from an "email" element; false when its name is empty.
  bool ReadXml(pugi::xml_node element);
};

// The absolute path of a file of "templates\email" in the installation.
CString GetEmailTemplatePath(const CString& fileName);

class EmailTemplateCatalogue {
 public:
  static EmailTemplateCatalogue& Instance();

  bool Load();
  EmailTemplateDef Find(const CString& name);
  bool Contains(const CString& name);
  // The names, in name order, of the entries whose XPath selects something in
  // the document (or that have none). An XPath that does not parse applies to
  // nothing.
  std::set<CString> GetApplicableNames(const pugi::xml_document& document);
  CString GetHelpText(const CString& name);
  // Forgets the catalogue so that the next use reads it again (tests).
  void Reset();

 private:
  EmailTemplateCatalogue() = default;
  bool LoadLocked();

  std::mutex m_mutex;
  std::map<CString, EmailTemplateDef> m_entries;
  std::map<CString, CString> m_helpTexts;
};

// Expands a catalogue entry's text file for a language. The template
// processor sits above the project model, so it comes in through this.
class IEmailTextExpander {
 public:
  virtual ~IEmailTextExpander() = default;
  virtual CString Expand(const EmailTemplateDef& entry, const CString& language, project::IWorkspace* workspace) = 0;
};

class CEmailTemplateInfo : public project::DeclaredContainer<project::keys::CEmailTemplateInfoKeys> {
 public:
  CEmailTemplateInfo(pugi::xml_node element, project::IWorkspace* workspace);
  CString GetName() const { return GetString(Key::m_strName); }
  void SetName(const CString& name) { SetKeyString(Key::m_strName, name); }
  CString GetTemplate() const { return GetString(Key::m_strTemplate); }
  void SetTemplate(const CString& text) { SetString(Key::m_strTemplate, text); }
  bool GetUseDefault() const { return GetBool(Key::m_bUseDefault); }
  void SetUseDefault(bool use) { SetBool(Key::m_bUseDefault, use); }
  // The built-in text applies when chosen, and when the template has no text.
  bool UsesBuiltInText() const { return GetUseDefault() || GetTemplate().IsEmpty(); }
};

class CLanguageTemplates : public project::DeclaredContainer<project::keys::CLanguageTemplatesKeys> {
 public:
  using Templates = project::IndexedPropertyVector<CEmailTemplateInfo, true>;

  CLanguageTemplates(pugi::xml_node element, project::IWorkspace* workspace);
  CString GetLanguage() const { return GetString(Key::m_strLanguage); }
  void SetLanguage(const CString& name) { SetKeyString(Key::m_strLanguage, name); }
  Templates GetTemplates() {
    return {GetNodeAddress(), Key::m_arrEmailTemplateInfo, CEmailTemplateInfo::Key::m_strName, GetIWorkspace()};
  }
};

class EmailTemplates : public project::DeclaredContainer<project::keys::EmailTemplatesKeys> {
 public:
  using Languages = project::IndexedPropertyVector<CLanguageTemplates, true>;

  EmailTemplates(pugi::xml_node element, project::IWorkspace* workspace);
  // The project's e-mail settings, the element appended to the builder's
  // element when missing; empty without an open project.
  static pugi::xml_node FindOrCreateElement(project::IWorkspace* workspace);

  Languages GetLanguages() { return {GetNodeAddress(), CLanguageTemplates::Key::m_strLanguage, GetIWorkspace()}; }

  // The template of that name in the language (the project's main language
  // when none is given); names and languages compare exactly. Invalid when
  // there is none.
  CLanguageTemplates::Templates::Iterator FindTemplate(const CString& name, const CString& language);

  // The text to use: the own text when it is not empty and the built-in text
  // is switched off, else the library's text.
  CString GetTemplate(const CString& name, const CString& language);
  // The library's text expanded for the language, once per object; empty for
  // a name the catalogue does not know or without an expander.
  CString GetDefaultTemplate(const CString& name, const CString& language);
  // Writers create the language's item and the template when missing.
  void SetTemplate(const CString& text, const CString& name, const CString& language);
  void SetTemplateForAllLanguages(const CString& text, const CString& name);
  void SetUseDefault(bool useDefault, const CString& name, const CString& language);
  // True when the language or the template has no item yet.
  bool GetUseDefault(const CString& name, const CString& language);
  std::set<CString> GetApplicableTemplates();
  EmailTemplateDef GetTemplateDef(const CString& name);
  CString GetTemplateDescription(const CString& name);
  CString GetTemplateHelp(const CString& name);
  void ClearDefaultCache() { m_defaults.clear(); }
  // How many times a default text was expanded (the cache's test).
  int GetExpansionCount() const { return m_nExpansions; }

  // This object's expander; without one, the process-wide one set at start.
  void SetTextExpander(std::shared_ptr<IEmailTextExpander> expander) { m_pExpander = std::move(expander); }
  static void SetDefaultTextExpander(std::shared_ptr<IEmailTextExpander> expander);
  static std::shared_ptr<IEmailTextExpander> GetDefaultTextExpander();

 private:
  CString ResolveLanguage(const CString& language) const;
  CEmailTemplateInfo* FindInfo(Languages::Iterator& language, CLanguageTemplates::Templates::Iterator& info,
                               const CString& name, const CString& languageName, bool create);

  std::shared_ptr<IEmailTextExpander> m_pExpander;
  std::map<CString, std::map<CString, CString>> m_defaults;
  int m_nExpansions = 0;
};
