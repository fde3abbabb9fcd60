// The horizontal menu bars of the newer page layouts, with their disabled
// and preview variants.
#include "styles/builders/HMenuBuilderNew.h"

#include <algorithm>
#include <cmath>

#include "foundation/css/CssSheet.h"
#include "foundation/text/ColorText.h"
#include "styles/builders/StyleBuilderNew.h"
#include "styles/builders/StyleFunctions.h"

namespace styleBuilder {

namespace {

int ClampState(int state) { return (state == 1 || state == 2 || state == 3) ? state : 0; }

const char16_t* const kItemTexts[4] = {
    u" > div:not(.bnk-hseparator)",
    u":hover:not(.expanded) > div:not(.bnk-hseparator)",
    u".current.current > div:not(.bnk-hseparator)",
    u":hover.expanded > div:not(.bnk-hseparator)",
};
const char16_t* const kSubitemTexts[4] = {
    u" > ul li",
    u" > ul li:hover:not(.expanded):not(.menuSeparator)",
    u" > ul li.current.current",
    u" > ul li:hover.expanded",
};
const char16_t* const kPreviewItemTexts[4] = {
    kItemTexts[0],
    u".hover:not(.expanded) > div:not(.bnk-hseparator)",
    kItemTexts[2],
    u".hover.expanded > div:not(.bnk-hseparator)",
};
const char16_t* const kPreviewSubitemTexts[4] = {
    kSubitemTexts[0],
    u" > ul li.hover:not(.expanded):not(.menuSeparator)",
    kSubitemTexts[2],
    u" > ul li.hover.expanded",
};

int RoundUp(float value) { return static_cast<int>(std::ceil(value)); }

}  // namespace

void HMenuBuilderNew::Build() {
  MenuBuilderNew::Build();
  BuildShape();
  BuildContainer();
}

COLORREF HMenuBuilderNew::BorderColor() const {
  return HexToColor(ReadText(ItemKey(), u"000000", "border", "color", "color"));
}

// A bar has no item separators nor outer frame of its own.
void HMenuBuilderNew::BuildBorders() {}

void HMenuBuilderNew::BuildStateBackground(bool level, int state) {
  const int style = MenuStyle();
  if (!level || style == kDefaultBar) {
    MenuBuilderNew::BuildStateBackground(level, state);
    return;
  }
  AddStateRule(true, state, u"background: transparent;", CString());
  if (style == kPlates) {
    // Plates paint the whole bar element of the entry.
    AddTopRule(state, BackgroundCss(true, state), CString());
  } else if (IsShaped(true, state)) {
    MenuBuilderNew::BuildStateBackground(true, state);
  }
}

void HMenuBuilderNew::BuildPadding(bool level) {
  if (level) {
    float v = static_cast<float>(VPadding(true));
    float h = static_cast<float>(HPadding(true));
    const int radius = std::max(TopCornerRadius(true), TopCornerRadius(false));
    FitPaddingToCorner(static_cast<float>(radius), 1.0f, v, h);
    AddPlainRule(true, FormatString(u"padding: %dpx %dpx;", RoundUp(v), RoundUp(h)), CString());
    return;
  }
  const int v = VPadding(false);
  const int h = HPadding(false);
  int m = h / 3;
  if (m == 0) m = 1;
  AddPlainRule(false, FormatString(u"padding: %dpx %dpx; margin:%dpx %dpx;", v - 1, h - m, 1, m),
               u" > div > div");
}

CString HMenuBuilderNew::MenuName() const { return u"hmenu"; }

void HMenuBuilderNew::AddInnerRule(bool level, int state, const CString& declarations) {
  AddStateRule(level, state, declarations, level ? CString(u" > div > * ") : CString());
}

void HMenuBuilderNew::AddPlainRule(bool level, const CString& declarations, const CString& suffix) {
  AddStateRule(level, 0, declarations, suffix);
}

void HMenuBuilderNew::AddStateRule(bool level, int state, const CString& declarations, const CString& suffix) {
  AddSheetRule({HStateSelector(level, state, suffix)}, declarations);
}

void HMenuBuilderNew::AddBoxRule(const CString& declarations, const CString& suffix) {
  AddSheetRule({HMenuSelector(CString(u" ul") + suffix)}, declarations);
}

void HMenuBuilderNew::AddTopRule(int state, const CString& declarations, const CString& suffix) {
  AddSheetRule({TopSelector(state, suffix)}, declarations);
}

void HMenuBuilderNew::BuildShape() {
  const int style = MenuStyle();
  if (style == kPlates) {
    BuildPlates();
    return;
  }
  if (style == kLinks) return;
  if (const int left = TopCornerRadius(true); left > 0) {
    AddPlainRule(true, FormatString(u"border-top-@left@-radius: %dpx;", left), CString());
  }
  if (const int right = TopCornerRadius(false); right > 0) {
    AddPlainRule(true, FormatString(u"border-top-@right@-radius: %dpx;", right), CString());
  }
  if (const int width = BorderWidth(); width > 0) {
    AddPlainRule(true, FormatString(u"border: solid #%s %dpx;", ColorToHex(BorderColor()), width), CString());
  }
}

void HMenuBuilderNew::BuildPlates() {
  AddPlainRule(true, u"border: none;", CString());
  const int width = BorderWidth();
  if (width == 0) return;
  const CString hex = ColorToHex(BorderColor());
  AddTopRule(0, FormatString(u"border-right: solid #%s %dpx;", hex, width), u":not(:last-child)");
  // The first bar element of a run: the one after anything that is not a
  // bar element of this menu.
  AddSheetRule({FormatString(u":not(.bnk-b-hmenu):not(.%s) + %s", m_strName, HMenuSelector(CString()))},
               FormatString(u"border-left: solid #%s %dpx;", hex, width));
}

int HMenuBuilderNew::TopCornerRadius(bool left) const {
  const char* corner = left ? "topleft" : "topright";
  const CString shape = ReadText(ItemKey(), CString(), "shape", corner, "shape");
  if (shape.IsEmpty() || shape == u"rectangle") return 0;
  return ReadInt(ItemKey(), 0, "shape", corner, "radiusx");
}

void HMenuBuilderNew::BuildContainer() {
  if (MenuStyle() != kDefaultBar) return;
  AddSheetRule({HMenuSelector(u".bnk-b-hmenu.bnk-b-hmenu")},
               u"padding-bottom: 0; padding-left:0; padding-right:0; vertical-align: bottom;");
}

CString HMenuBuilderNew::HMenuSelector(const CString& text) const {
  return FormatString(u".bnk-b-hmenu.%s%s", m_strName, text);
}

CString HMenuBuilderNew::HStateSelector(bool level, int state, const CString& suffix) const {
  const char16_t* const* table = level ? kItemTexts : kSubitemTexts;
  return HMenuSelector(CString(table[ClampState(state)]) + suffix);
}

CString HMenuBuilderNew::TopSelector(int state, const CString& suffix) const {
  const char16_t* text = u"";
  switch (state) {
    case 1:
      text = u":hover:not(.expanded)";
      break;
    case 2:
      text = u".current.current";
      break;
    case 3:
      text = u":hover.expanded";
      break;
    default:
      break;
  }
  return HMenuSelector(CString(text) + suffix);
}

int HMenuBuilderNew::BorderWidth() const { return ReadInt(ItemKey(), 0, "border", "width", "width"); }

int HMenuBuilderNew::MenuStyle() const {
  const CString style = ReadText(ItemKey(), CString(), "style", "style");
  if (style == u"plates") return kPlates;
  if (style == u"links") return kLinks;
  return kDefaultBar;
}

// Disabled variant.

COLORREF DisabledHMenuBuilderNew::BoxColor() const { return DisabledColor(HMenuBuilderNew::BoxColor()); }

COLORREF DisabledHMenuBuilderNew::BorderColor() const { return DisabledColor(HMenuBuilderNew::BorderColor()); }

COLORREF DisabledHMenuBuilderNew::TextColor(bool level, int state) const {
  return DisabledColor(HMenuBuilderNew::TextColor(level, state));
}

COLORREF DisabledHMenuBuilderNew::BackgroundColor(bool level, int state) const {
  return DisabledColor(HMenuBuilderNew::BackgroundColor(level, state));
}

COLORREF DisabledHMenuBuilderNew::HighlightBorderColor(bool level, int state) const {
  return DisabledColor(MenuBuilderNew::BackgroundColor(level, state));
}

CString DisabledHMenuBuilderNew::HMenuSelector(const CString& text) const {
  return u".disabled " + HMenuBuilderNew::HMenuSelector(text);
}

// Preview variant.

CString PreviewHMenuBuilderNew::HStateSelector(bool level, int state, const CString& suffix) const {
  const char16_t* const* table = level ? kPreviewItemTexts : kPreviewSubitemTexts;
  return HMenuSelector(CString(table[ClampState(state)]) + suffix);
}

}  // namespace styleBuilder
