// CScriptEditDlg, the code editor: a child dialog over the text component
// with completion, an error mark, find commands and, when asked, every
// notification of the component forwarded to its parent.
#pragma once

#include "ui/codeedit/ScriptEditIsenseLogic.h"
#include "ui/codeedit/TextView.h"
#include "ui/common/MyDialog.h"

// The message the editor forwards the component's notifications with:
// wParam as received, lParam the SCNotification record.
constexpr UINT WM_SCRIPTEDIT_NOTIFY = 0x2D05;

// The lexers the editor knows.
constexpr int kLayoutLanguageLexer = 900;

class CScriptEditDlg : public CMyDialog {
 public:
  static constexpr UINT kTemplate = 1011;
  static constexpr UINT kTextId = 1286;
  static constexpr UINT kCheckSyntaxButton = 1283;
  static constexpr UINT kErrorLineField = 1284;
  static constexpr UINT kLanguageSelector = 1285;
  static constexpr UINT ID_EDIT_FIND = 1335;
  static constexpr UINT ID_EDIT_FIND_NEXT = 1336;
  static constexpr UINT ID_EDIT_FIND_PREVIOUS = 1339;

  // completionKind: 0 PHP, 1 the layout language, 2 none.
  explicit CScriptEditDlg(int completionKind, CWnd* parent = nullptr);
  BOOL Create(CWnd* parent);

  void SetOptionFlag(bool forward) { m_bForwardNotifications = forward; }
  void ShowCheckSyntaxButton(bool show);
  void ShowErrorLine(bool show);
  void ShowLanguageSelector(bool show);
  void SetLexer(int lexer);
  int GetLexer() const;
  void SetCompletionAnywhere(bool anywhere) { m_isense.SetCompletionAnywhere(anywhere); }
  CScriptEditIsenseLogic& GetIsense() { return m_isense; }

  void SetText(const CString& text);
  CString GetCode() const;
  // start is the smaller of caret and anchor.
  void GetSelection(int& start, int& end) const;
  void SetSelection(int start, int end);
  // Marks the whole line with the error indicator; an empty line first gets
  // four blanks so that the mark shows. A negative line clears every mark.
  void MarkErrorLine(int line);
  void SetReadOnly(bool readOnly);
  bool IsReadOnly() const;
  CTextView& GetTextView() { return m_text; }

  // What the last find looked for.
  void SetFindText(const CString& text, bool matchCase) {
    m_strFind = text;
    m_bMatchCase = matchCase;
  }
  const CString& GetFindText() const { return m_strFind; }

  BOOL OnInitDialog() override;
  BOOL OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* result) override;
  void OnFind();
  void OnFindNext();
  void OnFindPrevious();
  void OnSize(UINT type, int cx, int cy);

  DECLARE_MESSAGE_MAP()

 private:
  void PlaceText();
  bool Find(bool forward);

  CTextView m_text;
  CScriptEditIsenseLogic m_isense;
  bool m_bForwardNotifications = false;
  int m_nLexer = 0;
  CString m_strFind;
  bool m_bMatchCase = false;
};
