// Colour controls and the colour-name table.
#include "ui/controls/ColorControls.h"

#include <mutex>

#include "ui/controls/WindowFunctions.h"
#include "foundation/text/ResourceStrings.h"

namespace {

CString LoadName(UINT id) { return LoadResourceString(id); }

struct Named {
  UINT id;
  COLORREF colour;
};

constexpr Named kColours[] = {
    {3238, RGB(0, 0, 0)},       {3239, RGB(165, 42, 0)},    {3240, RGB(0, 64, 64)},     {3241, RGB(0, 85, 0)},
    {3242, RGB(0, 0, 94)},      {3243, RGB(0, 0, 139)},     {3244, RGB(75, 0, 130)},    {3245, RGB(40, 40, 40)},
    {3246, RGB(139, 0, 0)},     {3247, RGB(255, 104, 32)},  {3248, RGB(139, 139, 0)},   {3249, RGB(0, 147, 0)},
    {3250, RGB(56, 142, 142)},  {3251, RGB(0, 0, 255)},     {3252, RGB(123, 123, 192)}, {3253, RGB(102, 102, 102)},
    {3254, RGB(255, 0, 0)},     {3255, RGB(255, 173, 91)},  {3256, RGB(50, 205, 50)},   {3257, RGB(60, 179, 113)},
    {3258, RGB(127, 255, 212)}, {3259, RGB(125, 158, 192)}, {3260, RGB(128, 0, 128)},   {3261, RGB(127, 127, 127)},
    {3262, RGB(255, 192, 203)}, {3263, RGB(255, 215, 0)},   {3264, RGB(255, 255, 0)},   {3265, RGB(0, 255, 0)},
    {3266, RGB(64, 224, 208)},  {3267, RGB(192, 255, 255)}, {3268, RGB(72, 0, 72)},     {3269, RGB(192, 192, 192)},
    {3270, RGB(255, 228, 225)}, {3271, RGB(210, 180, 140)}, {3272, RGB(255, 255, 224)}, {3273, RGB(152, 251, 152)},
    {3274, RGB(175, 238, 238)}, {3275, RGB(104, 131, 139)}, {3276, RGB(230, 230, 250)}, {3277, RGB(255, 255, 255)}};
constexpr UINT kCurrentColour = 3678;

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
        ColourTableEntry extra{current, LoadName(kCurrentColour)};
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
