// A table as the rest of the program uses it: its designer object, lookups of
// its fields, the tests of its kind, the filling of a new table with its
// page sizes and chart defaults, and the rules between its stored settings.
#include <array>
#include <mutex>

#include "foundation/resources/StringIds.h"
#include "foundation/resources/StringTable.h"
#include "foundation/text/ColorText.h"
#include "foundation/vocabulary/Identifiers.h"
#include "platform/Guid.h"
#include "project/tables/TableInfo.h"

namespace {

std::mutex g_structureMutex;
TableInfo::StructureInitializer g_structureInitializer;
TableInfo::SourceTableRenamer g_sourceTableRenamer;

struct ChartTypeNames {
  const char16_t* id;
  const char16_t* name;
};

// Chart types 20 to 40, in code order.
constexpr std::array<ChartTypeNames, 21> kChartTypes{{
    {u"2d_pie", u"2DPie"},
    {u"2d_doughnut", u"2DDoughnut"},
    {u"3d_column", u"3DColumn"},
    {u"3d_column_stacked", u"3DColumnStacked"},
    {u"2d_column", u"2DColumn"},
    {u"2d_column_stacked", u"2DColumnStacked"},
    {u"3d_bar", u"3DBar"},
    {u"3d_bar_stacked", u"3DBarStacked"},
    {u"2d_bar", u"2DBar"},
    {u"2d_bar_stacked", u"2DBarStacked"},
    {u"line", u"Line"},
    {u"spline", u"Spline"},
    {u"step_line", u"StepLine"},
    {u"area", u"Area"},
    {u"area_stacked", u"AreaStacked"},
    {u"combined", u"Combined"},
    {u"funnel", u"Funnel"},
    {u"bubble", u"Bubble"},
    {u"gauge", u"Gauge"},
    {u"ohlc", u"OHLC"},
    {u"candle", u"Candle"},
}};

constexpr std::array<const char16_t*, 4> kChartShapes{u"Column", u"Cone", u"Cylinder", u"Pyramid"};
constexpr std::array<const char16_t*, 3> kChartStyles{u"None", u"AquaLight", u"AquaDark"};

template <size_t N>
CString OptionToPosition(const std::array<const char16_t*, N>& options, const CString& option) {
  for (size_t i = 0; i < N; ++i) {
    if (option == options[i]) return FormatString(u"%d", static_cast<int>(i));
  }
  return option;
}

template <size_t N>
CString PositionToOption(const std::array<const char16_t*, N>& options, const CString& stored) {
  for (size_t i = 0; i < N; ++i) {
    if (stored == FormatString(u"%d", static_cast<int>(i))) return options[i];
  }
  return stored;
}

const ChartTypeNames* ChartTypeOf(int code) {
  if (code < TableInfo::kFirstChartType || code > TableInfo::kLastChartType) return nullptr;
  return &kChartTypes[static_cast<size_t>(code - TableInfo::kFirstChartType)];
}

}  // namespace

std::shared_ptr<WI> TableInfo::GetDesignerItem() {
  if (!m_pDesigner) {
    if (WIStorage* storage = GetDesignerStorage()) m_pDesigner = storage->GetWI(GetDataSourceTable());
    if (!m_pDesigner) m_pDesigner = std::make_shared<DummyWI>();
  }
  return m_pDesigner;
}

nlohmann::json TableInfo::GetPropertyValue(const CString& name) { return GetDesignerItem()->getTableProp(name); }

void TableInfo::SetPropertyValue(const CString& name, const nlohmann::json& value) {
  GetDesignerItem()->setTableProp(name, value);
}

bool TableInfo::IsAdminTable() const { return IsUsersAdminTable(GetDataSourceTable()); }

bool TableInfo::IsOrdinaryTable() const { return !::IsAdminTable(GetDataSourceTable()); }

bool TableInfo::IsSearchAvailable() {
  if (IsAdminTable() || GetType() == kReport || GetType() == kChart) return true;
  nlohmann::json list = GetPropertyValue(u"List");
  return !list.is_boolean() || list.get<bool>();
}

project::IndexedPropertyVector<CField, true>::Iterator TableInfo::FindField(const CString& name) {
  auto fields = GetFields();
  auto found = fields.Find(name);
  if (found.IsValid()) return found;
  for (auto it = fields.Begin(); it.IsValid(); it.Next()) {
    if (ToIdentifier(it.Get()->GetName()) == name) return it;
  }
  return {};
}

void TableInfo::SetStructureInitializer(StructureInitializer initializer) {
  std::lock_guard lock(g_structureMutex);
  g_structureInitializer = std::move(initializer);
}

void TableInfo::Init(const CString& name, const CString& sourceTable, int kind) {
  SetType(kind);
  SetDataSourceTable(name);
  SetOriginalTable(sourceTable, false);
  SetRandomChildColor();
  // What a table added to the project starts with, beside the declared
  // defaults that older projects completed with.
  SetRowHighlite(true);
  SetCaseSensitiveSearch(false);
  if (kind == kReport) SetReportShowDetails(true);
  if (kind == kChart) SetPrintAll(false);

  StructureInitializer initializer;
  {
    std::lock_guard lock(g_structureMutex);
    initializer = g_structureInitializer;
  }
  if (initializer) initializer(*this);
  SetDefaultPageSizes();
  InitChartDefaults();
  if (kind == kDashboard) GetDashboard().ResetLayout();
}

void TableInfo::SetSourceTableRenamer(SourceTableRenamer renamer) {
  std::lock_guard lock(g_structureMutex);
  g_sourceTableRenamer = std::move(renamer);
}

void TableInfo::SetOriginalTable(const CString& name, bool propagate) {
  if (propagate) {
    SourceTableRenamer renamer;
    {
      std::lock_guard lock(g_structureMutex);
      renamer = g_sourceTableRenamer;
    }
    // The builder finds the tables that use the old name by their stored
    // text, so it runs before this table's own text changes.
    if (renamer) renamer(GetIWorkspace(), GetConnectionID(), GetOriginalTable(), name);
  }
  SetString(Key::m_strOriginalTable, name);
}

void TableInfo::SetConnectionAndOriginalTable(const CString& connectionId, const CString& name) {
  SetConnectionID(connectionId);
  SetOriginalTable(name, false);
}

void TableInfo::SetDefaultPageSizes() {
  SetRecsPerPage({u"10", u"20", u"30", u"50", u"100", u"500", u"-1"});
  SetGroupsPerPage({u"1", u"3", u"5", u"10", u"50", u"100", u"-1"});
}

void TableInfo::AddDataSeries(const CString& field) {
  auto series = GetChartDataSeries();
  auto added = series.Add();
  if (added.IsValid()) added.Get()->SetDataField(field);
}

void TableInfo::InitChartDefaults() {
  if (GetType() != kChart) return;
  CString firstAutoInc, firstOther, firstNumeric;
  bool seriesMade = false;
  bool labelChosen = false;
  auto fields = GetFields();
  for (auto it = fields.Begin(); it.IsValid() && !(seriesMade && labelChosen); it.Next()) {
    CField* field = it.Get();
    const int type = field->GetDataType();
    const bool autoInc = field->Get_m_bAutoInc();
    if (!IsBinaryAdoType(type)) {
      CString& remembered = autoInc ? firstAutoInc : firstOther;
      if (remembered.IsEmpty()) remembered = field->GetName();
    }
    if (!seriesMade && IsNumericAdoType(type)) {
      if (firstNumeric.IsEmpty()) firstNumeric = field->GetName();
      if (!autoInc) {
        AddDataSeries(field->GetName());
        seriesMade = true;
      }
    }
    if (!labelChosen && type >= 200 && type <= 203) {
      SetChartLabelField(field->GetName());
      labelChosen = true;
    }
  }
  if (!seriesMade && !firstNumeric.IsEmpty()) AddDataSeries(firstNumeric);
  if (!labelChosen) {
    if (!firstOther.IsEmpty()) {
      SetChartLabelField(firstOther);
    } else if (!firstAutoInc.IsEmpty()) {
      SetChartLabelField(firstAutoInc);
    }
  }
  SetChartHeader(MultilanguageString(GetDataSourceTable(), MultilanguageString::kLiteral));
  const char16_t* legend = FindResourceString(IDS_LEGEND_TITLE);
  SetChartFooter(MultilanguageString(legend ? CString(legend) : CString(), MultilanguageString::kLiteral));
  auto series = GetChartDataSeries();
  auto first = series.Begin();
  if (first.IsValid()) {
    SetChartYAxisLabel(MultilanguageString(first.Get()->GetDataField(), MultilanguageString::kLiteral));
  }
}

const std::vector<CString>& TableInfo::GetChildColorPalette() {
  static const std::vector<CString> palette{
      u"5F9EA0", u"6493EA", u"008B8B", u"00C2C5", u"1E90FF", u"7B68EE", u"6DA5C8", u"4169E1", u"4682B4", u"E67349",
      u"DC143C", u"CD5C5C", u"B22222", u"E07878", u"E8926F", u"DB7093", u"D2AF80", u"D2691E", u"EDCA00", u"DAA520",
      u"CD853F", u"BC8F8F", u"CFAE83", u"8FBC8B", u"3CB371", u"6B8E23", u"9ACD32", u"2F4F4F", u"778899"};
  return palette;
}

COLORREF TableInfo::PickChildColor() {
  const std::vector<CString>& palette = GetChildColorPalette();
  std::uint32_t draw = 0;
  platform::FillRandomBytes(&draw, sizeof draw);
  return HtmlColorToRgb(palette[draw % palette.size()], 0);
}

void TableInfo::SetRandomChildColor() { SetChildColor(ColorToHex(PickChildColor())); }

CString TableInfo::ChartIdOf(int chartType) {
  const ChartTypeNames* names = ChartTypeOf(chartType);
  return names ? CString(names->id) : CString();
}

CString TableInfo::ChartTypeNameOf(int chartType) {
  const ChartTypeNames* names = ChartTypeOf(chartType);
  return names ? CString(names->name) : CString();
}

CString TableInfo::ChartShapeToStored(const CString& option) { return OptionToPosition(kChartShapes, option); }
CString TableInfo::StoredChartShapeToOption(const CString& stored) { return PositionToOption(kChartShapes, stored); }
CString TableInfo::ChartStyleToStored(const CString& option) { return OptionToPosition(kChartStyles, option); }
CString TableInfo::StoredChartStyleToOption(const CString& stored) { return PositionToOption(kChartStyles, stored); }

bool TableInfo::SetChartID(int chartType) {
  // A code outside the table would index past it: it is refused instead.
  const ChartTypeNames* names = ChartTypeOf(chartType);
  if (!names) return false;
  SetString(Key::strChartID, names->id);
  return true;
}

bool TableInfo::SetChartType(int chartType) {
  if (!SetChartID(chartType)) return false;
  SetInt(Key::m_nChartType, chartType);
  return true;
}

void TableInfo::SaveRecordOwnership(int option, const CString& mainOwnerField, const CString& usersOwnerField) {
  SetSecOptions(option);
  if (option == 0) {
    Set_m_strUsersTableOwnerID(CString());
    SetMainTableOwnerID(CString());
    return;
  }
  if (mainOwnerField.IsEmpty()) return;
  if (mainOwnerField != GetMainTableOwnerID()) {
    // The owner's ID is filled in by the application, not typed in.
    auto field = GetFields().Find(mainOwnerField);
    if (field.IsValid()) {
      field.Get()->SetPropertyValue(u"AddPage", false);
      field.Get()->SetPropertyValue(u"InlineAdd", false);
    }
  }
  SetMainTableOwnerID(mainOwnerField);
  if (!usersOwnerField.IsEmpty()) Set_m_strUsersTableOwnerID(usersOwnerField);
}

void TableInfo::SyncReportLayoutWithGroups() {
  const bool groups = HasReportGroupFields();
  const int layout = GetReportLayout();
  if (!groups && layout != kSingleReportLayout) SetReportLayout(kSingleReportLayout);
  if (groups && layout == kSingleReportLayout) SetReportLayout(0);
  SetReportCrossTab(false);
}

int TableInfo::GetRecordsOrGroupsPerPage() {
  return HasReportGroupFields() ? GetNumberOfGroups() : GetNumberOfRecords();
}

void TableInfo::SetRecordsOrGroupsPerPage(int value) {
  if (HasReportGroupFields()) {
    SetNumberOfGroups(value);
  } else {
    SetNumberOfRecords(value);
  }
}

std::set<CString> TableInfo::GetKeyFieldSet() const {
  std::vector<CString> keys = GetKeyFields();
  return {keys.begin(), keys.end()};
}

UINT TableInfo::GetRowsToFetch() const {
  UINT limit = GetLimitRecords();
  return limit == 0 ? 200u : limit;
}
