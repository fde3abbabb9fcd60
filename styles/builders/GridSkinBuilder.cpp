// Classic data grid skin.
#include "styles/builders/GridSkinBuilder.h"

#include <array>
#include <string>

#include "foundation/text/ColorText.h"
#include "styles/builders/StylePath.h"

namespace styleBuilder {

namespace {

struct GridStyleEntry {
  int style;
  const char16_t* name;
};
constexpr std::array<GridStyleEntry, 6> kGridStyles = {{
    {GridSkinBuilder::kHeader, u"header"},
    {GridSkinBuilder::kFooter, u"footer"},
    {GridSkinBuilder::kData, u"data"},
    {GridSkinBuilder::kDataAlt, u"dataalt"},
    {GridSkinBuilder::kHover, u"hover"},
    {GridSkinBuilder::kHoverAlt, u"hoveralt"},
}};

struct GridRowClassEntry {
  int row;
  int style;
  const char16_t* rowClass;
};
constexpr std::array<GridRowClassEntry, 14> kGridRowClasses = {{
    {SkinBuilder::kTopRow, SkinBuilder::kNoStyle, u".brenik-toprow"},
    {SkinBuilder::kMiddleRow, SkinBuilder::kNoStyle, u".brenik-row"},
    {SkinBuilder::kBottomRow, SkinBuilder::kNoStyle, u".brenik-bottomrow"},
    {SkinBuilder::kTopRow, GridSkinBuilder::kHeader, u"tr.style1.brenik-toprow"},
    {SkinBuilder::kMiddleRow, GridSkinBuilder::kData, u"tr.style1.brenik-row"},
    {SkinBuilder::kMiddleRow, GridSkinBuilder::kDataAlt, u"tr.style1.brenik-row.interlaced"},
    {SkinBuilder::kMiddleRow, GridSkinBuilder::kHover, u"tr.style1.brenik-row.hovered"},
    {SkinBuilder::kMiddleRow, GridSkinBuilder::kHoverAlt, u"tr.style1.brenik-row.hovered.interlaced"},
    {SkinBuilder::kMiddleRow, GridSkinBuilder::kFooter, u"tr.style1.brenik-row.footer"},
    // A bottom row follows the last row of its kind.
    {SkinBuilder::kBottomRow, GridSkinBuilder::kFooter, u"tr.brenik-row.footer + tr.brenik-bottomrow"},
    {SkinBuilder::kBottomRow, GridSkinBuilder::kData, u"tr.brenik-row + tr.brenik-bottomrow"},
    {SkinBuilder::kBottomRow, GridSkinBuilder::kDataAlt, u"tr.brenik-row.interlaced + tr.brenik-bottomrow"},
    {SkinBuilder::kBottomRow, GridSkinBuilder::kHover, u"tr.brenik-row.hovered + tr.brenik-bottomrow"},
    {SkinBuilder::kBottomRow, GridSkinBuilder::kHoverAlt,
     u"tr.brenik-row.hovered.interlaced + tr.brenik-bottomrow"},
}};

const char16_t* GridStyleName(int style) {
  for (const GridStyleEntry& entry : kGridStyles) {
    if (entry.style == style) return entry.name;
  }
  return u"";
}

}  // namespace

CString GridSkinBuilder::StyleValue(const char* item, int style, const char* member, const CString& defaultText) {
  const std::string styleName = ToUtf8String(StyleName(style));
  return StylePath(item, styleName.c_str(), member).GetValue(m_node, defaultText);
}

void GridSkinBuilder::Build() {
  BuildImageSizeRules();
  BuildBackgrounds();
  for (int style : {kHeader, kData, kFooter}) BuildFont(style);
  // The data rows' colour comes first as the grid's general text colour and
  // again in its place among the row kinds.
  BuildTextColor(kData);
  for (int style : {kHeader, kFooter, kData, kDataAlt, kHover, kHoverAlt}) BuildTextColor(style);
  BuildButtons();
  for (int style : {kHeader, kData, kFooter}) BuildPadding(style);
  for (int style : {kHeader, kFooter, kData}) BuildInnerBorder(style);
  BuildSearchHighlight();
}

CString GridSkinBuilder::StyleName(int style) { return GridStyleName(style); }

std::vector<int> GridSkinBuilder::StyleRows(int style) {
  if (style == kHeader) return {kTopRow};
  if (style > kHeader && style <= kHoverAlt) return {kMiddleRow, kBottomRow};
  return {};
}

std::vector<int> GridSkinBuilder::Styles() { return {kHeader, kFooter, kData, kDataAlt, kHover, kHoverAlt}; }

CString GridSkinBuilder::RowClass(int row, int style) {
  if (row == kAnyRow) return SkinBuilder::RowClass(row, style);
  if (row == kHeaderTopRow) row = kTopRow;
  for (const GridRowClassEntry& entry : kGridRowClasses) {
    if (entry.row == row && entry.style == style) return entry.rowClass;
  }
  return CString();
}

CString GridSkinBuilder::CellSuffix(int row) {
  return (row == kTopRow || row == kHeaderTopRow) ? u" > th.brenik-cc" : u" > td.brenik-cc";
}

CString GridSkinBuilder::CellTag(int code) {
  return (code == kTopRow || code == kHeaderTopRow || code == kHeader) ? u" > th" : u" > td";
}

CString GridSkinBuilder::SkinName() { return u"grid"; }

const nlohmann::json& GridSkinBuilder::FontNode(int style) {
  const std::string styleName = ToUtf8String(StyleName(style));
  return StylePath("font", styleName.c_str()).GetNode(m_node);
}

COLORREF GridSkinBuilder::BackgroundColor(int style) { return HexToColor(StyleValue("bgcolor", style, "color", u"FFFFFF")); }

COLORREF GridSkinBuilder::TextColor(int style) { return HexToColor(StyleValue("textcolor", style, "color", u"000000")); }

CString GridSkinBuilder::GradientDirectionText(int style) { return StyleValue("gradient", style, "direction", u""); }

int GridSkinBuilder::GradientContrast(int style) {
  std::optional<int>& cached = m_gradientContrast[style];
  if (!cached) {
    const std::string styleName = ToUtf8String(StyleName(style));
    cached = StylePath("gradient", styleName.c_str(), "contrast").GetInt(m_node, 0);
  }
  return *cached;
}

int GridSkinBuilder::StyleBorderWidth(int style) {
  const std::string styleName = ToUtf8String(StyleName(style));
  return StylePath("border", styleName.c_str(), "width").GetInt(m_node, 0);
}

int GridSkinBuilder::VerticalBorderWidth() { return StylePath("border", "vertical", "width").GetInt(m_node, 0); }

bool GridSkinBuilder::HasVerticalBorder(int style) {
  const std::string styleName = ToUtf8String(StyleName(style));
  return StylePath("border", "vertical", styleName.c_str()).GetBool(m_node, false);
}

COLORREF GridSkinBuilder::SearchHighlightBackground() {
  return HexToColor(StylePath("searchhighlight", "background", "color").GetValue(m_node, u"FF0000"));
}

COLORREF GridSkinBuilder::SearchHighlightTextColor() {
  return HexToColor(StylePath("searchhighlight", "textcolor", "color").GetValue(m_node, u"FFFF00"));
}

bool GridSkinBuilder::IsSearchHighlightTransparent() {
  return StylePath("searchhighlight", "background", "color").GetValue(m_node, u"").IsEmpty();
}

bool GridSkinBuilder::IsGradientCell(int row, int column, int style) {
  if (!HasGradient(style)) return false;
  const int direction = GradientDirection(style);
  const bool vertical = IsVerticalGradient(style);
  // Unlike a plain skin, a grid row carries a south or vertical gradient in
  // every row of its kind.
  return (direction == 1 && column != kRight) || (direction == 4 && column != kLeft) ||
         (direction == 0 && row != kBottomRow) || direction == 3 || (!vertical && direction == 2 && column == kCentre) ||
         vertical;
}

void GridSkinBuilder::AddRowRule(CssSheet* sheet, int row, int style, const CString& suffix,
                                 const CString& declarations, bool scoped, int direction) {
  const CString rowClass = RowClass(row, style);
  if (rowClass.IsEmpty()) return;
  const CString skin = SkinSelector();
  CssSelectors selectors;
  selectors.emplace_back(FormatString(u"%s > table > * > %s%s", skin, rowClass, suffix));
  // The same rows of a grid nested in a group cell.
  selectors.emplace_back(FormatString(u"%s > table > * > tr > td.brenik-cg > table > * > %s%s", skin, rowClass, suffix));
  if (style == kDataAlt) {
    selectors.emplace_back(FormatString(u"%s > table > * > tr > td.brenik-cg > table > * > %s%s.alt", skin,
                                        RowClass(row, kNoStyle), suffix));
  }
  sheet->AddRule(selectors, declarations, scoped, direction);
}

void GridSkinBuilder::AddCellSelectors(int row, int column, int style, const CString& suffix, CssSelectors& list) {
  const CString rowClass = RowClass(row, style);
  if (rowClass.IsEmpty()) return;
  const CString skin = SkinSelector();
  const CString columnClass = ColumnClass(column);
  list.emplace_back(FormatString(u"%s > table > * > %s > %s %s", skin, rowClass, columnClass, suffix));
  list.emplace_back(
      FormatString(u"%s > table > * > tr > td.brenik-cg > table > * > %s > %s %s", skin, rowClass, columnClass, suffix));
}

void GridSkinBuilder::BuildBorder() {
  // With drawn corners and a border, the corner images carry the border.
  if (!IsRectangle() && HasBorder()) return;
  auto border = [this](const char16_t* side) {
    return FormatString(CString(side) + u": solid #%s %dpx", ColorToHex(BorderColor()), BorderWidth());
  };

  CssSelectors frame;
  AddSkinSelector(u" > table > * > tr > td.brenik-cg > .brenik-c", frame);
  m_pSheet->AddRule(frame, border(u"border"), false, CssRule::BothDirections);

  CssSelectors top;
  AddCellSelectors(kTopRow, kCentre, kHeader, CString(), top);
  if (!top.empty()) m_pSheet->AddRule(top, border(u"border-top"), false, CssRule::BothDirections);

  CssSelectors bottom;
  AddCellSelectors(kBottomRow, kCentre, kNoStyle, CString(), bottom);
  if (!bottom.empty()) m_pSheet->AddRule(bottom, border(u"border-bottom"), false, CssRule::BothDirections);

  AddSkinSelector(u" > table > * > tr > .brenik-cl", frame);
  m_pSheet->AddRule(frame, border(u"border-left"), false, CssRule::LeftToRight);
  m_pSheet->AddRule(frame, border(u"border-right"), false, CssRule::RightToLeft);

  frame.clear();
  AddSkinSelector(u" > table > * > tr > .brenik-cr", frame);
  m_pSheet->AddRule(frame, border(u"border-right"), false, CssRule::LeftToRight);
  m_pSheet->AddRule(frame, border(u"border-left"), false, CssRule::RightToLeft);
}

void GridSkinBuilder::BuildInnerBorder(int style) {
  const int rowBorder = StyleBorderWidth(style);
  const int verticalBorder = VerticalBorderWidth();
  const CString color = ColorToHex(BorderColor());
  const int cellRow = style == kHeader ? kTopRow : kMiddleRow;
  // The header's separator is drawn as the top border of the first data row.
  const int rowStyle = style == kHeader ? static_cast<int>(kData) : style;

  const CString top =
      rowBorder == 0 ? CString(u"border-top:none;") : FormatString(u"border-top: solid #%s %dpx;", color, rowBorder);
  AddRowRule(m_pSheet, kMiddleRow, rowStyle, style == kHeader ? u":first-child > td" : u" > td", top, false,
             CssRule::BothDirections);
  if (rowBorder > 0)
    AddRowRule(m_pSheet, kMiddleRow, rowStyle, u" > td.brenik-cs", u"border-top:none;", false, CssRule::BothDirections);

  const bool sides = verticalBorder != 0 && HasVerticalBorder(style);
  const CString left = sides ? FormatString(u"border-left: solid #%s %dpx;", color, verticalBorder)
                             : CString(u"border-left:none;");
  const CString right = sides ? FormatString(u"border-right: solid #%s %dpx;", color, verticalBorder)
                              : CString(u"border-right:none;");
  const CString cell = CellTag(cellRow) + u".brenik-cc";
  const CString firstCell = CellTag(cellRow) + u".brenik-cl + .brenik-cc";
  auto sideRules = [&](int row) {
    AddRowRule(m_pSheet, row, style, cell, left, false, CssRule::LeftToRight);
    AddRowRule(m_pSheet, row, style, cell, right, false, CssRule::RightToLeft);
    AddRowRule(m_pSheet, row, style, firstCell, u"border-left: none", false, CssRule::LeftToRight);
    AddRowRule(m_pSheet, row, style, firstCell, u"border-right: none", false, CssRule::RightToLeft);
  };
  sideRules(cellRow);
  if (style == kFooter || style == kData) sideRules(kBottomRow);
}

void GridSkinBuilder::BuildSearchHighlight() {
  const CString background = IsSearchHighlightTransparent()
                                 ? CString(u"background-color: transparent;")
                                 : FormatString(u"background-color: #%s;", ColorToHex(SearchHighlightBackground()));
  m_pSheet->AddRule(CssSelector(u".bnk-search-highlight"),
                    FormatString(u"color: #%s; %s", ColorToHex(SearchHighlightTextColor()), background), false,
                    CssRule::BothDirections);
}

}  // namespace styleBuilder
