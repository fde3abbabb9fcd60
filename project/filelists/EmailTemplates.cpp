// The e-mail template catalogue and the project's e-mail settings.
#include "project/filelists/EmailTemplates.h"

#include "foundation/environment/AppEnvironment.h"
#include "foundation/files/TextFiles.h"
#include "project/Workspace.h"
#include "project/items/ScriptBuilder.h"
#include "project/languages/LanguageInfo.h"
#include "project/properties/PropertyDeclarations.h"
#include "templating/ProcessString.h"

namespace {

CString FirstChildText(pugi::xml_node element, const char* name) {
  return FromUtf8String(element.child(name).first_child().value());
}

}  // namespace

bool EmailTemplateDef::ReadXml(pugi::xml_node element) {
  file = FirstChildText(element, "file");
  help = FirstChildText(element, "help");
  name = FirstChildText(element, "name");
  description = FirstChildText(element, "description");
  xpathexpr = FirstChildText(element, "xpathexpr");
  return !name.IsEmpty();
}

CString GetEmailTemplatePath(const CString& fileName) {
  return GetInstallationPath() + u"\\templates\\email\\" + fileName;
}

EmailTemplateCatalogue& EmailTemplateCatalogue::Instance() {
  static EmailTemplateCatalogue catalogue;
  return catalogue;
}

bool EmailTemplateCatalogue::LoadLocked() {
  if (!m_entries.empty()) return true;
  CStringA bytes;
  if (!ReadFileBytes(GetEmailTemplatePath(u"emails.xml"), bytes)) return false;
  pugi::xml_document document;
  if (!document.load_buffer(bytes.GetString(), static_cast<size_t>(bytes.GetLength()))) return false;
  for (const pugi::xpath_node& node : document.select_nodes("/root/email")) {
    EmailTemplateDef entry;
    if (entry.ReadXml(node.node())) m_entries.emplace(entry.name, entry);
  }
  return true;
}

bool EmailTemplateCatalogue::Load() {
  std::lock_guard<std::mutex> lock(m_mutex);
  return LoadLocked();
}

EmailTemplateDef EmailTemplateCatalogue::Find(const CString& name) {
  std::lock_guard<std::mutex> lock(m_mutex);
  LoadLocked();
  auto it = m_entries.find(name);
  return it != m_entries.end() ? it->second : EmailTemplateDef();
}

bool EmailTemplateCatalogue::Contains(const CString& name) { return !Find(name).IsEmpty(); }

std::set<CString> EmailTemplateCatalogue::GetApplicableNames(const pugi::xml_document& document) {
  std::lock_guard<std::mutex> lock(m_mutex);
  LoadLocked();
  std::set<CString> names;
  for (const auto& [name, entry] : m_entries) {
    if (entry.xpathexpr.IsEmpty()) {
      names.insert(name);
      continue;
    }
    // A catalogue entry is outside input: an expression that does not parse
    // makes its template apply to nothing, and the build goes on.
    try {
      pugi::xpath_query query(ToUtf8String(entry.xpathexpr).c_str());
      if (query && !query.evaluate_node_set(document).empty()) names.insert(name);
    } catch (const pugi::xpath_exception&) {
    }
  }
  return names;
}

CString EmailTemplateCatalogue::GetHelpText(const CString& name) {
  std::lock_guard<std::mutex> lock(m_mutex);
  LoadLocked();
  auto entry = m_entries.find(name);
  if (entry == m_entries.end() || entry->second.help.IsEmpty()) return CString();
  const CString& file = entry->second.help;
  auto cached = m_helpTexts.find(file);
  if (cached != m_helpTexts.end()) return cached->second;
  CString text;
  if (!ReadTextFile(GetEmailTemplatePath(file), text, CP_UTF8)) text.Empty();
  m_helpTexts[file] = text;
  return text;
}

void EmailTemplateCatalogue::Reset() {
  std::lock_guard<std::mutex> lock(m_mutex);
  m_entries.clear();
  m_helpTexts.clear();
}

const ClassTag CEmailTemplateInfo::kClassTag("CEmailTemplateInfo");
const PropertyName CEmailTemplateInfo::Key::m_strName("m_strName", true);
const PropertyName CEmailTemplateInfo::Key::m_strTemplate("m_strTemplate", true);
const PropertyName CEmailTemplateInfo::Key::m_bUseDefault("m_bUseDefault", true);

CEmailTemplateInfo::CEmailTemplateInfo(pugi::xml_node element, project::IWorkspace* workspace)
    : PropertyContainer(element, workspace) {
  EnsurePropertiesRegistered(kClassTag, &DeclareProperties);
  InitDefaults(false, false);
}

void CEmailTemplateInfo::DeclareProperties() {
  project::DeclareKey(Key::m_strName);
  project::DeclareValue(Key::m_strTemplate);
  project::DeclareValue(Key::m_bUseDefault, u"1");
}

const ClassTag CLanguageTemplates::kClassTag("CLanguageTemplates");
const PropertyName CLanguageTemplates::Key::m_strLanguage("m_strLanguage", true);
const PropertyName CLanguageTemplates::Key::m_arrEmailTemplateInfo("m_arrEmailTemplateInfo", true);

CLanguageTemplates::CLanguageTemplates(pugi::xml_node element, project::IWorkspace* workspace)
    : PropertyContainer(element, workspace) {
  EnsurePropertiesRegistered(kClassTag, &DeclareProperties);
  InitDefaults(false, false);
}

void CLanguageTemplates::DeclareProperties() {
  project::DeclareKey(Key::m_strLanguage);
  project::DeclareKeyedList<CEmailTemplateInfo>(Key::m_arrEmailTemplateInfo);
}

const ClassTag EmailTemplates::kClassTag("EmailTemplates");
const PropertyName EmailTemplates::kElement("EmailTemplates", true);

EmailTemplates::EmailTemplates(pugi::xml_node element, project::IWorkspace* workspace,
                               std::shared_ptr<ITemplateServices> services)
    : PropertyContainer(element, workspace), m_pServices(std::move(services)) {
  EnsurePropertiesRegistered(kClassTag, &DeclareProperties);
  InitDefaults(false, false);
}

void EmailTemplates::DeclareProperties() { project::DeclareOwnList<CLanguageTemplates>(); }

pugi::xml_node EmailTemplates::FindOrCreateElement(project::IWorkspace* workspace) {
  project::Workspace* open = workspace ? workspace->GetWorkspace() : nullptr;
  CScriptBuilder* builder = open ? open->GetBuilder() : nullptr;
  if (!builder) return pugi::xml_node();
  return project::FindOrAppendChild(builder->GetNodeAddress(), kElement);
}

CString EmailTemplates::ResolveLanguage(const CString& language) const {
  if (!language.IsEmpty()) return language;
  project::LanguageInfo* languages = GetLanguageSettings();
  return languages ? languages->GetDefaultLanguage() : CString();
}

CEmailTemplateInfo* EmailTemplates::FindInfo(
    project::IndexedPropertyVector<CLanguageTemplates, true>::Iterator& language,
    project::IndexedPropertyVector<CEmailTemplateInfo, true>::Iterator& info, const CString& name,
    const CString& languageName, bool create) {
  auto languages = GetLanguageTemplates();
  language = languages.Find(languageName);
  if (!language.IsValid()) {
    if (!create) return nullptr;
    language = languages.Add();
    language.Get()->SetLanguage(languageName);
  }
  auto infos = language.Get()->GetTemplateInfos();
  info = infos.Find(name);
  if (!info.IsValid()) {
    if (!create) return nullptr;
    info = infos.Add();
    info.Get()->SetName(name);
  }
  return info.Get();
}

CString EmailTemplates::GetDefaultTemplate(const CString& name, const CString& language) {
  const EmailTemplateDef entry = EmailTemplateCatalogue::Instance().Find(name);
  if (entry.IsEmpty()) return CString();
  const CString languageName = ResolveLanguage(language);
  auto& cached = m_defaults[name][languageName];
  if (!cached.IsEmpty()) return cached;
  ScriptContext context(PageLayoutHandle(), GetEmailTemplatePath(entry.file), 0,
                        filesTxt::Context::Parse(u".language." + languageName, GetIWorkspace()), PageDescriptor(),
                        false);
  CString error;
  ++m_nExpansions;
  cached = ProcessTemplateString(GetIWorkspace(), context, error, m_pServices);
  return cached;
}

CString EmailTemplates::GetTemplate(const CString& name, const CString& language) {
  const CString languageName = ResolveLanguage(language);
  project::IndexedPropertyVector<CLanguageTemplates, true>::Iterator languageItem;
  project::IndexedPropertyVector<CEmailTemplateInfo, true>::Iterator infoItem;
  if (CEmailTemplateInfo* info = FindInfo(languageItem, infoItem, name, languageName, false)) {
    if (!info->GetTemplate().IsEmpty() && !info->GetUseDefault()) return info->GetTemplate();
  }
  return GetDefaultTemplate(name, languageName);
}

void EmailTemplates::SetTemplate(const CString& text, const CString& name, const CString& language) {
  project::IndexedPropertyVector<CLanguageTemplates, true>::Iterator languageItem;
  project::IndexedPropertyVector<CEmailTemplateInfo, true>::Iterator infoItem;
  FindInfo(languageItem, infoItem, name, ResolveLanguage(language), true)->SetTemplate(text);
}

void EmailTemplates::SetTemplateForAllLanguages(const CString& text, const CString& name) {
  project::LanguageInfo* languages = GetLanguageSettings();
  if (!languages) return;
  for (const CString& language : languages->GetProjectLanguages()) SetTemplate(text, name, language);
}

void EmailTemplates::SetUseDefault(bool useDefault, const CString& name, const CString& language) {
  project::IndexedPropertyVector<CLanguageTemplates, true>::Iterator languageItem;
  project::IndexedPropertyVector<CEmailTemplateInfo, true>::Iterator infoItem;
  FindInfo(languageItem, infoItem, name, ResolveLanguage(language), true)->SetUseDefault(useDefault);
}

bool EmailTemplates::GetUseDefault(const CString& name, const CString& language) {
  project::IndexedPropertyVector<CLanguageTemplates, true>::Iterator languageItem;
  project::IndexedPropertyVector<CEmailTemplateInfo, true>::Iterator infoItem;
  CEmailTemplateInfo* info = FindInfo(languageItem, infoItem, name, ResolveLanguage(language), false);
  return !info || info->GetUseDefault();
}

std::set<CString> EmailTemplates::GetApplicableTemplates() {
  project::Workspace* workspace = GetWorkspace();
  if (!workspace) return {};
  return EmailTemplateCatalogue::Instance().GetApplicableNames(workspace->GetDocument());
}

EmailTemplateDef EmailTemplates::GetTemplateDef(const CString& name) {
  return EmailTemplateCatalogue::Instance().Find(name);
}

CString EmailTemplates::GetTemplateDescription(const CString& name) { return GetTemplateDef(name).description; }

CString EmailTemplates::GetTemplateHelp(const CString& name) {
  return EmailTemplateCatalogue::Instance().GetHelpText(name);
}
