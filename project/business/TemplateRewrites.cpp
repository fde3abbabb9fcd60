// Rewrites of a project document into a business template's neutral form.
// Values taken from the document reach the XPath expressions only as
// variables, never as expression text.
#include "project/business/TemplateRewrites.h"

#include <string>

#include "foundation/paths/PathValues.h"
#include "platform/FileSystem.h"
#include "project/ProjectDocument.h"
#include "project/ProjectRoadHooks.h"

namespace project {

namespace {

const char16_t kLeftPlaceholder[] = u"##leftwrapper##";
const char16_t kRightPlaceholder[] = u"##rightwrapper##";

const char* const kTableNameExpressions[] = {
    "/project/m_strLoginTable",
    "/project/tables/*/m_arrFieldObj/*/m_strTable",
    "/project/tables/*/m_arrFieldObj/*/m_editFormats/*/m_pLookupObj[m_nLookupType = 1]/m_strTable",
    "/project/tables/*/query/m_fieldlist/val/m_expr/m_strTable",
    "/project/tables/*/query/m_fromlist/val/m_table/m_strName",
    "/project/tables/*/query/m_fromlist/val/m_joinon/m_column/m_strTable",
    "/project/tables/*/query/m_orderby/val/m_column/m_strTable",
    "/project/tables/*/m_strOriginalTable",
    "/project/m_arrConnections/*/dbtables/*/name",
};

const char* const kWrapperExpressions[] = {
    "m_arrFieldObj/*/m_strSQLExpression",
    "m_arrFieldObj/*/m_strTable",
    "m_arrFieldObj/*/m_editFormats/*/m_pLookupObj[m_nLookupType != 0]/m_strWhere",
    "m_strSQL",
    "m_sqlHead",
    "m_sqlFrom",
    "m_sqlWhere",
    "m_sqlTail",
    "m_bGroupBy",
    "m_strOrderBy",
    "query//*",
};

const char* const kConnectionDetails[] = {
    "m_strConnectInfo1", "m_strConnectInfo2", "m_strConnectInfo3", "m_strConnectInfo4",
    "m_strConnectInfo5", "m_strConnectInfo6", "m_strConnectInfo7", "m_strODBCString",
    "m_strCacheConnString", "m_strODBCUID", "m_strODBCPWD", "m_strURL",
    "BuildInfo", "databaseinfo", "dbtables", "DeletedTablesInfo",
    "DiagramCoordinates", "m_strLockingTableConnectionID", "m_strUGConnectionID", "m_strLogTableConnectionID",
    "m_strWRConnectionID", "m_strLoginTableConnectionID", "m_strSavedSearchesConnectionID",
};

// The project-wide and per-item values a developer enters as credentials.
const char* const kSecretKeys[] = {
    "m_strPassword",    "m_strPwd",          "m_ADPassword",        "m_strSMTPPassword",
    "m_strWRAdminPassword", "m_strSecretKey", "m_strGoogleApiKey",  "m_strFacebookSecretId",
    "m_strJWTSecret",   "m_strEncryptKey",
};

struct Placeholder {
  const char* key;
  const char16_t* text;  // null: the template's name
};

const Placeholder kPlaceholders[] = {
    {"m_strBusinessTemplateName", nullptr},
    {"m_strProjectName", nullptr},
    {"m_strNETConnectionString", u"##strNETConnectionString##"},
    {"m_strConnectionString", u"##strConnectionString##"},
    {"m_strDatabaseFileName", u"##strDatabaseFileName##"},
    {"m_strOutputDir", u"##strOutputDir##"},
    {"m_cRightWrap", kRightPlaceholder},
    {"m_cLeftWrap", kLeftPlaceholder},
};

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

CString ConnectionWrap(pugi::xml_node projectRoot, const char* which, const CString& id) {
  pugi::xpath_variable_set variables;
  variables.set("id", Utf8(id).c_str());
  std::string expression = std::string("m_arrConnections/*[m_strID[text() = $id]]/") + which;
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
  for (const char* expression : kTableNameExpressions) {
    for (const pugi::xpath_node& found : Select(document, expression)) {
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
  for (const char* expression : kWrapperExpressions) {
    std::string filtered =
        std::string(expression) + "[contains(text(), $left) or contains(text(), $right)]";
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
  CString defaultId = GetElementText(root.child("m_strDefaultConnID"));
  for (const pugi::xpath_node& found : Select(document, "/project/tables/*")) {
    pugi::xml_node table = found.node();
    CString id = GetElementText(table.child("m_strConnectionID"));
    if (id.IsEmpty()) id = defaultId;
    ReplaceWrappers(table, ConnectionWrap(root, "m_cLeftWrap", id), ConnectionWrap(root, "m_cRightWrap", id));
  }
}

void MergeConnectionsIntoDefault(pugi::xml_document& document) {
  pugi::xml_node root = document.child("project");
  CString defaultId = GetElementText(root.child("m_strDefaultConnID"));
  pugi::xpath_variable_set variables;
  variables.set("default", Utf8(defaultId).c_str());
  pugi::xpath_node_set targets = Select(document, "/project/m_arrConnections/*[m_strID[text() = $default]]/dbtables",
                                        &variables);
  if (!targets.empty()) {
    pugi::xml_node target = targets.first().node();
    for (const pugi::xpath_node& found :
         Select(document, "/project/m_arrConnections/*[m_strID[text() != $default]]/dbtables/*", &variables)) {
      target.append_copy(found.node());
    }
    RemoveAll(Select(document, "/project/m_arrConnections/*[m_strID[text() != $default]]", &variables));
  }
  for (const pugi::xpath_node& found : Select(document, "/project/tables/*/m_strConnectionID")) {
    SetElementText(found.node(), defaultId);
  }
}

void RemoveConnectionDetails(pugi::xml_document& document) {
  for (const char* name : kConnectionDetails) {
    RemoveAll(Select(document, (std::string("/project//") + name).c_str()));
  }
}

void RemoveSecrets(pugi::xml_document& document) {
  for (const char* name : kSecretKeys) {
    for (const pugi::xpath_node& found : Select(document, (std::string("/project//") + name).c_str())) {
      pugi::xml_node element = found.node();
      while (pugi::xml_node child = element.first_child()) element.remove_child(child);
    }
  }
}

void SetTemplatePlaceholders(pugi::xml_document& document, const CString& name) {
  for (const Placeholder& placeholder : kPlaceholders) {
    CString text = placeholder.text ? CString(placeholder.text) : name;
    for (const pugi::xpath_node& found : Select(document, (std::string("/project//") + placeholder.key).c_str())) {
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
