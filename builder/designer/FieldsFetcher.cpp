// The fields of a table as the page designer reads them.
#include "builder/designer/FieldsFetcher.h"

#include <set>

#include "builder/designer/FetcherSupport.h"
#include "foundation/vocabulary/Identifiers.h"
#include "project/Workspace.h"
#include "project/items/BuilderStorage.h"
#include "project/tables/TableInfo.h"

using designerFetchers::Text;

namespace {

// Filter settings go out under their property names without "m_".
enum class ValueKind { kText, kInt, kFlag, kMultilanguage };
struct FilterProperty {
  const PropertyName& name;
  ValueKind kind;
};

std::string ExternalName(const PropertyName& name) {
  std::string_view text = name.View();
  if (text.substr(0, 2) == "m_") text.remove_prefix(2);
  return std::string(text);
}

void PutValue(const project::PropertyContainer& item, const FilterProperty& property, nlohmann::json& out) {
  const std::string key = ExternalName(property.name);
  switch (property.kind) {
    case ValueKind::kText: out[key] = Text(item.GetString(property.name)); break;
    case ValueKind::kInt: out[key] = item.GetInt(property.name); break;
    case ValueKind::kFlag: out[key] = item.GetBool(property.name); break;
    case ValueKind::kMultilanguage: out[key] = item.GetMultilanguageString(property.name).ToJson(); break;
  }
}

using FilterKey = CFilterFormatObj::Key;
const FilterProperty kFilterProperties[] = {
    {FilterKey::m_strFilterFormat, ValueKind::kText},
    {FilterKey::m_nFilterTotals, ValueKind::kInt},
    {FilterKey::m_nFilterMultiselect, ValueKind::kInt},
    {FilterKey::m_nSliderKnobs, ValueKind::kInt},
    {FilterKey::m_nSliderStepType, ValueKind::kInt},
    {FilterKey::m_mixSliderStepValue, ValueKind::kText},
    {FilterKey::m_nSortValueType, ValueKind::kInt},
    {FilterKey::m_bDescendingOrder, ValueKind::kFlag},
    {FilterKey::m_nFirstVisibleItems, ValueKind::kInt},
    {FilterKey::m_bAddApplyButton, ValueKind::kFlag},
    {FilterKey::m_strFilterTotalsField, ValueKind::kText},
    {FilterKey::m_bHideControl, ValueKind::kFlag},
    {FilterKey::m_bShowWithNoRecords, ValueKind::kFlag},
    {FilterKey::m_strMultilangCheckedMessage, ValueKind::kMultilanguage},
    {FilterKey::m_strMultilangUncheckedMessage, ValueKind::kMultilanguage},
};

using IntervalKey = CIntervalDataObj::Key;
const FilterProperty kIntervalProperties[] = {
    {IntervalKey::m_strLowerLimit, ValueKind::kText},
    {IntervalKey::m_strUpperLimit, ValueKind::kText},
    {IntervalKey::m_strLowerLimitDotNetLanguage, ValueKind::kText},
    {IntervalKey::m_strUpperLimitDotNetLanguage, ValueKind::kText},
    {IntervalKey::m_nLowerLimitType, ValueKind::kInt},
    {IntervalKey::m_nUpperLimitType, ValueKind::kInt},
    {IntervalKey::m_strMutilangIntervalText, ValueKind::kMultilanguage},
    {IntervalKey::m_bLowerUsesExpression, ValueKind::kFlag},
    {IntervalKey::m_bUpperUsesExpression, ValueKind::kFlag},
    {IntervalKey::m_bCaseInsensitiveFiltering, ValueKind::kFlag},
};

CBuilderStorage* TablesOf(project::IWorkspace* workspace) {
  project::Workspace* open = workspace ? workspace->GetWorkspace() : nullptr;
  return open ? open->GetTables() : nullptr;
}

// The operators in text order, as the designer lists them.
nlohmann::json SearchOptionsOf(CField& field) {
  std::set<CString> operators;
  field.GetSearchOperators(operators);
  nlohmann::json options = nlohmann::json::array();
  for (const CString& label : operators) options.push_back(Text(label));
  return options;
}

}  // namespace

nlohmann::json FieldsFetcher::Get(const nlohmann::json& request) {
  const CString name = designerFetchers::FromText(request.at("name").get<std::string>());
  if (name.CompareNoCase(u"fieldinfo") == 0) {
    const CString table = designerFetchers::FromText(request.at("table").get<std::string>());
    const CString field = designerFetchers::FromText(request.at("field").get<std::string>());
    designerFetchers::ProjectReading reading(m_pWorkspace);
    CBuilderStorage* tables = TablesOf(m_pWorkspace);
    TableHandle found = tables ? tables->FindTable(table) : TableHandle();
    return ExportFieldInfo(field, found.GetIfValid());
  }
  if (name.CompareNoCase(u"fields") == 0) {
    return ExportFields(designerFetchers::FromText(request.at("table").get<std::string>()));
  }
  return nlohmann::json::object();
}

nlohmann::json FieldsFetcher::Post(const nlohmann::json& /*request*/) { return false; }

nlohmann::json FieldsFetcher::ExportFields(const CString& tableName) {
  designerFetchers::ProjectReading reading(m_pWorkspace);
  nlohmann::json fields = nlohmann::json::array();
  CBuilderStorage* tables = TablesOf(m_pWorkspace);
  TableHandle table = tables ? tables->FindTable(tableName) : TableHandle();
  if (!table.IsValid()) return fields;
  TableInfo* info = table.Get();
  std::vector<CString> names;
  if (info->GetType() == TableInfo::kDashboard) {
    auto list = info->GetDashboard().GetFields();
    for (auto it = list.Begin(); it.IsValid(); it.Next()) names.push_back(it.Get()->GetString(CDashboardField::Key::m_strName));
  } else {
    auto list = info->GetFields();
    for (auto it = list.Begin(); it.IsValid(); it.Next()) names.push_back(it.Get()->GetName());
  }
  for (const CString& fieldName : names) {
    nlohmann::json field = info->GetType() == TableInfo::kDashboard ? ExportDashboardFieldInfo(fieldName, info)
                                                                    : ExportFieldInfo(fieldName, info);
    if (field.is_object()) fields.push_back(std::move(field));
  }
  return fields;
}

nlohmann::json FieldsFetcher::ExportFieldInfo(const CString& fieldName, TableInfo* table) {
  if (!table) return false;
  designerFetchers::ProjectReading reading(m_pWorkspace);
  auto found = table->GetFields().Find(fieldName);
  if (!found.IsValid()) return false;
  CField& field = *found.Get();
  nlohmann::json info = nlohmann::json::object();
  info["name"] = Text(field.GetName());
  info["goodFieldName"] = Text(ToIdentifier(field.GetName()));
  info["type"] = field.GetDataType();
  if (field.Get_m_bAutoInc()) info["autoinc"] = true;
  info["searchOptions"] = SearchOptionsOf(field);
  info["defaultSearchOption"] = Text(field.GetSearchOption());
  info.update(ExportFilterSettings(field));
  if (table->GetType() == TableInfo::kReport) {
    info["bSum"] = field.GetBool(CField::Key::m_bSum);
    info["bAvg"] = field.GetBool(CField::Key::m_bAvg);
    info["bMin"] = field.GetBool(CField::Key::m_bMin);
    info["bMax"] = field.GetBool(CField::Key::m_bMax);
  }
  return info;
}

nlohmann::json FieldsFetcher::ExportDashboardFieldInfo(const CString& fieldName, TableInfo* dashboard) {
  if (!dashboard) return false;
  designerFetchers::ProjectReading reading(m_pWorkspace);
  auto found = dashboard->GetDashboard().GetFields().Find(fieldName);
  if (!found.IsValid()) return false;
  CDashboardField& field = *found.Get();
  const CString name = field.GetString(CDashboardField::Key::m_strName);
  nlohmann::json info = nlohmann::json::object();
  info["name"] = Text(name);
  info["goodFieldName"] = Text(ToIdentifier(name));
  nlohmann::json refs = nlohmann::json::array();
  nlohmann::json options = nlohmann::json::array();
  CString defaultOption;
  CBuilderStorage* tables = TablesOf(m_pWorkspace);
  auto list = field.GetFieldRefs();
  for (auto it = list.Begin(); it.IsValid(); it.Next()) {
    const CString refTable = it.Get()->GetString(CDashboardFieldRef::Key::m_strTableName);
    const CString refField = it.Get()->GetString(CDashboardFieldRef::Key::m_strFieldName);
    // Only the first reference speaks for the search: a later valid one
    // does not stand in for a first that no longer resolves.
    if (refs.empty() && tables) {
      TableHandle table = tables->FindTable(refTable);
      if (table.IsValid()) {
        auto target = table.Get()->GetFields().Find(refField);
        if (target.IsValid()) {
          options = SearchOptionsOf(*target.Get());
          defaultOption = target.Get()->GetSearchOption();
        }
      }
    }
    refs.push_back({{"tableName", Text(refTable)}, {"fieldName", Text(refField)}});
  }
  info["fieldRefs"] = std::move(refs);
  info["searchOptions"] = std::move(options);
  info["defaultSearchOption"] = Text(defaultOption);
  return info;
}

nlohmann::json FieldsFetcher::ExportFilterSettings(CField& field) {
  designerFetchers::ProjectReading reading(m_pWorkspace);
  // A field whose filter settings were never written has the declared ones;
  // they are read from a scratch copy, since the project is not to be written.
  pugi::xml_document scratch;
  CFilterFormatObj filter = field.GetFilterFormat();
  if (!filter.GetNodeAddress()) {
    filter = CFilterFormatObj(scratch.append_child(CField::Key::m_pFilterFormatObj.GetText()), m_pWorkspace);
  }
  nlohmann::json settings = nlohmann::json::object();
  for (const FilterProperty& property : kFilterProperties) PutValue(filter, property, settings);
  nlohmann::json intervals = nlohmann::json::array();
  auto list = filter.GetIntervals();
  for (auto it = list.Begin(); it.IsValid(); it.Next()) {
    nlohmann::json interval = nlohmann::json::object();
    for (const FilterProperty& property : kIntervalProperties) PutValue(*it.Get(), property, interval);
    intervals.push_back(std::move(interval));
  }
  settings["arrFilterIntervals"] = std::move(intervals);
  return {{"strParentFilter", Text(field.GetParentFilter())}, {"pFilterFormatObj", std::move(settings)}};
}
