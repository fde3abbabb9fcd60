// The strip of buttons above an editor.
#include "ui/controls/BrenikRebar.h"

#include <algorithm>

#include "platform/ui/Gdi.h"

namespace {
constexpr int kTextPadding = 16;
constexpr int kPictureWidth = 24;
}  // namespace

BOOL CBrenikRebar::Create(const char16_t* text, DWORD style, const RECT& rect, CWnd* parent, UINT id) {
  return CreateEx(0, nullptr, text, style | WS_CHILD, rect, parent, id);
}

void CBrenikRebar::SetItemMetrics(int height, int top) {
  m_nItemHeight = height;
  m_nItemTop = top;
  Arrange();
}

CButtonST* CBrenikRebar::AddButton(UINT picture, const CString& text, UINT command, const CString& tooltip, int flag) {
  Item item;
  item.button = std::make_unique<CButtonST>();
  item.command = command;
  item.group = 0;
  CRect r(0, 0, 1, 1);
  if (!item.button->Create(text.GetString(), WS_CHILD | WS_VISIBLE | BS_PUSHBUTTON, r, this, command)) return nullptr;
  if (CFont* font = GetFont()) item.button->SetFont(font, FALSE);
  if (picture != 0) item.button->SetImage(picture);
  if (!tooltip.IsEmpty()) item.button->SetTooltipText(tooltip);
  item.button->SetFlat(flag != 0);
  int textWidth = 0;
  if (!text.IsEmpty()) {
    CDC* dc = item.button->GetDC();
    if (dc) {
      if (CFont* font = GetFont()) dc->SelectObject(font);
      SIZE extent{};
      GetTextExtentPoint32W(dc->GetSafeHdc(), text, &extent);
      textWidth = static_cast<int>(extent.cx);
      item.button->ReleaseDC(dc);
    }
  }
  item.width = (picture != 0 || text.IsEmpty() ? kPictureWidth : 0) + (text.IsEmpty() ? 0 : textWidth + kTextPadding);
  // The left-hand group ends where the right-hand one begins.
  auto at = std::find_if(m_items.begin(), m_items.end(), [](const Item& i) { return i.group == 1; });
  CButtonST* added = item.button.get();
  m_items.insert(at, std::move(item));
  Arrange();
  return added;
}

void CBrenikRebar::AddGap(int pixels, int group) {
  Item gap;
  gap.width = pixels;
  gap.group = group == 1 ? 1 : 0;
  if (gap.group == 0) {
    auto at = std::find_if(m_items.begin(), m_items.end(), [](const Item& i) { return i.group == 1; });
    m_items.insert(at, std::move(gap));
  } else {
    m_items.push_back(std::move(gap));
  }
  Arrange();
}

CWnd* CBrenikRebar::GetItemWindow(UINT command) const {
  for (const Item& item : m_items) {
    if (item.button && item.command == command) return item.button.get();
  }
  return nullptr;
}

void CBrenikRebar::Arrange() {
  if (!m_hWnd) return;
  CRect client;
  GetClientRect(&client);
  int left = 0;
  int rightWidth = 0;
  for (const Item& item : m_items) {
    if (item.group == 1) rightWidth += item.width;
  }
  int right = client.Width() - rightWidth;
  for (Item& item : m_items) {
    int& x = item.group == 0 ? left : right;
    if (item.button) item.button->MoveWindow(x, m_nItemTop, item.width, m_nItemHeight, FALSE);
    x += item.width;
  }
  Invalidate(TRUE);
}

// The buttons' commands belong to the window the strip serves.
BOOL CBrenikRebar::OnCmdMsg(UINT id, int code) {
  if (CWnd* parent = GetParent()) parent->SendMessage(WM_COMMAND, MAKEWPARAM(id, static_cast<UINT>(code)), 0);
  return TRUE;
}

LRESULT CBrenikRebar::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_SIZE) {
    LRESULT r = CWnd::WindowProc(message, wParam, lParam);
    Arrange();
    return r;
  }
  if (message == WM_PAINT) {
    PAINTSTRUCT ps;
    HDC dc = BeginPaint(m_hWnd, &ps);
    CRect client;
    GetClientRect(&client);
    FillRect(dc, &client, GetSysColorBrush(COLOR_BTNFACE));
    EndPaint(m_hWnd, &ps);
    return 0;
  }
  return CWnd::WindowProc(message, wParam, lParam);
}
