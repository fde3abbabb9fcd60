// Code and name tables of the builder's settings.
#include "project/builder/CodeNameTable.h"

#include <mutex>

#include "foundation/resources/StringIds.h"
#include "foundation/resources/StringTable.h"

CString CodeNameTable::NameOf(int code) const {
  auto it = m_names.find(code);
  return it == m_names.end() ? m_strDefaultName : it->second;
}

int CodeNameTable::CodeOf(const CString& name) const {
  auto it = m_codes.find(name);
  return it == m_codes.end() ? m_nDefaultCode : it->second;
}

const CodeNameTable& GetEncryptModeNames() {
  static CodeNameTable table(0, CString());
  static std::once_flag filled;
  std::call_once(filled, [] {
    table.Add(0, FindResourceString(IDS_ENCRYPT_MODE_NONE));
    table.Add(2, FindResourceString(IDS_ENCRYPT_MODE_CODE));
    table.Add(1, FindResourceString(IDS_ENCRYPT_MODE_DATABASE));
  });
  return table;
}

const CodeNameTable& GetMenuLinkTypeNames() {
  static const CodeNameTable table = [] {
    CodeNameTable names(0, CString());
    names.Add(0, u"Internal");
    names.Add(1, u"External");
    names.Add(2, u"None");
    return names;
  }();
  return table;
}

CommonPropertyMap& MakeJsonStringObject(CommonPropertyMap& result,
                                        std::initializer_list<std::pair<CString, CString>> pairs) {
  CommonPropertyMap made;
  for (const auto& [name, text] : pairs) {
    try {
      made[name] = nlohmann::json(ToUtf8String(text));
    } catch (const std::exception&) {
      break;
    }
  }
  result = std::move(made);
  return result;
}

CommonPropertyMap& MakeJsonStringObject(CommonPropertyMap& result, const CString& name, const CString& text) {
  return MakeJsonStringObject(result, {{name, text}});
}
