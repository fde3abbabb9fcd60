// The installation's SQL scripts, expanded for one engine.
#include "db/description/SqlScripts.h"

#include <pugixml.hpp>
#include <utility>
#include <vector>

#include "db/readers/DatabaseKind.h"
#include "foundation/files/TextFiles.h"
#include "foundation/resources/StringIds.h"
#include "foundation/text/MarkupEscape.h"
#include "foundation/text/ResourceStrings.h"
#include "foundation/text/TemplatePlaceholders.h"
#include "foundation/vocabulary/Identifiers.h"

namespace {

constexpr char16_t kTokenMark = 0xF8FF;
constexpr char16_t kFirstToken = 0xE000;

// One pass over the expanded script: a value put in is never searched again,
// so a value that happens to hold a token cannot pull another value inside it.
CString FillTokens(const CString& text, const std::vector<CString>& fills) {
  CString result;
  const std::u16string_view view = text.view();
  for (size_t i = 0; i < view.size(); ++i) {
    if (view[i] == kTokenMark && i + 2 < view.size() && view[i + 2] == kTokenMark) {
      const size_t index = static_cast<size_t>(view[i + 1] - kFirstToken);
      if (view[i + 1] >= kFirstToken && index < fills.size()) {
        result += fills[index];
        i += 2;
        continue;
      }
    }
    result += view[i];
  }
  return result;
}

}  // namespace

bool ExpandSqlScript(const AbsolutePath& folder, const CString& name, int databaseKind,
                     const std::map<CString, CString>& parameters, CString& statements, CString& error) {
  statements.Empty();
  CString text;
  // Only a plain name: the script's name must not reach outside the folder.
  if (name.IsEmpty() || !IsIdentifier(name) || folder.IsEmpty() ||
      !ReadTextFile((folder + RelativePath(name + u".xml")).GetText(), text, CP_UTF8)) {
    error = LoadResourceString(IDS_DB_CANNOT_OPEN_SCRIPT);
    return false;
  }
  if (!text.IsEmpty() && text[0] == 0xFEFF) text = text.Mid(1);
  // The blocks are resolved on the script alone: each value goes in as a
  // token first, so that a value holding "##begin" or "##end" markers cannot
  // cut the statements around it. The tokens are private-use characters no
  // script holds. An empty value drops its block, as "0" does.
  PlaceholderMap tokens;
  std::vector<CString> fills;
  char16_t next = kFirstToken;
  for (const auto& [key, value] : parameters) {
    if (value.IsEmpty()) {
      text.Replace(u"##" + key + u"##", CString());
      tokens[key] = u"0";
    } else if (value == u"0") {
      tokens[key] = value;
    } else {
      tokens[key] = CString(kTokenMark) + CString(next++) + CString(kTokenMark);
      fills.push_back(XmlEscapeText(value));
    }
  }
  ExpandTemplatePlaceholders(text, tokens);
  text = FillTokens(text, fills);

  pugi::xml_document document;
  const std::string utf8 = ToUtf8String(text);
  if (!document.load_buffer(utf8.data(), utf8.size(), pugi::parse_default, pugi::encoding_utf8)) {
    error = LoadResourceString(IDS_DB_CANNOT_OPEN_SCRIPT);
    return false;
  }
  const std::string engine = ToUtf8String(DatabaseTypeDisplayName(databaseKind));
  pugi::xml_node chosen;
  for (pugi::xml_node node : document.document_element().children("statements")) {
    pugi::xml_attribute attribute = node.attribute("engine");
    if (!attribute && !chosen) chosen = node;
    if (attribute && !engine.empty() && engine == attribute.value()) {
      chosen = node;
      break;
    }
  }
  if (!chosen) {
    error = LoadResourceString(IDS_DB_CANNOT_OPEN_SCRIPT);
    return false;
  }
  statements = FromUtf8String(chosen.text().get());
  statements.Trim();
  return true;
}
