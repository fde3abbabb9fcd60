// Colour controls and the colour-name table.
#include "ui/controls/ColorControls.h"

#include <mutex>

#include "ui/controls/WindowFunctions.h"
#include "foundation/resources/StringIds.h"
#include "foundation/text/ResourceStrings.h"

namespace {

CString LoadName(UINT id) { return LoadResourceString(id); }

struct Named {
  UINT id;
  COLORREF colour;
};

constexpr Named kColours[] = {
    {IDS_COLOR_BLACK, RGB(0, 0, 0)},                {IDS_COLOR_BROWN, RGB(165, 42, 0)},
    {IDS_COLOR_DARK_OLIVE_GREEN, RGB(0, 64, 64)},   {IDS_COLOR_DARK_GREEN, RGB(0, 85, 0)},
    {IDS_COLOR_DARK_TEAL, RGB(0, 0, 94)},           {IDS_COLOR_DARK_BLUE, RGB(0, 0, 139)},
    {IDS_COLOR_INDIGO, RGB(75, 0, 130)},            {IDS_COLOR_DARK_GREY, RGB(40, 40, 40)},
    {IDS_COLOR_DARK_RED, RGB(139, 0, 0)},           {IDS_COLOR_ORANGE, RGB(255, 104, 32)},
    {IDS_COLOR_DARK_YELLOW, RGB(139, 139, 0)},      {IDS_COLOR_GREEN, RGB(0, 147, 0)},
    {IDS_COLOR_TEAL, RGB(56, 142, 142)},            {IDS_COLOR_BLUE, RGB(0, 0, 255)},
    {IDS_COLOR_BLUE_GREY, RGB(123, 123, 192)},      {IDS_COLOR_GREY_40, RGB(102, 102, 102)},
    {IDS_COLOR_RED, RGB(255, 0, 0)},                {IDS_COLOR_LIGHT_ORANGE, RGB(255, 173, 91)},
    {IDS_COLOR_LIME, RGB(50, 205, 50)},             {IDS_COLOR_SEA_GREEN, RGB(60, 179, 113)},
    {IDS_COLOR_AQUA, RGB(127, 255, 212)},           {IDS_COLOR_LIGHT_BLUE, RGB(125, 158, 192)},
    {IDS_COLOR_VIOLET, RGB(128, 0, 128)},           {IDS_COLOR_GREY_50, RGB(127, 127, 127)},
    {IDS_COLOR_PINK, RGB(255, 192, 203)},           {IDS_COLOR_GOLD, RGB(255, 215, 0)},
    {IDS_COLOR_YELLOW, RGB(255, 255, 0)},           {IDS_COLOR_BRIGHT_GREEN, RGB(0, 255, 0)},
    {IDS_COLOR_TURQUOISE, RGB(64, 224, 208)},       {IDS_COLOR_SKY_BLUE, RGB(192, 255, 255)},
    {IDS_COLOR_PLUM, RGB(72, 0, 72)},               {IDS_COLOR_LIGHT_GREY, RGB(192, 192, 192)},
    {IDS_COLOR_ROSE, RGB(255, 228, 225)},           {IDS_COLOR_TAN, RGB(210, 180, 140)},
    {IDS_COLOR_LIGHT_YELLOW, RGB(255, 255, 224)},   {IDS_COLOR_PALE_GREEN, RGB(152, 251, 152)},
    {IDS_COLOR_PALE_TURQUOISE, RGB(175, 238, 238)}, {IDS_COLOR_PALE_BLUE, RGB(104, 131, 139)},
    {IDS_COLOR_LAVENDER, RGB(230, 230, 250)},       {IDS_COLOR_WHITE, RGB(255, 255, 255)}};

}  // namespace

BOOL CColorStatic::SetColored(bool colored) {
  m_bColored = colored;
  Redraw();
  return TRUE;
}

void CColorStatic::SetBold(bool bold) { SetWindowFontBold(this, bold); }

void CColorEdit::SetReadOnly(bool readOnly) {
  CEdit::SetReadOnly(readOnly ? TRUE : FALSE);
  Redraw();
}

std::vector<ColourTableEntry>& GetColourTable(const CColourPopup* palette, bool refreshCurrent) {
  static auto* table = new std::vector<ColourTableEntry>;
  static size_t built = 0;
  if (table->empty()) {
    for (const Named& n : kColours) table->push_back(ColourTableEntry{n.colour, LoadName(n.id)});
    built = table->size();
  }
  if (refreshCurrent && palette) {
    COLORREF current = palette->GetColour();
    if (current == CLR_DEFAULT) {
      if (table->size() > built) table->pop_back();
    } else {
      bool known = false;
      for (const auto& e : *table) known = known || e.crColour == current;
      if (!known) {
        ColourTableEntry extra{current, LoadName(IDS_CURRENT_COLOR)};
        if (table->size() == built) {
          table->push_back(extra);
        } else {
          table->back() = extra;
        }
      }
    }
  }
  return *table;
}

void CColourPopup::Open() { m_cells = GetColourTable(this, true); }
