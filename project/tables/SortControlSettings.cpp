// The sort settings text of a table's list page.
#include "project/tables/SortControlSettings.h"

CString JsonToStoredText(const nlohmann::json& value) {
  // Texts from the page are UTF-8 already; a broken sequence is replaced
  // rather than let the whole value fail.
  return FromUtf8String(value.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace));
}

nlohmann::json ParseStoredJson(const CString& text) {
  return nlohmann::json::parse(ToUtf8String(text), nullptr, false);
}

std::vector<CString> SortControlSettings::GetFieldNames() {
  std::vector<CString> names;
  auto fields = m_table.GetFields();
  for (auto it = fields.Begin(); it.IsValid(); it.Next()) names.push_back(it.Get()->GetName());
  return names;
}

nlohmann::json SortControlSettings::BuildDataWizard() const {
  nlohmann::json stored = ParseStoredJson(m_table.GetSortControlSettingsJSON());
  if (!stored.is_object()) return nullptr;
  return nlohmann::json{{"params", std::move(stored)}};
}

void SortControlSettings::Store(const nlohmann::json& answer) {
  CString text;
  if (answer.is_object()) {
    auto params = answer.find("params");
    if (params != answer.end()) text = JsonToStoredText(*params);
  }
  m_table.SetSortControlSettingsJSON(text);
}
