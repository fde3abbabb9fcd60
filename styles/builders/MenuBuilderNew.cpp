// The vertical menus of the newer page layouts, with their disabled and
// preview variants.
#include "styles/builders/MenuBuilderNew.h"

#include <algorithm>
#include <string>

#include "foundation/css/CssSheet.h"
#include "foundation/text/ColorText.h"
#include "styles/builders/StyleBuilderNew.h"
#include "styles/builders/StyleFunctions.h"
#include "styles/builders/StylePath.h"

namespace styleBuilder {

namespace {

std::string Narrow(const CString& text) { return platform::Utf16ToUtf8(text.view()); }

// The selector texts of one (level, state) for the tree and the simple
// layout; null where a layout has no such state.
struct StateTexts {
  const char16_t* tree;
  const char16_t* simple;
};

int ClampState(int state) { return (state == 1 || state == 2 || state == 3) ? state : 0; }

const StateTexts kItemTexts[4] = {
    {u"*:not(.subitem)", u"*"},
    {u"*:not(.subitem):not(.manage):hover:not(.menuSeparator)", u"*:hover:not(.expanded):not(.menuSeparator)"},
    {u"*:not(.subitem).current.current.current", u"*.current.current.current"},
    {nullptr, u"*:hover:hover:hover.expanded"},
};
const StateTexts kSubitemTexts[4] = {
    {u"*.subitem", u"* > ul li"},
    {u"*.subitem:hover:not(.menuSeparator)", u"* > ul li:hover:not(.expanded):not(.menuSeparator)"},
    {u"*.subitem.current.current.current", u"* > ul li.current.current.current"},
    {nullptr, u"* > ul li:hover:hover:hover.expanded"},
};
// The preview variant differs in the hover and expanded states only.
const StateTexts kPreviewItemTexts[4] = {
    kItemTexts[0],
    {u"*:not(.subitem):not(.manage).hover:not(.menuSeparator)", u"*.hover:not(.expanded):not(.menuSeparator)"},
    kItemTexts[2],
    {nullptr, u"*.hover.expanded"},
};
const StateTexts kPreviewSubitemTexts[4] = {
    kSubitemTexts[0],
    {u"*.subitem.hover:not(.menuSeparator)", u"* > ul li.hover:not(.expanded):not(.menuSeparator)"},
    kSubitemTexts[2],
    {nullptr, u"* > ul li.hover.expanded"},
};

CString SelectorFrom(const MenuBuilderNew& builder, const StateTexts& texts, bool simple, const CString& suffix) {
  const char16_t* text = simple ? texts.simple : texts.tree;
  if (text == nullptr) return CString();
  return builder.MenuSelector(!simple, CString(text) + suffix);
}

CString BorderCss(const char16_t* property, COLORREF color, int width) {
  return FormatString(CString(property) + u"solid #%s %dpx;", ColorToHex(color), width);
}

}  // namespace

MenuBuilderNew::MenuBuilderNew(const nlohmann::json& node, CssSheet* sheet, CssSheet* ieSheet,
                               StyleBuilderNew* owner, const CString& name, const CString& keySuffix)
    : StyleElementBuilder(node, sheet, ieSheet), m_pOwner(owner), m_strName(name), m_strKeySuffix(keySuffix) {}

void MenuBuilderNew::Build() {
  for (const StatePass& pass : StatePasses()) {
    const int state = pass.first;
    const bool level = pass.second;
    BuildStateBackground(level, state);
    BuildTextColor(level, state);
    BuildFont(level, state);
    BuildHighlight(level, state);
  }
  BuildPadding(true);
  BuildPadding(false);
  BuildBox();
  BuildBorders();
}

const std::vector<MenuBuilderNew::StatePass>& MenuBuilderNew::StatePasses() const {
  // A magic static: initialised once, safely, whichever build thread asks first.
  static const std::vector<StatePass> passes = {{0, true},  {1, true},  {2, true},  {3, true},
                                                {0, false}, {1, false}, {2, false}, {3, false}};
  return passes;
}

CString MenuBuilderNew::LevelKey(bool level) const { return level ? ItemKey() : SubitemKey(); }

CString MenuBuilderNew::ItemKey() const { return CString(u"item") + m_strKeySuffix; }

CString MenuBuilderNew::SubitemKey() const { return CString(u"subitem") + m_strKeySuffix; }

CString MenuBuilderNew::StateSelector(bool level, int state, bool simple, const CString& suffix) const {
  const StateTexts* table = level ? kItemTexts : kSubitemTexts;
  return SelectorFrom(*this, table[ClampState(state)], simple, suffix);
}

CString MenuBuilderNew::StateName(int state) const {
  switch (state) {
    case 0:
      return u"plain";
    case 1:
      return u"hover";
    case 2:
      return u"active";
    case 3:
      return u"expanded";
    default:
      return CString();
  }
}

CString MenuBuilderNew::BackgroundCss(bool level, int state) const {
  const COLORREF color = BackgroundColor(level, state);
  const int contrast = GradientContrast(level, state);
  if (contrast != 0) {
    return GradientCss(IsVerticalGradient(level, state), GradientDirection(level, state), color, contrast, 0.0);
  }
  return FormatString(u"background-image:none; background-color: #%s;", ColorToHex(color));
}

CString MenuBuilderNew::ReadText(const CString& levelKey, const CString& defaultText, const char* p1,
                                 const char* p2, const char* p3, const char* p4) const {
  const std::string menu = Narrow(MenuName());
  const std::string level = Narrow(levelKey);
  return m_pOwner->GetValue(StylePath("globals", menu.c_str(), level.c_str(), p1, p2, p3, p4), defaultText);
}

int MenuBuilderNew::ReadInt(const CString& levelKey, int defaultValue, const char* p1, const char* p2,
                            const char* p3, const char* p4) const {
  const std::string menu = Narrow(MenuName());
  const std::string level = Narrow(levelKey);
  return m_pOwner->GetInt(StylePath("globals", menu.c_str(), level.c_str(), p1, p2, p3, p4), defaultValue);
}

bool MenuBuilderNew::ReadBool(const CString& levelKey, bool defaultValue, const char* p1, const char* p2,
                              const char* p3, const char* p4) const {
  const std::string menu = Narrow(MenuName());
  const std::string level = Narrow(levelKey);
  return m_pOwner->GetBool(StylePath("globals", menu.c_str(), level.c_str(), p1, p2, p3, p4), defaultValue);
}

const nlohmann::json& MenuBuilderNew::ReadNode(const CString& levelKey, const char* p1, const char* p2) const {
  const std::string menu = Narrow(MenuName());
  const std::string level = Narrow(levelKey);
  return m_pOwner->GetNode(StylePath("globals", menu.c_str(), level.c_str(), p1, p2));
}

int MenuBuilderNew::BoxRadius() const { return ReadInt(SubitemKey(), 0, "box", "radius", "width"); }

int MenuBuilderNew::BoxBorderWidth() const { return ReadInt(SubitemKey(), 0, "box", "width", "width"); }

int MenuBuilderNew::BoxInnerWidth() const { return ReadInt(SubitemKey(), 0, "box", "innerwidth", "width"); }

bool MenuBuilderNew::HasBoxShadow() const { return ReadBool(SubitemKey(), false, "box", "shadow", "value"); }

COLORREF MenuBuilderNew::BoxColor() const {
  return HexToColor(ReadText(SubitemKey(), u"000000", "box", "color", "color"));
}

int MenuBuilderNew::ItemInnerBorderWidth() const { return ReadInt(ItemKey(), 0, "border", "inner", "width"); }

int MenuBuilderNew::ItemOuterBorderWidth() const { return ReadInt(ItemKey(), 0, "border", "outer", "width"); }

COLORREF MenuBuilderNew::BorderColor() const {
  return HexToColor(ReadText(ItemKey(), u"000000", "border", "color", "color"));
}

void MenuBuilderNew::BuildBorders() {
  const COLORREF color = BorderColor();
  if (const int inner = ItemInnerBorderWidth(); inner != 0) {
    AddPlainRule(true, BorderCss(u"border-top:", color, inner), u":not(:first-child)");
  }
  if (const int boxInner = BoxInnerWidth(); boxInner != 0) {
    // The tree layout's lines between dropdown entries; the simple layout
    // gets them from the box rules.
    AddSheetRule({StateSelector(false, 0, false, u":not(:first-child)")},
                 BorderCss(u"border-top: ", BoxColor(), boxInner));
  }
  if (const int outer = ItemOuterBorderWidth(); outer != 0) {
    AddSheetRule({OuterBorderPrefix() + FormatString(u".bnk-b-vmenu.simple.%s", m_strName)},
                 BorderCss(u"border: ", color, outer));
  }
}

void MenuBuilderNew::BuildStateBackground(bool level, int state) {
  const CString declarations = BackgroundCss(level, state);
  if (IsShaped(level, state)) {
    AddInnerRule(level, state, declarations);
  } else {
    AddStateRule(level, state, declarations, CString());
  }
}

void MenuBuilderNew::BuildPadding(bool level) {
  const int v = VPadding(level);
  const int h = HPadding(level);
  int m = h / 3;
  if (m == 0) m = 1;
  // The vertical margin is always one pixel, taken from the padding.
  const CString declarations = FormatString(u"padding: %dpx %dpx; margin:%dpx %dpx;", v - 1, h - m, 1, m);
  AddSheetRule({StateSelector(level, 0, false, u" > div")}, declarations);
  AddSheetRule({StateSelector(level, 0, true, u" > :not(ul) > *")}, declarations);
}

void MenuBuilderNew::BuildTextColor(bool level, int state) {
  const CString hex = ColorToHex(TextColor(level, state));
  AddStateRule(level, state, FormatString(u"color:#%s;", hex), CString());
  if (state == 0) AddStateRule(level, 0, FormatString(u"border-color:#%s;", hex), u" > hr");
}

void MenuBuilderNew::BuildFont(bool level, int state) {
  AddStateRule(level, state, m_pOwner->GetFontCss(FontNode(level, state)), CString());
}

void MenuBuilderNew::BuildBox() {
  const int width = BoxBorderWidth();
  if (width != 0) AddBoxRule(BorderCss(u"border: ", BoxColor(), width), CString());
  if (const int radius = BoxRadius(); radius != 0) {
    AddBoxRule(FormatString(u"border-radius:%dpx;", radius), CString());
    // The first and last entries round inside the box's border.
    const int inner = radius - width;
    AddBoxRule(FormatString(u"border-top-left-radius:%dpx;border-top-right-radius:%dpx;", inner, inner),
               u" > li:first-child");
    AddBoxRule(FormatString(u"border-bottom-left-radius:%dpx;border-bottom-right-radius:%dpx;", inner, inner),
               u" > li:last-child");
  }
  if (const int inner = BoxInnerWidth(); inner != 0) {
    AddBoxRule(BorderCss(u"border-top: ", BoxColor(), inner), u" > li:not(:first-child)");
  }
  if (HasBoxShadow()) AddBoxRule(u"box-shadow:5px 5px 3px rgba(0,0,0,0.2);", CString());
}

COLORREF MenuBuilderNew::TextColor(bool level, int state) const {
  const std::string stateKey = Narrow(StateName(state));
  return HexToColor(ReadText(LevelKey(level), u"000000", "textcolor", stateKey.c_str(), "color"));
}

COLORREF MenuBuilderNew::BackgroundColor(bool level, int state) const {
  const std::string stateKey = Narrow(StateName(state));
  return HexToColor(ReadText(LevelKey(level), u"000000", "bgcolor", stateKey.c_str(), "color"));
}

int MenuBuilderNew::GradientContrast(bool level, int state) const {
  const std::string stateKey = Narrow(StateName(state));
  return ReadInt(LevelKey(level), 0, "gradient", stateKey.c_str(), "contrast");
}

int MenuBuilderNew::GradientDirection(bool level, int state) const {
  const std::string stateKey = Narrow(StateName(state));
  const CString direction = ReadText(LevelKey(level), u"west", "gradient", stateKey.c_str(), "direction");
  return GradientDirectionCode(direction);
}

bool MenuBuilderNew::IsVerticalGradient(bool level, int state) const {
  const std::string stateKey = Narrow(StateName(state));
  const CString direction = ReadText(LevelKey(level), u"west", "gradient", stateKey.c_str(), "direction");
  return IsVerticalGradientDirection(direction);
}

const nlohmann::json& MenuBuilderNew::FontNode(bool level, int state) const {
  const std::string stateKey = Narrow(StateName(state));
  return ReadNode(LevelKey(level), "font", stateKey.c_str());
}

CString MenuBuilderNew::MenuName() const { return u"menu"; }

int MenuBuilderNew::HPadding(bool level) const { return ReadInt(LevelKey(level), 10, "format", "h_padding"); }

int MenuBuilderNew::VPadding(bool level) const { return ReadInt(LevelKey(level), 5, "format", "v_padding"); }

CString MenuBuilderNew::MenuSelector(bool tree, const CString& text) const {
  return FormatString(tree ? u".bnk-b-vmenu.tree.%s > %s" : u".bnk-b-vmenu.simple.%s > %s", m_strName, text);
}

bool MenuBuilderNew::IsShaped(bool level, int state) const {
  const std::string stateKey = Narrow(StateName(state));
  return ReadText(LevelKey(level), u"simple", "highlight", stateKey.c_str(), "style", "type") == u"shaped";
}

int MenuBuilderNew::HighlightRadius(bool level, int state) const {
  const std::string stateKey = Narrow(StateName(state));
  return ReadInt(LevelKey(level), 0, "highlight", stateKey.c_str(), "style", "radius");
}

int MenuBuilderNew::HighlightBorderWidth(bool level, int state) const {
  const std::string stateKey = Narrow(StateName(state));
  return ReadInt(LevelKey(level), 0, "highlight", stateKey.c_str(), "bwidth", "width");
}

COLORREF MenuBuilderNew::HighlightBorderColor(bool level, int state) const {
  const std::string stateKey = Narrow(StateName(state));
  return HexToColor(ReadText(LevelKey(level), u"000000", "highlight", stateKey.c_str(), "bcolor", "color"));
}

void MenuBuilderNew::BuildHighlight(bool level, int state) {
  int radius = 0;
  int width = 0;
  if (IsShaped(level, state)) {
    radius = HighlightRadius(level, state);
    width = HighlightBorderWidth(level, state);
  }
  CString declarations;
  if (radius != 0) declarations += FormatString(u"border-radius: %dpx;", radius);
  if (width != 0) {
    declarations += BorderCss(u"border: ", HighlightBorderColor(level, state), width);
  } else if (const int widest = MaxHighlightBorderWidth(level); widest != 0) {
    // Every state of the level keeps the outer size of the widest border.
    declarations += FormatString(u"border: solid transparent %dpx;", widest);
  }
  if (!declarations.IsEmpty()) AddInnerRule(level, state, declarations);
}

int MenuBuilderNew::MaxHighlightBorderWidth(bool level) const {
  int widest = 0;
  for (int state = 0; state <= 3; ++state) {
    if (IsShaped(level, state)) widest = std::max(widest, HighlightBorderWidth(level, state));
  }
  return widest;
}

void MenuBuilderNew::AddInnerRule(bool level, int state, const CString& declarations) {
  AddSheetRule({StateSelector(level, state, true, u" > div > *"), StateSelector(level, state, false, u" > div")},
               declarations);
}

void MenuBuilderNew::AddPlainRule(bool level, const CString& declarations, const CString& suffix) {
  AddStateRule(level, 0, declarations, suffix);
}

void MenuBuilderNew::AddStateRule(bool level, int state, const CString& declarations, const CString& suffix) {
  AddSheetRule({StateSelector(level, state, true, suffix), StateSelector(level, state, false, suffix)},
               declarations);
}

void MenuBuilderNew::AddBoxRule(const CString& declarations, const CString& suffix) {
  AddSheetRule({MenuSelector(false, CString(u" * ul") + suffix)}, declarations);
}

void MenuBuilderNew::AddSheetRule(const std::vector<CString>& selectors, const CString& declarations) {
  CssSelectors list;
  for (const CString& text : selectors) {
    if (!text.IsEmpty()) list.emplace_back(text, CssSelector::Descendant);
  }
  if (list.empty()) return;
  m_pSheet->AddRule(list, declarations, false, CssRule::BothDirections);
}

// Disabled variant.

COLORREF DisabledMenuBuilderNew::BoxColor() const { return DisabledColor(MenuBuilderNew::BoxColor()); }

COLORREF DisabledMenuBuilderNew::BorderColor() const { return DisabledColor(MenuBuilderNew::BorderColor()); }

COLORREF DisabledMenuBuilderNew::TextColor(bool level, int state) const {
  return DisabledColor(MenuBuilderNew::TextColor(level, state));
}

COLORREF DisabledMenuBuilderNew::BackgroundColor(bool level, int state) const {
  return DisabledColor(MenuBuilderNew::BackgroundColor(level, state));
}

COLORREF DisabledMenuBuilderNew::HighlightBorderColor(bool level, int state) const {
  return DisabledColor(MenuBuilderNew::BackgroundColor(level, state));
}

CString DisabledMenuBuilderNew::MenuSelector(bool tree, const CString& text) const {
  return u".disabled " + MenuBuilderNew::MenuSelector(tree, text);
}

CString DisabledMenuBuilderNew::OuterBorderPrefix() const { return u".disabled "; }

// Preview variant.

CString PreviewMenuBuilderNew::StateSelector(bool level, int state, bool simple, const CString& suffix) const {
  const StateTexts* table = level ? kPreviewItemTexts : kPreviewSubitemTexts;
  return SelectorFrom(*this, table[ClampState(state)], simple, suffix);
}

}  // namespace styleBuilder
