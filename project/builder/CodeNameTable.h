// Two-way tables between the codes of an enumeration and the names the
// dialogs show for them, and the packing of name/text pairs into the JSON
// arguments of the page designer's requests.
#pragma once

#include <initializer_list>
#include <map>
#include <utility>

#include <nlohmann/json.hpp>

#include "platform/CString.h"

class CodeNameTable {
 public:
  CodeNameTable(int defaultCode, const CString& defaultName) : m_nDefaultCode(defaultCode), m_strDefaultName(defaultName) {}

  // Each direction is overwritten on its own: a second name for a code
  // leaves the first name leading to that code.
  void Add(int code, const CString& name) {
    m_names[code] = name;
    m_codes[name] = code;
  }
  bool IsEmpty() const { return m_names.empty(); }
  CString NameOf(int code) const;
  // Names compare exactly, letter case included.
  int CodeOf(const CString& name) const;
  // The codes in ascending order with their names, for filling a list.
  const std::map<int, CString>& GetNames() const { return m_names; }

 private:
  int m_nDefaultCode;
  CString m_strDefaultName;
  std::map<int, CString> m_names;
  std::map<CString, int> m_codes;
};

// The names of the encryption methods (the values of m_nEncryptMode) in the
// interface language: 0 "none", 2 "Code-based", 1 "Database-based".
const CodeNameTable& GetEncryptModeNames();
// The kinds of a menu item's link: 0 "Internal", 1 "External", 2 "None".
const CodeNameTable& GetMenuLinkTypeNames();

// The arguments and answers of the page designer's property requests: JSON
// values by name.
using CommonPropertyMap = std::map<CString, nlohmann::json>;

// Fills the map with each pair's text as a JSON string under the pair's name
// (a later pair of the same name wins) and returns it; what was in the map
// before is replaced. A pair that cannot be added ends the filling; the ones
// before it stay.
CommonPropertyMap& MakeJsonStringObject(CommonPropertyMap& result,
                                        std::initializer_list<std::pair<CString, CString>> pairs);
CommonPropertyMap& MakeJsonStringObject(CommonPropertyMap& result, const CString& name, const CString& text);
