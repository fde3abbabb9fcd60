// The print settings of a table and the dialog's controls.
#include "project/tables/PrintSettings.h"

#include <limits>
#include <optional>

namespace {

std::optional<bool> FlagMember(const nlohmann::json& values, const char* name) {
  auto it = values.find(name);
  if (it == values.end() || !it->is_boolean()) return std::nullopt;
  return it->get<bool>();
}

std::optional<int> IntMember(const nlohmann::json& values, const char* name) {
  auto it = values.find(name);
  if (it == values.end() || !it->is_number_integer()) return std::nullopt;
  if (it->is_number_unsigned()) {
    auto value = it->get<std::uint64_t>();
    if (value > static_cast<std::uint64_t>(std::numeric_limits<int>::max())) return std::nullopt;
    return static_cast<int>(value);
  }
  auto value = it->get<std::int64_t>();
  if (value < std::numeric_limits<int>::min() || value > std::numeric_limits<int>::max()) return std::nullopt;
  return static_cast<int>(value);
}

}  // namespace

bool PrintSettings::ShowsGroups() { return m_table.GetType() == TableInfo::kReport && m_table.HasReportGroupFields(); }

bool PrintSettings::ShowsRecords() { return !ShowsGroups(); }

bool PrintSettings::ShowsPrintAll() { return m_table.GetType() != TableInfo::kReport; }

nlohmann::json PrintSettings::Load() {
  nlohmann::json values = nlohmann::json::object();
  if (ShowsPrintAll()) values["printCheck"] = m_table.GetPrintAll();
  if (ShowsGroups()) values["groupsSpinner"] = m_table.GetReportPrintGroupsPerPage();
  if (ShowsRecords()) values["recordsSpinner"] = m_table.GetPrintRecordsPerPage();
  values["printOrientation"] = m_table.GetPrinterPageOrientation();
  values["scalePage"] = !m_table.GetPrinterPageFitToPage();
  values["scaleSpinner"] = m_table.GetPrinterPageScale();
  return values;
}

void PrintSettings::Store(const nlohmann::json& values) {
  if (!values.is_object()) return;
  if (ShowsPrintAll()) {
    if (auto v = FlagMember(values, "printCheck")) m_table.SetPrintAll(*v);
  }
  if (ShowsGroups()) {
    if (auto v = IntMember(values, "groupsSpinner")) m_table.SetReportPrintGroupsPerPage(*v);
  }
  if (ShowsRecords()) {
    if (auto v = IntMember(values, "recordsSpinner")) m_table.SetPrintRecordsPerPage(*v);
  }
  if (auto v = IntMember(values, "printOrientation")) m_table.SetPrinterPageOrientation(*v);
  if (auto v = FlagMember(values, "scalePage")) m_table.SetPrinterPageFitToPage(!*v);
  if (auto v = IntMember(values, "scaleSpinner")) m_table.SetPrinterPageScale(*v);
}
