// Rewrites of a project document into a business template's neutral form.
// Values taken from the document reach the XPath expressions only as
// variables, never as expression text.
#include "project/business/TemplateRewrites.h"

#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

#include "foundation/paths/PathValues.h"
#include "platform/FileSystem.h"
#include "project/ProjectDocument.h"
#include "project/ProjectRoadHooks.h"
#include "project/keys/BuilderKeys.h"
#include "project/keys/FieldKeys.h"
#include "project/keys/FormatKeys.h"
#include "project/keys/KeyCatalog.h"
#include "project/keys/SecurityKeys.h"
#include "project/keys/StorageKeys.h"
#include "project/keys/TableKeys.h"

namespace project {

namespace {

const char16_t kLeftPlaceholder[] = u"##leftwrapper##";
const char16_t kRightPlaceholder[] = u"##rightwrapper##";

using keys::AuditTrailSettingsKeys;
using keys::CEditFormatObjKeys;
using keys::CFieldKeys;
using keys::CLookupObjKeys;
using keys::ConnectionInfoKeys;
using keys::ConnectionManagerKeys;
using keys::CScriptBuilderKeys;
using keys::TableInfoKeys;

// XPath text from its steps, a key spelt by its generated name.
std::string Steps(std::initializer_list<std::string_view> steps) {
  std::string path;
  for (std::string_view step : steps) {
    if (!path.empty()) path += '/';
    path += step;
  }
  return path;
}

std::string Name(const PropertyName& key) { return std::string(key.View()); }

// A field's lookup of the given kind.
std::string LookupOfType(const char* condition) {
  return Name(CEditFormatObjKeys::m_pLookupObj) + "[" + Name(CLookupObjKeys::m_nLookupType) + condition + "]";
}

// A connection by the id in the XPath variable $id or $default.
std::string ConnectionWhereId(const char* condition) {
  return Steps({ConnectionManagerKeys::m_arrConnections.View(),
                "*[" + Name(ConnectionInfoKeys::m_strID) + "[text() " + condition + "]]"});
}

// The query's elements belong to the SQL model, which keeps no key table.
const std::vector<std::string>& TableNameExpressions() {
  static const std::vector<std::string> expressions{
      Steps({"/project", CScriptBuilderKeys::m_strLoginTable.View()}),
      Steps({"/project/tables/*", TableInfoKeys::m_arrFieldObj.View(), "*", CFieldKeys::m_strTable.View()}),
      Steps({"/project/tables/*", TableInfoKeys::m_arrFieldObj.View(), "*", CFieldKeys::m_editFormats.View(), "*",
             LookupOfType(" = 1"), CLookupObjKeys::m_strTable.View()}),
      "/project/tables/*/query/m_fieldlist/val/m_expr/m_strTable",
      "/project/tables/*/query/m_fromlist/val/m_table/m_strName",
      "/project/tables/*/query/m_fromlist/val/m_joinon/m_column/m_strTable",
      "/project/tables/*/query/m_orderby/val/m_column/m_strTable",
      Steps({"/project/tables/*", TableInfoKeys::m_strOriginalTable.View()}),
      Steps({"/project", ConnectionManagerKeys::m_arrConnections.View(), "*", ConnectionInfoKeys::dbtables.View(), "*",
             "name"}),
  };
  return expressions;
}

// Relative to a table element.
const std::vector<std::string>& WrapperExpressions() {
  static const std::vector<std::string> expressions{
      Steps({TableInfoKeys::m_arrFieldObj.View(), "*", CFieldKeys::m_strSQLExpression.View()}),
      Steps({TableInfoKeys::m_arrFieldObj.View(), "*", CFieldKeys::m_strTable.View()}),
      Steps({TableInfoKeys::m_arrFieldObj.View(), "*", CFieldKeys::m_editFormats.View(), "*", LookupOfType(" != 0"),
             CLookupObjKeys::m_strWhere.View()}),
      Name(TableInfoKeys::m_strSQL),
      Name(TableInfoKeys::m_sqlHead),
      Name(TableInfoKeys::m_sqlFrom),
      Name(TableInfoKeys::m_sqlWhere),
      Name(TableInfoKeys::m_sqlTail),
      Name(TableInfoKeys::m_bGroupBy),
      Name(TableInfoKeys::m_strOrderBy),
      "query//*",
  };
  return expressions;
}

// Elements of a connection's database cache that no key table names.
constexpr PropertyName kDatabaseInfo("databaseinfo");
constexpr PropertyName kDeletedTablesInfo("DeletedTablesInfo");

constexpr const PropertyName* kConnectionDetails[] = {
    &ConnectionInfoKeys::m_strConnectInfo1,
    &ConnectionInfoKeys::m_strConnectInfo2,
    &ConnectionInfoKeys::m_strConnectInfo3,
    &ConnectionInfoKeys::m_strConnectInfo4,
    &ConnectionInfoKeys::m_strConnectInfo5,
    &ConnectionInfoKeys::m_strConnectInfo6,
    &ConnectionInfoKeys::m_strConnectInfo7,
    &ConnectionInfoKeys::m_strODBCString,
    &ConnectionInfoKeys::m_strCacheConnString,
    &ConnectionInfoKeys::m_strODBCUID,
    &ConnectionInfoKeys::m_strODBCPWD,
    &CScriptBuilderKeys::m_strURL,
    &CScriptBuilderKeys::BuildInfo,
    &kDatabaseInfo,
    &ConnectionInfoKeys::dbtables,
    &kDeletedTablesInfo,
    &TableInfoKeys::DiagramCoordinates,
    &AuditTrailSettingsKeys::m_strLockingTableConnectionID,
    &CScriptBuilderKeys::m_strUGConnectionID,
    &AuditTrailSettingsKeys::m_strLogTableConnectionID,
    &CScriptBuilderKeys::m_strWRConnectionID,
    &CScriptBuilderKeys::m_strLoginTableConnectionID,
    &CScriptBuilderKeys::m_strSavedSearchesConnectionID,
};

struct Placeholder {
  const PropertyName& key;
  const char16_t* text;  // null: the template's name
};

constexpr Placeholder kPlaceholders[] = {
    {CScriptBuilderKeys::m_strBusinessTemplateName, nullptr},
    {CScriptBuilderKeys::m_strProjectName, nullptr},
    {ConnectionInfoKeys::m_strNETConnectionString, u"##strNETConnectionString##"},
    {ConnectionInfoKeys::m_strConnectionString, u"##strConnectionString##"},
    {ConnectionInfoKeys::m_strDatabaseFileName, u"##strDatabaseFileName##"},
    {CScriptBuilderKeys::m_strOutputDir, u"##strOutputDir##"},
    {ConnectionInfoKeys::m_cRightWrap, kRightPlaceholder},
    {ConnectionInfoKeys::m_cLeftWrap, kLeftPlaceholder},
};

// Every element of the document with the key's name.
std::string Anywhere(const PropertyName& key) { return "/project//" + Name(key); }

pugi::xml_node FirstText(pugi::xml_node element) {
  for (pugi::xml_node child = element.first_child(); child; child = child.next_sibling()) {
    if (child.type() == pugi::node_pcdata || child.type() == pugi::node_cdata) return child;
  }
  return {};
}

std::string Utf8(const CString& text) { return ToUtf8String(text); }

pugi::xpath_node_set Select(pugi::xml_node context, const char* expression,
                            pugi::xpath_variable_set* variables = nullptr) {
  pugi::xpath_query query(expression, variables);
  return query ? query.evaluate_node_set(context) : pugi::xpath_node_set();
}

void RemoveAll(const pugi::xpath_node_set& nodes) {
  // Backwards through document order: a node inside another goes before it,
  // so no handle points into a subtree already freed.
  for (size_t i = nodes.size(); i-- > 0;) {
    pugi::xml_node node = nodes[i].node();
    if (node && node.parent()) RemoveChildElement(node.parent(), node);
  }
}

// Each occurrence of the one quote character alternately opens and closes.
CString AlternateWrapper(const CString& text, const CString& wrapper) {
  CString result;
  bool opening = true;
  int from = 0;
  for (int at = text.Find(wrapper, from); at >= 0; at = text.Find(wrapper, from)) {
    result += text.Mid(from, at - from);
    result += opening ? kLeftPlaceholder : kRightPlaceholder;
    opening = !opening;
    from = at + wrapper.GetLength();
  }
  result += text.Mid(from);
  return result;
}

CString ConnectionWrap(pugi::xml_node projectRoot, const PropertyName& which, const CString& id) {
  pugi::xpath_variable_set variables;
  variables.set("id", Utf8(id).c_str());
  std::string expression = Steps({ConnectionWhereId("= $id"), which.View()});
  pugi::xpath_node_set found = Select(projectRoot, expression.c_str(), &variables);
  return found.empty() ? CString() : GetElementText(found.first().node());
}

}  // namespace

CString GetElementText(pugi::xml_node element) {
  pugi::xml_node text = FirstText(element);
  return text ? FromUtf8String(text.value()) : CString();
}

void SetElementText(pugi::xml_node element, const CString& text) {
  if (pugi::xml_node node = FirstText(element)) node.set_value(Utf8(text).c_str());
}

void TemplateTableNames(pugi::xml_document& document) {
  RunHook(GetProjectRoadHooks().fixOriginalTableNames, document, false);
  for (const std::string& expression : TableNameExpressions()) {
    for (const pugi::xpath_node& found : Select(document, expression.c_str())) {
      CString text = GetElementText(found.node());
      int point = text.Find(u'.');
      CString rest = point >= 0 ? text.Mid(point + 1) : text;
      if (rest.IsEmpty() || rest.Find(u"##") >= 0) continue;
      SetElementText(found.node(), u"##tablename " + rest + u"##");
    }
  }
}

void ReplaceWrappers(pugi::xml_node table, const CString& left, const CString& right) {
  // Without quote characters there is nothing to find; a scan for the empty
  // text would never move on.
  if (left.IsEmpty() || right.IsEmpty()) return;
  bool same = left == right;
  pugi::xpath_variable_set variables;
  variables.set("left", Utf8(left).c_str());
  variables.set("right", Utf8(right).c_str());
  for (const std::string& expression : WrapperExpressions()) {
    std::string filtered = expression + "[contains(text(), $left) or contains(text(), $right)]";
    for (const pugi::xpath_node& found : Select(table, filtered.c_str(), &variables)) {
      CString text = GetElementText(found.node());
      if (same) {
        text = AlternateWrapper(text, left);
      } else {
        text.Replace(left, kLeftPlaceholder);
        text.Replace(right, kRightPlaceholder);
      }
      SetElementText(found.node(), text);
    }
  }
}

void TemplateConnectionWrappers(pugi::xml_document& document) {
  pugi::xml_node root = document.child("project");
  CString defaultId = GetElementText(root.child(ConnectionManagerKeys::m_strDefaultConnID.GetText()));
  for (const pugi::xpath_node& found : Select(document, "/project/tables/*")) {
    pugi::xml_node table = found.node();
    CString id = GetElementText(table.child(TableInfoKeys::m_strConnectionID.GetText()));
    if (id.IsEmpty()) id = defaultId;
    ReplaceWrappers(table, ConnectionWrap(root, ConnectionInfoKeys::m_cLeftWrap, id),
                    ConnectionWrap(root, ConnectionInfoKeys::m_cRightWrap, id));
  }
}

void MergeConnectionsIntoDefault(pugi::xml_document& document) {
  pugi::xml_node root = document.child("project");
  CString defaultId = GetElementText(root.child(ConnectionManagerKeys::m_strDefaultConnID.GetText()));
  pugi::xpath_variable_set variables;
  variables.set("default", Utf8(defaultId).c_str());
  const std::string defaultConnection = Steps({"/project", ConnectionWhereId("= $default")});
  const std::string otherConnections = Steps({"/project", ConnectionWhereId("!= $default")});
  const std::string_view tables = ConnectionInfoKeys::dbtables.View();
  pugi::xpath_node_set targets = Select(document, Steps({defaultConnection, tables}).c_str(), &variables);
  if (!targets.empty()) {
    pugi::xml_node target = targets.first().node();
    for (const pugi::xpath_node& found : Select(document, Steps({otherConnections, tables, "*"}).c_str(), &variables)) {
      target.append_copy(found.node());
    }
    RemoveAll(Select(document, otherConnections.c_str(), &variables));
  }
  const std::string tableConnections = Steps({"/project/tables/*", TableInfoKeys::m_strConnectionID.View()});
  for (const pugi::xpath_node& found : Select(document, tableConnections.c_str())) {
    SetElementText(found.node(), defaultId);
  }
}

void RemoveConnectionDetails(pugi::xml_document& document) {
  for (const PropertyName* name : kConnectionDetails) {
    RemoveAll(Select(document, Anywhere(*name).c_str()));
  }
}

void RemoveSecrets(pugi::xml_document& document) {
  // Every key the key tables mark as a secret, so that a key added there is
  // blanked here too.
  for (const char* name : project::keys::GetSecretKeyNames()) {
    for (const pugi::xpath_node& found : Select(document, (std::string("/project//") + name).c_str())) {
      pugi::xml_node element = found.node();
      while (pugi::xml_node child = element.first_child()) element.remove_child(child);
    }
  }
}

void SetTemplatePlaceholders(pugi::xml_document& document, const CString& name) {
  for (const Placeholder& placeholder : kPlaceholders) {
    CString text = placeholder.text ? CString(placeholder.text) : name;
    for (const pugi::xpath_node& found : Select(document, Anywhere(placeholder.key).c_str())) {
      SetElementText(found.node(), text);
    }
  }
}

void ConvertToTemplateDocument(pugi::xml_document& document, const CString& name) {
  TemplateTableNames(document);
  TemplateConnectionWrappers(document);
  MergeConnectionsIntoDefault(document);
  RemoveConnectionDetails(document);
  RemoveSecrets(document);
  SetTemplatePlaceholders(document, name);
}

bool ConvertToTemplateFile(const CString& path) {
  std::string bytes;
  if (!platform::ReadWholeFile(path, bytes)) return false;
  pugi::xml_document document;
  if (!document.load_buffer(bytes.data(), bytes.size(), pugi::parse_default, pugi::encoding_utf8)) return false;
  std::string().swap(bytes);
  AbsolutePath file(path);
  ConvertToTemplateDocument(document, file.GetTitle());
  return platform::WriteWholeFile(path, PrintProjectText(document));
}

}  // namespace project
