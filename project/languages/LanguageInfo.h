// The languages of the generated application: the project's settings (its
// languages, the default one, locale, code page, character set) kept in the
// project element, and the languages the program knows from its list.
#pragma once

#include <vector>

#include "project/languages/LanguageDescriptor.h"
#include "project/keys/ProjectItemKeys.h"
#include "project/languages/LanguageList.h"
#include "project/properties/DeclaredContainer.h"

namespace project {

class LanguageInfo : public DeclaredContainer<keys::LanguageInfoKeys> {
 public:

  // Over the project element; every missing setting gets its default, and the
  // known languages are read from the language list.
  LanguageInfo(pugi::xml_node projectElement, IWorkspace* workspace);
  void OnValueChanging(const PropertyName& name, const CString& newText) override;

  const LanguageSet& GetAllLanguages() const { return m_allLanguages; }
  const LanguageSet& GetProjectLanguageList() const { return m_projectLanguages; }
  const LanguageDescriptor& GetCurrentLanguage() const { return m_currentLanguage; }
  CString GetLanguageText(const CString& tag) const { return m_currentLanguage.GetText(tag); }

  const LanguageDescriptor& FindLanguageById(int id) const;
  const LanguageDescriptor& FindLanguageByName(const CString& name) const;
  const LanguageDescriptor& FindProjectLanguageByName(const CString& name) const;

  // Builds the project's languages and the current language from the stored
  // settings, once the project is read.
  void LoadProjectLanguages();
  // The project's languages, by the ids of known languages in the user's order.
  void SetProjectLanguages(const std::vector<int>& ids);
  bool SetCurrentLanguage(const LanguageDescriptor& language);
  bool SetCurrentLanguageById(int id);
  bool HasSeveralLanguages() const;

  // The names stored in m_arrLanguages, in stored order.
  std::vector<CString> GetProjectLanguages() const { return GetStringArrayCopy(Key::m_arrLanguages); }
  int GetProjectCodepage() const { return GetInt(Key::m_nCodepage); }
  // Also sets the character set to the web name of the new code page.
  void SetCodepage(int codepage);
  CString GetProjectLCID() const { return GetString(Key::m_strLCID); }
  void SetLCID(const CString& lcid) { SetString(Key::m_strLCID, lcid); }
  CString GetDefaultLanguage() const { return GetString(Key::m_strDefaultLanguage); }
  void SetDefaultLanguage(const CString& name) { SetString(Key::m_strDefaultLanguage, name); }
  CString GetCharset();
  void EnsureCharset();

  // The output code page for a locale and either one language or, without
  // one, the project's languages: one code page when all agree, 65001 when
  // they differ, 1252 when none is known.
  int ComputeCodepage(const CString& lcid, const LanguageDescriptor* language) const;
  // The default ANSI code page of the project's locale; 1252 when unknown.
  int DefaultCodepageForLcid() const;

 private:
  LanguageSet m_allLanguages;
  LanguageSet m_projectLanguages;
  LanguageDescriptor m_currentLanguage;
};

}  // namespace project
