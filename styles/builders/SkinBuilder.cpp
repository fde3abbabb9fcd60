// Classic skins: rules of the three-row, four-column block structure and the
// sprite images of its corners, borders and gradients.
#include "styles/builders/SkinBuilder.h"

#include <algorithm>
#include <string>

#include "foundation/system/CriticalSection.h"
#include "foundation/text/ColorText.h"
#include "styles/builders/ButtonBuilder.h"
#include "styles/builders/StyleBuilder.h"
#include "styles/builders/StyleFunctions.h"
#include "styles/builders/StylePath.h"
#include "styles/images/ImageGenerator.h"

namespace styleBuilder {

namespace {

// Key paths hold narrow member names; the texts that vary (style and corner
// names) are kept alive here for the read.
std::string Key(const CString& text) { return platform::Utf16ToUtf8(text.view()); }

CString Hex(COLORREF color) { return ColorToHex(color); }

bool IsCornerCell(int row, int column) {
  return (row == SkinBuilder::kTopRow || row == SkinBuilder::kBottomRow) &&
         (column == SkinBuilder::kLeft || column == SkinBuilder::kRight);
}

template <typename T, typename Make>
T Cached(std::optional<T>& slot, Make make) {
  if (!slot) slot = make();
  return *slot;
}

}  // namespace

SkinBuilder::SkinBuilder(const nlohmann::json& node, CssSheet* sheet, CssSheet* ieSheet, StyleBuilder* owner,
                         SkinBuildOptions options)
    : StyleElementBuilder(node, sheet, ieSheet), m_pOwner(owner), m_options(std::move(options)) {}

void SkinBuilder::Build() {
  BuildImageSizeRules();
  BuildBackgrounds();
  for (int style : Styles()) {
    BuildTextColor(style);
    BuildFont(style);
    BuildPadding(style);
  }
  BuildButtons();
}

CString SkinBuilder::RowSelector(int row, int style, const CString& suffix) {
  CString rowClass = RowClass(row, style);
  if (rowClass.IsEmpty()) return CString();
  return FormatString(u"%s > * > * > %s%s", SkinSelector(), rowClass, suffix);
}

void SkinBuilder::BuildEmptySkin() {
  CssSelectors list;
  for (int row : {kTopRow, kMiddleRow, kBottomRow}) {
    for (int column : {kLeft, kCentre, kRight}) {
      for (int style : {kPlain, kHighlight, kAlternative}) AddCellSelectors(row, column, style, CString(), list);
    }
  }
  if (!list.empty()) m_pSheet->AddRule(list, u"background:none", false, CssRule::BothDirections);
  m_pSheet->AddRule(CssSelector(FormatString(u"%s > * > * > %s", SkinSelector(), RowClass(kBottomRow, kNoStyle))),
                    u"display:none;", false, CssRule::BothDirections);
}

CString SkinBuilder::StyleName(int style) {
  switch (style) {
    case kPlain:
      return u"plain";
    case kHighlight:
      return u"highlight";
    case kAlternative:
      return u"alternative";
    default:
      return CString();
  }
}

std::vector<int> SkinBuilder::StyleRows(int style) {
  if (style >= kPlain && style <= kAlternative) return {kTopRow, kMiddleRow, kBottomRow};
  return {};
}

void SkinBuilder::BuildBackgrounds() {
  if (IsEmptySkin()) {
    BuildEmptySkin();
    return;
  }
  ImageJob job;
  job.SetOutputFolder(FormatString(u"%s\\img%s\\", m_pOwner->GetStyleFolder(), SkinName()));

  // The cells own the pieces the job places; they stay until the rules are written.
  std::map<int, std::map<std::pair<int, int>, SkinCell>> cellsByStyle;
  const std::vector<int> styles = Styles();
  for (int style : styles) {
    ImageShape shape;
    BuildStyleImages(style, cellsByStyle[style], shape);
    job.AddImage(style, shape);
  }
  if (m_options.HasBoxParts()) {
    // The rules below still name every sheet; the build log says which are missing.
    for (const CString& failed : CImgGenerate().Generate(job)) {
      m_pOwner->AddProblem(
          FormatString(u"The image \"%s\" of the skin \"%s\" could not be written.", failed, SkinName()));
    }
  }
  for (int style : styles) {
    for (const auto& [where, cell] : cellsByStyle[style]) BuildCellBackground(cell, style);
  }
  AddCellRule(kTopRow, kSecondCentre, kNoStyle, CString(), u"background-image:none;", CssRule::BothDirections);
  AddCellRule(kMiddleRow, kSecondCentre, kNoStyle, CString(), u"background-image:none;", CssRule::BothDirections);
  BuildBorder();
}

void SkinBuilder::BuildBorder() {
  if (!IsRectangle() && HasBorder()) return;  // the images carry the border
  CssSelectors list;
  AddSkinSelector(u" > .brenik-c", list);
  m_pSheet->AddRule(list, FormatString(u"border: solid #%s %dpx", Hex(BorderColor()), BorderWidth()), false,
                    CssRule::BothDirections);
}

void SkinBuilder::BuildTextColor(int style) {
  const CString declarations = u"color: #" + Hex(TextColor(style));
  for (int row : StyleRows(style)) {
    if (row == kBottomRow) continue;
    AddMainRowRule(row, style, CellSuffix(row), declarations, false, CssRule::BothDirections);
    AddIeRowRule(row, style, CellSuffix(row) + u" a", declarations, true);
  }
}

void SkinBuilder::BuildFont(int style) {
  const CString declarations = m_pOwner->GetFontCss(FontNode(style));
  for (int row : StyleRows(style)) {
    if (row == kBottomRow) continue;
    AddMainRowRule(row, style, CellSuffix(row), declarations, false, CssRule::BothDirections);
  }
}

const nlohmann::json& SkinBuilder::FontNode(int style) {
  const std::string styleKey = Key(StyleName(style));
  return StylePath("text", styleKey.c_str(), "font").GetNode(m_node);
}

void SkinBuilder::BuildButtons() {
  // The button builders are shared by every skin of the style and build
  // their rules on first request, so the copy runs under the owner's lock.
  wxtl::CriticalSection::Lock lock(m_pOwner->GetLock());
  ButtonBuilder* buttons = FindButtonBuilder(ButtonStyleName());
  if (buttons == nullptr) return;
  const CString selector = SkinSelector();
  const CString mainPrefix = FormatString(u"%s .brenik-cc ", selector);
  for (const CssRule& rule : buttons->Rules()) {
    m_pSheet->AddPrefixedScopedRule(rule.selectors, rule.properties, mainPrefix, CssRule::BothDirections);
  }
  const CString iePrefix = FormatString(u"%s ", selector);
  for (const CssRule& rule : buttons->IeRules()) {
    m_pIeSheet->AddPrefixedScopedRule(rule.selectors, rule.properties, iePrefix, CssRule::BothDirections);
  }
}

ButtonBuilder* SkinBuilder::FindButtonBuilder(const CString& name) { return m_pOwner->GetButtonBuilder(name); }

void SkinBuilder::AddRowRule(CssSheet* sheet, int row, int style, const CString& suffix,
                             const CString& declarations, bool scoped, int direction) {
  CString selector = RowSelector(row, style, suffix);
  if (selector.IsEmpty()) return;
  CssSelectors list{CssSelector(selector)};
  if (style == kAlternative) {
    CString plain = RowSelector(row, kNoStyle, suffix);
    if (!plain.IsEmpty()) list.emplace_back(plain);
  }
  sheet->AddRule(list, declarations, scoped, direction);
}

bool SkinBuilder::IsGradientCell(int row, int column, int style) {
  if (!HasGradient(style)) return false;
  const int d = GradientDirection(style);
  const bool v = IsVerticalGradient(style);
  return (d == 1 && column != kRight) || (d == 4 && column != kLeft) || (d == 0 && row != kBottomRow) ||
         (d == 3 && row != kTopRow) || (d == 2 && !v && column == kCentre) || (d == 2 && v && row == kMiddleRow);
}

int SkinBuilder::BorderWidth() {
  return Cached(m_borderWidth, [&] { return StylePath("border", "width", "width").GetInt(m_node, 0); });
}

CString SkinBuilder::GradientDirectionText(int style) {
  const std::string styleKey = Key(StyleName(style));
  return StylePath("background", styleKey.c_str(), "gradient", "direction").GetValue(m_node, CString());
}

int SkinBuilder::GradientContrast(int style) {
  return Cached(m_gradientContrast[style], [&] {
    const std::string styleKey = Key(StyleName(style));
    return StylePath("background", styleKey.c_str(), "gradient", "contrast").GetInt(m_node, 0);
  });
}

bool SkinBuilder::IsVerticalGradient(int style) {
  return Cached(m_verticalGradient[style], [&] {
    const CString text = GradientDirectionText(style);
    return IsVerticalGradientDirection(text);
  });
}

int SkinBuilder::GradientDirection(int style) {
  return Cached(m_gradientDirection[style], [&] {
    const CString text = GradientDirectionText(style);
    return GradientDirectionCode(text);
  });
}

COLORREF SkinBuilder::BackgroundColor(int style) {
  const std::string styleKey = Key(StyleName(style));
  return HexToColor(StylePath("background", styleKey.c_str(), "color", "color").GetValue(m_node, u"FFFFFF"));
}

COLORREF SkinBuilder::BorderColor() {
  return HexToColor(StylePath("border", "color", "color").GetValue(m_node, u"000000"));
}

COLORREF SkinBuilder::TextColor(int style) {
  const std::string styleKey = Key(StyleName(style));
  return HexToColor(StylePath("text", styleKey.c_str(), "color", "color").GetValue(m_node, u"000000"));
}

CString SkinBuilder::SkinName() { return StylePath("name").GetValue(m_node, CString()); }

CString SkinBuilder::SkinSelector() {
  return Cached(m_skinSelector, [&] { return CString(u".brenik-s-") + SkinName(); });
}

ImageGradient SkinBuilder::GradientSpec(int style) {
  ImageGradient gradient;
  if (!HasGradient(style)) return gradient;
  const int d = GradientDirection(style);
  gradient.contrast = GradientContrast(style);
  if (IsVerticalGradient(style)) {
    if (d == 0) {
      gradient.kind = ImageGradient::kTopToBottom;
      gradient.length = GradientStripeHeight() + TopRowHeight();
    } else if (d == 3) {
      gradient.kind = ImageGradient::kBottomToTop;
      gradient.length = GradientStripeHeight() + BottomRowHeight();
    } else {
      gradient.kind = ImageGradient::kTwoSidedVertical;
      gradient.length = GradientStripeHeight();
    }
  } else if (d == 1) {
    gradient.kind = ImageGradient::kLeftToRight;
    gradient.length = GradientStripeWidth() + SideWidth();
  } else if (d == 4) {
    gradient.kind = ImageGradient::kRightToLeft;
    gradient.length = GradientStripeWidth() + SideWidth();
  } else {
    gradient.kind = ImageGradient::kTwoSidedHorizontal;
    gradient.length = GradientStripeWidth();
  }
  return gradient;
}

void SkinBuilder::AddCellSelectors(int row, int column, int style, const CString& suffix, CssSelectors& list) {
  const CString rowClass = RowClass(row, style);
  if (rowClass.IsEmpty()) return;
  const CString skin = SkinSelector();
  const CString columnClass = ColumnClass(column);
  list.emplace_back(FormatString(u"%s > * > * > %s > %s %s", skin, rowClass, columnClass, suffix));
  if (style == kAlternative) {
    list.emplace_back(
        FormatString(u"%s > * > * > %s > %s.alt %s", skin, RowClass(row, kNoStyle), columnClass, suffix));
  }
}

void SkinBuilder::AddSkinSelector(const CString& suffix, CssSelectors& list) {
  list.emplace_back(FormatString(u"%s %s", SkinSelector(), suffix));
}

CString SkinBuilder::ColumnClass(int column) {
  switch (column) {
    case kLeft:
      return u".brenik-cl";
    case kCentre:
      return u".brenik-cc";
    case kSecondCentre:
      return u".brenik-cc2";
    case kRight:
      return u".brenik-cr";
    default:
      return CString();
  }
}

CString SkinBuilder::RowClass(int row, int style) {
  if (row == kAnyRow) return u"*";
  if (style != kNoStyle && (style < kPlain || style > kAlternative)) return CString();
  CString base;
  switch (row) {
    case kTopRow:
      base = u".brenik-toprow";
      break;
    case kMiddleRow:
      base = u".brenik-row";
      break;
    case kBottomRow:
      base = u".brenik-bottomrow";
      break;
    case kHeaderTopRow:
      base = u".brenik-toprow.header";
      break;
    default:
      return CString();
  }
  if (style == kNoStyle) return base;
  return FormatString(u"%s.style%d", base, style);
}

bool SkinBuilder::IsEmptySkin() {
  return Cached(m_isEmpty, [&] { return StylePath("shape", "empty").GetBool(m_node, true); });
}

const nlohmann::json& SkinBuilder::CornerNode(int row, int column) {
  const std::string corner = Key(CornerName(row, column));
  return StylePath("shape", corner.c_str()).GetNode(m_node);
}

CString SkinBuilder::ButtonStyleName() { return StylePath("button", "show").GetValue(m_node, u"button1"); }

std::vector<int> SkinBuilder::Styles() { return {kPlain, kHighlight, kAlternative}; }

int SkinBuilder::StretchHeight() { return 400; }
int SkinBuilder::StretchWidth() { return 2000; }
int SkinBuilder::GradientStripeWidth() { return 50; }
int SkinBuilder::GradientStripeHeight() { return 15; }

void SkinBuilder::BuildHeaderPadding(int style) {
  const int top = std::max(0, VPadding(style) - TopRowHeight());
  const int bottom = std::max(0, VPadding(style) - BottomRowHeight());
  const int h = HPadding(style);
  CssSelectors list;
  AddSkinSelector(RowClass(kMiddleRow, style) + u" > * > .brenik-hc > * > * > .brenik-cc", list);
  m_pSheet->AddRule(list, FormatString(u"padding: %dpx %dpx %dpx %dpx;", top, h, bottom, h), false,
                    CssRule::BothDirections);
}

int SkinBuilder::HPadding(int style) {
  const std::string styleKey = Key(StyleName(style));
  return StylePath("format", styleKey.c_str(), "h_padding").GetInt(m_node, 10);
}

int SkinBuilder::VPadding(int style) {
  const std::string styleKey = Key(StyleName(style));
  return StylePath("format", styleKey.c_str(), "v_padding").GetInt(m_node, 5);
}

int SkinBuilder::TextAlign(int style) {
  const std::string styleKey = Key(StyleName(style));
  return AlignCode(StylePath("format", styleKey.c_str(), "align").GetValue(m_node, u"left"));
}

CString SkinBuilder::CellSuffix(int /*row*/) { return u" > *.brenik-cc"; }

CString SkinBuilder::CornerName(int row, int column) {
  if (row == kTopRow) return column == kLeft ? u"topleft" : u"topright";
  return column == kLeft ? u"bottomleft" : u"bottomright";
}

int SkinBuilder::AlignCode(const CString& text) {
  if (text == u"center") return 1;
  if (text == u"right") return 2;
  return 0;
}

int SkinBuilder::CornerRadius(int row, int column, bool vertical) {
  if (!IsCornerCell(row, column) || IsEmptySkin()) return 0;
  const nlohmann::json& corner = CornerNode(row, column);
  const CString shape = StylePath("shape").GetValue(corner, CString());
  if (shape.IsEmpty() || shape == u"rectangle") return 0;
  int radius = StylePath(vertical ? "radiusy" : "radiusx").GetInt(corner, 0);
  if (shape == u"sloped") radius += BorderWidth();
  return radius;
}

int SkinBuilder::TopRowHeight() {
  return Cached(m_topHeight, [&] {
    int height = std::max(CornerRadiusY(kTopRow, kLeft), CornerRadiusY(kTopRow, kRight));
    if (height == 0 && HasBorder() && !IsRectangle()) height = BorderWidth();
    return height;
  });
}

int SkinBuilder::BottomRowHeight() {
  return Cached(m_bottomHeight, [&] {
    int height = std::max(CornerRadiusY(kBottomRow, kLeft), CornerRadiusY(kBottomRow, kRight));
    if (height == 0 && HasBorder() && !IsRectangle()) height = BorderWidth();
    return height;
  });
}

int SkinBuilder::LeftColumnWidth() {
  return Cached(m_leftWidth, [&] {
    int width = std::max(CornerRadiusX(kTopRow, kLeft), CornerRadiusX(kBottomRow, kLeft));
    if (width == 0 && HasBorder() && !IsRectangle()) width = BorderWidth();
    return width;
  });
}

int SkinBuilder::RightColumnWidth() {
  return Cached(m_rightWidth, [&] {
    int width = std::max(CornerRadiusX(kTopRow, kRight), CornerRadiusX(kBottomRow, kRight));
    if (width == 0 && HasBorder() && !IsRectangle()) width = BorderWidth();
    return width;
  });
}

int SkinBuilder::SideWidth() { return std::max(LeftColumnWidth(), RightColumnWidth()); }

bool SkinBuilder::IsRectangle() {
  return Cached(m_isRectangle, [&] {
    for (int row : {kTopRow, kBottomRow}) {
      for (int column : {kLeft, kRight}) {
        const CString shape = StylePath("shape").GetValue(CornerNode(row, column), CString());
        if (!shape.IsEmpty() && shape != u"rectangle") return false;
      }
    }
    return true;
  });
}

ShapeCorner SkinBuilder::CornerShape(int row, int column) {
  auto found = m_cornerShapes.find({row, column});
  if (found != m_cornerShapes.end()) return found->second;
  const nlohmann::json& node = CornerNode(row, column);
  const CString text = StylePath("shape").GetValue(node, CString());
  ShapeCorner corner;
  if (text == u"round") {
    corner.kind = ShapeCorner::kRound;
  } else if (text == u"sloped") {
    corner.kind = ShapeCorner::kSloped;
  } else if (text == u"folded") {
    corner.kind = ShapeCorner::kFolded;
  }
  if (corner.kind != ShapeCorner::kSquare) {
    corner.rx = StylePath("radiusx").GetInt(node, 0);
    corner.ry = StylePath("radiusy").GetInt(node, 0);
  }
  m_cornerShapes.emplace(std::make_pair(row, column), corner);
  return corner;
}

ImageBorder SkinBuilder::ShapeBorder() {
  if (IsRectangle()) return ImageBorder{};
  return ImageBorder{BorderWidth(), BorderColor()};
}

void SkinBuilder::AddCellRule(int row, int column, int style, const CString& suffix, const CString& declarations,
                              int direction) {
  CssSelectors list;
  AddCellSelectors(row, column, style, suffix, list);
  if (!list.empty()) m_pSheet->AddRule(list, declarations, false, direction);
}

void SkinBuilder::AddMainRowRule(int row, int style, const CString& suffix, const CString& declarations,
                                 bool scoped, int direction) {
  AddRowRule(m_pSheet, row, style, suffix, declarations, scoped, direction);
}

void SkinBuilder::AddIeRowRule(int row, int style, const CString& suffix, const CString& declarations,
                               bool scoped) {
  AddRowRule(m_pIeSheet, row, style, suffix, declarations, scoped, CssRule::BothDirections);
}

void SkinBuilder::BuildImageSizeRules() {
  const unsigned top = IsRectangle() ? 0u : static_cast<unsigned>(TopRowHeight());
  AddCellRule(kTopRow, kLeft, kNoStyle, u"img", FormatString(u"height: %upx", top), CssRule::BothDirections);
  AddCellRule(kTopRow, kRight, kNoStyle, u"img", FormatString(u"height: %upx", top), CssRule::BothDirections);
  const unsigned bottom = IsRectangle() ? 0u : static_cast<unsigned>(BottomRowHeight());
  AddCellRule(kBottomRow, kLeft, kNoStyle, u"img", FormatString(u"height: %upx", bottom), CssRule::BothDirections);
  AddCellRule(kBottomRow, kRight, kNoStyle, u"img", FormatString(u"height: %upx", bottom),
              CssRule::BothDirections);
  const unsigned side = IsRectangle() ? 0u : static_cast<unsigned>(SideWidth());
  CssSelectors list;
  AddCellSelectors(kAnyRow, kLeft, kNoStyle, CString(), list);
  AddCellSelectors(kAnyRow, kLeft, kNoStyle, u" > img", list);
  AddCellSelectors(kAnyRow, kRight, kNoStyle, CString(), list);
  AddCellSelectors(kAnyRow, kRight, kNoStyle, u" > img", list);
  if (!list.empty()) m_pSheet->AddRule(list, FormatString(u"width: %upx", side), false, CssRule::BothDirections);
}

void SkinBuilder::BuildPadding(int style) {
  BuildHeaderPadding(style);
  const CString padding = FormatString(u"padding: %dpx %dpx;", VPadding(style), HPadding(style));
  for (int row : StyleRows(style)) {
    if (row == kBottomRow) {
      AddCellRule(kBottomRow, kCentre, style, CString(), u"padding: 0px;", CssRule::BothDirections);
    } else if (row == kTopRow) {
      AddCellRule(kHeaderTopRow, kCentre, style, CString(), padding, CssRule::BothDirections);
    } else {
      AddCellRule(row, kCentre, style, CString(), padding, CssRule::BothDirections);
    }
  }
}

SkinCell SkinBuilder::CellImageSpec(int row, int column, int style) {
  SkinCell cell;
  cell.row = row;
  cell.column = column;
  const int rx = CornerRadiusX(row, column);
  const int ry = CornerRadiusY(row, column);
  const int bw = BorderWidth();
  const bool rectangle = IsRectangle();
  cell.paintsColor = row == kMiddleRow || column == kCentre || rectangle || (rx == 0 && ry == 0);

  if (rx > 0 || ry > 0) {
    cell.needsImage = true;
  } else if (rectangle || (column == kCentre && row == kMiddleRow)) {
    cell.needsImage =
        (!rectangle || (column == kCentre && row != kBottomRow)) ? IsGradientCell(row, column, style) : false;
  } else {
    int rowSize = 0;
    if (row == kTopRow || row == kBottomRow) {
      rowSize = std::max({CornerRadiusY(row, kLeft), CornerRadiusY(row, kRight), bw});
    }
    int columnSize = 0;
    if (column == kLeft || column == kRight) {
      columnSize = std::max({CornerRadiusX(kTopRow, kLeft), CornerRadiusX(kTopRow, kRight),
                             CornerRadiusX(kBottomRow, kLeft), CornerRadiusX(kBottomRow, kRight), bw});
    }
    int size = column == kCentre ? rowSize : (row == kMiddleRow ? columnSize : std::max(rowSize, columnSize));
    if (row == kTopRow) size = 100;
    cell.needsImage = bw < size && (bw > 0 || IsGradientCell(row, column, style));
  }
  if (!cell.needsImage) return cell;

  const bool gradient = IsGradientCell(row, column, style);
  const bool vertical = IsVerticalGradient(style);
  const bool border = HasBorder();
  const CString direction = GradientDirectionText(style);
  const int byDirectionV = direction == u"north" ? 0 : (direction == u"south" ? 2 : 1);
  const int byDirectionH = direction == u"west" ? 0 : (direction == u"east" ? 2 : 1);
  ImagePiece& piece = cell.piece;
  auto set = [&](int packing, int ha, int va, int hk, int vk) {
    piece.packing = packing;
    piece.horizontalAlign = ha;
    piece.verticalAlign = va;
    cell.horizontalKind = hk;
    cell.verticalKind = vk;
  };
  const bool edgeTopBottom = column == kCentre && (row == kTopRow || row == kBottomRow);
  const bool edgeSide = row == kMiddleRow && (column == kLeft || column == kRight);
  if (IsCornerCell(row, column)) {
    set(0, 0, 0, 0, 3);
  } else if (row == kMiddleRow && column == kCentre) {
    if (gradient && vertical) {
      set(2, 0, byDirectionV, 2, 1);
    } else if (gradient) {
      set(3, byDirectionH, 0, 1, 2);
    }
  } else if (edgeTopBottom) {
    if (gradient && vertical) {
      set(2, 0, byDirectionV, 2, 3);
    } else if (gradient && border) {
      set(0, byDirectionH, 0, 3, 3);
    } else if (gradient) {
      set(3, byDirectionH, 0, 1, 2);
    } else if (border) {
      set(2, 0, 0, 2, 3);
    }
  } else if (edgeSide) {
    if (gradient && vertical && border) {
      set(3, 0, byDirectionV, 0, 3);
    } else if (gradient && vertical) {
      set(2, 0, byDirectionV, 0, 1);
    } else if (gradient) {
      set(3, byDirectionH, 0, 0, 2);
    } else if (border) {
      set(3, 0, 0, 0, 2);
    }
  }
  if (row == kBottomRow) cell.verticalKind = 0;
  return cell;
}

int SkinBuilder::CellImageWidth(const SkinCell& cell) {
  switch (cell.horizontalKind) {
    case 0:
      return cell.column == kCentre ? 0 : SideWidth();
    case 1:
      return cell.piece.horizontalAlign == 1 ? 2 * GradientStripeWidth() : GradientStripeWidth();
    case 2:
      return 2;
    case 3:
      return StretchWidth();
    default:
      return 0;
  }
}

int SkinBuilder::CellImageHeight(const SkinCell& cell) {
  switch (cell.verticalKind) {
    case 0:
      if (cell.row == kMiddleRow) return 0;
      return cell.row == kTopRow ? TopRowHeight() : BottomRowHeight();
    case 1:
      return cell.piece.verticalAlign == 1 ? 2 * GradientStripeHeight() : GradientStripeHeight();
    case 2:
      return 2;
    case 3:
      return StretchHeight();
    default:
      return 0;
  }
}

void SkinBuilder::PlaceCellImage(SkinCell& cell, int style, int height, int width) {
  ImagePiece& piece = cell.piece;
  piece.key = style;
  piece.ownSheet = cell.verticalKind == 1 || cell.horizontalKind == 1 || piece.horizontalAlign != 0 ||
                   piece.verticalAlign != 0;
  piece.width = CellImageWidth(cell);
  piece.height = CellImageHeight(cell);

  if (cell.row == kTopRow) {
    piece.y = 0;
  } else if (cell.row == kBottomRow) {
    piece.y = height - BottomRowHeight();
  } else if (piece.verticalAlign == 0) {
    piece.y = TopRowHeight();
  } else if (piece.verticalAlign == 1) {
    piece.y = height / 2 - piece.height / 2;
  } else {
    piece.y = height - (BottomRowHeight() + piece.height);
  }

  if (cell.column == kLeft) {
    piece.x = 0;
  } else if (cell.column == kCentre) {
    if (piece.horizontalAlign == 0) {
      piece.x = SideWidth();
    } else if (piece.horizontalAlign == 1) {
      piece.x = width / 2 - piece.width / 2;
    } else {
      piece.x = width - (SideWidth() + piece.width);
    }
  } else {
    piece.x = width - SideWidth();
  }
}

void SkinBuilder::BuildStyleImages(int style, std::map<std::pair<int, int>, SkinCell>& cells, ImageShape& shape) {
  for (int row : StyleRows(style)) {
    for (int column : {kLeft, kCentre, kRight}) cells[{row, column}] = CellImageSpec(row, column, style);
  }
  if (IsRectangle() && !HasGradient(style)) return;

  // A cell the style's rows did not produce counts as a new one.
  auto widthOf = [&](int row, int column) {
    auto found = cells.find({row, column});
    return CellImageWidth(found != cells.end() ? found->second : SkinCell{});
  };
  auto heightOf = [&](int row, int column) {
    auto found = cells.find({row, column});
    return CellImageHeight(found != cells.end() ? found->second : SkinCell{});
  };
  const int side = SideWidth();
  const int middleWidth =
      std::max({0, widthOf(kTopRow, kCentre), widthOf(kMiddleRow, kCentre), widthOf(kBottomRow, kCentre)});
  const int middleHeight = std::max({0, heightOf(kTopRow, kLeft), heightOf(kTopRow, kCentre),
                                     heightOf(kTopRow, kRight), heightOf(kMiddleRow, kLeft),
                                     heightOf(kMiddleRow, kCentre), heightOf(kMiddleRow, kRight)});
  shape.width = side + middleWidth + side;
  shape.height = TopRowHeight() + middleHeight + BottomRowHeight();
  shape.fillColor = BackgroundColor(style);
  shape.topLeft = CornerShape(kTopRow, kLeft);
  shape.topRight = CornerShape(kTopRow, kRight);
  shape.bottomLeft = CornerShape(kBottomRow, kLeft);
  shape.bottomRight = CornerShape(kBottomRow, kRight);
  shape.gradient = GradientSpec(style);
  shape.border = ShapeBorder();
  for (auto& [where, cell] : cells) {
    if (!cell.needsImage) continue;
    PlaceCellImage(cell, style, shape.height, shape.width);
    shape.pieces.push_back(&cell.piece);
  }
}

CString SkinBuilder::PieceXPosition(const SkinCell& cell) {
  if (cell.piece.ownSheet) {
    if (cell.piece.horizontalAlign == 2) return u"right";
    if (cell.piece.horizontalAlign == 1) return u"center";
    return u"left";
  }
  return FormatString(u"%dpx", -cell.piece.sheetX);
}

CString SkinBuilder::PieceYPosition(const SkinCell& cell) {
  if (cell.piece.ownSheet) {
    if (cell.row == kTopRow) return u"top";
    if (cell.piece.verticalAlign == 2) return u"bottom";
    if (cell.piece.verticalAlign == 1) return u"center";
    return u"top";
  }
  return FormatString(u"%dpx", -cell.piece.sheetY);
}

CString SkinBuilder::PieceRepeat(const SkinCell& cell) {
  switch (cell.piece.packing) {
    case 1:
      return u"repeat";
    case 2:
      return u"repeat-x";
    case 3:
      return u"repeat-y";
    default:
      return u"no-repeat";
  }
}

void SkinBuilder::BuildCellBackground(const SkinCell& cell, int style) {
  CString text = u"\nbackground: none;";
  const bool middleCentre = cell.row == kMiddleRow && cell.column == kCentre;
  if (cell.paintsColor) {
    const COLORREF color =
        (middleCentre || !HasBorder() || cell.needsImage || IsRectangle()) ? BackgroundColor(style) : BorderColor();
    text += FormatString(u"\nbackground-color:#%s;", Hex(color));
  }
  if (cell.needsImage) {
    const CString url = FormatString(u"img%s/%s", SkinName(), cell.piece.sheetFile);
    text += FormatString(u"\nbackground-image: url('%s?%s');\nbackground-position: %s %s;\nbackground-repeat: %s;",
                         url, m_pOwner->GetImageStamp(), PieceXPosition(cell), PieceYPosition(cell),
                         PieceRepeat(cell));
  }
  if (cell.needsImage && cell.column != kCentre) {
    AddCellRule(cell.row, cell.column, style, CString(), text, CssRule::LeftToRight);
    const int mirrored = cell.column == kLeft ? kRight : kLeft;
    AddCellRule(cell.row, mirrored, style, CString(), text, CssRule::RightToLeft);
  } else {
    AddCellRule(cell.row, cell.column, style, CString(), text, CssRule::BothDirections);
  }
}

ButtonBuilder* DisabledSkinBuilder::FindButtonBuilder(const CString& name) {
  return GetOwner()->GetDisabledButtonBuilder(name);
}

COLORREF DisabledSkinBuilder::BackgroundColor(int style) {
  return DisabledColor(SkinBuilder::BackgroundColor(style));
}

COLORREF DisabledSkinBuilder::BorderColor() { return DisabledColor(SkinBuilder::BorderColor()); }

COLORREF DisabledSkinBuilder::TextColor(int style) { return DisabledColor(SkinBuilder::TextColor(style)); }

CString DisabledSkinBuilder::SkinName() { return CString(u"disabled-") + SkinBuilder::SkinName(); }

}  // namespace styleBuilder
