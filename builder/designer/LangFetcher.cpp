// The designer's label and language answers, read straight from the project
// document so that neither a request nor the build's workers add entries.
#include "builder/designer/LangFetcher.h"

#include <set>

#include "foundation/text/IntegerText.h"
#include "project/ProjectDocument.h"
#include "project/Workspace.h"
#include "project/builder/LogoAndBanner.h"
#include "project/designer/LanguageNames.h"
#include "project/items/BuilderStorage.h"
#include "project/items/LabelItems.h"
#include "project/items/ScriptBuilder.h"
#include "project/languages/LanguageInfo.h"

namespace designerReading {

CString Text(pugi::xml_node element, const PropertyName& key) {
  return FromUtf8String(project::FindChildElement(element, key).child_value());
}

CScriptBuilder* BuilderOf(project::IWorkspace* workspace) {
  project::Workspace* open = workspace ? workspace->GetWorkspace() : nullptr;
  return open ? open->GetBuilder() : nullptr;
}

}  // namespace designerReading

namespace {

using designerReading::BuilderOf;
using designerReading::ForEachItem;
using designerReading::Text;
using nlohmann::json;

constexpr const char16_t* kGlobalTable = u"<global>";

std::string Utf8(const CString& text) { return ToUtf8String(text); }

CString StringMember(const json& object, const char* key) {
  if (!object.is_object()) return CString();
  auto it = object.find(key);
  return it != object.end() && it->is_string() ? FromUtf8String(it->get<std::string>()) : CString();
}

// The labels of one table in one language as stored; null when the project
// holds none (table names compare in any letter case, as the list's key).
pugi::xml_node FindTableLabels(CScriptBuilder* builder, const CString& language, const CString& table) {
  CProjectLabels* labels = builder ? builder->GetProjectLabels() : nullptr;
  if (!labels) return {};
  pugi::xml_node found;
  ForEachItem(project::FindChildElement(labels->GetNodeAddress(), CProjectLabels::Key::m_arrLanguageLabels),
              [&](pugi::xml_node languageLabels) {
                if (found || Text(languageLabels, CLanguageLabels::Key::m_strLanguage) != language) return;
                ForEachItem(project::FindChildElement(languageLabels, CLanguageLabels::Key::m_arrTableLabels),
                            [&](pugi::xml_node tableLabels) {
                              if (!found && Text(tableLabels, CTableLabels::Key::m_strTableName).CompareNoCase(table) == 0) {
                                found = tableLabels;
                              }
                            });
              });
  return found;
}

pugi::xml_node FindFieldLabel(pugi::xml_node tableLabels, const CString& field) {
  pugi::xml_node found;
  ForEachItem(project::FindChildElement(tableLabels, CTableLabels::Key::m_arrFieldLabels), [&](pugi::xml_node label) {
    if (!found && Text(label, CFieldLabel::Key::m_strField) == field) found = label;
  });
  return found;
}

CString PageTitle(pugi::xml_node tableLabels, const CString& page) {
  CString title;
  bool seen = false;
  ForEachItem(project::FindChildElement(tableLabels, CTableLabels::Key::m_arrPageTitleLabels),
              [&](pugi::xml_node entry) {
                if (!seen && Text(entry, CPageTitleLabel::Key::m_strPage) == page) {
                  title = Text(entry, CPageTitleLabel::Key::m_strTitle);
                  seen = true;
                }
              });
  return title;
}

CString TableName(const CString& table) { return table == kGlobalTable ? CString() : table; }

}  // namespace

CString LangFetcher::GetMainLanguage() {
  CScriptBuilder* builder = BuilderOf(m_pWorkspace);
  project::LanguageInfo* info = builder ? builder->GetLanguageSettings() : nullptr;
  if (!info) return CString();
  const CString stored = info->GetDefaultLanguage();
  if (info->FindLanguageByName(stored).IsValid()) return stored;
  const std::vector<CString> languages = GetProjectLanguages();
  if (!languages.empty()) return languages.front();
  if (info->FindLanguageByName(u"English").IsValid()) return u"English";
  if (!info->GetAllLanguages().empty()) return info->GetAllLanguages().begin()->GetName();
  return stored;
}

std::vector<CString> LangFetcher::GetProjectLanguages() {
  std::vector<CString> languages;
  CScriptBuilder* builder = BuilderOf(m_pWorkspace);
  project::LanguageInfo* info = builder ? builder->GetLanguageSettings() : nullptr;
  if (!info) return languages;
  std::set<CString> seen;
  for (const CString& name : info->GetProjectLanguages()) {
    if (info->FindLanguageByName(name).IsValid() && seen.insert(name).second) languages.push_back(name);
  }
  return languages;
}

CString LangFetcher::ResolveLanguage(const CString& language) {
  return language.IsEmpty() ? GetMainLanguage() : language;
}

json LangFetcher::ExportTableLabels(const CString& table, const CString& language) {
  const CString name = TableName(table);
  const pugi::xml_node labels = FindTableLabels(BuilderOf(m_pWorkspace), ResolveLanguage(language), name);
  json result{{"caption", Utf8(Text(labels, CTableLabels::Key::m_strTableLabel))}, {"pagetitles", json::object()}};
  ForEachItem(project::FindChildElement(labels, CTableLabels::Key::m_arrPageTitleLabels), [&](pugi::xml_node entry) {
    result["pagetitles"][Utf8(Text(entry, CPageTitleLabel::Key::m_strPage))] =
        Utf8(Text(entry, CPageTitleLabel::Key::m_strTitle));
  });
  if (name.IsEmpty()) return result;
  json texts[3] = {json::object(), json::object(), json::object()};
  ForEachItem(project::FindChildElement(labels, CTableLabels::Key::m_arrFieldLabels), [&](pugi::xml_node entry) {
    const std::string field = Utf8(Text(entry, CFieldLabel::Key::m_strField));
    texts[0][field] = Utf8(Text(entry, CFieldLabel::Key::m_strLabel));
    texts[1][field] = Utf8(Text(entry, CFieldLabel::Key::m_strTooltip));
    texts[2][field] = Utf8(Text(entry, CFieldLabel::Key::m_strPlaceholder));
  });
  result["labels"] = std::move(texts[0]);
  result["tooltips"] = std::move(texts[1]);
  result["placeholders"] = std::move(texts[2]);
  return result;
}

json LangFetcher::ExportCustomLabels(const CString& language) {
  const CString lang = ResolveLanguage(language);
  json result = json::object();
  CScriptBuilder* builder = BuilderOf(m_pWorkspace);
  if (!builder || !builder->GetCustomLabels()) return result;
  ForEachItem(builder->GetCustomLabels()->GetNodeAddress(), [&](pugi::xml_node label) {
    if (Text(label, CustomLabel::Key::Lang) == lang) {
      result[Utf8(Text(label, CustomLabel::Key::Id))] = Utf8(Text(label, CustomLabel::Key::Text));
    }
  });
  return result;
}

json LangFetcher::ExportLogo(const CString& language) {
  const CString lang = ResolveLanguage(language);
  CString logo;
  bool seen = false;
  CScriptBuilder* builder = BuilderOf(m_pWorkspace);
  if (builder && builder->GetProjectLogo()) {
    // The logo's language is its list key, which ignores letter case.
    ForEachItem(builder->GetProjectLogo()->GetNodeAddress(), [&](pugi::xml_node entry) {
      if (!seen && Text(entry, LangLogo::Key::Lang).CompareNoCase(lang) == 0) {
        logo = Text(entry, LangLogo::Key::Text);
        seen = true;
      }
    });
  }
  return json{{"projectLogo", Utf8(logo)}};
}

json LangFetcher::ExportMessages(const CString& language) {
  json result = json::object();
  CScriptBuilder* builder = BuilderOf(m_pWorkspace);
  project::LanguageInfo* info = builder ? builder->GetLanguageSettings() : nullptr;
  if (!info) return result;
  for (const auto& [tag, text] : info->FindLanguageByName(ResolveLanguage(language)).GetTexts()) {
    result[Utf8(tag)] = Utf8(text);
  }
  return result;
}

json LangFetcher::ExportLanguageBundle(const json& request) {
  const CString lang = ResolveLanguage(StringMember(request, "lang"));
  const CString table = StringMember(request, "table");
  json result = ExportLogo(lang);
  result["customLabels"] = ExportCustomLabels(lang);
  result["messages"] = ExportMessages(lang);
  if (!TableName(table).IsEmpty()) {
    result["tableLabels"] = json{{Utf8(table), ExportTableLabels(table, lang)}};
    return result;
  }
  // The project-wide pages show the users table's texts.
  CScriptBuilder* builder = BuilderOf(m_pWorkspace);
  const TableHandle login = builder ? builder->GetLoginTable() : TableHandle();
  if (login.IsValid()) {
    const CString loginTable = Text(login.GetNode(), TableInfo::Key::m_strDataSourceTable);
    result["tableLabels"] = json{{Utf8(kGlobalTable), ExportTableLabels(loginTable, lang)}};
  }
  return result;
}

json LangFetcher::ExportTableCaptions(const CString& language) {
  const CString lang = ResolveLanguage(language);
  json result = json::array();
  CScriptBuilder* builder = BuilderOf(m_pWorkspace);
  project::Workspace* open = m_pWorkspace ? m_pWorkspace->GetWorkspace() : nullptr;
  CBuilderStorage* tables = open ? open->GetTables() : nullptr;
  if (!tables) return result;
  ForEachItem(tables->GetNodeAddress(), [&](pugi::xml_node table) {
    const CString name = Text(table, TableInfo::Key::m_strDataSourceTable);
    result.push_back(json{
        {"table", Utf8(name)},
        {"shortName", Utf8(Text(table, TableInfo::Key::m_strShortTableName))},
        {"type", ReadLeadingInt(Text(table, TableInfo::Key::m_nType).view())},
        {"caption", Utf8(Text(FindTableLabels(builder, lang, name), CTableLabels::Key::m_strTableLabel))},
        {"color", Utf8(Text(table, TableInfo::Key::m_strChildColor))},
    });
  });
  return result;
}

json LangFetcher::ExportLanguageNames() { return MakeLanguageNames(m_pWorkspace); }

json LangFetcher::ExportTexts(const json& params) {
  const json reference = json::parse(Utf8(StringMember(params, "message")), nullptr, false);
  if (!reference.is_object()) return false;
  const auto type = reference.find("type");
  if (type == reference.end() || !type->is_number_integer()) return false;
  CString table = StringMember(reference, "table");
  if (table.IsEmpty()) table = m_strCurrentTable;
  table = TableName(table);
  const CString field = StringMember(reference, "field");

  CScriptBuilder* builder = BuilderOf(m_pWorkspace);
  project::LanguageInfo* info = builder ? builder->GetLanguageSettings() : nullptr;
  json result = json::object();
  const long long kind = type->get<long long>();
  if (kind < 0 || kind > 8) return result;
  for (const CString& language : GetProjectLanguages()) {
    const pugi::xml_node labels = FindTableLabels(builder, language, table);
    CString text;
    switch (kind) {
      case 0:
        text = StringMember(reference, "text");
        break;
      case 1: {
        const json custom = ExportCustomLabels(language);
        const auto found = custom.find(Utf8(StringMember(reference, "label")));
        if (found != custom.end()) text = FromUtf8String(found->get<std::string>());
        break;
      }
      case 2:
        if (info) text = info->FindLanguageByName(language).GetText(StringMember(reference, "tag"));
        break;
      case 3:
        text = Text(FindFieldLabel(labels, field), CFieldLabel::Key::m_strLabel);
        break;
      case 4:
        text = Text(FindFieldLabel(labels, field), CFieldLabel::Key::m_strTooltip);
        break;
      case 5:
        text = Text(FindFieldLabel(labels, field), CFieldLabel::Key::m_strPlaceholder);
        break;
      case 6:
        text = Text(labels, CTableLabels::Key::m_strTableLabel);
        break;
      case 7:
        text = PageTitle(labels, StringMember(reference, "page"));
        break;
      default:
        text = FromUtf8String(ExportLogo(language)["projectLogo"].get<std::string>());
        break;
    }
    result[Utf8(language)] = Utf8(text);
  }
  return result;
}

json LangFetcher::Get(const json& request) {
  if (!request.is_object()) return false;
  const auto nameMember = request.find("name");
  if (nameMember == request.end() || !nameMember->is_string()) return false;
  const CString name = FromUtf8String(nameMember->get<std::string>());
  const CString lang = ResolveLanguage(StringMember(request, "lang"));
  auto is = [&](const char16_t* candidate) { return name.CompareNoCase(candidate) == 0; };
  if (is(u"lang-all")) return ExportLanguageBundle(request);
  if (is(u"lang-messages")) return ExportMessages(lang);
  if (is(u"lang-logo")) return ExportLogo(lang);
  if (is(u"lang-custom")) return ExportCustomLabels(lang);
  if (is(u"lang-table")) {
    const CString table = StringMember(request, "table");
    return ExportTableLabels(table.IsEmpty() ? m_strCurrentTable : table, lang);
  }
  if (is(u"tablecaptions")) return ExportTableCaptions(lang);
  if (is(u"lang-names")) return ExportLanguageNames();
  if (is(u"langstrings")) {
    const auto params = request.find("params");
    return ExportTexts(params != request.end() && params->is_object() ? *params : json::object());
  }
  return json::object();
}
