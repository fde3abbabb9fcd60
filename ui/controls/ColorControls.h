// Controls that paint in colours of their own (a static text and an edit box
// with a text and a background colour), and the table of named colours that
// the colour picker's drop-down palette shows.
#pragma once

#include <vector>

#include "platform/ui/Controls.h"

// A control of the kind Base that answers its colour request with a text
// colour and a background colour of its own. The derived control decides when
// the stored background shows; white shows otherwise.
template <typename Base>
class CColoredControl : public Base {
 public:
  CColoredControl() : m_crBackground(GetSysColor(COLOR_BTNFACE)) {
    m_brush.CreateSolidBrush(m_crBackground);
    m_white.CreateSolidBrush(RGB(255, 255, 255));
  }
  void SetTextColor(COLORREF colour) {
    m_crText = colour;
    Redraw();
  }
  void SetBkColor(COLORREF colour) {
    m_crBackground = colour;
    m_brush.DeleteObject();
    m_brush.CreateSolidBrush(colour);
    Redraw();
  }

  CBrush m_brush;
  COLORREF m_crBackground;
  COLORREF m_crText = 0;

  DECLARE_MESSAGE_MAP()

 protected:
  virtual bool ShowsBackground() const = 0;
  void Redraw() {
    if (this->m_hWnd) this->RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW);
  }
  HBRUSH CtlColor(CDC* dc, UINT) {
    bool stored = ShowsBackground();
    dc->SetBkColor(stored ? m_crBackground : RGB(255, 255, 255));
    dc->SetTextColor(m_crText);
    return stored ? static_cast<HBRUSH>(m_brush) : static_cast<HBRUSH>(m_white);
  }

 private:
  CBrush m_white;
};

template <typename Base>
const platform::MessageMap* CColoredControl<Base>::GetThisMessageMap() {
  using T = CColoredControl<Base>;
  static const platform::MessageMap map{Base::GetThisMessageMap(), {platform::on::CtlColorReflect(&T::CtlColor)}};
  return &map;
}

class CColorStatic : public CColoredControl<CStatic> {
 public:
  // The stored background while set, white while not; the colour is kept.
  BOOL SetColored(bool colored);
  void SetBold(bool bold);

 protected:
  bool ShowsBackground() const override { return m_bColored; }

 private:
  bool m_bColored = true;
};

class CColorEdit : public CColoredControl<CEdit> {
 public:
  // Read-only shows the stored background, editable shows white.
  void SetReadOnly(bool readOnly);

 protected:
  bool ShowsBackground() const override { return (GetStyle() & ES_READONLY) != 0; }
};

struct ColourTableEntry {
  COLORREF crColour = 0;
  CString szName;
};

// The drop-down palette of the colour picker: it shows the cells of
// GetColourTable in order, eight to a row.
class CColourPopup {
 public:
  static constexpr int kColumns = 8;
  explicit CColourPopup(COLORREF current) : m_crColour(current) {}
  COLORREF GetColour() const { return m_crColour; }
  // Opening for the current colour refreshes the table's extra cell.
  void Open();
  int GetCellCount() const { return static_cast<int>(m_cells.size()); }
  // Column and row of a cell.
  POINT GetCellPosition(int index) const { return POINT{index % kColumns, index / kColumns}; }
  const ColourTableEntry& GetCell(int index) const { return m_cells[static_cast<size_t>(index)]; }
  int GetRowCount() const { return (GetCellCount() + kColumns - 1) / kColumns; }

 private:
  COLORREF m_crColour;
  std::vector<ColourTableEntry> m_cells;
};

// The process-wide table: 40 named colours, and while the palette's current
// colour is none of them (and not CLR_DEFAULT) one more cell "Current color".
std::vector<ColourTableEntry>& GetColourTable(const CColourPopup* palette, bool refreshCurrent);
