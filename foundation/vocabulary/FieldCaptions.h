// Captions made from field names, lists ordered by leading words, and the
// display names of the stored "View as" and "Edit as" format keys.
#pragma once

#include <map>
#include <vector>

#include "platform/CString.h"

// The application setting "CreateLabels": whether field names become
// captions. Set by the application settings when they load; on until then.
void SetCreateLabelsSetting(bool on);
bool IsCreateLabelsSettingOn();

// order_date and OrderDate become "Order Date"; the name is returned
// unchanged while "CreateLabels" is off.
CString FieldNameToLabel(const CString& name);
// The same for a name that may carry a table prefix ("table.field"): the
// caption of the part after the first point.
CString FieldNameToLabelNoTable(const CString& name);

// Reorders the list so that texts beginning with the first prefix come first,
// then those with the second, and so on, the others last; letter case is
// ignored and the list order is kept within each group.
void SortByPrefixes(std::vector<CString>& list, int count, const CString* prefixes);
void SortByPrefixes(std::vector<CString>& list, const std::vector<CString>& prefixes);

// Stored keys and display names, looked up both ways.
class FormatNameDictionary {
 public:
  FormatNameDictionary() = default;
  FormatNameDictionary(const CString& defaultKey, const CString& defaultName)
      : m_defaultKey(defaultKey), m_defaultName(defaultName) {}

  // A later pair with the same key or name replaces the earlier one in that map.
  void Add(const CString& key, const CString& name);
  // The display name of a key; the default name for an unknown key.
  CString GetName(const CString& key) const;
  // The key of a display name; the default key for an unknown name.
  CString GetKey(const CString& name) const;
  const std::map<CString, CString>& GetNames() const { return m_keyToName; }

 private:
  CString m_defaultKey;
  CString m_defaultName;
  std::map<CString, CString> m_keyToName;
  std::map<CString, CString> m_nameToKey;
};

// The process-wide dictionaries of the view and edit formats, filled on first
// use with the display names in the interface language.
const FormatNameDictionary& GetViewFormatNames();
const FormatNameDictionary& GetEditFormatNames();
