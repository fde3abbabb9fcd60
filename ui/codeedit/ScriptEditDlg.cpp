// The code editor child dialog.
#include "ui/codeedit/ScriptEditDlg.h"

#include <algorithm>

#include "ui/dialogs/SmallDialogs.h"

namespace {

// The find dialog run modally: "Find Next" takes the settings and closes.
class FindOnceDlg : public CFindTextDlg {
 public:
  explicit FindOnceDlg(CWnd* editor) : CFindTextDlg(editor) {}
  void OnFindNextButton() {
    if (UpdateData(TRUE)) EndDialog(IDOK);
  }
  DECLARE_MESSAGE_MAP()
};

const platform::MessageMap* FindOnceDlg::GetThisMessageMap() {
  using T = FindOnceDlg;
  static const platform::MessageMap map{CFindTextDlg::GetThisMessageMap(),
                                        {platform::on::Command(1039, &T::OnFindNextButton)}};
  return &map;
}

}  // namespace

CScriptEditDlg::CScriptEditDlg(int completionKind, CWnd* parent) : CMyDialog(kTemplate, parent), m_isense(completionKind) {}

BOOL CScriptEditDlg::Create(CWnd* parent) {
  m_pParent = parent;
  // Inside another window Esc must not close the editor.
  SetIgnoreCancel(true);
  return CDialog::Create(kTemplate, parent);
}

const platform::MessageMap* CScriptEditDlg::GetThisMessageMap() {
  using T = CScriptEditDlg;
  static const platform::MessageMap map{CMyDialog::GetThisMessageMap(),
                                        {
                                            platform::on::Command(ID_EDIT_FIND, &T::OnFind),
                                            platform::on::Command(ID_EDIT_FIND_NEXT, &T::OnFindNext),
                                            platform::on::Command(ID_EDIT_FIND_PREVIOUS, &T::OnFindPrevious),
                                            platform::on::Size(&T::OnSize),
                                        }};
  return &map;
}

BOOL CScriptEditDlg::OnInitDialog() {
  CMyDialog::OnInitDialog();
  CRect client;
  GetClientRect(&client);
  m_text.Create(WS_VISIBLE, client, this, kTextId);
  m_text.SetLexer(m_nLexer);
  PlaceText();
  return TRUE;
}

// The text takes the client area above the row of the visible controls.
void CScriptEditDlg::PlaceText() {
  if (!m_text.m_hWnd) return;
  CRect client;
  GetClientRect(&client);
  int bottom = client.bottom;
  for (UINT id : {kCheckSyntaxButton, kErrorLineField, kLanguageSelector}) {
    CWnd* control = GetDlgItem(static_cast<int>(id));
    if (control && control->IsWindowVisible()) {
      CRect r;
      control->GetWindowRect(&r);
      ScreenToClient(&r);
      bottom = std::min<int>(bottom, r.top - 2);
    }
  }
  m_text.MoveWindow(0, 0, client.Width(), std::max<int>(bottom, 0));
}

void CScriptEditDlg::OnSize(UINT type, int cx, int cy) {
  CMyDialog::OnSize(type, cx, cy);
  PlaceText();
}

void CScriptEditDlg::ShowCheckSyntaxButton(bool show) {
  if (CWnd* c = GetDlgItem(kCheckSyntaxButton)) c->ShowWindow(show ? SW_SHOW : SW_HIDE);
  PlaceText();
}

void CScriptEditDlg::ShowErrorLine(bool show) {
  if (CWnd* c = GetDlgItem(kErrorLineField)) c->ShowWindow(show ? SW_SHOW : SW_HIDE);
  PlaceText();
}

void CScriptEditDlg::ShowLanguageSelector(bool show) {
  if (CWnd* c = GetDlgItem(kLanguageSelector)) c->ShowWindow(show ? SW_SHOW : SW_HIDE);
  PlaceText();
}

void CScriptEditDlg::SetLexer(int lexer) {
  m_nLexer = lexer;
  if (m_text.m_hWnd) m_text.SetLexer(lexer);
}

int CScriptEditDlg::GetLexer() const { return m_nLexer; }

void CScriptEditDlg::SetText(const CString& text) { m_text.SetText(text); }

CString CScriptEditDlg::GetCode() const { return m_text.GetText(); }

void CScriptEditDlg::GetSelection(int& start, int& end) const { m_text.GetSelection(start, end); }

void CScriptEditDlg::SetSelection(int start, int end) { m_text.SetSelection(start, end); }

void CScriptEditDlg::MarkErrorLine(int line) {
  if (line < 0) {
    m_text.ClearIndicators();
    if (CWnd* field = GetDlgItem(kErrorLineField)) field->SetWindowText(CString());
    return;
  }
  if (line >= m_text.GetLineCount()) return;
  int start = m_text.PositionFromLine(line);
  int end = m_text.LineEndPosition(line);
  if (end == start) {
    m_text.InsertText(start, u"    ");
    end = start + 4;
  }
  m_text.AddIndicator(start, end);
  if (CWnd* field = GetDlgItem(kErrorLineField)) field->SetWindowText(FromUtf8String("Error in line " + std::to_string(line + 1)));
}

void CScriptEditDlg::SetReadOnly(bool readOnly) { m_text.SetReadOnly(readOnly); }

bool CScriptEditDlg::IsReadOnly() const { return m_text.IsReadOnly(); }

BOOL CScriptEditDlg::OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* result) {
  auto* header = reinterpret_cast<NMHDR*>(lParam);
  if (!header || header->hwndFrom != m_text.m_hWnd) return CMyDialog::OnNotify(wParam, lParam, result);
  auto* n = reinterpret_cast<SCNotification*>(lParam);
  if (header->code == SCN_CHARADDED) m_isense.OnCharAdded(m_text.GetText(), m_text.GetCaret());
  if (m_bForwardNotifications && m_pParent) m_pParent->SendMessage(WM_SCRIPTEDIT_NOTIFY, wParam, reinterpret_cast<LPARAM>(n));
  *result = 0;
  return TRUE;
}

bool CScriptEditDlg::Find(bool forward) {
  if (m_strFind.IsEmpty()) return false;
  const CString& text = m_text.GetText();
  CString haystack = text;
  CString needle = m_strFind;
  if (!m_bMatchCase) {
    haystack.MakeLower();
    needle.MakeLower();
  }
  int start = 0;
  int end = 0;
  m_text.GetSelection(start, end);
  int found = -1;
  if (forward) {
    found = haystack.Find(needle, end);
    if (found < 0) found = haystack.Find(needle, 0);  // round past the end
  } else {
    auto before = haystack.str().rfind(needle.str(), start > 0 ? static_cast<size_t>(start - 1) : 0);
    if (start == 0 || before == std::u16string::npos) before = haystack.str().rfind(needle.str());
    if (before != std::u16string::npos) found = static_cast<int>(before);
  }
  if (found < 0) return false;
  m_text.SetSelection(found, found + needle.GetLength());
  return true;
}

void CScriptEditDlg::OnFind() {
  FindOnceDlg dialog(this);
  dialog.m_strSearchText = m_strFind;
  dialog.m_bMatchCase = m_bMatchCase ? TRUE : FALSE;
  if (dialog.DoModal() != IDOK) return;
  m_strFind = dialog.m_strSearchText;
  m_bMatchCase = dialog.m_bMatchCase != FALSE;
  Find(dialog.m_nDirection != 0);
}

void CScriptEditDlg::OnFindNext() { Find(true); }

void CScriptEditDlg::OnFindPrevious() { Find(false); }
