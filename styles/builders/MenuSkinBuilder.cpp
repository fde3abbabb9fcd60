// Classic vertical menu, horizontal menu bar and menu container.
#include "styles/builders/MenuSkinBuilder.h"

#include <array>
#include <string>

#include "foundation/paths/PathText.h"
#include "foundation/text/ColorText.h"
#include "styles/builders/StyleBuilder.h"
#include "styles/builders/StylePath.h"
#include "styles/images/ImageGenerator.h"

namespace styleBuilder {

namespace {

// The states of a dropdown row, and the subitem style whose font it takes.
constexpr std::array<const char16_t*, 4> kSubitemStates = {u"plain", u"hover", u"active", u"expanded"};
constexpr std::array<int, 4> kSubitemFontStyles = {MenuSkinBuilder::kSubitemPlain, MenuSkinBuilder::kSubitemHover,
                                                   MenuSkinBuilder::kSubitemActive,
                                                   MenuSkinBuilder::kSubitemExpanded};
// The colour rules come plain, hover, expanded, active: where two states
// share selectors, the current page's colours are written last and win.
constexpr std::array<int, 4> kColourOrder = {0, 1, 3, 2};

bool IsValidState(int state) { return state >= 0 && state < static_cast<int>(kSubitemStates.size()); }

// Row classes of the vertical menu's entries, rows 0 to 2.
struct MenuRowClasses {
  int style;
  std::array<const char16_t*, 3> rows;
};
constexpr std::array<MenuRowClasses, 7> kVMenuRowClasses = {{
    {MenuSkinBuilder::kItemPlain,
     {u".brenik-toprow.brenik-vmenu", u".brenik-vmenu.brenik-vmenu", u".brenik-bottomrow.brenik-vmenu"}},
    {MenuSkinBuilder::kItemHover,
     {u".brenik-toprow.brenik-vmenu.active", u".brenik-vmenu.brenik-vmenu.active",
      u".brenik-bottomrow.brenik-vmenu.active"}},
    {MenuSkinBuilder::kItemActive,
     {u".brenik-toprow.brenik-vmenu.current", u".brenik-vmenu.brenik-vmenu.current",
      u".brenik-bottomrow.brenik-vmenu.current"}},
    {MenuSkinBuilder::kItemExpanded,
     {u".brenik-toprow.brenik-vmenu.expanded", u".brenik-vmenu.brenik-vmenu.expanded",
      u".brenik-bottomrow.brenik-vmenu.expanded"}},
    {MenuSkinBuilder::kSubitemPlain,
     {u".brenik-toprow.brenik-vmenu.tree.subitem", u".brenik-vmenu.tree.subitem",
      u".brenik-bottomrow.brenik-vmenu.tree.subitem"}},
    {MenuSkinBuilder::kSubitemHover,
     {u".brenik-toprow.brenik-vmenu.active.tree.subitem", u".brenik-vmenu.active.tree.subitem",
      u".brenik-bottomrow.brenik-vmenu.active.tree.subitem"}},
    {MenuSkinBuilder::kSubitemActive,
     {u".brenik-toprow.brenik-vmenu.current.tree.subitem", u".brenik-vmenu.current.tree.subitem",
      u".brenik-bottomrow.brenik-vmenu.current.tree.subitem"}},
}};

constexpr std::array<const char16_t*, 4> kVMenuSubitemRows = {
    u".brenik-vmenu.active li", u".brenik-vmenu.active li.active", u".brenik-vmenu.active li.current",
    u".brenik-vmenu.active li.current"};
// The expanded state of the vertical menu's dropdown shares the active one's links.
constexpr std::array<std::array<const char16_t*, 2>, 4> kVMenuSubitemLinks = {{
    {u".brenik-vmenu.brenik-vmenu.active .brenik-cc li a", u".brenik-vmenu.brenik-vmenu.tree.subitem .brenik-cc a"},
    {u".brenik-vmenu.brenik-vmenu.brenik-vmenu.active .brenik-cc li.active a",
     u".brenik-vmenu.brenik-vmenu.tree.subitem.active .brenik-cc a"},
    {u".brenik-vmenu.brenik-vmenu.brenik-vmenu.active .brenik-cc li.current a",
     u".brenik-vmenu.brenik-vmenu.tree.subitem.current .brenik-cc a"},
    {u".brenik-vmenu.brenik-vmenu.brenik-vmenu.active .brenik-cc li.current a",
     u".brenik-vmenu.brenik-vmenu.tree.subitem.current .brenik-cc a"},
}};

constexpr std::array<const char16_t*, 4> kHMenuSubitemRows = {
    u".brenik-hmenu .Group li", u".brenik-hmenu .Group li.active", u".brenik-hmenu .Group li.current",
    u".brenik-hmenu .Group li.expanded"};
constexpr std::array<const char16_t*, 4> kHMenuSubitemLinks = {
    u".brenik-hmenu.brenik-hmenu.brenik-hmenu .Group li a",
    u".brenik-hmenu.brenik-hmenu.brenik-hmenu .Group li.active a",
    u".brenik-hmenu.brenik-hmenu.brenik-hmenu .Group li.current a",
    u".brenik-hmenu.brenik-hmenu.brenik-hmenu .Group li.expanded a"};

bool IsItemStyle(int style) {
  return style == MenuSkinBuilder::kItemPlain || style == MenuSkinBuilder::kItemActive ||
         style == MenuSkinBuilder::kItemHover || style == MenuSkinBuilder::kItemExpanded;
}

bool IsPlainSkinStyle(int style) {
  return style == SkinBuilder::kPlain || style == SkinBuilder::kHighlight || style == SkinBuilder::kAlternative;
}

// The level whose paddings and alignment a code uses: the skin's own codes
// keep the plain skin's, the top-level codes the items', all others the
// subitems'.
const char* FormatLevel(int style) { return IsItemStyle(style) ? "item" : "subitem"; }

void AddRuleIfAny(CssSheet* sheet, const CssSelectors& list, const CString& declarations, bool scoped) {
  if (!list.empty()) sheet->AddRule(list, declarations, scoped, CssRule::BothDirections);
}

}  // namespace

// ---- MenuContainer ----

int MenuContainer::VPadding(int /*style*/) { return 0; }

// ---- MenuSkinBuilder ----

const char* MenuSkinBuilder::LevelName(int style) {
  switch (style) {
    case kItemPlain:
    case kItemActive:
    case kItemHover:
    case kItemExpanded:
      return "item";
    case kSubitemPlain:
    case kSubitemActive:
    case kSubitemHover:
    case kSubitemExpanded:
      return "subitem";
    default:
      return "";
  }
}

CString MenuSkinBuilder::MenuValue(const char* level, const char* item, const CString& state, const char* member,
                                   const CString& defaultText) {
  const std::string menu = ToUtf8String(MenuName());
  const std::string stateName = ToUtf8String(state);
  return GetOwner()->GetValueLocked(StylePath("globals", menu.c_str(), level, item, stateName.c_str(), member),
                                    defaultText);
}

int MenuSkinBuilder::MenuInt(const char* level, const char* item, const CString& state, const char* member,
                             int defaultValue) {
  const std::string menu = ToUtf8String(MenuName());
  const std::string stateName = ToUtf8String(state);
  return GetOwner()->GetIntLocked(StylePath("globals", menu.c_str(), level, item, stateName.c_str(), member),
                                  defaultValue);
}

const nlohmann::json& MenuSkinBuilder::MenuNode(const char* level, const char* item, const CString& state) {
  const std::string menu = ToUtf8String(MenuName());
  const std::string stateName = ToUtf8String(state);
  return GetOwner()->GetNodeLocked(StylePath("globals", menu.c_str(), level, item, stateName.c_str()));
}

void MenuSkinBuilder::Build() {
  static constexpr std::array<int, 7> kEntryStyles = {kPlain,     kHighlight, kAlternative, kItemPlain,
                                                      kItemActive, kItemHover, kItemExpanded};
  BuildImageSizeRules();
  BuildBackgrounds();
  for (int style : kEntryStyles) BuildTextColor(style);
  for (int style : kEntryStyles) BuildFont(style);
  static constexpr std::array<int, 5> kPaddedStyles = {kPlain, kHighlight, kAlternative, kItemPlain, kSubitemPlain};
  for (int style : kPaddedStyles) BuildPadding(style);
  BuildSubitemPadding();
  BuildButtons();
  // The subitem codes get their backgrounds above; their link colours and
  // fonts only here.
  BuildSubitemBackgrounds();
  BuildSubitemTextColors();
  BuildSubitemFonts();
}

CString MenuSkinBuilder::RowSelector(int row, int style, const CString& suffix) {
  // Menu entries are matched by their row classes alone, wherever the menu sits.
  CString rowClass = RowClass(row, style);
  if (rowClass.IsEmpty()) return CString();
  return rowClass + suffix;
}

CString MenuSkinBuilder::StyleName(int style) {
  switch (style) {
    case kItemPlain:
    case kSubitemPlain:
      return u"plain";
    case kItemHover:
    case kSubitemHover:
      return u"hover";
    case kItemActive:
    case kSubitemActive:
      return u"active";
    case kItemExpanded:
    case kSubitemExpanded:
      return u"expanded";
    default:
      return SkinBuilder::StyleName(style);
  }
}

std::vector<int> MenuSkinBuilder::StyleRows(int style) {
  if (style == kItemPlain) return {kTopRow, kMiddleRow, kBottomRow};
  if (IsMenuStyle(style)) return {kMiddleRow};
  return SkinBuilder::StyleRows(style);
}

const nlohmann::json& MenuSkinBuilder::FontNode(int style) {
  if (!IsMenuStyle(style)) return SkinBuilder::FontNode(style);
  return MenuNode(LevelName(style), "font", StyleName(style));
}

CString MenuSkinBuilder::GradientDirectionText(int style) {
  if (!IsMenuStyle(style)) return SkinBuilder::GradientDirectionText(style);
  return MenuValue(LevelName(style), "gradient", StyleName(style), "direction", u"west");
}

int MenuSkinBuilder::GradientContrast(int style) {
  if (!IsMenuStyle(style)) return SkinBuilder::GradientContrast(style);
  return MenuInt(LevelName(style), "gradient", StyleName(style), "contrast", 0);
}

COLORREF MenuSkinBuilder::BackgroundColor(int style) {
  if (!IsMenuStyle(style)) return SkinBuilder::BackgroundColor(style);
  return HexToColor(MenuValue(LevelName(style), "bgcolor", StyleName(style), "color", u"000000"));
}

COLORREF MenuSkinBuilder::TextColor(int style) {
  if (!IsMenuStyle(style)) return SkinBuilder::TextColor(style);
  // Dropdown links take their colours from the subitem rules; an entry's
  // row always reads the item's.
  return HexToColor(MenuValue("item", "textcolor", StyleName(style), "color", u"000000"));
}

CString MenuSkinBuilder::RowClass(int row, int style) {
  if (!IsMenuStyle(style)) return SkinBuilder::RowClass(row, style);
  if (row < kTopRow || row > kBottomRow) return CString();
  for (const MenuRowClasses& entry : kVMenuRowClasses) {
    if (entry.style == style) return entry.rows[static_cast<size_t>(row)];
  }
  return CString();  // the expanded subitem has no row of its own
}

bool MenuSkinBuilder::IsEmptySkin() { return false; }

std::vector<int> MenuSkinBuilder::Styles() {
  return {kPlain,       kHighlight,    kAlternative,   kItemActive,    kItemHover,      kItemPlain,
          kItemExpanded, kSubitemPlain, kSubitemHover, kSubitemActive, kSubitemExpanded};
}

void MenuSkinBuilder::BuildHeaderPadding(int /*style*/) {}

int MenuSkinBuilder::HPadding(int style) {
  if (IsPlainSkinStyle(style)) return SkinBuilder::HPadding(style);
  const std::string menu = ToUtf8String(MenuName());
  return GetOwner()->GetIntLocked(StylePath("globals", menu.c_str(), FormatLevel(style), "format", "h_padding"), 10);
}

int MenuSkinBuilder::VPadding(int style) {
  if (IsPlainSkinStyle(style)) return SkinBuilder::VPadding(style);
  const std::string menu = ToUtf8String(MenuName());
  return GetOwner()->GetIntLocked(StylePath("globals", menu.c_str(), FormatLevel(style), "format", "v_padding"), 10);
}

int MenuSkinBuilder::TextAlign(int style) {
  if (IsPlainSkinStyle(style)) return SkinBuilder::TextAlign(style);
  const std::string menu = ToUtf8String(MenuName());
  return AlignCode(
      GetOwner()->GetValueLocked(StylePath("globals", menu.c_str(), FormatLevel(style), "format", "align"), u"left"));
}

void MenuSkinBuilder::SetSubitemShapeColor(int state, ImageShape& shape) {
  shape.fillColor = SubitemBackgroundColor(state);
}

CString MenuSkinBuilder::SubitemStateName(int state) {
  return IsValidState(state) ? CString(kSubitemStates[static_cast<size_t>(state)]) : CString();
}

COLORREF MenuSkinBuilder::SubitemBackgroundColor(int state) {
  return HexToColor(MenuValue("subitem", "bgcolor", SubitemStateName(state), "color", u"FFFFFF"));
}

COLORREF MenuSkinBuilder::SubitemTextColor(int state) {
  return HexToColor(MenuValue("subitem", "textcolor", SubitemStateName(state), "color", u"000000"));
}

CString MenuSkinBuilder::MenuName() { return u"menu"; }

CString MenuSkinBuilder::SubitemImageName() { return u"vmenusub"; }

void MenuSkinBuilder::AddSubitemSelectors(int state, CssSelectors& list) {
  if (IsValidState(state)) list.emplace_back(kVMenuSubitemRows[static_cast<size_t>(state)]);
}

void MenuSkinBuilder::AddSubitemLinkSelectors(int state, CssSelectors& list) {
  if (!IsValidState(state)) return;
  for (const char16_t* selector : kVMenuSubitemLinks[static_cast<size_t>(state)]) list.emplace_back(selector);
}

void MenuSkinBuilder::BuildSubitemPadding() {
  CssSelectors list;
  AddSubitemSelectors(kStatePlain, list);
  AddRuleIfAny(m_pSheet, list, FormatString(u"padding: %dpx %dpx;", VPadding(kSubitemPlain), HPadding(kSubitemPlain)),
               false);
}

void MenuSkinBuilder::BuildSubitemAlign() {
  const int align = TextAlign(kSubitemPlain);
  const char16_t* text = align == 0 ? u"left" : (align == 2 ? u"right" : u"center");
  CssSelectors list;
  AddSubitemSelectors(kStatePlain, list);
  AddRuleIfAny(m_pSheet, list, FormatString(u"text-align: %s;", text), false);
}

ImageGradient MenuSkinBuilder::SubitemGradientSpec() {
  ImageGradient gradient;
  const std::string menu = ToUtf8String(MenuName());
  const int contrast = GetOwner()->GetIntLocked(StylePath("globals", menu.c_str(), "subitem", "gradient", "contrast"), 0);
  if (contrast == 0) return gradient;
  const CString direction =
      GetOwner()->GetValueLocked(StylePath("globals", menu.c_str(), "subitem", "gradient", "direction"), u"west");
  gradient.contrast = contrast;
  if (direction == u"west") {
    gradient.kind = ImageGradient::kLeftToRight;
    gradient.length = GradientStripeWidth();
  } else if (direction == u"east") {
    gradient.kind = ImageGradient::kRightToLeft;
    gradient.length = GradientStripeWidth();
  } else if (direction == u"westeast") {
    gradient.kind = ImageGradient::kTwoSidedHorizontal;
    gradient.length = GradientStripeWidth();
  } else if (direction == u"north") {
    gradient.kind = ImageGradient::kTopToBottom;
    gradient.length = GradientStripeHeight() + TopRowHeight();
  } else if (direction == u"south") {
    gradient.kind = ImageGradient::kBottomToTop;
    gradient.length = GradientStripeHeight() + BottomRowHeight();
  } else {
    gradient.kind = ImageGradient::kTwoSidedVertical;
    gradient.length = GradientStripeHeight();
  }
  return gradient;
}

void MenuSkinBuilder::BuildSubitemBackgrounds() {
  const ImageGradient gradient = SubitemGradientSpec();
  for (int state : kColourOrder) {
    CssSelectors list;
    AddSubitemSelectors(state, list);
    const bool trailingBlank = state == kStateHover || state == kStateExpanded;
    AddRuleIfAny(m_pSheet, list,
                 FormatString(trailingBlank ? u"background-color: #%s; " : u"background-color: #%s;",
                              ColorToHex(SubitemBackgroundColor(state))),
                 false);
  }
  if (gradient.contrast == 0) return;

  // One strip per state, all of one size, so they share the job's first sheet.
  const bool horizontal = gradient.kind == ImageGradient::kLeftToRight ||
                          gradient.kind == ImageGradient::kRightToLeft ||
                          gradient.kind == ImageGradient::kTwoSidedHorizontal;
  ImagePiece strip;
  strip.width = horizontal ? 500 : 1;
  strip.height = horizontal ? 1 : 150;
  strip.packing = horizontal ? ImagePiece::kEqualHeightRow : ImagePiece::kColumn;
  const CString repeat = horizontal ? u"repeat-y" : u"repeat-x";

  std::array<ImagePiece, 4> pieces;
  ImageJob job;
  job.SetOutputFolder(CombinePath(GetOwner()->GetStyleFolder(), SubitemImageName(), true));
  for (int state = 0; state < 4; ++state) {
    ImagePiece& piece = pieces[static_cast<size_t>(state)];
    piece = strip;
    piece.key = state;
    ImageShape shape;
    shape.gradient = gradient;
    shape.width = strip.width;
    shape.height = strip.height;
    SetSubitemShapeColor(state, shape);
    shape.pieces.push_back(&piece);
    job.AddImage(state, shape);
  }
  // Unlike the skin's own images, the dropdown sprite is written whatever
  // parts the caller asked for: its rules always name it.
  for (const CString& path : CImgGenerate().Generate(job))
    GetOwner()->AddProblem(FormatString(u"The menu image %s could not be written.", path));

  const CString url = FormatString(u"%s/%s", SubitemImageName(), pieces[0].sheetFile);
  for (int state = 0; state < 4; ++state) {
    const ImagePiece& piece = pieces[static_cast<size_t>(state)];
    CssSelectors list;
    AddSubitemSelectors(state, list);
    AddRuleIfAny(m_pSheet, list,
                 FormatString(u"\nbackground-image: url('%s?%s');\nbackground-position: %dpx %dpx;\nbackground-repeat: %s;",
                              url, GetOwner()->GetImageStamp(), -piece.sheetX, -piece.sheetY, repeat),
                 false);
  }
}

void MenuSkinBuilder::BuildSubitemTextColors() {
  for (int state : kColourOrder) {
    CssSelectors list;
    AddSubitemLinkSelectors(state, list);
    AddRuleIfAny(m_pSheet, list, FormatString(u"color: #%s;", ColorToHex(SubitemTextColor(state))), true);
  }
}

void MenuSkinBuilder::BuildSubitemFonts() {
  for (int state = 0; state < 4; ++state) {
    const CString declarations = GetOwner()->GetFontCss(FontNode(kSubitemFontStyles[static_cast<size_t>(state)]));
    CssSelectors list;
    AddSubitemLinkSelectors(state, list);
    AddRuleIfAny(m_pSheet, list, declarations, true);
  }
}

// ---- HMenuSkinBuilder ----

void HMenuSkinBuilder::Build() {
  static constexpr std::array<int, 4> kTabStyles = {kItemPlain, kItemHover, kItemActive, kItemExpanded};
  BuildImageSizeRules();
  BuildBackgrounds();
  BuildPadding(kItemPlain);
  BuildSubitemPadding();
  BuildSubitemAlign();
  for (int style : kTabStyles) BuildTextColor(style);
  for (int style : kTabStyles) BuildFont(style);
  BuildButtons();
  BuildSubitemBackgrounds();
  BuildSubitemTextColors();
  BuildSubitemFonts();
}

std::vector<int> HMenuSkinBuilder::StyleRows(int style) {
  if (IsItemStyle(style)) return {kTopRow};
  return {};
}

void HMenuSkinBuilder::AddRowRule(CssSheet* sheet, int row, int style, const CString& suffix,
                                  const CString& declarations, bool scoped, int direction) {
  const CString rowClass = RowClass(row, style);
  if (rowClass.IsEmpty()) return;
  sheet->AddRule(CssSelector(FormatString(u"%s  %s%s", SkinSelector(), rowClass, suffix)), declarations, scoped,
                 direction);
}

bool HMenuSkinBuilder::IsGradientCell(int row, int column, int style) {
  // A tab is one row high: a vertical gradient runs through all of its cells.
  if (HasGradient(style) && IsVerticalGradient(style) && row == kTopRow) return true;
  return SkinBuilder::IsGradientCell(row, column, style);
}

int HMenuSkinBuilder::BorderWidth() { return StylePath("item", "border", "width", "width").GetInt(m_node, 0); }

COLORREF HMenuSkinBuilder::BorderColor() {
  return HexToColor(StylePath("item", "border", "color", "color").GetValue(m_node, u"000000"));
}

// The name only places the tabs' images ("img" + name): the box around the
// bar is the skin named "hmenu" and writes its own sprites into "imghmenu",
// so the tabs must not use that folder too.
CString HMenuSkinBuilder::SkinName() { return u"hmenutab"; }

CString HMenuSkinBuilder::SkinSelector() { return u".brenik-hmenu.brenik-hmenu.brenik-hmenu.brenik-hmenu "; }

void HMenuSkinBuilder::AddCellSelectors(int row, int column, int style, const CString& suffix, CssSelectors& list) {
  const CString rowClass = RowClass(row, style);
  if (rowClass.IsEmpty()) return;
  list.emplace_back(FormatString(u"%s  %s  %s %s", SkinSelector(), rowClass, ColumnClass(column), suffix));
}

CString HMenuSkinBuilder::RowClass(int row, int style) {
  switch (row) {
    case kTopRow:
    case kHeaderTopRow:
      switch (style) {
        case kItemPlain:
          return u".brenik-menutab";
        case kItemHover:
          return u".brenik-menutab.active";
        case kItemActive:
          return u".brenik-menutab.current";
        case kItemExpanded:
          return u".brenik-menutab.expanded";
        default:
          return CString();
      }
    case kBottomRow:
    case kAnyRow:
      return SkinBuilder::RowClass(row, style);
    default:
      return CString();
  }
}

bool HMenuSkinBuilder::IsEmptySkin() { return StylePath("item", "shape", "empty").GetBool(m_node, true); }

const nlohmann::json& HMenuSkinBuilder::CornerNode(int row, int column) {
  const std::string corner = ToUtf8String(CornerName(row, column));
  return StylePath("item", "shape", corner.c_str()).GetNode(m_node);
}

std::vector<int> HMenuSkinBuilder::Styles() { return {kItemActive, kItemHover, kItemPlain, kItemExpanded}; }

int HMenuSkinBuilder::StretchHeight() {
  // As high as a tab's text with its line spacing, paddings and top corners.
  const int fontSize = GetOwner()->GetFontSize(FontNode(kItemPlain));
  return fontSize + fontSize / 2 + 2 * VPadding(kItemPlain) + TopRowHeight();
}

int HMenuSkinBuilder::StretchWidth() { return 400; }

int HMenuSkinBuilder::GradientStripeWidth() { return 30; }

int HMenuSkinBuilder::GradientStripeHeight() { return StretchWidth() / 2; }

CString HMenuSkinBuilder::MenuName() { return u"hmenu"; }

CString HMenuSkinBuilder::SubitemImageName() { return u"hmenusub"; }

void HMenuSkinBuilder::AddSubitemSelectors(int state, CssSelectors& list) {
  if (IsValidState(state)) list.emplace_back(kHMenuSubitemRows[static_cast<size_t>(state)]);
}

void HMenuSkinBuilder::AddSubitemLinkSelectors(int state, CssSelectors& list) {
  if (IsValidState(state)) list.emplace_back(kHMenuSubitemLinks[static_cast<size_t>(state)]);
}

}  // namespace styleBuilder
