// The click action model of a table's list page and its snippet links.
#include "project/tables/ClickActionSettings.h"

#include "project/tables/SortControlSettings.h"

namespace {

// The list page as the links name it: its display name and its key.
constexpr const char16_t* kListPageName = u"List page";
constexpr const char16_t* kListPageKey = u"list";
const std::string kRowKey = ToUtf8String(CString(ClickActionSettings::kRowField));

}  // namespace

nlohmann::json ClickActionSettings::DefaultAction() {
  return {{"action", "noaction"},
          {"openData", nlohmann::json::object()},
          {"gridData", nlohmann::json::object()},
          {"codeData", nlohmann::json::object()}};
}

nlohmann::json ClickActionSettings::DefaultModel() {
  nlohmann::json fields = nlohmann::json::object();
  auto list = m_table.GetFields();
  for (auto it = list.Begin(); it.IsValid(); it.Next()) fields[ToUtf8String(it.Get()->GetName())] = DefaultAction();
  return {{"row", DefaultAction()}, {"fields", std::move(fields)}};
}

nlohmann::json ClickActionSettings::BuildModel() {
  nlohmann::json model = ParseStoredJson(m_table.GetClickActionSettingsJSON());
  if (!model.is_object() || !model["row"].is_object() || !model["fields"].is_object()) model = DefaultModel();

  // The row is handled as one more field, under its link name.
  nlohmann::json& fields = model["fields"];
  fields[kRowKey] = std::move(model["row"]);
  for (auto it = fields.begin(); it != fields.end(); ++it) {
    nlohmann::json& action = it.value();
    if (!action.is_object()) action = DefaultAction();
    if (!action["codeData"].is_object()) action["codeData"] = nlohmann::json::object();
    const CString snippet = GetFieldSnippet(FromUtf8String(it.key()));
    action["codeData"]["snippet"] = ToUtf8String(snippet);
    // A code action whose snippet is no longer linked does nothing.
    auto kind = action.find("action");
    if (snippet.IsEmpty() && kind != action.end() && *kind == "code") *kind = "noaction";
  }
  model["row"] = std::move(fields[kRowKey]);
  fields.erase(kRowKey);
  return model;
}

bool ClickActionSettings::IsCodeAction(const nlohmann::json& action) {
  if (!action.is_object()) return false;
  auto kind = action.find("action");
  if (kind == action.end() || *kind != "code") return false;
  auto codeData = action.find("codeData");
  if (codeData == action.end() || !codeData->is_object()) return false;
  auto snippet = codeData->find("snippet");
  return snippet != codeData->end() && snippet->is_string() && !snippet->get_ref<const std::string&>().empty();
}

void ClickActionSettings::Store(const nlohmann::json& model) {
  if (!model.is_object()) {
    m_table.SetClickActionSettingsJSON(CString());
    return;
  }
  nlohmann::json entries = nlohmann::json::object();
  auto fields = model.find("fields");
  if (fields != model.end() && fields->is_object()) entries = *fields;
  auto row = model.find("row");
  if (row != model.end()) entries[kRowKey] = *row;

  for (auto it = entries.begin(); it != entries.end(); ++it) {
    const CString name = FromUtf8String(it.key());
    RemoveFieldLinks(name, false);
    if (!IsCodeAction(it.value())) continue;
    auto links = m_table.GetControlLinks();
    auto link = links.Add();
    events::ControlHandlerDescriptor* descriptor = link.Get();
    descriptor->SetPage(kListPageName);
    descriptor->SetPageId(kListPageKey);
    descriptor->SetId(FromUtf8String(it.value()["codeData"]["snippet"].get<std::string>()));
    descriptor->SetField(name);
    RemoveFieldLinks(name, true);
  }
  m_table.SetClickActionSettingsJSON(JsonToStoredText(model));
}

CString ClickActionSettings::GetFieldSnippet(const CString& field) {
  auto links = m_table.GetControlLinks();
  for (auto it = links.Begin(); it.IsValid(); it.Next()) {
    if (it.Get()->GetField() == field) return it.Get()->GetId();
  }
  return CString();
}

void ClickActionSettings::RemoveFieldLinks(const CString& field, bool fromDeleted) {
  auto links = fromDeleted ? m_table.GetDeletedLinks() : m_table.GetControlLinks();
  for (auto it = links.Begin(); it.IsValid();) {
    if (it.Get()->GetField() == field) {
      it = links.Erase(it);
    } else {
      it.Next();
    }
  }
}
