// CBrenikRebar, the strip of buttons above an editor: buttons and gaps in a
// left-hand and a right-hand group, all of one height; a button's command
// goes to the strip's parent.
#pragma once

#include <memory>
#include <vector>

#include "ui/controls/ButtonST.h"

class CBrenikRebar : public CWnd {
 public:
  BOOL Create(const char16_t* text, DWORD style, const RECT& rect, CWnd* parent, UINT id);

  // The height of the items and their distance from the strip's top, in pixels.
  void SetItemMetrics(int height, int top);
  // A button after the items of the left-hand group: the picture is the
  // resource of that id (none for 0), the text may be empty.
  CButtonST* AddButton(UINT picture, const CString& text, UINT command, const CString& tooltip, int flag = 0);
  // Empty room of that many pixels; group 0 left-hand, 1 right-hand.
  void AddGap(int pixels, int group = 0);
  // The window of the item with that command; null when none has it.
  CWnd* GetItemWindow(UINT command) const;

  BOOL OnCmdMsg(UINT id, int code) override;
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

 private:
  struct Item {
    std::unique_ptr<CButtonST> button;  // null for a gap
    int width = 0;
    int group = 0;
    UINT command = 0;
  };
  void Arrange();

  std::vector<Item> m_items;
  int m_nItemHeight = 24;
  int m_nItemTop = 0;
};
