// The gauge colour zones dialog: it edits a copy of the zones and hands them
// back only when saved.
#include "ui/tables/GaugeColorZonesDialog.h"

#include "foundation/text/ColorText.h"

CGaugeColorZonesDialog::CGaugeColorZonesDialog(const std::vector<GaugeZoneRow>& zones, CWnd* parent)
    : CMyDialog(kTemplate, parent, FALSE, u"CGaugeColorZonesDialog"), m_zones(zones), m_edited(zones) {}

const platform::MessageMap* CGaugeColorZonesDialog::GetThisMessageMap() {
  using T = CGaugeColorZonesDialog;
  static const platform::MessageMap map{CMyDialog::GetThisMessageMap(),
                                        {platform::on::Control(LBN_SELCHANGE, kZoneList, &T::OnSelectZone),
                                         platform::on::Command(kAdd, &T::OnAdd),
                                         platform::on::Command(kChange, &T::OnChange),
                                         platform::on::Command(kDelete, &T::OnDelete),
                                         platform::on::Command(kSave, &T::OnSave),
                                         platform::on::Command(kCancel, &T::OnCancelButton)}};
  return &map;
}

CString CGaugeColorZonesDialog::ZoneText(const GaugeZoneRow& zone) {
  return FormatString(u"%s .. %s\t#%s", zone.begin.GetString(), zone.end.GetString(), ColorToHex(zone.color).GetString());
}

BOOL CGaugeColorZonesDialog::OnInitDialog() {
  CMyDialog::OnInitDialog();
  m_list.Attach(::GetDlgItem(m_hWnd, kZoneList));
  m_editing.Fill(m_edited.empty() ? -1 : 0);
  OnSelectZone();
  return TRUE;
}

GaugeZoneRow CGaugeColorZonesDialog::ReadEditors() const {
  GaugeZoneRow zone;
  zone.begin = GetWindowTextString(::GetDlgItem(m_hWnd, kBegin));
  zone.end = GetWindowTextString(::GetDlgItem(m_hWnd, kEnd));
  // Read as the project reads a stored colour: "#" or "0x" allowed, too
  // short a text is black.
  zone.color = HtmlColorToRgb(GetWindowTextString(::GetDlgItem(m_hWnd, kColor)), 0);
  return zone;
}

void CGaugeColorZonesDialog::OnSelectZone() {
  const GaugeZoneRow* selected = m_editing.SelectedRow();
  GaugeZoneRow zone = selected ? *selected : GaugeZoneRow{};
  SetDlgItemText(kBegin, zone.begin);
  SetDlgItemText(kEnd, zone.end);
  SetDlgItemText(kColor, selected ? ColorToHex(zone.color) : CString());
  ::EnableWindow(::GetDlgItem(m_hWnd, kChange), selected != nullptr);
  ::EnableWindow(::GetDlgItem(m_hWnd, kDelete), selected != nullptr);
}

void CGaugeColorZonesDialog::OnAdd() {
  m_editing.Add(ReadEditors());
  OnSelectZone();
}

void CGaugeColorZonesDialog::OnChange() {
  m_editing.Change(ReadEditors());
  OnSelectZone();
}

void CGaugeColorZonesDialog::OnDelete() {
  m_editing.Remove();
  OnSelectZone();
}

void CGaugeColorZonesDialog::OnSave() {
  m_zones = m_edited;
  CMyDialog::OnOK();
}

void CGaugeColorZonesDialog::OnCancelButton() { OnCancel(); }
