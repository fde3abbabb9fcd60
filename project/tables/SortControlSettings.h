// What the sort settings dialog of a list page exchanges with its page and
// stores in the table: the settings of the "Sort by" control as JSON text.
#pragma once

#include <vector>

#include <nlohmann/json.hpp>

#include "project/tables/TableInfo.h"

class SortControlSettings {
 public:
  explicit SortControlSettings(TableInfo& table) : m_table(table) {}

  // The table's field names in their order, for the page's "initFields".
  std::vector<CString> GetFieldNames();
  // What the page's "setDataWizard" receives: the stored settings under
  // "params" when they are a JSON object; null (the page starts without
  // settings) for an empty text, text that is not JSON or JSON that is not
  // an object.
  nlohmann::json BuildDataWizard() const;
  // On OK, with the page's "getDataWizard" answer: the JSON text of its
  // "params" member; an empty text for a null answer, and for an answer that
  // is not an object or has no "params".
  void Store(const nlohmann::json& answer);

 private:
  TableInfo& m_table;
};

// The compact JSON text of a value, as the project stores JSON settings.
CString JsonToStoredText(const nlohmann::json& value);
// A stored JSON text parsed; a discarded value when it is not JSON.
nlohmann::json ParseStoredJson(const CString& text);
