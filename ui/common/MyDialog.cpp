// The common dialog base.
#include "ui/common/MyDialog.h"

#include "foundation/resources/StringIds.h"
#include "foundation/text/ResourceStrings.h"
#include "platform/App.h"
#include "platform/ui/Resources.h"

namespace {

constexpr UINT kAppIcon = 449;

// Replaces every occurrence, going on after the inserted text.
void ReplaceAll(CString& text, const char16_t* what, const CString& with) { text.Replace(CString(what).view(), with.view()); }

}  // namespace

CString ReplaceDialogPlaceholders(const CString& source) {
  CString text(source);
  if (text.Find(u"##") < 0) return text;
  ReplaceAll(text, u"##APPNAME##", u"Quarnelle");
  ReplaceAll(text, u"##PAGE##", u"PHP");
  ReplaceAll(text, u"##DEFAULT1##",
             u"Default value will be assigned to field directly on the \"Add new\" page. Default value should be a valid "
             u"PHP expression (text expressions must be quoted)");
  ReplaceAll(text, u"##DEFAULT2##", u"Examples:\nNumber: 35\nText: \"ABCDEF\"\nFunction: now()\n(inserts current date/time)");
  ReplaceAll(text, u"##DEFAULT3##", u"Examples:\nText:\n\"2004-10-25\"\nFunction: now()\n(inserts current date/time)");
  ReplaceAll(text, u"##SCRIPT##", u"PHP");
  if (text.Find(u"##CUSTOM##") >= 0) {
    ReplaceAll(text, u"##CUSTOM##", LoadResourceString(IDS_CUSTOM_FORMAT_EXAMPLE));
  }
  return text;
}

BOOL ReplaceDialogPlaceholdersProc(HWND hwnd, LPARAM dialog) {
  auto* dlg = reinterpret_cast<CMyDialog*>(dialog);
  // The text as a 512-unit buffer reads it.
  CString text = GetWindowTextString(hwnd).Left(511);
  if (!text.IsEmpty()) {
    CString replaced = ReplaceDialogPlaceholders(text);
    if (replaced != text) ::SetWindowTextW(hwnd, replaced);
  }
  if (dlg && ::GetParent(hwnd) == dlg->m_hWnd && (GetWindowLongW(hwnd, GWL_STYLE) & static_cast<LONG>(WS_CHILD))) {
    dlg->SetControlAnchors(static_cast<UINT>(::GetDlgCtrlID(hwnd)), 0.0, 0.0, 0.0, 0.0, true);
  }
  return TRUE;
}

CMyDialog::CMyDialog(UINT templateId, CWnd* parent, BOOL verticalScroll, const CString& dialogName)
    : CPositionDialog(templateId, parent, dialogName),
      CResize(this, RSZ_NOGRIP),
      m_pParent(parent),
      m_bVerticalScroll(verticalScroll) {}

CMyDialog::~CMyDialog() = default;

const platform::MessageMap* CMyDialog::GetThisMessageMap() {
  using T = CMyDialog;
  static const platform::MessageMap map{CPositionDialog::GetThisMessageMap(),
                                        {
                                            platform::on::Size(&T::OnSize),
                                            platform::on::EraseBkgnd(&T::OnEraseBkgnd),
                                            platform::on::Command(ID_DIALOG_HELP, &T::OnHelp),
                                            platform::on::Message(WM_GETMINMAXINFO, &T::OnGetMinMaxInfo),
                                            platform::on::Command(ID_DIALOG_ESCAPE, &T::OnEscape),
                                            platform::on::VScroll(&T::OnVScroll),
                                        }};
  return &map;
}

BOOL CMyDialog::OnInitDialog() {
  CPositionDialog::OnInitDialog();
  if (HICON icon = platform::LoadIconResource(kAppIcon)) SetIcon(icon, FALSE);
  CResize::Attach(true);
  EnumChildWindows(m_hWnd, [this](HWND h) { return ReplaceDialogPlaceholdersProc(h, reinterpret_cast<LPARAM>(this)); });
  CRect r;
  GetWindowRect(&r);
  m_nMinWidth = r.Width();
  m_nMinHeight = r.Height();
  if (m_bVerticalScroll) {
    ShowScrollBar(SB_VERT, TRUE);
  } else {
    ShowScrollBar(SB_BOTH, FALSE);
  }
  m_nVisibleHeight = m_nContentHeight = r.Height();
  UpdateScrollBar();
  return TRUE;
}

BOOL CMyDialog::PreTranslateMessage(MSG* msg) {
  if (TranslateDialogAccelerator(m_hWnd, msg, IDR_DIALOG_ACCELERATORS)) return TRUE;
  return CPositionDialog::PreTranslateMessage(msg);
}

void CMyDialog::OnCancel() {
  if (m_bIgnoreCancel) return;
  CPositionDialog::OnCancel();
}

void CMyDialog::OnEscape() {
  if (m_bIgnoreCancel) return;
  // Straight to the base: a derived OnCancel does not run on Esc.
  CPositionDialog::OnCancel();
}

void CMyDialog::OnHelp() {
  HWND owner = ::GetWindow(m_hWnd, GW_OWNER);
  if (!owner && (GetStyle() & WS_CHILD)) owner = ::GetParent(m_hWnd);
  if (owner) {
    ::SendMessageW(owner, WM_COMMAND, MAKEWPARAM(ID_DIALOG_HELP, 0), 0);
  } else if (HWND main = platform::GetMainWindow(); main && main != m_hWnd) {
    // The wizard frame shows the help of its current step.
    ::SendMessageW(main, WM_COMMAND, MAKEWPARAM(ID_DIALOG_HELP, 0), 0);
  }
}

LRESULT CMyDialog::OnGetMinMaxInfo(WPARAM, LPARAM lParam) {
  auto* info = reinterpret_cast<MINMAXINFO*>(lParam);
  if (info) info->ptMinTrackSize = POINT{m_nMinWidth, m_nMinHeight};
  return 1;
}

BOOL CMyDialog::OnEraseBkgnd(CDC*) {
  Default();
  return FALSE;
}

void CMyDialog::SetScrollHeight(int contentHeight) {
  m_nContentHeight = contentHeight;
  UpdateScrollBar();
}

void CMyDialog::UpdateScrollBar() {
  if (!m_bVerticalScroll || !m_hWnd) return;
  CRect r;
  GetWindowRect(&r);
  m_nVisibleHeight = r.Height();
  SCROLLINFO info;
  info.fMask = SIF_RANGE | SIF_PAGE | SIF_POS;
  info.nMin = 0;
  info.nMax = m_nContentHeight;
  info.nPage = static_cast<UINT>(m_nVisibleHeight);
  info.nPos = 0;
  SetScrollInfo(SB_VERT, &info, TRUE);
  SetScrollPos(SB_VERT, m_nScrollPos, TRUE);
}

void CMyDialog::OnSize(UINT, int, int) {
  ScrollWindow(0, m_nScrollPos);
  SetScrollPos(SB_VERT, 0, TRUE);
  m_nScrollPos = 0;
  Default();
  CResize::Layout();
  UpdateScrollBar();
}

void CMyDialog::OnVScroll(UINT code, UINT position, CWnd*) {
  int hidden = m_nContentHeight - m_nVisibleHeight;
  int line = hidden / 100;
  int page = hidden / 10;
  int pos = m_nScrollPos;
  int delta = 0;
  switch (code) {
    case SB_LINEUP:
      if (pos <= 0) return;
      delta = -std::min(line, pos);
      break;
    case SB_LINEDOWN:
      if (pos >= hidden) return;
      delta = std::min(line, hidden - pos);
      break;
    case SB_PAGEUP:
      if (pos <= 0) return;
      delta = -std::min(page, pos);
      break;
    case SB_PAGEDOWN:
      if (pos >= hidden) return;
      delta = std::min(page, hidden - pos);
      break;
    case SB_THUMBTRACK:
      delta = static_cast<int>(position) - pos;
      break;
    default:
      return;
  }
  int now = std::clamp(pos + delta, 0, std::max(0, hidden));
  SetScrollPos(SB_VERT, now, TRUE);
  ScrollWindow(0, -(now - pos));
  m_nScrollPos = now;
  Default();
}
