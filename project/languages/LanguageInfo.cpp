// The project's language settings and the languages the program knows.
#include "project/languages/LanguageInfo.h"

#include <set>

#include "foundation/locale/SystemLocales.h"
#include "foundation/text/IntegerText.h"
#include "platform/Locale.h"
#include "project/items/ScriptBuilder.h"
#include "project/properties/PropertyDeclarations.h"

namespace project {

namespace {

constexpr int kUtf8 = 65001;
// The change kinds the builder records: the project's languages changed
// their single or multiple state, or the code page is about to change.
constexpr int kLanguagesChanged = 3;
constexpr int kCodepageChanging = 4;

const LanguageDescriptor& FindIn(const LanguageSet& set, const CString& name) {
  auto it = set.find(LanguageDescriptor(name));
  return it == set.end() ? EmptyLanguageDescriptor() : *it;
}

}  // namespace

// Every setting the project element lacks gets its default, also in a
// project of the current format.
LanguageInfo::LanguageInfo(pugi::xml_node projectElement, IWorkspace* workspace)
    : DeclaredContainer(projectElement, workspace) {
  FillDefaults(true, false);
  LoadLanguageList(m_allLanguages);
}

void LanguageInfo::OnValueChanging(const PropertyName& name, const CString& newText) {
  if (IsChangeOf(name, Key::m_nCodepage) && ReadLeadingInt(newText) != GetProjectCodepage()) {
    if (CScriptBuilder* builder = GetBuilder()) builder->NotifyChange(kCodepageChanging);
  }
  PropertyContainer::OnValueChanging(name, newText);
}

const LanguageDescriptor& LanguageInfo::FindLanguageById(int id) const {
  for (const LanguageDescriptor& language : m_allLanguages) {
    if (language.GetId() == id) return language;
  }
  return EmptyLanguageDescriptor();
}

const LanguageDescriptor& LanguageInfo::FindLanguageByName(const CString& name) const {
  return FindIn(m_allLanguages, name);
}

const LanguageDescriptor& LanguageInfo::FindProjectLanguageByName(const CString& name) const {
  return FindIn(m_projectLanguages, name);
}

void LanguageInfo::LoadProjectLanguages() {
  m_currentLanguage = FindLanguageByName(GetDefaultLanguage());
  m_projectLanguages.clear();
  std::vector<CString> names = GetProjectLanguages();
  for (const CString& name : names) {
    const LanguageDescriptor& language = FindLanguageByName(name);
    if (language.IsValid()) m_projectLanguages.insert(language);
  }
  if (!m_currentLanguage.IsValid()) {
    if (!m_projectLanguages.empty()) {
      m_currentLanguage = *m_projectLanguages.begin();
    } else if (FindLanguageByName(u"English").IsValid()) {
      m_currentLanguage = FindLanguageByName(u"English");
    } else if (!m_allLanguages.empty()) {
      m_currentLanguage = *m_allLanguages.begin();
    }
  }
  // Without any known language there is nothing to add: an empty name would
  // only spoil the stored list.
  if (m_currentLanguage.IsValid() && m_projectLanguages.find(m_currentLanguage) == m_projectLanguages.end()) {
    names.push_back(m_currentLanguage.GetName());
    SetStringArray(Key::m_arrLanguages, names);
    m_projectLanguages.insert(m_currentLanguage);
  }
  if (GetProjectCodepage() == 0) {
    SetCodepage(DefaultCodepageForLcid());
    EnsureCharset();
  }
  if (GetString(Key::m_strCharset).IsEmpty()) EnsureCharset();
}

void LanguageInfo::SetProjectLanguages(const std::vector<int>& ids) {
  size_t oldCount = m_projectLanguages.size();
  int oldFirstId = m_projectLanguages.empty() ? 0 : m_projectLanguages.begin()->GetId();

  std::vector<CString> names;
  m_projectLanguages.clear();
  bool currentKept = false;
  for (int id : ids) {
    const LanguageDescriptor& language = FindLanguageById(id);
    // Only known languages: an unknown id would store an empty name.
    if (!language.IsValid()) continue;
    names.push_back(language.GetName());
    m_projectLanguages.insert(language);
    if (language.GetName() == m_currentLanguage.GetName()) currentKept = true;
  }
  SetStringArray(Key::m_arrLanguages, names);

  if (!currentKept) {
    const LanguageDescriptor& english = FindProjectLanguageByName(u"English");
    if (english.IsValid()) {
      SetCurrentLanguage(english);
    } else if (!ids.empty()) {
      SetCurrentLanguageById(ids.front());
    }
  }

  if (GetProjectCodepage() != kUtf8) {
    int codepage = ComputeCodepage(GetProjectLCID(), nullptr);
    if (codepage != GetProjectCodepage()) SetCodepage(codepage);
  }

  size_t newCount = m_projectLanguages.size();
  bool crossedOne = (oldCount == 1) != (newCount == 1);
  int newFirstId = m_projectLanguages.empty() ? 0 : m_projectLanguages.begin()->GetId();
  bool singleChanged = oldCount == 1 && newCount == 1 && newFirstId != oldFirstId;
  CScriptBuilder* builder = GetBuilder();
  if (crossedOne && builder) builder->SetPropertyValue(CScriptBuilder::kMultilanguage, newCount > 1);
  if ((crossedOne || singleChanged) && builder) builder->NotifyChange(kLanguagesChanged);
}

bool LanguageInfo::SetCurrentLanguage(const LanguageDescriptor& language) {
  if (!FindProjectLanguageByName(language.GetName()).IsValid()) return false;
  SetDefaultLanguage(language.GetName());
  bool lcidChanged = language.GetLCID() != m_currentLanguage.GetLCID();
  m_currentLanguage = language;
  if (lcidChanged) SetLCID(language.GetLCID());
  return true;
}

bool LanguageInfo::SetCurrentLanguageById(int id) {
  const LanguageDescriptor& language = FindLanguageById(id);
  if (!language.IsValid()) return false;
  return SetCurrentLanguage(language);
}

bool LanguageInfo::HasSeveralLanguages() const {
  pugi::xml_node list = FindProperty(Key::m_arrLanguages);
  int count = 0;
  for (pugi::xml_node item = list.first_child(); item && count < 2; item = item.next_sibling()) {
    if (item.type() != pugi::node_element) break;
    ++count;
  }
  return count >= 2;
}

void LanguageInfo::SetCodepage(int codepage) {
  SetInt(Key::m_nCodepage, codepage);
  SetString(Key::m_strCharset, GetWebCharsetName(codepage));
}

CString LanguageInfo::GetCharset() {
  EnsureCharset();
  return GetString(Key::m_strCharset);
}

void LanguageInfo::EnsureCharset() {
  if (GetString(Key::m_strCharset).IsEmpty()) SetString(Key::m_strCharset, GetWebCharsetName(GetProjectCodepage()));
}

int LanguageInfo::ComputeCodepage(const CString& lcid, const LanguageDescriptor* language) const {
  std::set<int> codepages;
  if (!language) {
    for (const LanguageDescriptor& projectLanguage : m_projectLanguages) {
      if (!projectLanguage.IsEnglish()) codepages.insert(projectLanguage.GetCodepage());
    }
  } else if (!language->IsEnglish()) {
    codepages.insert(language->GetCodepage());
  }
  if (!lcid.IsEmpty()) {
    int ansi = static_cast<int>(FindSystemLocale(lcid).ansiCodePage);
    if (ansi != 1252) codepages.insert(ansi);
  }
  int result = codepages.empty() ? 1252 : (codepages.size() == 1 ? *codepages.begin() : kUtf8);
  return result < 10 ? kUtf8 : result;
}

int LanguageInfo::DefaultCodepageForLcid() const {
  char16_t buffer[100];
  auto lcid = static_cast<LCID>(ReadLeadingInt(GetProjectLCID()));
  int written = GetLocaleInfoW(lcid, LOCALE_IDEFAULTANSICODEPAGE, buffer, 100);
  if (written <= 0) return 1252;
  return ReadLeadingInt(CString(buffer, written - 1));
}

}  // namespace project
