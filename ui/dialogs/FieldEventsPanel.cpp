// The field events panel.
#include "ui/dialogs/FieldEventsPanel.h"

#include <mutex>

#include "ui/controls/WindowFunctions.h"
#include "foundation/resources/StringIds.h"
#include "foundation/text/ResourceStrings.h"
#include "foundation/text/TextExtent.h"

namespace {

std::mutex g_lock;
std::function<bool(int)>& EditCategory() {
  static auto* f = new std::function<bool(int)>;
  return *f;
}
FieldEventsDialogOpener& Opener() {
  static auto* f = new FieldEventsDialogOpener;
  return *f;
}

bool IsEditPageCategory(int pageType) {
  std::function<bool(int)> test;
  {
    std::lock_guard<std::mutex> hold(g_lock);
    test = EditCategory();
  }
  return test && test(pageType);
}

constexpr UINT_PTR kRefreshTimer = 1;

}  // namespace

void SetEditPageCategoryTest(std::function<bool(int)> test) {
  std::lock_guard<std::mutex> hold(g_lock);
  EditCategory() = std::move(test);
}

void SetFieldEventsDialogOpener(FieldEventsDialogOpener opener) {
  std::lock_guard<std::mutex> hold(g_lock);
  Opener() = std::move(opener);
}

CFieldEventsButtonDlg::CFieldEventsButtonDlg(CWnd* parent, std::shared_ptr<IFieldEventsSource> field, int pageType)
    : CMyDialog(kTemplate, parent), m_pField(std::move(field)) {
  SetPageType(pageType);
}

const platform::MessageMap* CFieldEventsButtonDlg::GetThisMessageMap() {
  using T = CFieldEventsButtonDlg;
  static const platform::MessageMap map{CMyDialog::GetThisMessageMap(),
                                        {
                                            platform::on::Command(kButtonId, &T::OnButtonClicked),
                                            platform::on::Timer(&T::OnTimer),
                                            platform::on::Enable(&T::OnEnable),
                                        }};
  return &map;
}

void CFieldEventsButtonDlg::SetPageType(int pageType) {
  m_nPageType = pageType;
  m_bViewFormat = !IsEditPageCategory(pageType);
}

bool CFieldEventsButtonDlg::ReplacePlaceholder(CWnd* placeholder, bool visible) {
  PlaceholderPlace place;
  if (!RemovePlaceholder(placeholder, &place)) return false;
  m_pParentWnd = place.parent;
  if (!CDialog::Create(kTemplate, place.parent)) return false;
  SetDlgCtrlID(place.id);
  MoveWindow(&place.rect, TRUE);
  ShowWindow(visible ? SW_SHOW : SW_HIDE);
  return true;
}

void CFieldEventsButtonDlg::DoDataExchange(CDataExchange* dx) {
  CMyDialog::DoDataExchange(dx);
  DDX_Control(dx, kButtonId, m_button);
}

BOOL CFieldEventsButtonDlg::OnInitDialog() {
  CMyDialog::OnInitDialog();
  if (CWnd* list = GetDlgItem(kListId)) list->ShowWindow(m_bCompact ? SW_HIDE : SW_SHOW);
  m_button.SetImage(kIconWithEvents);
  SetControlAnchors(kButtonId, 0, 0, 0, 0);
  SetControlAnchors(static_cast<UINT>(kListId), 0, 0, 1, 1);
  // The list is built once the static has its final size.
  SetTimer(kRefreshTimer, 100);
  return TRUE;
}

void CFieldEventsButtonDlg::OnTimer(UINT_PTR id) {
  if (id != kRefreshTimer) return;
  KillTimer(kRefreshTimer);
  Refresh();
}

CString CFieldEventsButtonDlg::BuildListText() {
  CString text;
  if (!m_pField) return text;
  std::vector<CString> events = m_pField->AssignedEvents(m_nPageType, m_bViewFormat);
  int budget = 10;
  if (!m_bCompact) {
    budget = 0;
    if (CWnd* list = GetDlgItem(kListId)) {
      CRect r;
      list->GetClientRect(&r);
      int line = GetTextExtent(list, u"change").cy;
      budget = line > 0 ? r.Height() / line : 0;
    }
  }
  for (size_t i = 0; i < events.size() && budget > 0; ++i, --budget) {
    if (!text.IsEmpty()) text += u"\r\n";
    text += (budget == 1 && i + 1 < events.size()) ? CString(u"...") : events[i];
  }
  return text;
}

void CFieldEventsButtonDlg::Refresh() {
  if (!m_hWnd) return;
  CString text = BuildListText();
  if (m_bCompact) {
    m_button.SetTooltipText(text.IsEmpty() ? CString() : LoadFormatString(IDS_ASSIGNED_EVENTS, text));
  } else if (CWnd* list = GetDlgItem(kListId)) {
    list->SetWindowText(text);
  }
  SetWindowFontBold(&m_button, !text.IsEmpty());
  m_button.SetImage(text.IsEmpty() ? kIconWithout : kIconWithEvents);
}

void CFieldEventsButtonDlg::OnButtonClicked() {
  FieldEventsDialogOpener opener;
  {
    std::lock_guard<std::mutex> hold(g_lock);
    opener = Opener();
  }
  if (opener && opener(m_pField, m_nPageType, m_bViewFormat, this) == IDOK) Refresh();
}

void CFieldEventsButtonDlg::OnEnable(BOOL enable) {
  if (m_button.m_hWnd) m_button.EnableWindow(enable);
  if (CWnd* list = GetDlgItem(kListId)) list->EnableWindow(enable);
}
