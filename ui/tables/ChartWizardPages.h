// The chart wizard's type and parameters pages. The wizard frame shows them
// and calls OnEnterPage when a page comes up, ValidatePage before moving on
// and OnLeavePage when it leaves; run on their own they enter at once.
#pragma once

#include <vector>

#include "platform/ui/Controls.h"
#include "project/tables/ChartPages.h"
#include "project/tables/ChartParameters.h"
#include "ui/common/MyDialog.h"
#include "ui/tables/RowListEditing.h"

class CChart1TypeDlg : public CMyDialog {
 public:
  static constexpr UINT kTemplate = 663;
  static constexpr int kTypeList = 1100;

  explicit CChart1TypeDlg(const TableInfo& table, CWnd* parent = nullptr);

  BOOL OnInitDialog() override;
  // Selects the stored type's entry; a type the page does not offer keeps
  // the selection the list has.
  void OnEnterPage();
  // Stores the chosen type; nothing is stored while no entry is chosen.
  void OnLeavePage();
  // The code of the chosen entry, -1 for none.
  int GetSelectedType() const;

 private:
  TableInfo m_table;
  CListBox m_list;
};

class CChart2ParamsDlg : public CMyDialog {
 public:
  static constexpr UINT kTemplate = 664;
  static constexpr int kLabelField = 2336;
  static constexpr int kSeriesList = 2337;
  static constexpr int kFieldLabel = 2340, kField = 2341;
  static constexpr int kSizeLabel = 2342, kSize = 2343;
  static constexpr int kHighLabel = 2344, kHigh = 2345;
  static constexpr int kLowLabel = 2346, kLow = 2347;
  static constexpr int kCloseLabel = 2348, kClose = 2349;
  static constexpr int kMinLabel = 2350, kMin = 2351;
  static constexpr int kMaxLabel = 2352, kMax = 2353;
  static constexpr int kZones = 2354;
  static constexpr int kAddRow = 2355, kChangeRow = 2356, kRemoveRow = 2357;

  explicit CChart2ParamsDlg(const TableInfo& table, CWnd* parent = nullptr);

  BOOL OnInitDialog() override;
  // Shows the editor of the chart's family and fills its rows from the
  // stored series.
  void OnEnterPage();
  // False (with a message) while no row makes a series.
  bool ValidatePage();
  // Replaces the chart's series by the rows and stores the label field.
  void OnLeavePage();

  ChartFamily GetFamily() const { return m_family; }
  const std::vector<ChartSeriesRow>& GetRows() const { return m_rows; }
  // The text a row shows in the list.
  static CString RowText(ChartFamily family, const ChartSeriesRow& row);

  DECLARE_MESSAGE_MAP()

 protected:
  void OnSelectRow();
  void OnAddRow();
  void OnChangeRow();
  void OnRemoveRow();
  void OnZones();

 private:
  ChartSeriesRow ReadEditors() const;
  CString ComboText(int id) const;
  void SelectComboText(int id, const CString& text);
  CComboBox* Combo(int id);
  const CComboBox* Combo(int id) const { return const_cast<CChart2ParamsDlg*>(this)->Combo(id); }

  TableInfo m_table;
  ChartFamily m_family = ChartFamily::kCommon;
  std::vector<ChartSeriesRow> m_rows;
  // The zones of the row in the editors, until the row is added or changed.
  std::vector<GaugeZoneRow> m_editZones;
  CListBox m_series;
  CComboBox m_labelCombo, m_fieldCombo, m_sizeCombo, m_highCombo, m_lowCombo, m_closeCombo;
  RowListEditing<ChartSeriesRow> m_editing{m_rows, m_series, [this](const ChartSeriesRow& row) { return RowText(m_family, row); }};
};
