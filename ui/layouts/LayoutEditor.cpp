// The layout editor: reading the text after each pause in typing, and the
// reports to its host.
#include "ui/layouts/LayoutEditor.h"

#include <map>
#include <set>

#include "foundation/text/ResourceStrings.h"
#include "layouts/editor/LayoutCaret.h"
#include "platform/ui/Input.h"
#include "project/Workspace.h"
#include "project/WorkspaceHolder.h"
#include "project/items/ScriptBuilder.h"
#include "project/startup/RegisteredMessages.h"

namespace {

constexpr UINT kDoneText = 3865;
constexpr UINT kResetText = 3866;
constexpr UINT kFindTooltip = 276;
constexpr UINT kResetPicture = 10053;
constexpr UINT kFindIcon = 704;
constexpr int kStripHeight = 24;
constexpr int kEditorTop = 26;
constexpr int kLayoutReadingVersion = 1;
const char16_t* const kTestLayoutName = u"test";

// The bricks the open project's catalogue lists for the page type.
std::set<CString> PageTypeBricks(int pageType) {
  project::Workspace* workspace = project::WorkspaceHolder::Instance().GetWorkspace();
  CScriptBuilder* builder = workspace ? workspace->GetBuilder() : nullptr;
  bricks::BrickManager* manager = builder ? builder->GetBrickManager() : nullptr;
  return manager ? manager->GetPageTypeBricks(pageType) : std::set<CString>();
}

}  // namespace

CLayoutEditor::CLayoutEditor(CWnd* parent)
    : CMyDialog(kTemplate, parent),
      m_editor(1, nullptr),
      m_currentLayout(&project::WorkspaceHolder::Instance()),
      m_initialLayout(&project::WorkspaceHolder::Instance()) {}

CLayoutEditor::~CLayoutEditor() {
  if (IsWindow() && m_nTimer != 0) KillTimer(m_nTimer);
}

BOOL CLayoutEditor::Create() { return CDialog::Create(kTemplate, m_pParent); }

const platform::MessageMap* CLayoutEditor::GetThisMessageMap() {
  using T = CLayoutEditor;
  static const platform::MessageMap map{CMyDialog::GetThisMessageMap(),
                                        {
                                            platform::on::Command(ID_LAYOUT_DONE, &T::OnDone),
                                            platform::on::Command(ID_LAYOUT_RESET, &T::OnReset),
                                            platform::on::Command(ID_LAYOUT_FIND, &T::OnFind),
                                            platform::on::Command(ID_DIALOG_ESCAPE, &T::OnEscapeCommand),
                                            platform::on::Timer(&T::OnTimer),
                                            platform::on::Message(WM_SCRIPTEDIT_NOTIFY, &T::OnEditorNotify),
                                        }};
  return &map;
}

BOOL CLayoutEditor::OnInitDialog() {
  CMyDialog::OnInitDialog();
  CRect client;
  GetClientRect(&client);
  m_strip.Create(u"", WS_CHILD | WS_VISIBLE, CRect(0, 0, client.Width(), kStripHeight), this, kStripId);
  m_strip.SetItemMetrics(kStripHeight, 1);
  m_strip.SetFont(GetFont(), FALSE);
  m_strip.AddGap(5, 0);
  if (CButtonST* done = m_strip.AddButton(0, LoadResourceString(kDoneText), ID_LAYOUT_DONE, CString(), 0)) {
    done->SetFlat(TRUE);
  }
  m_strip.AddGap(5, 0);
  m_strip.AddButton(kResetPicture, LoadResourceString(kResetText), ID_LAYOUT_RESET, CString(), 0);
  m_strip.AddGap(5, 0);
  m_strip.AddButton(kFindIcon, CString(), ID_LAYOUT_FIND, LoadResourceString(kFindTooltip), 0);

  m_editor.Create(this);
  m_editor.SetOptionFlag(true);
  m_editor.ShowCheckSyntaxButton(false);
  m_editor.ShowErrorLine(false);
  m_editor.SetCompletionAnywhere(false);
  m_editor.SetDlgCtrlID(kEditorId);
  m_editor.SetLexer(kLayoutLanguageLexer);
  m_editor.MoveWindow(0, kEditorTop, client.Width(), std::max<int>(client.Height() - kEditorTop, 0), TRUE);
  m_editor.ShowWindow(SW_SHOW);
  m_editor.ShowLanguageSelector(false);

  SetControlAnchors(kEditorId, 0, 0, 1, 1);
  SetControlAnchors(kStripId, 0, 0, 1, 1);
  return FALSE;
}

void CLayoutEditor::SendToParent(UINT message, WPARAM wParam) {
  if (m_pParent && m_pParent->m_hWnd) m_pParent->SendMessage(message, wParam, 0);
}

void CLayoutEditor::SetLayoutText(const CString& text, int pageType) {
  m_strCurrentText = text;
  m_strInitialText = text;
  m_currentLayout.Parse(kTestLayoutName, m_strCurrentText, true, &m_nErrorLine, kLayoutReadingVersion);
  m_initialLayout.Parse(kTestLayoutName, m_strInitialText, true, &m_nErrorLine, kLayoutReadingVersion);
  m_editor.SetText(text);
  m_editor.MarkErrorLine(-1);
  m_bModified = false;
  m_nErrorLine = -1;
  std::map<CString, std::set<CString>> arrays;
  arrays[u"Bricks"] = PageTypeBricks(pageType);
  m_editor.GetIsense().SetCompletionArrays(arrays);
}

void CLayoutEditor::SetReadOnly(bool readOnly) {
  if (CWnd* reset = m_strip.GetItemWindow(ID_LAYOUT_RESET)) reset->EnableWindow(!readOnly);
  m_editor.SetReadOnly(readOnly);
}

bool CLayoutEditor::ApplyText() {
  CString code = m_editor.GetCode();
  if (code == m_strCurrentText) {
    // Typed back to the accepted text: a mark from an earlier reading would
    // point at an error the text no longer has.
    if (m_nErrorLine >= 0) {
      m_nErrorLine = -1;
      m_editor.MarkErrorLine(-1);
    }
    return false;
  }
  m_nErrorLine = -1;
  layoutBuilder::Layout layout(&project::WorkspaceHolder::Instance());
  bool read = layout.Parse(kTestLayoutName, code, true, &m_nErrorLine, kLayoutReadingVersion);
  bool accepted = false;
  if (read && !(layout == m_currentLayout)) {
    m_strCurrentText = code;
    m_currentLayout = layout;
    m_bModified = true;
    SendToParent(registered::BRENIK_WM_REFRESH_LAYOUT_EDITOR);
    accepted = true;
  }
  m_editor.MarkErrorLine(m_nErrorLine);
  return accepted;
}

void CLayoutEditor::FindNext() { m_editor.SendMessage(WM_COMMAND, CScriptEditDlg::ID_EDIT_FIND_NEXT, 0); }

void CLayoutEditor::FindPrevious() { m_editor.SendMessage(WM_COMMAND, CScriptEditDlg::ID_EDIT_FIND_PREVIOUS, 0); }

LRESULT CLayoutEditor::OnEditorNotify(WPARAM, LPARAM lParam) {
  const auto* notification = reinterpret_cast<const SCNotification*>(lParam);
  if (!notification) return 0;
  switch (notification->nmhdr.code) {
    case SCN_MODIFIED:
      // Every change moves the reading to one second after it.
      if (m_nTimer != 0) KillTimer(m_nTimer);
      m_nTimer = SetTimer(kReparseTimer, kReparseDelay);
      break;
    case SCN_UPDATEUI: {
      LayoutEditorSelection selection = BuildSelection();
      SendToParent(registered::BRENIK_WM_SELECT_LAYOUT_EDITOR, reinterpret_cast<WPARAM>(&selection));
      break;
    }
    default:
      break;
  }
  return 1;
}

void CLayoutEditor::OnTimer(UINT_PTR) {
  if (m_nTimer != 0) {
    KillTimer(m_nTimer);
    m_nTimer = 0;
  }
  ApplyText();
}

void CLayoutEditor::OnDone() {
  ApplyText();
  SendToParent(registered::BRENIK_WM_LEAVE_LAYOUT_EDITOR);
}

void CLayoutEditor::OnReset() {
  m_editor.SetText(m_strInitialText);
  ApplyText();
  m_bModified = false;
}

void CLayoutEditor::OnFind() { m_editor.SendMessage(WM_COMMAND, CScriptEditDlg::ID_EDIT_FIND, 0); }

BOOL CLayoutEditor::PreTranslateMessage(MSG* msg) {
  if ((msg->message == WM_KEYDOWN || msg->message == WM_SYSKEYDOWN) && GetKeyState(VK_CONTROL) < 0 &&
      (msg->wParam == 'S' || (msg->wParam >= VK_F1 && msg->wParam <= VK_F12))) {
    // The host's own shortcuts (save, the function keys) work while the editor has the focus.
    return m_pParent ? m_pParent->PreTranslateMessage(msg) : FALSE;
  }
  return CMyDialog::PreTranslateMessage(msg);
}

LayoutEditorSelection CLayoutEditor::BuildSelection() {
  int start = 0;
  int end = 0;
  m_editor.GetSelection(start, end);
  return layoutEditor::LayoutCaret::BuildSelection(m_editor.GetCode(), start);
}

void CLayoutEditor::ShowElement(LayoutEditorSelection selection) {
  layoutEditor::LayoutCaret::ElementRange range;
  if (!layoutEditor::LayoutCaret::FindElementRange(m_editor.GetCode(), selection, &range)) return;
  m_editor.GetTextView().SendMessage(SCI_GOTOLINE, static_cast<WPARAM>(range.firstLine), 0);
  m_editor.SetSelection(range.start, range.end);
  m_editor.GetTextView().SetFocus();
}
