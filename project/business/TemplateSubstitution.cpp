// Placeholder substitution in a business template's project text.
#include "project/business/TemplateSubstitution.h"

#include <set>
#include <string_view>
#include <vector>

#include "project/ProjectDocument.h"
#include "project/business/TemplateRewrites.h"
#include "project/connections/ConnectionStrings.h"
#include "project/connections/DatabaseInfo.h"
#include "project/keys/EventKeys.h"

namespace project {

namespace {

constexpr std::string_view kTableNameStart = "##tablename ";
constexpr std::string_view kPlaceholderEnd = "##";
const char16_t kFuncMarker[] = u"/*#func*/";
// Deeper nesting than any real expression holds; it keeps a hostile text
// from exhausting the stack.
constexpr int kMaxCallDepth = 64;

bool ReplaceAll(std::string& text, std::string_view from, std::string_view to) {
  if (from.empty()) return false;
  size_t at = text.find(from);
  if (at == std::string::npos) return false;
  std::string result;
  size_t done = 0;
  for (; at != std::string::npos; at = text.find(from, done)) {
    result.append(text, done, at - done);
    result.append(to);
    done = at + from.size();
  }
  result.append(text, done, std::string::npos);
  text.swap(result);
  return true;
}

std::string EscapeMarkup(const std::string& text) {
  std::string result;
  result.reserve(text.size());
  for (char c : text) {
    switch (c) {
      case '&': result += "&amp;"; break;
      case '<': result += "&lt;"; break;
      case '>': result += "&gt;"; break;
      case '"': result += "&quot;"; break;
      case '\'': result += "&apos;"; break;
      default: result += c;
    }
  }
  return result;
}

// The values of one database, in the order in which they are substituted.
struct Values {
  std::vector<std::pair<std::string, std::string>> plain;
  std::string left;
  std::string right;
  bool escapeInEventCode = false;
};

Values CollectValues(IDatabaseInfo& database, const AbsolutePath& projectFolder) {
  Values values;
  CString connection = database.GetConnectionString();
  std::vector<CString> parts;
  SplitConnectionString(connection, parts);
  for (size_t i = 0; i < parts.size(); ++i) {
    values.plain.emplace_back(ToUtf8String(FormatString(u"##m_strConnectInfo%d##", static_cast<int>(i))),
                              ToUtf8String(parts[i]));
  }
  values.plain.emplace_back("##strConnectionString##", ToUtf8String(connection));
  values.plain.emplace_back("##strOutputDir##", ToUtf8String((projectFolder + RelativePath(u"output")).GetText()));
  values.left = ToUtf8String(database.GetLeftQuote());
  values.right = ToUtf8String(database.GetRightQuote());
  values.escapeInEventCode = values.left == "\"";
  return values;
}

void SubstituteValues(std::string& text, const Values& values, bool eventCode) {
  for (const auto& [placeholder, value] : values.plain) ReplaceAll(text, placeholder, value);
  // Event code keeps a double quote escaped inside its PHP strings.
  bool escaped = eventCode && values.escapeInEventCode;
  ReplaceAll(text, "##leftwrapper##", escaped ? "\\" + values.left : values.left);
  ReplaceAll(text, "##rightwrapper##", escaped ? "\\" + values.right : values.right);
}

bool IsText(pugi::xml_node node) { return node.type() == pugi::node_pcdata || node.type() == pugi::node_cdata; }

// Every text node of the document, in document order, without recursion.
template <class Visit>
void ForEachText(pugi::xml_node root, Visit visit) {
  pugi::xml_node node = root.first_child();
  while (node) {
    if (IsText(node)) visit(node);
    if (node.first_child()) {
      node = node.first_child();
      continue;
    }
    while (node && !node.next_sibling() && node != root) node = node.parent();
    if (!node || node == root) break;
    node = node.next_sibling();
  }
}

void CollectTableNames(std::string_view text, std::set<std::string>& names) {
  size_t at = text.find(kTableNameStart);
  while (at != std::string_view::npos) {
    size_t start = at + kTableNameStart.size();
    size_t end = text.find(kPlaceholderEnd, start);
    if (end == std::string_view::npos) return;
    names.emplace(text.substr(start, end - start));
    at = text.find(kTableNameStart, end + kPlaceholderEnd.size());
  }
}

std::vector<std::pair<std::string, std::string>> ResolveTableNames(IDatabaseInfo& database,
                                                                   const std::set<std::string>& names) {
  std::vector<std::pair<std::string, std::string>> resolved;
  for (const std::string& name : names) {
    std::string placeholder = std::string(kTableNameStart) + name + std::string(kPlaceholderEnd);
    resolved.emplace_back(std::move(placeholder), ToUtf8String(database.ResolveTableName(FromUtf8String(name))));
  }
  return resolved;
}

int ParseCall(IDatabaseInfo& database, const CString& text, int start, CString& result, int depth) {
  if (depth > kMaxCallDepth) return 0;
  CString name;
  CString argument;
  std::vector<CString> arguments;
  bool collectingName = false;
  bool inArguments = false;
  const int length = text.GetLength();
  int i = start;
  while (i < length) {
    if (text[i] == u'/' && i + 2 < length && text[i + 1] == u'*' && text[i + 2] == u'#') {
      int close = text.Find(u"*/", i + 3);
      if (close < 0) return 0;
      CString word = text.Mid(i + 3, close - (i + 3));
      int next = close + 2;
      if (word == u"func") {
        if (inArguments) {
          CString nested;
          int read = ParseCall(database, text, i, nested, depth + 1);
          if (read == 0) return 0;
          argument += nested;
          i += read;
          continue;
        }
        collectingName = true;
      } else if (word == u"arg") {
        argument.TrimRight(u',').TrimLeft(u',');
        arguments.push_back(argument);
        argument.Empty();
      } else if (word == u"/func") {
        argument.TrimLeft(u',');
        if (!argument.IsEmpty() && argument[argument.GetLength() - 1] == u')') {
          argument = argument.Left(argument.GetLength() - 1);
        }
        arguments.push_back(argument);
        name.Trim();
        if (name.IsEmpty()) return 0;
        result = database.TranslateSqlFunction(name, arguments);
        return next - start;
      }
      i = next;
      continue;
    }
    char16_t c = text[i];
    if (collectingName) {
      if (c == u'(') {
        collectingName = false;
        inArguments = true;
      } else {
        name += c;
      }
    } else if (inArguments) {
      argument += c;
    }
    ++i;
  }
  return 0;
}

}  // namespace

int ParseSqlFunction(IDatabaseInfo& database, const CString& text, int start, CString& result) {
  return ParseCall(database, text, start, result, 0);
}

void ReplaceTableNames(IDatabaseInfo& database, pugi::xml_document& document) {
  std::set<std::string> names;
  ForEachText(document, [&](pugi::xml_node node) { CollectTableNames(node.value(), names); });
  if (names.empty()) return;
  auto resolved = ResolveTableNames(database, names);
  ForEachText(document, [&](pugi::xml_node node) {
    if (std::string_view(node.value()).find(kTableNameStart) == std::string_view::npos) return;
    std::string text = node.value();
    for (const auto& [placeholder, value] : resolved) ReplaceAll(text, placeholder, value);
    node.set_value(text.c_str());
  });
}

void TranslateSqlFunctions(IDatabaseInfo& database, pugi::xml_document& document) {
  pugi::xpath_query query("/project/tables/*/m_strSQL[contains(text(),'/*#func*/')]");
  const CString marker(kFuncMarker);
  for (const pugi::xpath_node& found : query.evaluate_node_set(document)) {
    CString sql = GetElementText(found.node());
    int at = sql.Find(marker);
    while (at >= 0) {
      CString translated;
      int read = ParseSqlFunction(database, sql, at, translated);
      if (read > 0) {
        sql.Replace(sql.Mid(at, read), translated);
        at = sql.Find(marker, at + translated.GetLength());
      } else {
        at = sql.Find(marker, at + marker.GetLength());
      }
    }
    SetElementText(found.node(), sql);
  }
}

void SubstitutePlaceholders(IDatabaseInfo& database, const AbsolutePath& projectFolder,
                            pugi::xml_document& document) {
  Values values = CollectValues(database, projectFolder);
  ForEachText(document, [&](pugi::xml_node node) {
    std::string_view value = node.value();
    if (value.find("##") == std::string_view::npos) return;
    std::string text(value);
    SubstituteValues(text, values, node.parent().name() == keys::CEventHandlerKeys::m_strEventCode.View());
    if (text != value) node.set_value(text.c_str());
  });
  ReplaceTableNames(database, document);
  TranslateSqlFunctions(database, document);
}

void SubstitutePlaceholders(IDatabaseInfo& database, const AbsolutePath& projectFolder, std::string& text) {
  pugi::xml_document document;
  if (document.load_buffer(text.data(), text.size(), kProjectParseOptions, pugi::encoding_utf8)) {
    SubstitutePlaceholders(database, projectFolder, document);
    // Parsed again by its reader, never shown as it is.
    text = PrintCompactText(document);
    return;
  }
  // A text that does not parse gets the same values, made safe for markup.
  Values values = CollectValues(database, projectFolder);
  for (auto& [placeholder, value] : values.plain) value = EscapeMarkup(value);
  values.left = EscapeMarkup(values.left);
  values.right = EscapeMarkup(values.right);
  values.escapeInEventCode = false;
  SubstituteValues(text, values, false);
  std::set<std::string> names;
  CollectTableNames(text, names);
  for (auto& [placeholder, value] : ResolveTableNames(database, names)) ReplaceAll(text, placeholder, EscapeMarkup(value));
}

}  // namespace project
