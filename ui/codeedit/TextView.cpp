// The code editor's text component: buffer, caret, typing and indicators.
#include "ui/codeedit/TextView.h"

#include <algorithm>

#include "platform/ui/Input.h"

BOOL CTextView::Create(DWORD style, const RECT& rect, CWnd* parent, UINT id) {
  return CreateEx(0, nullptr, u"", style | WS_CHILD | WS_TABSTOP, rect, parent, id);
}

void CTextView::Notify(UINT code, int position, int ch, int modificationType, int length, int linesAdded) {
  CWnd* parent = GetParent();
  if (!parent) return;
  SCNotification n;
  n.nmhdr.hwndFrom = m_hWnd;
  n.nmhdr.idFrom = static_cast<UINT_PTR>(GetDlgCtrlID());
  n.nmhdr.code = code;
  n.position = position;
  n.ch = ch;
  n.modificationType = modificationType;
  n.length = length;
  n.linesAdded = linesAdded;
  parent->SendMessage(WM_NOTIFY, n.nmhdr.idFrom, reinterpret_cast<LPARAM>(&n));
}

namespace {
int CountLineFeeds(const CString& text) {
  return static_cast<int>(std::count(text.str().begin(), text.str().end(), u'\n'));
}
}  // namespace

// Every change goes through here: indicators after the change move with the
// text, and the parent hears of the deletion and the insertion.
void CTextView::Replace(int start, int end, const CString& text) {
  start = std::clamp(start, 0, m_text.GetLength());
  end = std::clamp(end, start, m_text.GetLength());
  int removed = end - start;
  int added = text.GetLength();
  if (removed == 0 && added == 0) return;
  int removedLines = CountLineFeeds(m_text.Mid(start, removed));
  m_text.str().replace(static_cast<size_t>(start), static_cast<size_t>(removed), text.str());
  std::vector<Range> kept;
  for (Range r : m_indicators) {
    if (r.end <= start) {
      kept.push_back(r);
    } else if (r.start >= end) {
      kept.push_back(Range{r.start - removed + added, r.end - removed + added});
    } else {
      Range cut{std::min(r.start, start), std::max(start, r.end - removed + added)};
      if (cut.end > cut.start) kept.push_back(cut);
    }
  }
  m_indicators = std::move(kept);
  Invalidate(TRUE);
  if (removed > 0) Notify(SCN_MODIFIED, start, 0, SC_MOD_DELETETEXT, removed, -removedLines);
  if (added > 0) Notify(SCN_MODIFIED, start, 0, SC_MOD_INSERTTEXT, added, CountLineFeeds(text));
}

void CTextView::SetText(const CString& text) {
  m_anchor = m_caret = 0;
  Replace(0, m_text.GetLength(), text);
  m_anchor = m_caret = 0;
  Notify(SCN_UPDATEUI, m_caret);
}

void CTextView::GetSelection(int& start, int& end) const {
  start = std::min(m_anchor, m_caret);
  end = std::max(m_anchor, m_caret);
}

void CTextView::SetSelection(int anchor, int caret) {
  int n = m_text.GetLength();
  m_anchor = std::clamp(anchor, 0, n);
  m_caret = std::clamp(caret, 0, n);
  Invalidate(TRUE);
  Notify(SCN_UPDATEUI, m_caret);
}

void CTextView::ReplaceSelection(const CString& text) {
  if (m_bReadOnly) return;
  int start = 0;
  int end = 0;
  GetSelection(start, end);
  Replace(start, end, text);
  m_anchor = m_caret = start + text.GetLength();
  Notify(SCN_UPDATEUI, m_caret);
}

void CTextView::InsertText(int position, const CString& text) {
  position = std::clamp(position, 0, m_text.GetLength());
  Replace(position, position, text);
  int shift = text.GetLength();
  if (m_anchor > position) m_anchor += shift;
  if (m_caret > position) m_caret += shift;
}

int CTextView::GetLineCount() const { return CountLineFeeds(m_text) + 1; }

int CTextView::LineFromPosition(int position) const {
  position = std::clamp(position, 0, m_text.GetLength());
  return static_cast<int>(std::count(m_text.str().begin(), m_text.str().begin() + position, u'\n'));
}

int CTextView::PositionFromLine(int line) const {
  if (line <= 0) return 0;
  int seen = 0;
  for (int i = 0; i < m_text.GetLength(); ++i) {
    if (m_text[i] == u'\n' && ++seen == line) return i + 1;
  }
  return m_text.GetLength();
}

int CTextView::LineEndPosition(int line) const {
  int start = PositionFromLine(line);
  int feed = m_text.Find(u'\n', start);
  return feed < 0 ? m_text.GetLength() : feed;
}

void CTextView::AddIndicator(int start, int end) {
  if (end > start) m_indicators.push_back(Range{start, end});
  Invalidate(TRUE);
}

void CTextView::ClearIndicators() {
  m_indicators.clear();
  Invalidate(TRUE);
}

void CTextView::MoveCaret(int position, bool extend) {
  m_caret = std::clamp(position, 0, m_text.GetLength());
  if (!extend) m_anchor = m_caret;
  Invalidate(TRUE);
  Notify(SCN_UPDATEUI, m_caret);
}

void CTextView::OnChar(char16_t c) {
  if (m_bReadOnly) return;
  int start = 0;
  int end = 0;
  GetSelection(start, end);
  if (c == u'\b') {
    if (start == end && start > 0) {
      // A line end of two characters goes at once.
      start -= (start >= 2 && m_text[start - 1] == u'\n' && m_text[start - 2] == u'\r') ? 2 : 1;
    }
    Replace(start, end, CString());
    m_anchor = m_caret = start;
    Notify(SCN_UPDATEUI, m_caret);
    return;
  }
  if (c < u' ' && c != u'\t' && c != u'\r') return;
  CString typed = c == u'\r' ? CString(u"\r\n") : CString(c);
  Replace(start, end, typed);
  m_anchor = m_caret = start + typed.GetLength();
  Notify(SCN_CHARADDED, m_caret, c == u'\r' ? u'\n' : c);
  Notify(SCN_UPDATEUI, m_caret);
}

void CTextView::OnKeyDown(UINT key) {
  bool shift = GetKeyState(VK_SHIFT) < 0;
  int line = LineFromPosition(m_caret);
  int column = m_caret - PositionFromLine(line);
  switch (key) {
    case VK_LEFT: MoveCaret(m_caret - 1, shift); break;
    case VK_RIGHT: MoveCaret(m_caret + 1, shift); break;
    case VK_HOME: MoveCaret(PositionFromLine(line), shift); break;
    case VK_END: MoveCaret(LineEndPosition(line), shift); break;
    case VK_UP:
    case VK_DOWN: {
      int target = line + (key == VK_UP ? -1 : 1);
      if (target < 0 || target >= GetLineCount()) break;
      int start = PositionFromLine(target);
      MoveCaret(std::min(start + column, LineEndPosition(target)), shift);
      break;
    }
    case VK_DELETE:
      if (!m_bReadOnly) {
        int start = 0;
        int end = 0;
        GetSelection(start, end);
        if (start == end) end = std::min(end + 1, m_text.GetLength());
        Replace(start, end, CString());
        m_anchor = m_caret = start;
        Notify(SCN_UPDATEUI, m_caret);
      }
      break;
    default:
      break;
  }
}

void CTextView::Paint() {
  PAINTSTRUCT ps;
  HDC dc = BeginPaint(m_hWnd, &ps);
  RECT client{};
  GetClientRect(&client);
  FillRect(dc, &client, GetSysColorBrush(COLOR_WINDOW));
  if (CFont* font = GetParent() ? GetParent()->GetFont() : nullptr) ::SelectObject(dc, static_cast<HFONT>(*font));
  TEXTMETRICW metrics{};
  GetTextMetricsW(dc, &metrics);
  int lineHeight = std::max<int>(metrics.tmHeight, 1);
  SetBkMode(dc, TRANSPARENT);
  int lines = GetLineCount();
  int selStart = 0;
  int selEnd = 0;
  GetSelection(selStart, selEnd);
  HBRUSH error = CreateSolidBrush(RGB(255, 0, 0));
  for (int line = 0; line < lines && line * lineHeight < client.bottom; ++line) {
    int start = PositionFromLine(line);
    int end = LineEndPosition(line);
    CString text = m_text.Mid(start, end - start);
    text.str().erase(std::remove(text.str().begin(), text.str().end(), u'\r'), text.str().end());
    int y = line * lineHeight;
    if (selEnd > selStart && selStart <= end && selEnd > start) {
      RECT band{client.left, y, client.right, y + lineHeight};
      FillRect(dc, &band, GetSysColorBrush(COLOR_HIGHLIGHT));
    }
    SetTextColor(dc, GetSysColor(COLOR_WINDOWTEXT));
    TextOutW(dc, 4, y, text);
    for (const Range& r : m_indicators) {
      if (r.start <= end && r.end > start) {
        SIZE extent{};
        GetTextExtentPoint32W(dc, text, &extent);
        RECT squiggle{4, y + lineHeight - 2, 4 + std::max<int>(extent.cx, 8), y + lineHeight};
        FillRect(dc, &squiggle, error);
      }
    }
  }
  DeleteObject(error);
  EndPaint(m_hWnd, &ps);
}

LRESULT CTextView::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_CHAR:
      OnChar(static_cast<char16_t>(wParam));
      return 0;
    case WM_KEYDOWN:
      OnKeyDown(static_cast<UINT>(wParam));
      return 0;
    case WM_GETDLGCODE:
      return DLGC_WANTALLKEYS | DLGC_WANTCHARS | DLGC_WANTARROWS;
    case WM_LBUTTONDOWN:
      SetFocus();
      return 0;
    case WM_PAINT:
      Paint();
      return 0;
    case SCI_GOTOLINE: {
      int line = std::clamp(static_cast<int>(wParam), 0, GetLineCount() - 1);
      MoveCaret(PositionFromLine(line), false);
      return 0;
    }
    case SCI_SETREADONLY:
      m_bReadOnly = wParam != 0;
      return 0;
    case SCI_GETREADONLY:
      return m_bReadOnly ? 1 : 0;
    case SCI_SETLEXER:
      m_nLexer = static_cast<int>(wParam);
      return 0;
    case SCI_GETLEXER:
      return m_nLexer;
    default:
      return CWnd::WindowProc(message, wParam, lParam);
  }
}
