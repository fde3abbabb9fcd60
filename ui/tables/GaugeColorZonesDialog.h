// The colour zones of one gauge series, edited as a list: begin and end as
// typed, the colour as six hexadecimal digits.
#pragma once

#include <vector>

#include "platform/ui/Controls.h"
#include "project/tables/ChartParameters.h"
#include "ui/common/MyDialog.h"
#include "ui/tables/RowListEditing.h"

class CGaugeColorZonesDialog : public CMyDialog {
 public:
  static constexpr UINT kTemplate = 1023;
  static constexpr int kZoneList = 1024;
  static constexpr int kBegin = 1025;
  static constexpr int kEnd = 1026;
  static constexpr int kColor = 1027;
  static constexpr int kAdd = 1028;
  static constexpr int kChange = 1029;
  static constexpr int kDelete = 1030;
  static constexpr int kSave = 1008;
  static constexpr int kCancel = 1781;

  explicit CGaugeColorZonesDialog(const std::vector<GaugeZoneRow>& zones, CWnd* parent = nullptr);

  BOOL OnInitDialog() override;
  // The zones as the dialog left them (the ones it was given until Save).
  std::vector<GaugeZoneRow> GetZones() const { return m_zones; }

  // The text a zone shows in the list.
  static CString ZoneText(const GaugeZoneRow& zone);

  DECLARE_MESSAGE_MAP()

 protected:
  void OnSelectZone();
  void OnAdd();
  void OnChange();
  void OnDelete();
  void OnSave();
  void OnCancelButton();

 private:
  GaugeZoneRow ReadEditors() const;

  std::vector<GaugeZoneRow> m_zones;
  std::vector<GaugeZoneRow> m_edited;
  CListBox m_list;
  RowListEditing<GaugeZoneRow> m_editing{m_edited, m_list, &ZoneText};
};
