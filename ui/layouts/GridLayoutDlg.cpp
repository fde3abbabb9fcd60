// The grid layout dialog of list and print pages.
#include "ui/layouts/GridLayoutDlg.h"

#include "foundation/text/ResourceStrings.h"
#include "platform/ui/Controls.h"
#include "project/tables/PageTypes.h"

namespace {

constexpr int kHorizontalButton = 1052;
constexpr int kVerticalButton = 1055;
constexpr int kColumnsButton = 1104;
constexpr int kResponsiveButton = 1110;
constexpr int kRecordsLabel = 1603;
constexpr int kRecordsEdit = 1059;
constexpr int kRecordsSpin = 2583;
constexpr int kFieldsLabel = 1604;
constexpr int kFieldsEdit = 1122;
constexpr int kFieldsSpin = 3003;
constexpr UINT kCaptionText = 378;

constexpr int kListPage = 11;
constexpr int kPrintPage = 17;
constexpr int kMasterPrintPage = 23;

// Print pages are never responsive: a printed grid has one width.
bool IsPrintPage(int pageType) { return pageType == kPrintPage || pageType == kMasterPrintPage; }

}  // namespace

CGridLayoutDlg::CGridLayoutDlg(int gridLayout, int fieldsPerColumn, int recordsPerRow, int pageType, CWnd* parent)
    : CMyDialog(kTemplate, parent),
      m_nGridLayout(gridLayout),
      m_nFieldsPerColumn(fieldsPerColumn),
      m_nRecordsPerRow(recordsPerRow),
      m_nPageType(pageType) {
  if (IsPrintPage(pageType) && gridLayout == kResponsive) m_nGridLayout = kHorizontal;
}

const platform::MessageMap* CGridLayoutDlg::GetThisMessageMap() {
  using T = CGridLayoutDlg;
  static const platform::MessageMap map{CMyDialog::GetThisMessageMap(),
                                        {
                                            platform::on::Command(kHorizontalButton, &T::OnLayoutClicked),
                                            platform::on::Command(kVerticalButton, &T::OnLayoutClicked),
                                            platform::on::Command(kColumnsButton, &T::OnLayoutClicked),
                                            platform::on::Command(kResponsiveButton, &T::OnLayoutClicked),
                                        }};
  return &map;
}

void CGridLayoutDlg::DoDataExchange(CDataExchange* dx) {
  CMyDialog::DoDataExchange(dx);
  DDX_Radio(dx, kHorizontalButton, m_nGridLayout);
  DDX_Text(dx, kRecordsEdit, m_nRecordsPerRow);
  DDX_Text(dx, kFieldsEdit, m_nFieldsPerColumn);
}

void CGridLayoutDlg::EnableNumberEdits() {
  if (CWnd* records = GetDlgItem(kRecordsEdit)) {
    records->EnableWindow(m_nGridLayout == kHorizontal || m_nGridLayout == kVertical);
  }
  if (CWnd* fields = GetDlgItem(kFieldsEdit)) fields->EnableWindow(m_nGridLayout == kColumns);
}

BOOL CGridLayoutDlg::OnInitDialog() {
  CMyDialog::OnInitDialog();
  EnableNumberEdits();
  for (int spin : {kRecordsSpin, kFieldsSpin}) {
    SendDlgItemMessage(spin, UDM_SETRANGE32, 1, 32767);
  }
  SetWindowText(LoadFormatString(kCaptionText, project::PageTypeToKey(m_nPageType)));
  if (CWnd* responsive = GetDlgItem(kResponsiveButton)) {
    responsive->ShowWindow(IsPrintPage(m_nPageType) ? SW_HIDE : SW_SHOW);
  }
  if (m_nPageType != kListPage && m_nPageType != kPrintPage) HideColumnsOption();
  return TRUE;
}

void CGridLayoutDlg::HideColumnsOption() {
  if (m_nGridLayout == kColumns) {
    m_nGridLayout = kHorizontal;
    CheckRadioButton(kHorizontalButton, kResponsiveButton, kHorizontalButton);
  }
  for (int id : {kColumnsButton, kRecordsLabel, kFieldsLabel, kRecordsEdit, kFieldsEdit, kRecordsSpin, kFieldsSpin}) {
    if (CWnd* control = GetDlgItem(id)) control->ShowWindow(SW_HIDE);
  }
}

void CGridLayoutDlg::OnLayoutClicked() {
  UpdateData(TRUE);
  EnableNumberEdits();
  for (int spin : {kRecordsSpin, kFieldsSpin}) {
    if (CWnd* control = GetDlgItem(spin)) control->Invalidate(TRUE);
  }
}
