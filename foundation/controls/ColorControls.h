// Controls that paint in colours of their own (a static text and an edit box
// with a text and a background colour), and the table of named colours that
// the colour picker's drop-down palette shows.
#pragma once

#include <vector>

#include "platform/ui/Controls.h"

class CColorStatic : public CStatic {
 public:
  CColorStatic();
  void SetTextColor(COLORREF colour);
  void SetBkColor(COLORREF colour);
  // The stored background while set, white while not; the colour is kept.
  BOOL SetColored(bool colored);
  void SetBold(bool bold);

  CBrush m_brush;
  COLORREF m_crBackground;
  COLORREF m_crText = 0;

  DECLARE_MESSAGE_MAP()

 protected:
  HBRUSH CtlColor(CDC* dc, UINT kind);

 private:
  bool m_bColored = true;
  CBrush m_white;
};

class CColorEdit : public CEdit {
 public:
  CColorEdit();
  void SetTextColor(COLORREF colour);
  void SetBkColor(COLORREF colour);
  // Read-only shows the stored background, editable shows white.
  void SetReadOnly(bool readOnly);

  CBrush m_brush;
  COLORREF m_crBackground;
  COLORREF m_crText = 0;

  DECLARE_MESSAGE_MAP()

 protected:
  HBRUSH CtlColor(CDC* dc, UINT kind);

 private:
  CBrush m_white;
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
