// The text component of the code editor: a plain text buffer with a caret
// and a selection, typing, line indicators for errors, and the notifications
// of the component the editor was written against (2001 a character was
// added, 2007 the caret, selection or display changed, 2008 the text was
// modified), sent to the parent as WM_NOTIFY. Positions count UTF-16 code
// units of the text.
#pragma once

#include <vector>

#include "platform/ui/Wnd.h"

// The component's messages that the editor and the layout editor send.
constexpr UINT SCI_GOTOLINE = 2024;
constexpr UINT SCI_SETREADONLY = 2171;
constexpr UINT SCI_GETREADONLY = 2140;
constexpr UINT SCI_SETLEXER = 4001;
constexpr UINT SCI_GETLEXER = 4002;

// Notification codes.
constexpr UINT SCN_CHARADDED = 2001;
constexpr UINT SCN_UPDATEUI = 2007;
constexpr UINT SCN_MODIFIED = 2008;

// The record of a notification; valid during the call.
struct SCNotification {
  NMHDR nmhdr;
  int position = 0;          // where the change or the caret is
  int ch = 0;                // the character added (SCN_CHARADDED)
  int modificationType = 0;  // SC_MOD_INSERTTEXT or SC_MOD_DELETETEXT (SCN_MODIFIED)
  int length = 0;            // of the inserted or deleted text
  int linesAdded = 0;
};
constexpr int SC_MOD_INSERTTEXT = 0x1;
constexpr int SC_MOD_DELETETEXT = 0x2;

class CTextView : public CWnd {
 public:
  BOOL Create(DWORD style, const RECT& rect, CWnd* parent, UINT id);

  const CString& GetText() const { return m_text; }
  // Replaces the whole text; the caret goes to the start.
  void SetText(const CString& text);
  // start is the smaller of caret and anchor.
  void GetSelection(int& start, int& end) const;
  int GetCaret() const { return m_caret; }
  // Selects the range with the caret at its end.
  void SetSelection(int anchor, int caret);
  // Replaces the selection as typing does (read-only refuses it).
  void ReplaceSelection(const CString& text);
  // Inserts without moving the selection (used for the error mark's blanks).
  void InsertText(int position, const CString& text);
  void SetReadOnly(bool readOnly) { m_bReadOnly = readOnly; }
  bool IsReadOnly() const { return m_bReadOnly; }
  void SetLexer(int lexer) { m_nLexer = lexer; }
  int GetLexer() const { return m_nLexer; }

  int GetLineCount() const;
  int LineFromPosition(int position) const;
  int PositionFromLine(int line) const;
  // The end of the line without its line feed (a carriage return stays on it).
  int LineEndPosition(int line) const;

  // The error indicator: character ranges shown with a red mark.
  struct Range {
    int start = 0;
    int end = 0;
  };
  void AddIndicator(int start, int end);
  void ClearIndicators();
  const std::vector<Range>& GetIndicators() const { return m_indicators; }

  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

 private:
  void OnChar(char16_t c);
  void OnKeyDown(UINT key);
  void Paint();
  void Notify(UINT code, int position, int ch = 0, int modificationType = 0, int length = 0, int linesAdded = 0);
  void Replace(int start, int end, const CString& text);
  void MoveCaret(int position, bool extend);

  CString m_text;
  int m_anchor = 0;
  int m_caret = 0;
  bool m_bReadOnly = false;
  int m_nLexer = 0;
  std::vector<Range> m_indicators;
};
