// Parsing context keys and building contexts from pages.
#include "templating/FilesContext.h"

#include <vector>

#include "foundation/text/SplitText.h"
#include "project/Workspace.h"
#include "project/items/ScriptBuilder.h"
#include "project/keys/BuilderKeys.h"
#include "project/keys/StorageKeys.h"

namespace filesTxt {

namespace {

CString BuilderText(project::IWorkspace* workspace, const char* name) {
  project::Workspace* ws = workspace ? workspace->GetWorkspace() : nullptr;
  CScriptBuilder* builder = ws ? ws->GetBuilder() : nullptr;
  if (!builder) return CString();
  return FromUtf8String(builder->GetNodeAddress().child(name).child_value());
}

CString Join(const std::vector<CString>& tokens, size_t from) {
  CString text;
  for (size_t i = from; i < tokens.size(); ++i) {
    if (i > from) text += u'.';
    text += tokens[i];
  }
  return text;
}

bool StartsWith(const CString& text, const char16_t* prefix) { return text.view().starts_with(prefix); }

}  // namespace

CString GetProjectDefaultConnectionId(project::IWorkspace* workspace) {
  return BuilderText(workspace, project::keys::ConnectionManagerKeys::m_strDefaultConnID.GetText());
}

CString GetProjectLoginTableName(project::IWorkspace* workspace) {
  return BuilderText(workspace, project::keys::CScriptBuilderKeys::m_strLoginTable.GetText());
}

Context Context::Parse(const CString& key, project::IWorkspace* workspace) {
  if (key.IsEmpty()) return Context(workspace);
  const bool add = key.Find(u".addTab.") >= 0;
  const bool edit = key.Find(u".editTab.") >= 0;
  const bool view = key.Find(u".viewTab.") >= 0;
  const bool reg = key.Find(u".registerTab.") >= 0;
  if (add || edit || view || reg) {
    const std::vector<CString> tokens = SplitText(key, u'.', EmptyParts::Skip);
    if (tokens.size() <= 3) return Context(workspace, ContextKind::Table, key);
    const ContextKind kind =
        add ? ContextKind::AddTab : edit ? ContextKind::EditTab : view ? ContextKind::ViewTab : ContextKind::RegisterTab;
    return Context(workspace, kind, Join(tokens, 3), tokens[1]);
  }
  if (StartsWith(key, u".buttonevent.")) return Context(workspace, ContextKind::ButtonEvent, key.Mid(13));
  if (StartsWith(key, u".language.")) return Context(workspace, ContextKind::Language, key.Mid(10));
  if (StartsWith(key, u".dbtable.")) {
    const std::vector<CString> tokens = SplitText(key, u'.', EmptyParts::Skip);
    size_t p = tokens.size();
    for (size_t i = 0; i < tokens.size(); ++i) {
      if (tokens[i] == u"dbconn") {
        p = i;
        break;
      }
    }
    CString schema;
    CString table;
    // A key that names no table (".dbtable." alone, or only "dbconn" after it)
    // still gives a database-table context, with an empty table name, so that
    // reading a list never fails on it.
    if (p == 2) {
      table = tokens[1];
    } else if (p > 2) {
      schema = tokens[1];
      table = tokens[2];
    }
    CString connection = p < tokens.size() ? Join(tokens, p + 1) : CString();
    if (connection.IsEmpty()) connection = GetProjectDefaultConnectionId(workspace);
    return Context(workspace, ContextKind::DbTable, table, schema, connection);
  }
  if (StartsWith(key, u".menu.")) return Context(workspace, ContextKind::Menu, key.Mid(6));
  return Context(workspace, ContextKind::Table, key);
}

Context Context::FromPage(const PageDescriptor& page, project::IWorkspace* workspace, const CString& menuName) {
  if (!menuName.IsEmpty()) return Context(workspace, ContextKind::Menu, menuName, page.GetTableName());
  Context context(workspace);
  const int type = page.GetType();
  switch (type) {
    case 3: context = Context(workspace, ContextKind::Table, GetProjectLoginTableName(workspace)); break;
    case 29: context = Context(workspace, ContextKind::Table, u"admin_members"); break;
    case 30: context = Context(workspace, ContextKind::Table, u"admin_rights"); break;
    case 31: context = Context(workspace, ContextKind::Table, u"admin_admembers"); break;
    default: break;
  }
  if (!IsValidPageType(type)) return context;
  if (page.IsTab()) {
    ContextKind kind = context.m_kind;
    switch (page.GetParentType()) {
      case 9: kind = ContextKind::AddTab; break;
      case 10: kind = ContextKind::EditTab; break;
      case 12: kind = ContextKind::ViewTab; break;
      case 3: kind = ContextKind::RegisterTab; break;
      default: break;
    }
    return Context(workspace, kind, page.GetTableName(), page.GetTabId());
  }
  CString name = page.GetTableName();
  if (type == 29) name = u"admin_members";
  if (type == 31) name = u"admin_admembers";
  if (type == 30) name = u"admin_rights";
  if (type == 3) name = GetProjectLoginTableName(workspace);
  return Context(workspace, ContextKind::Table, name);
}

CString Context::GetSubjectName() const {
  if (m_kind >= ContextKind::Table && m_kind <= ContextKind::RegisterTab) return m_strName;
  if (m_kind == ContextKind::TableLevel) return m_strName;
  if (m_kind == ContextKind::Menu) return m_strSecond;
  return CString();
}

CString Context::GetTabId() const {
  return m_kind >= ContextKind::EditTab && m_kind <= ContextKind::RegisterTab ? m_strSecond : CString();
}
CString Context::GetButtonName() const { return m_kind == ContextKind::ButtonEvent ? m_strName : CString(); }
CString Context::GetLanguage() const { return m_kind == ContextKind::Language ? m_strName : CString(); }
CString Context::GetDbTableName() const { return m_kind == ContextKind::DbTable ? m_strName : CString(); }
CString Context::GetDbSchema() const { return m_kind == ContextKind::DbTable ? m_strSecond : CString(); }
CString Context::GetDbConnection() const { return m_kind == ContextKind::DbTable ? m_strThird : CString(); }
CString Context::GetMenuName() const { return m_kind == ContextKind::Menu ? m_strName : CString(); }

}  // namespace filesTxt
