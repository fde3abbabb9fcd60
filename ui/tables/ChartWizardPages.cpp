// The chart type page and the chart parameters page.
#include "ui/tables/ChartWizardPages.h"

#include "foundation/resources/StringIds.h"
#include "foundation/resources/StringTable.h"
#include "platform/MessageBox.h"
#include "ui/tables/GaugeColorZonesDialog.h"

namespace {

// The first entry of every field selector stands for "no field".
const CString kNoField;

}  // namespace

CChart1TypeDlg::CChart1TypeDlg(const TableInfo& table, CWnd* parent)
    : CMyDialog(kTemplate, parent, FALSE, u"CChart1TypeDlg"), m_table(table) {}

BOOL CChart1TypeDlg::OnInitDialog() {
  CMyDialog::OnInitDialog();
  m_list.Attach(::GetDlgItem(m_hWnd, kTypeList));
  for (const ChartTypeEntry& entry : GetChartTypePageEntries()) {
    // The captions are written for two-line picture labels.
    CString caption = entry.caption;
    caption.Replace(u"\r\n", u" ");
    int at = m_list.AddString(caption);
    m_list.SetItemData(at, static_cast<DWORD_PTR>(entry.code));
  }
  OnEnterPage();
  return TRUE;
}

void CChart1TypeDlg::OnEnterPage() {
  int stored = m_table.GetChartType();
  for (int i = 0; i < m_list.GetCount(); ++i) {
    if (static_cast<int>(m_list.GetItemData(i)) == stored) {
      m_list.SetCurSel(i);
      return;
    }
  }
}

int CChart1TypeDlg::GetSelectedType() const {
  int at = m_list.GetCurSel();
  return at < 0 ? -1 : static_cast<int>(m_list.GetItemData(at));
}

void CChart1TypeDlg::OnLeavePage() {
  int code = GetSelectedType();
  if (code >= 0) StoreChosenChartType(m_table, code);
}

CChart2ParamsDlg::CChart2ParamsDlg(const TableInfo& table, CWnd* parent)
    : CMyDialog(kTemplate, parent, FALSE, u"CChart2ParamsDlg"), m_table(table) {}

const platform::MessageMap* CChart2ParamsDlg::GetThisMessageMap() {
  using T = CChart2ParamsDlg;
  static const platform::MessageMap map{CMyDialog::GetThisMessageMap(),
                                        {platform::on::Control(LBN_SELCHANGE, kSeriesList, &T::OnSelectRow),
                                         platform::on::Command(kAddRow, &T::OnAddRow),
                                         platform::on::Command(kChangeRow, &T::OnChangeRow),
                                         platform::on::Command(kRemoveRow, &T::OnRemoveRow),
                                         platform::on::Command(kZones, &T::OnZones)}};
  return &map;
}

BOOL CChart2ParamsDlg::OnInitDialog() {
  CMyDialog::OnInitDialog();
  std::vector<CString> fields;
  auto list = m_table.GetFields();
  for (auto it = list.Begin(); it.IsValid(); it.Next()) fields.push_back(it.Get()->GetName());
  m_series.Attach(::GetDlgItem(m_hWnd, kSeriesList));
  for (int id : {kLabelField, kField, kSize, kHigh, kLow, kClose}) {
    CComboBox* combo = Combo(id);
    combo->Attach(::GetDlgItem(m_hWnd, id));
    combo->AddString(kNoField);
    for (const CString& field : fields) combo->AddString(field);
  }
  OnEnterPage();
  return TRUE;
}

CString CChart2ParamsDlg::RowText(ChartFamily family, const ChartSeriesRow& row) {
  switch (family) {
    case ChartFamily::kBubble:
      return row.bubbleSize.IsEmpty() ? row.field : FormatString(u"%s (size: %s)", row.field.GetString(), row.bubbleSize.GetString());
    case ChartFamily::kFinancial:
      return FormatString(u"%s / %s / %s / %s", row.open.GetString(), row.high.GetString(), row.low.GetString(),
                          row.close.GetString());
    case ChartFamily::kGauge:
      return FormatString(u"%s [%s .. %s], %d zones", row.field.GetString(), row.minValue.GetString(),
                          row.maxValue.GetString(), static_cast<int>(row.zones.size()));
    case ChartFamily::kCommon:
      break;
  }
  return row.field;
}

void CChart2ParamsDlg::OnEnterPage() {
  m_family = ChartFamilyOf(m_table.GetChartType());
  // The editor of the family: which selectors and boxes a row has.
  const bool financial = m_family == ChartFamily::kFinancial;
  const bool bubble = m_family == ChartFamily::kBubble;
  const bool gauge = m_family == ChartFamily::kGauge;
  auto show = [this](std::initializer_list<int> ids, bool visible) {
    for (int id : ids) ::ShowWindow(::GetDlgItem(m_hWnd, id), visible ? SW_SHOW : SW_HIDE);
  };
  SetDlgItemText(kFieldLabel, financial ? CString(u"Open:") : CString(u"Field:"));
  show({kSizeLabel, kSize}, bubble);
  show({kHighLabel, kHigh, kLowLabel, kLow, kCloseLabel, kClose}, financial);
  show({kMinLabel, kMin, kMaxLabel, kMax, kZones}, gauge);

  SelectComboText(kLabelField, m_table.GetChartLabelField());
  m_rows = ChartParameters(m_table, kNoField).LoadRows();
  m_editing.Fill(m_rows.empty() ? -1 : 0);
  OnSelectRow();
}

CComboBox* CChart2ParamsDlg::Combo(int id) {
  switch (id) {
    case kLabelField: return &m_labelCombo;
    case kSize: return &m_sizeCombo;
    case kHigh: return &m_highCombo;
    case kLow: return &m_lowCombo;
    case kClose: return &m_closeCombo;
    default: return &m_fieldCombo;
  }
}

CString CChart2ParamsDlg::ComboText(int id) const {
  const CComboBox* combo = Combo(id);
  int at = combo->m_hWnd ? combo->GetCurSel() : -1;
  return at < 0 ? CString() : combo->GetLBText(at);
}

void CChart2ParamsDlg::SelectComboText(int id, const CString& text) {
  CComboBox* combo = Combo(id);
  if (!combo->m_hWnd) return;
  // A field that is no longer in the table selects the "no field" entry.
  int found = 0;
  for (int i = 0; i < combo->GetCount(); ++i) {
    if (combo->GetLBText(i) == text) {
      found = i;
      break;
    }
  }
  combo->SetCurSel(found);
}

ChartSeriesRow CChart2ParamsDlg::ReadEditors() const {
  ChartSeriesRow row;
  if (m_family == ChartFamily::kFinancial) {
    row.open = ComboText(kField);
    row.high = ComboText(kHigh);
    row.low = ComboText(kLow);
    row.close = ComboText(kClose);
    return row;
  }
  row.field = ComboText(kField);
  if (m_family == ChartFamily::kBubble) row.bubbleSize = ComboText(kSize);
  if (m_family == ChartFamily::kGauge) {
    row.minValue = GetWindowTextString(::GetDlgItem(m_hWnd, kMin));
    row.maxValue = GetWindowTextString(::GetDlgItem(m_hWnd, kMax));
    row.zones = m_editZones;
  }
  return row;
}

void CChart2ParamsDlg::OnSelectRow() {
  const ChartSeriesRow* selected = m_editing.SelectedRow();
  ChartSeriesRow row = selected ? *selected : ChartSeriesRow{};
  SelectComboText(kField, m_family == ChartFamily::kFinancial ? row.open : row.field);
  SelectComboText(kSize, row.bubbleSize);
  SelectComboText(kHigh, row.high);
  SelectComboText(kLow, row.low);
  SelectComboText(kClose, row.close);
  SetDlgItemText(kMin, row.minValue);
  SetDlgItemText(kMax, row.maxValue);
  m_editZones = row.zones;
  ::EnableWindow(::GetDlgItem(m_hWnd, kChangeRow), selected != nullptr);
  ::EnableWindow(::GetDlgItem(m_hWnd, kRemoveRow), selected != nullptr);
}

void CChart2ParamsDlg::OnAddRow() {
  m_editing.Add(ReadEditors());
  OnSelectRow();
}

void CChart2ParamsDlg::OnChangeRow() {
  m_editing.Change(ReadEditors());
  OnSelectRow();
}

void CChart2ParamsDlg::OnRemoveRow() {
  m_editing.Remove();
  OnSelectRow();
}

void CChart2ParamsDlg::OnZones() {
  CGaugeColorZonesDialog zones(m_editZones, this);
  if (zones.DoModal() == IDOK) m_editZones = zones.GetZones();
}

bool CChart2ParamsDlg::ValidatePage() {
  ChartParameters parameters(m_table, kNoField);
  for (const ChartSeriesRow& row : m_rows) {
    if (parameters.Qualifies(m_family, row)) return true;
  }
  MessageBoxExW(m_hWnd, FindResourceString(IDS_SELECT_ONE_SERIES), FindResourceString(IDS_CHART_WIZARD_ERROR),
                MB_OK | MB_ICONERROR, 0);
  return false;
}

void CChart2ParamsDlg::OnLeavePage() {
  ChartParameters parameters(m_table, kNoField);
  parameters.SaveRows(m_family, m_rows);
  parameters.SaveLabelField(ComboText(kLabelField));
}
