// The e-mail template catalogue and the project's own e-mail texts.
#include "project/builder/EmailTemplates.h"

#include "foundation/environment/AppEnvironment.h"
#include "foundation/files/TextFiles.h"
#include "project/Workspace.h"
#include "project/items/ScriptBuilder.h"
#include "project/languages/LanguageInfo.h"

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

namespace {

std::mutex g_expanderMutex;
std::shared_ptr<IEmailTextExpander> g_defaultExpander;

}  // namespace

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

void EmailTemplates::SetDefaultTextExpander(std::shared_ptr<IEmailTextExpander> expander) {
  std::lock_guard<std::mutex> lock(g_expanderMutex);
  g_defaultExpander = std::move(expander);
}

std::shared_ptr<IEmailTextExpander> EmailTemplates::GetDefaultTextExpander() {
  std::lock_guard<std::mutex> lock(g_expanderMutex);
  return g_defaultExpander;
}

pugi::xml_node EmailTemplates::FindOrCreateElement(project::IWorkspace* workspace) {
  project::Workspace* open = workspace ? workspace->GetWorkspace() : nullptr;
  CScriptBuilder* builder = open ? open->GetBuilder() : nullptr;
  if (!builder) return pugi::xml_node();
  return project::FindOrAppendChild(builder->GetNodeAddress(), CScriptBuilder::Key::EmailTemplates);
}

CString EmailTemplates::ResolveLanguage(const CString& language) const {
  if (!language.IsEmpty()) return language;
  // The main language is the project's default one.
  if (project::LanguageInfo* languages = GetLanguageSettings()) return languages->GetDefaultLanguage();
  return GetStringByPath(u"/project/m_strDefaultLanguage");
}

CLanguageTemplates::Templates::Iterator EmailTemplates::FindTemplate(const CString& name, const CString& language) {
  Languages::Iterator item = GetLanguages().Find(ResolveLanguage(language));
  if (!item.IsValid()) return {};
  return item.Get()->GetTemplates().Find(name);
}

CEmailTemplateInfo* EmailTemplates::FindInfo(Languages::Iterator& language,
                                             CLanguageTemplates::Templates::Iterator& info, const CString& name,
                                             const CString& languageName, bool create) {
  Languages languages = GetLanguages();
  language = languages.Find(languageName);
  if (!language.IsValid()) {
    if (!create) return nullptr;
    language = languages.Add();
    language.Get()->SetLanguage(languageName);
  }
  CLanguageTemplates::Templates infos = language.Get()->GetTemplates();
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
  CString& cached = m_defaults[name][languageName];
  if (!cached.IsEmpty()) return cached;
  std::shared_ptr<IEmailTextExpander> expander = m_pExpander;
  if (!expander) expander = GetDefaultTextExpander();
  if (!expander) return CString();
  ++m_nExpansions;
  cached = expander->Expand(entry, languageName, GetIWorkspace());
  return cached;
}

CString EmailTemplates::GetTemplate(const CString& name, const CString& language) {
  const CString languageName = ResolveLanguage(language);
  Languages::Iterator languageItem;
  CLanguageTemplates::Templates::Iterator infoItem;
  if (CEmailTemplateInfo* info = FindInfo(languageItem, infoItem, name, languageName, false)) {
    if (!info->UsesBuiltInText()) return info->GetTemplate();
  }
  return GetDefaultTemplate(name, languageName);
}

void EmailTemplates::SetTemplate(const CString& text, const CString& name, const CString& language) {
  Languages::Iterator languageItem;
  CLanguageTemplates::Templates::Iterator infoItem;
  FindInfo(languageItem, infoItem, name, ResolveLanguage(language), true)->SetTemplate(text);
}

void EmailTemplates::SetTemplateForAllLanguages(const CString& text, const CString& name) {
  project::LanguageInfo* languages = GetLanguageSettings();
  if (!languages) return;
  for (const CString& language : languages->GetProjectLanguages()) SetTemplate(text, name, language);
}

void EmailTemplates::SetUseDefault(bool useDefault, const CString& name, const CString& language) {
  Languages::Iterator languageItem;
  CLanguageTemplates::Templates::Iterator infoItem;
  FindInfo(languageItem, infoItem, name, ResolveLanguage(language), true)->SetUseDefault(useDefault);
}

bool EmailTemplates::GetUseDefault(const CString& name, const CString& language) {
  Languages::Iterator languageItem;
  CLanguageTemplates::Templates::Iterator infoItem;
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
