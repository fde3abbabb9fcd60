// The row pieces of classic layouts, filled once and looked up under the
// program-wide lock that every template worker shares.
#include "layouts/markup/ClassicRowMarkup.h"

#include <map>
#include <utility>

#include "foundation/system/GlobalLock.h"

namespace layoutBuilder {
namespace {

struct RowPiece {
  CString markup;
  // Whether the markup takes the brick's name through its one "%s".
  bool takesBrickName = false;
};

using RowPieceTable = std::map<std::pair<int, int>, RowPiece>;

// Filled at the first lookup; lives as long as the program.
RowPieceTable& Pieces() {
  static RowPieceTable table;
  return table;
}

void FillPieces(RowPieceTable& table) {
  const char16_t* const spacer = u"<img src=\"images/spacer.gif\">";
  const auto opening = [&](const char16_t* rowClass, const char16_t* style, bool withSpacer) {
    return RowPiece{CString(u"<tr class=\"") + rowClass + u" " + style + u" brenik-b-%s\"><td class=\"brenik-cl\">" +
                        (withSpacer ? spacer : u"") + u"</td>",
                    true};
  };
  const auto closing = [&](bool alt, bool withSpacer) {
    return RowPiece{CString(u"<td class=\"brenik-cr") + (alt ? u" alt" : u"") + u"\">" + (withSpacer ? spacer : u"") +
                        u"</td></tr>",
                    false};
  };
  table[{kClassicTopRow, kClassicLeftCell}] = opening(u"brenik-toprow header", u"style1", true);
  table[{kClassicTopRow, kClassicLeft2Cell}] = opening(u"brenik-toprow header", u"style2", true);
  table[{kClassicTopRow, kClassicRightCell}] = closing(false, true);
  table[{kClassicTopRow, kClassicRightAltCell}] = closing(true, true);
  table[{kClassicRow, kClassicLeftCell}] = opening(u"brenik-row", u"style1", false);
  table[{kClassicRow, kClassicLeft2Cell}] = opening(u"brenik-row", u"style2", false);
  table[{kClassicRow, kClassicRightCell}] = closing(false, false);
  table[{kClassicRow, kClassicRightAltCell}] = closing(true, false);
  // The bottom row has no opening in the second colour style.
  table[{kClassicBottomRow, kClassicLeftCell}] = opening(u"brenik-bottomrow", u"style1", true);
  table[{kClassicBottomRow, kClassicRightCell}] = closing(false, true);
  table[{kClassicBottomRow, kClassicRightAltCell}] = closing(true, true);
}

}  // namespace

CString GetClassicRowMarkup(int rowKind, int cellKind, const CString& brickName) {
  GlobalLockGuard guard;
  RowPieceTable& table = Pieces();
  if (table.empty()) FillPieces(table);
  const auto found = table.find({rowKind, cellKind});
  if (found == table.end()) return CString();
  // The name is an argument of the formatting, never part of the format, so
  // a name holding a percent sign comes out as written.
  return found->second.takesBrickName ? FormatString(found->second.markup, brickName) : found->second.markup;
}

}  // namespace layoutBuilder
