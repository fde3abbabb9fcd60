// The built-in functions of the template language and calls of ##fndef user
// functions.
#include <algorithm>

#include "foundation/environment/AppEnvironment.h"
#include "foundation/locale/LocaleInfoScript.h"
#include "foundation/paths/PathText.h"
#include "foundation/resources/StringIds.h"
#include "foundation/text/IntegerText.h"
#include "foundation/text/ResourceStrings.h"
#include "foundation/text/TextEscape.h"
#include "project/keys/ProjectItemKeys.h"
#include "project/keys/TableKeys.h"
#include "project/languages/LanguageInfo.h"
#include "project/properties/MultilanguageString.h"
#include "project/properties/PropertyContainer.h"
#include "templating/ScriptProc.h"

namespace {

CString GoodName(const CString& text) {
  CString name = text;
  EscapeText(name, u'g');
  return name;
}

}  // namespace

// A single-quoted JavaScript string that also survives inside an HTML script
// block and in JavaScript engines that end lines at U+2028 and U+2029.
CString JavaScriptQuoted(const CString& text) {
  CString escaped = text;
  EscapeForScriptString(escaped);
  escaped.Replace(u"\u2028", u"\\u2028");
  escaped.Replace(u"\u2029", u"\\u2029");
  return u"'" + escaped + u"'";
}

const LanguageDescriptor* CScriptProc::FindProjectLanguage(const CString& name) const {
  project::LanguageInfo* languages = GetLanguageSettings();
  if (!languages) return nullptr;
  const LanguageDescriptor& found = languages->FindProjectLanguageByName(name);
  if (!found.GetName().IsEmpty()) return &found;
  const LanguageDescriptor& known = languages->FindLanguageByName(name);
  return known.GetName().IsEmpty() ? nullptr : &known;
}

const LanguageDescriptor* CScriptProc::MainLanguage() const {
  project::LanguageInfo* languages = GetLanguageSettings();
  if (!languages) return nullptr;
  return FindProjectLanguage(languages->GetDefaultLanguage());
}

std::vector<const LanguageDescriptor*> CScriptProc::ProjectLanguages() const {
  std::vector<const LanguageDescriptor*> list;
  project::LanguageInfo* languages = GetLanguageSettings();
  if (!languages) return list;
  for (const CString& name : languages->GetProjectLanguages()) {
    if (const LanguageDescriptor* language = FindProjectLanguage(name)) list.push_back(language);
  }
  return list;
}

bool CScriptProc::IsMultilanguageProject() const {
  project::LanguageInfo* languages = GetLanguageSettings();
  return languages && languages->GetProjectLanguages().size() > 1;
}

CString CScriptProc::FormatLabelForMode(const CString& text) const {
  if (m_nMode == 2) {
    CString escaped = text;
    EscapeForPhpString(escaped);
    return u"\"" + escaped + u"\"";
  }
  // A label written into a JavaScript file is a JavaScript string; HTML
  // entities there would show as they stand.
  if (m_nMode == 1) return JavaScriptQuoted(text);
  CString escaped = text;
  escaped.Replace(u"\"", u"&quot;");
  escaped.Replace(u"'", u"&#39;");
  return escaped;
}

bool CScriptProc::EvaluatePieceText(const CString& piece, pugi::xml_node current, CString& text) {
  ScriptValue value;
  if (!EvaluateExpression(piece, current, value)) return false;
  text = value.GetText();
  return true;
}

CString CScriptProc::LabelFunction(const std::vector<CString>& pieces, pugi::xml_node current, bool tooltip) {
  CString table;
  CString field;
  if (pieces.size() < 2 || !EvaluatePieceText(pieces[0], current, table) ||
      !EvaluatePieceText(pieces[1], current, field)) {
    return CString();
  }
  table = GoodName(table);
  field = GoodName(field);
  if (m_pLanguage) {
    const CString text = tooltip ? m_pServices->GetFieldTooltip(table, field, m_pLanguage->GetName())
                                 : m_pServices->GetFieldLabelText(table, field, m_pLanguage->GetName());
    return FormatLabelForMode(text);
  }
  if (m_nMode == 0) return FormatString(tooltip ? u"{$tooltip %s %s}" : u"{$label %s %s}", table, field);
  return FormatString(tooltip ? u"GetFieldToolTip(\"%s\",\"%s\")" : u"GetFieldLabel(\"%s\",\"%s\")", table, field);
}

CString CScriptProc::MessageFunction(const std::vector<CString>& pieces) {
  if (pieces.empty()) {
    ThrowError(u"No ID in ##message macro");
    return CString();
  }
  const CString& id = pieces[0];
  if (!IsMultilanguageProject() || m_pLanguage) {
    const LanguageDescriptor* language = m_pLanguage ? m_pLanguage : MainLanguage();
    const CString text = language ? language->GetText(id) : CString();
    return m_nMode == 1 ? JavaScriptQuoted(text) : FormatLabelForMode(text);
  }
  if (m_nMode == 2) return u"mlang_message(\"" + id + u"\")";
  if (m_nMode == 1) return u"''";
  return u"{mlang_message " + id + u"}";
}

CString CScriptProc::ConcatFunction(const std::vector<CString>& pieces, pugi::xml_node current) {
  CString result;
  for (size_t i = 0; i < pieces.size(); ++i) {
    const CString& piece = pieces[i];
    if (piece.GetLength() >= 2 && piece[0] == u'"' && piece[piece.GetLength() - 1] == u'"') {
      result += piece.Mid(1, piece.GetLength() - 2);
      continue;
    }
    const bool savedSuppress = m_bSuppressErrors;
    m_bSuppressErrors = true;
    ScriptValue value;
    const bool ok = EvaluateExpression(piece, current, value);
    if (ok) {
      result += value.GetText();
    } else if (i + 1 == pieces.size()) {
      for (char16_t letter : piece.view()) {
        if (!ApplyModifier(result, letter, CString()))
          ThrowError(FormatString(LoadResourceString(IDS_UNKNOWN_MODIFIER), letter));
      }
    } else {
      result += piece;
    }
    m_bSuppressErrors = savedSuppress;
  }
  return result;
}

CString CScriptProc::PageCatalogueFunction(const CString& name, const std::vector<CString>& pieces,
                                           pugi::xml_node current) {
  CString table;
  if (!pieces.empty() && !EvaluatePieceText(pieces[0], current, table)) return CString();
  CString text;
  if (name == u"page_list") {
    text = m_pServices->GetPageList(table);
    if (text.IsEmpty()) text = u"[]";
  } else {
    int type = 0;
    if (table.IsEmpty() || table == u"<global>") {
      type = 5;
    } else {
      pugi::xml_node found;
      const pugi::xml_node tables = LookupMember(m_nodeBuilder, u"tables");
      for (pugi::xml_node item = tables.first_child(); item; item = item.next_sibling()) {
        using project::keys::TableInfoKeys;
        if (NodeText(item.child(TableInfoKeys::m_strDataSourceTable.GetText())) == table) {
          type = ReadLeadingInt(NodeText(item.child(TableInfoKeys::m_nType.GetText())));
          break;
        }
      }
    }
    text = m_pServices->GetDefaultPages(table, type);
    if (text.IsEmpty()) text = u"{}";
  }
  EscapeText(text, u's');
  return text;
}

bool CScriptProc::GetMenuChildren(const CString& itemExpression, pugi::xml_node current,
                                  std::vector<pugi::xml_node>& out) {
  out.clear();
  auto menu = m_mapObjects.find(u"@MENU");
  if (menu == m_mapObjects.end() || !menu->second) return false;
  // The project's own menu is the builder element, which has no name of its own.
  const CString nameKey = FromUtf8String(project::keys::MenuContainerKeys::m_strMenuName.GetText());
  const CString menuName =
      menu->second == m_nodeBuilder ? CString(u"main") : NodeText(LookupMember(menu->second, nameKey));
  CStringBuffer expanded(1023);
  if (!ExpandMacros(itemExpression.GetString(), itemExpression.GetLength(), expanded)) return false;
  CString expression;
  expanded.CopyTo(expression);
  expression.Trim();
  CString idText;
  if (!EvaluatePieceText(expression, current, idText)) return false;
  out = m_pServices->GetMenuChildren(menuName, ReadLeadingInt(idText));
  return true;
}

CString CScriptProc::CallFunction(const CString& name, pugi::xml_node current, const std::vector<CString>& pieces) {
  auto evaluated = [&](size_t index, CString& text) {
    return index < pieces.size() && EvaluatePieceText(pieces[index], current, text);
  };
  CString text;
  if (name == u"goodname") return evaluated(0, text) ? GoodName(text) : CString();
  if (name == u"check") {
    if (!evaluated(0, text) || text.IsEmpty()) return u"1";
    int result = 0;
    if (!EvaluateCondition(text, current, result)) return u"1";
    return result != 0 ? u"1" : u"0";
  }
  if (name == u"label") return LabelFunction(pieces, current, false);
  if (name == u"tooltip") return LabelFunction(pieces, current, true);
  if (name == u"caption") {
    if (!evaluated(0, text)) return CString();
    if (!IsMultilanguageProject() || m_pLanguage) {
      const LanguageDescriptor* language = m_pLanguage ? m_pLanguage : MainLanguage();
      return FormatLabelForMode(m_pServices->GetTableCaption(text, language ? language->GetName() : CString()));
    }
    const CString table = GoodName(text);
    return m_nMode == 0 ? FormatString(u"{$caption %s}", table) : FormatString(u"GetTableCaption(\"%s\")", table);
  }
  if (name == u"native") {
    if (!evaluated(0, text)) return CString();
    const LanguageDescriptor* language = FindProjectLanguage(text);
    CString native = language ? language->GetNativeName() : CString();
    if (pieces.size() > 1) {
      for (char16_t letter : pieces[1].view()) {
        if (!ApplyModifier(native, letter, CString())) {
          ThrowError(FormatString(u"Unknown modifier - %s", CString(letter)));
        }
      }
    }
    return native;
  }
  if (name == u"multitext") {
    ScriptValue value;
    if (pieces.empty() || !EvaluateExpression(pieces[0], current, value)) return CString();
    MultilanguageString multilanguage;
    if (value.IsText()) {
      multilanguage.Set(value.GetText(), MultilanguageString::kLiteral);
    } else {
      multilanguage.ReadXml(value.m_node);
    }
    if (multilanguage.IsCustomLabel()) return CustomLabelReference(multilanguage.GetText());
    CString literal = multilanguage.GetText();
    EscapeText(literal, u's');
    return u"\"" + literal + u"\"";
  }
  if (name == u"custom") return evaluated(0, text) ? CustomLabelReference(text) : CString();
  if (name == u"langfile") {
    if (pieces.empty()) {
      ThrowError(u"No ID in ##langfile macro");
      return CString();
    }
    if (!evaluated(0, text)) return CString();
    const LanguageDescriptor* language = FindProjectLanguage(text);
    return language ? GetFileTitle(language->GetFileName()) : CString();
  }
  if (name == u"message") return MessageFunction(pieces);
  if (name == u"langmessages") return AllLanguageMessageTables();
  if (name == u"langinfo") return m_pLanguage ? LanguageMessageTable(*m_pLanguage) : CString();
  if (name == u"langcharsets") return LanguageCharsetTable(pieces.empty() ? CString() : pieces[0]);
  if (name == u"locale_info") {
    project::LanguageInfo* languages = GetLanguageSettings();
    if (!languages) return CString();
    return BuildLocaleInfoScript(static_cast<LCID>(ReadLeadingInt(languages->GetProjectLCID())),
                                 languages->GetProjectCodepage());
  }
  if (name == u"app_path") return GetInstallationPath();
  if (name == u"eval") {
    if (pieces.empty()) return CString();
    CString joined;
    for (const CString& piece : pieces) joined += piece;
    int result = 0;
    return EvaluateCondition(joined, current, result) ? FormatString(u"%d", result) : CString();
  }
  if (name == u"comment") return CString();
  if (name == u"concat") return ConcatFunction(pieces, current);
  if (name == u"exists") {
    if (pieces.empty()) return u"0";
    const bool savedSuppress = m_bSuppressErrors;
    m_bSuppressErrors = true;
    ScriptValue value;
    const bool ok = EvaluateExpression(pieces[0], current, value);
    m_bSuppressErrors = savedSuppress;
    return ok && (value.IsText() || value.m_node) ? u"1" : u"0";
  }
  if (name == u"uniqid") {
    const CString pattern = pieces.empty() || pieces[0].IsEmpty() ? CString(u"Name%d") : pieces[0];
    const int counter = m_mapUniqueIds[pattern]++;
    CString result = pattern;
    result.Replace(u"%d", counter == 0 ? CString() : FormatString(u"%d", counter));
    return result;
  }
  if (name == u"pagetitlelabel") {
    CString table;
    CString page;
    if (pieces.size() >= 2) {
      if (!evaluated(0, table) || !evaluated(1, page)) return CString();
    } else if (pieces.size() == 1) {
      if (!evaluated(0, page)) return CString();
    } else {
      return CString();
    }
    table = GoodName(table);
    page = GoodName(page);
    if (m_pLanguage) return FormatLabelForMode(m_pServices->GetPageTitle(table, page, m_pLanguage->GetName()));
    return m_nMode == 0 ? FormatString(u"{$pagetitlelabel %s %s}", table, page)
                        : FormatString(u"GetPageTitleLabel(\"%s\",\"%s\")", table, page);
  }
  if (name == u"trim") {
    if (!evaluated(0, text)) return CString();
    CString characters;
    if (pieces.size() > 1 && evaluated(1, characters) && !characters.IsEmpty()) return text.Trim(characters.view());
    return text.Trim();
  }
  if (name == u"brickname_attr") {
    return FormatString(u"{$%s_hiddenattr} data-pageid=\"{$pageid}\" data-brick=\"%s\"", m_Brick.name, m_Brick.name);
  }
  if (name == u"iscodeexpression") {
    if (!evaluated(0, text)) return u"0";
    text.Trim();
    return !text.IsEmpty() && (text[0] == u'\'' || text[0] == u'"' || text[0] == u'$') ? u"1" : u"0";
  }
  if (name == u"pages_info") return CString();
  if (name == u"page_list" || name == u"page_default") return PageCatalogueFunction(name, pieces, current);
  if (name == u"hasMenuChildren") {
    if (pieces.empty()) return u"0";
    std::vector<pugi::xml_node> children;
    return GetMenuChildren(pieces[0], current, children) && !children.empty() ? u"1" : u"0";
  }
  CString upper = name;
  upper.MakeUpper();
  auto function = m_mapUserFunctions.find(upper);
  if (function != m_mapUserFunctions.end()) {
    // A copy: the body may define functions while it runs.
    const UserFunction copy = function->second;
    CallUserFunction(copy, pieces, current);
  }
  return CString();
}

bool CScriptProc::CallUserFunction(const UserFunction& function, const std::vector<CString>& pieces,
                                   pugi::xml_node current) {
  struct Saved {
    CString name;
    bool object;
    bool had;
    pugi::xml_node node;
    CString text;
  };
  std::vector<Saved> saved;
  int surplus = 0;
  bool plainSurplus = false;
  const size_t count = std::max(function.params.size(), pieces.size());
  for (size_t i = 0; i < count; ++i) {
    CString name;
    if (i < function.params.size()) {
      name = function.params[i];
    } else if (pieces.size() - function.params.size() == 1 && !plainSurplus && surplus == 0) {
      name = u"@V";
      plainSurplus = true;
    } else {
      name = FormatString(u"@V%d", surplus++);
    }
    ScriptValue value;
    if (i < pieces.size()) {
      CStringBuffer expanded(1023);
      if (!ExpandMacros(pieces[i].GetString(), pieces[i].GetLength(), expanded)) return false;
      CString argument;
      expanded.CopyTo(argument);
      argument.Trim();
      if (!EvaluateExpression(argument, current, value)) return false;
    }
    if (value.IsText()) {
      auto it = m_mapVars.find(name);
      saved.push_back({name, false, it != m_mapVars.end(), pugi::xml_node(),
                       it != m_mapVars.end() ? it->second : CString()});
      m_mapVars[name] = value.GetText();
    } else {
      auto it = m_mapObjects.find(name);
      saved.push_back({name, true, it != m_mapObjects.end(), it != m_mapObjects.end() ? it->second : pugi::xml_node(),
                       CString()});
      m_mapObjects[name] = value.m_node;
    }
  }
  auto callId = m_mapVars.find(u"@CALLID");
  const CString savedCallId = callId != m_mapVars.end() ? callId->second : CString();
  m_mapVars[u"@CALLID"] = FormatString(u"%d", m_nCallCounter);
  ++m_nCallCounter;
  if (!ProcessBlock(function.body.GetString(), function.body.GetLength(), current, m_nLine)) return false;
  for (auto it = saved.rbegin(); it != saved.rend(); ++it) {
    if (it->object) {
      if (it->had) m_mapObjects[it->name] = it->node;
      else m_mapObjects.erase(it->name);
    } else {
      if (it->had) m_mapVars[it->name] = it->text;
      else m_mapVars.erase(it->name);
    }
  }
  m_mapVars.erase(u"@CALLID");
  if (!savedCallId.IsEmpty()) m_mapVars[u"@CALLID"] = savedCallId;
  return true;
}
