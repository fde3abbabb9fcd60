// The e-mail templates: the library's catalogue ("emails.xml" in
// "templates\email") and the project's own texts per language and template.
#pragma once

#include <map>
#include <memory>
#include <mutex>
#include <set>

#include <pugixml.hpp>

#include "platform/CString.h"
#include "project/properties/PropertyVector.h"
#include "templating/TemplateServices.h"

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

class CEmailTemplateInfo : public project::PropertyContainer {
 public:
  static const ClassTag kClassTag;
  struct Key {
    static const PropertyName m_strName;
    static const PropertyName m_strTemplate;
    static const PropertyName m_bUseDefault;
  };
  CEmailTemplateInfo(pugi::xml_node element, project::IWorkspace* workspace);
  PropertyContainer* Self() override { return this; }
  const ClassTag& GetClassTag() const override { return kClassTag; }

  CString GetName() const { return GetString(Key::m_strName); }
  void SetName(const CString& name) { SetKeyString(Key::m_strName, name); }
  CString GetTemplate() const { return GetString(Key::m_strTemplate); }
  void SetTemplate(const CString& text) { SetString(Key::m_strTemplate, text); }
  bool GetUseDefault() const { return GetBool(Key::m_bUseDefault); }
  void SetUseDefault(bool use) { SetBool(Key::m_bUseDefault, use); }

  static void DeclareProperties();
};

class CLanguageTemplates : public project::PropertyContainer {
 public:
  static const ClassTag kClassTag;
  struct Key {
    static const PropertyName m_strLanguage;
    static const PropertyName m_arrEmailTemplateInfo;
  };
  CLanguageTemplates(pugi::xml_node element, project::IWorkspace* workspace);
  PropertyContainer* Self() override { return this; }
  const ClassTag& GetClassTag() const override { return kClassTag; }

  CString GetLanguage() const { return GetString(Key::m_strLanguage); }
  void SetLanguage(const CString& name) { SetKeyString(Key::m_strLanguage, name); }
  project::IndexedPropertyVector<CEmailTemplateInfo, true> GetTemplateInfos() {
    return {GetNodeAddress(), Key::m_arrEmailTemplateInfo, CEmailTemplateInfo::Key::m_strName, GetIWorkspace()};
  }

  static void DeclareProperties();
};

class EmailTemplates : public project::PropertyContainer {
 public:
  static const ClassTag kClassTag;
  static const PropertyName kElement;

  // Over the element "EmailTemplates" of the project-wide settings.
  EmailTemplates(pugi::xml_node element, project::IWorkspace* workspace,
                 std::shared_ptr<ITemplateServices> services = nullptr);
  // The project's e-mail settings, the element appended when missing.
  static pugi::xml_node FindOrCreateElement(project::IWorkspace* workspace);
  PropertyContainer* Self() override { return this; }
  const ClassTag& GetClassTag() const override { return kClassTag; }

  project::IndexedPropertyVector<CLanguageTemplates, true> GetLanguageTemplates() {
    return {GetNodeAddress(), CLanguageTemplates::Key::m_strLanguage, GetIWorkspace()};
  }

  CString GetTemplate(const CString& name, const CString& language);
  CString GetDefaultTemplate(const CString& name, const CString& language);
  void SetTemplate(const CString& text, const CString& name, const CString& language);
  void SetTemplateForAllLanguages(const CString& text, const CString& name);
  void SetUseDefault(bool useDefault, const CString& name, const CString& language);
  bool GetUseDefault(const CString& name, const CString& language);
  std::set<CString> GetApplicableTemplates();
  EmailTemplateDef GetTemplateDef(const CString& name);
  CString GetTemplateDescription(const CString& name);
  CString GetTemplateHelp(const CString& name);
  void ClearDefaultCache() { m_defaults.clear(); }
  // How many times a default text was expanded (the cache's test).
  int GetExpansionCount() const { return m_nExpansions; }

  static void DeclareProperties();

 private:
  CString ResolveLanguage(const CString& language) const;
  CEmailTemplateInfo* FindInfo(project::IndexedPropertyVector<CLanguageTemplates, true>::Iterator& language,
                               project::IndexedPropertyVector<CEmailTemplateInfo, true>::Iterator& info,
                               const CString& name, const CString& languageName, bool create);

  std::shared_ptr<ITemplateServices> m_pServices;
  std::map<CString, std::map<CString, CString>> m_defaults;
  int m_nExpansions = 0;
};
