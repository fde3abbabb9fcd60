// The rules beside the small items of a table: which tab a layout entry
// stands for, the default box of a table in the schema diagram, and the
// colour text of a gauge zone.
#include <algorithm>

#include "foundation/text/ColorText.h"
#include "project/tables/TableParts.h"

int TabbedPageLayoutItem::TabTypeOfEntry(int entryType) {
  switch (entryType) {
    case kTab:
      return 0;
    case kSection:
      return 1;
    case kThirdTab:
      return 2;
    default:
      return -1;
  }
}

RECT DiagramCoordinates::GetBox(bool freshLayout, bool dashboard, int nameLength, int rowCount) const {
  const int x1 = GetX1(), y1 = GetY1(), x2 = GetX2(), y2 = GetY2();
  // Heights are compared in 64 bits: stored texts can hold any int.
  const bool flatDashboard = dashboard && static_cast<long long>(y2) - y1 <= 40;
  if (!freshLayout && x2 != 0 && y2 != 0 && !flatDashboard) return RECT{x1, y1, x2, y2};
  // A dashboard without elements still gets the height of one row.
  const long long rows = dashboard ? std::max(rowCount, 1) : std::max(rowCount, 0);
  const long long width = std::max(8LL * std::max(nameLength, 0) + 15, 120LL);
  const long long height = std::min(19 * rows + 40, 200LL);
  return RECT{0, 0, static_cast<LONG>(std::min<long long>(width, INT32_MAX)), static_cast<LONG>(height)};
}

COLORREF GaugeColorZone::GetColor() const { return HtmlColorToRgb(GetString(Key::m_strColor), 0); }

void GaugeColorZone::SetColor(COLORREF color) { SetString(Key::m_strColor, ColorToHex(color)); }
