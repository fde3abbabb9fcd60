// The CSS of the newer layouts' data grid, from "globals"/"grid" of a style.
#include "styles/builders/GridSkinBuilderNew.h"

#include <algorithm>

#include "foundation/text/ColorText.h"
#include "styles/builders/StyleBuilderNew.h"
#include "styles/builders/StyleFunctions.h"
#include "styles/builders/StylePath.h"

namespace styleBuilder {

void GridSkinBuilderNew::Build() {
  BuildOuterBorder();
  for (int style : {kHeader, kFooter, kData, kDataAlt, kHover, kHoverAlt}) BuildBackground(style);
  for (int style : {kHeader, kData, kFooter}) BuildGridFont(style);
  for (int style : {kData, kHeader, kFooter, kData, kDataAlt, kHover, kHoverAlt}) BuildGridTextColor(style);
  for (int style : {kHeader, kData, kFooter}) BuildPadding(style);
  BuildInnerBorder();
  BuildSearchHighlight();
}

CString GridSkinBuilderNew::SkinName() { return u"grid"; }

// --- readers -----------------------------------------------------------------

CString GridSkinBuilderNew::GridStyleName(int style) {
  switch (style) {
    case kHeader:
      return u"header";
    case kFooter:
      return u"footer";
    case kData:
      return u"data";
    case kDataAlt:
      return u"dataalt";
    case kHover:
      return u"hover";
    case kHoverAlt:
      return u"hoveralt";
    default:
      return CString();
  }
}

std::string GridSkinBuilderNew::GridKey(int style) { return std::string(CStringA(GridStyleName(style)).GetString()); }

COLORREF GridSkinBuilderNew::GridBackgroundColor(int style) {
  return HexToColor(StylePath("bgcolor", GridKey(style).c_str(), "color").GetValue(m_node, u"FFFFFF"));
}

COLORREF GridSkinBuilderNew::GridTextColor(int style) {
  return HexToColor(StylePath("textcolor", GridKey(style).c_str(), "color").GetValue(m_node, u"000000"));
}

const nlohmann::json& GridSkinBuilderNew::GridFontNode(int style) {
  return StylePath("font", GridKey(style).c_str()).GetNode(m_node);
}

int GridSkinBuilderNew::GridIsVerticalGradient(int style) {
  const CString direction = StylePath("gradient", GridKey(style).c_str(), "direction").GetValue(m_node, CString());
  return (IsVerticalGradientDirection(direction)) ? 1 : 0;
}

int GridSkinBuilderNew::GridGradientDirection(int style) {
  const CString direction = StylePath("gradient", GridKey(style).c_str(), "direction").GetValue(m_node, CString());
  return GradientDirectionCode(direction);
}

int GridSkinBuilderNew::GridGradientContrast(int style) {
  return StylePath("gradient", GridKey(style).c_str(), "contrast").GetInt(m_node, 0);
}

COLORREF GridSkinBuilderNew::SearchHighlightTextColor() {
  return HexToColor(StylePath("searchhighlight", "textcolor", "color").GetValue(m_node, u"FF0000"));
}

COLORREF GridSkinBuilderNew::SearchHighlightBackground() {
  return HexToColor(StylePath("searchhighlight", "background", "color").GetValue(m_node, u"FFFF00"));
}

bool GridSkinBuilderNew::IsSearchHighlightTransparent() {
  return StylePath("searchhighlight", "background", "color").GetValue(m_node, CString()).IsEmpty();
}

int GridSkinBuilderNew::GridHPadding(int style) {
  return StylePath("format", GridKey(style).c_str(), "h_padding").GetInt(m_node, 10);
}

int GridSkinBuilderNew::GridVPadding(int style) {
  return StylePath("format", GridKey(style).c_str(), "v_padding").GetInt(m_node, 5);
}

int GridSkinBuilderNew::StyleBorderWidth(int style) {
  return StylePath("border", GridKey(style).c_str(), "width").GetInt(m_node, 0);
}

int GridSkinBuilderNew::VerticalBorderWidth() { return StylePath("border", "vertical", "width").GetInt(m_node, 0); }

bool GridSkinBuilderNew::HasVerticalBorder(int style) {
  return StylePath("border", "vertical", GridKey(style).c_str()).GetBool(m_node, false);
}

// --- selectors ---------------------------------------------------------------

CString GridSkinBuilderNew::FirstRowSelector() { return u" > * > .bnk-toprow:first-child"; }
CString GridSkinBuilderNew::LastRowSelector() { return u" > tbody > tr:last-child"; }
CString GridSkinBuilderNew::HeaderRowSelector() { return u" > * > .bnk-toprow"; }
CString GridSkinBuilderNew::FooterRowSelector() { return u" > * > .bnk-bottomrow"; }
CString GridSkinBuilderNew::DataRowSelector() { return u" > * > .bnk-row"; }

void GridSkinBuilderNew::AddTableSelectors(CssSelectors& list, const CString& text, bool hoverable) {
  const CString hover = hoverable ? CString(u".hoverable") : CString();
  list.emplace_back(SkinSelector() + u" > table:not(.brenik-c):not(.vertical)" + hover + text, CssSelector::Attached);
  list.emplace_back(SkinSelector() + u" > table.vertical > * > tr > td > table.bnk-vrecord" + hover + text,
                    CssSelector::Attached);
}

void GridSkinBuilderNew::AddTableRule(std::initializer_list<CString> texts, const CString& declarations) {
  CssSelectors selectors;
  for (const CString& text : texts) AddTableSelectors(selectors, text, false);
  m_pSheet->AddRule(selectors, declarations, false, 0);
}

void GridSkinBuilderNew::AddGridStyleRule(int style, const CString& declarations) {
  CssSelectors selectors;
  switch (style) {
    case kHeader:
      AddTableSelectors(selectors, HeaderRowSelector() + u" > th:not(.bnk-cs)", false);
      AddTableSelectors(selectors, HeaderRowSelector() + u" > td:not(.bnk-cs)", false);
      break;
    case kFooter:
      AddTableSelectors(selectors, FooterRowSelector() + u" > td:not(.bnk-cs)", false);
      break;
    case kData:
      AddTableSelectors(selectors, DataRowSelector() + u" > td:not(.bnk-cs)", false);
      break;
    case kDataAlt:
      AddTableSelectors(selectors, DataRowSelector() + u":nth-last-child(2n+1) > td:not(.bnk-cs)", false);
      break;
    case kHover:
      AddTableSelectors(selectors, DataRowSelector() + u":hover > td:not(.bnk-cs)", true);
      AddTableSelectors(selectors, DataRowSelector() + u" > td.bnk-selected", false);
      break;
    case kHoverAlt:
      AddTableSelectors(selectors, DataRowSelector() + u":hover:nth-last-child(2n+1) > td:not(.bnk-cs)", true);
      AddTableSelectors(selectors, DataRowSelector() + u":nth-last-child(2n+1) > td.bnk-selected", false);
      break;
    default:
      return;
  }
  m_pSheet->AddRule(selectors, declarations, false, 0);
}

// --- building ----------------------------------------------------------------

void GridSkinBuilderNew::BuildBackground(int style) {
  const COLORREF color = GridBackgroundColor(style);
  const int contrast = GridGradientContrast(style);
  const CString declarations =
      contrast != 0
          ? GradientCss(GridIsVerticalGradient(style) != 0, GridGradientDirection(style), color, contrast, 0)
          : FormatString(u"background-color: #%s; background-image: none;", ColorToHex(color));
  AddGridStyleRule(style, declarations);
}

void GridSkinBuilderNew::BuildGridFont(int style) { AddGridStyleRule(style, m_owner->GetFontCss(GridFontNode(style))); }

void GridSkinBuilderNew::BuildGridTextColor(int style) {
  AddGridStyleRule(style, FormatString(u"color: #%s;", ColorToHex(GridTextColor(style))));
}

void GridSkinBuilderNew::BuildPadding(int style) {
  AddGridStyleRule(style, FormatString(u"padding: %dpx %dpx;", GridVPadding(style), GridHPadding(style)));
}

void GridSkinBuilderNew::BuildOuterBorder() {
  const int width = BorderWidth();
  if (width == 0) return;
  const CString color = ColorToHex(BorderColor());
  const CString first = FirstRowSelector();
  const CString last = LastRowSelector();

  AddTableRule({first + u" > th:not(.bnk-cs)", first + u" > td:not(.bnk-cs)"},
               FormatString(u"border-top: solid #%s %dpx", color, width));
  AddTableRule({last + u" > td:not(.bnk-cs)"}, FormatString(u"border-bottom: solid #%s %dpx", color, width));
  AddTableRule({u" > * > * > td:first-child", u" > * > * > th:first-child", u" > * > * > *.bnk-cs + td",
                u" > * > * > *.bnk-cs + th"},
               FormatString(u"border-@left@: solid #%s %dpx", color, width));
  AddTableRule({u" > * > * > *.bnk-edge"}, FormatString(u"border-@right@: solid #%s %dpx", color, width));

  const int topLeft = CornerRadius(kTopLeft);
  const int bottomLeft = CornerRadius(kBottomLeft);
  const int topRight = CornerRadius(kTopRight);
  const int bottomRight = CornerRadius(kBottomRight);
  if (topLeft != 0) {
    AddTableRule({first + u" > td:first-child", first + u" > th:first-child", first + u" > *.bnk-cs + td",
                  first + u" > *.bnk-cs + th"},
                 FormatString(u"border-top-@left@-radius: %dpx;", topLeft));
  }
  if (bottomLeft != 0) {
    AddTableRule({last + u" > td:first-child", last + u" > th:first-child", last + u" > *.bnk-cs + td",
                  last + u" > *.bnk-cs + th"},
                 FormatString(u"border-bottom-@left@-radius: %dpx;", bottomLeft));
  }
  if (topRight != 0) {
    AddTableRule({first + u" > .bnk-edge"}, FormatString(u"border-top-@right@-radius: %dpx;", topRight));
  }
  if (bottomRight != 0) {
    AddTableRule({last + u" > .bnk-edge"}, FormatString(u"border-bottom-@right@-radius: %dpx;", bottomRight));
  }
  // The edge column must be wide enough to hold the rounded right corners.
  const int minWidth = std::max(topRight, bottomRight);
  if (minWidth != 0) AddTableRule({u" > tbody > * > .bnk-edge"}, FormatString(u"min-width: %dpx", minWidth));
}

void GridSkinBuilderNew::BuildInnerBorder() {
  const CString color = ColorToHex(BorderColor());

  const int vertical = VerticalBorderWidth();
  if (vertical != 0) {
    CssSelectors selectors;
    if (HasVerticalBorder(kHeader)) {
      AddTableSelectors(selectors, HeaderRowSelector() + u" > td:not(:first-child):not(.bnk-cs)", false);
      AddTableSelectors(selectors, HeaderRowSelector() + u" > th:not(:first-child):not(.bnk-cs)", false);
    }
    if (HasVerticalBorder(kFooter)) {
      AddTableSelectors(selectors, FooterRowSelector() + u" > td:not(:first-child):not(.bnk-cs)", false);
    }
    if (HasVerticalBorder(kData)) {
      AddTableSelectors(selectors, DataRowSelector() + u" > td:not(:first-child):not(.bnk-cs)", false);
    }
    if (!selectors.empty()) {
      m_pSheet->AddRule(selectors, FormatString(u"border-@left@: solid #%s %dpx", color, vertical), false, 0);
    }
    m_pSheet->AddRule(CssSelector(SkinSelector() +
                                     u" > table:not(.brenik-c):not(.vertical):not(.bnk-columns) > * > * > "
                                     u".bnk-edge.bnk-edge.bnk-edge",
                                 CssSelector::Attached),
                     u"border-@left@: none", false, 0);
  }

  if (const int header = StyleBorderWidth(kHeader); header != 0) {
    AddTableRule({u" > thead > tr:last-child > th:not(.bnk-cs)"},
                 FormatString(u"border-bottom: solid #%s %dpx", color, header));
  }
  if (const int data = StyleBorderWidth(kData); data != 0) {
    AddTableRule({u" > * > tr.bnk-row > td:not(.bnk-cs)"}, FormatString(u"border-top: solid #%s %dpx", color, data));
  }
  if (const int footer = StyleBorderWidth(kFooter); footer != 0) {
    AddTableRule({u" > tbody > tr:not(.bnk-bottomrow) + .bnk-bottomrow > td:not(.bnk-cs)"},
                 FormatString(u"border-top: solid #%s %dpx", color, footer));
  }
}

void GridSkinBuilderNew::BuildSearchHighlight() {
  const CString background = IsSearchHighlightTransparent()
                                 ? CString(u"background-color: transparent;")
                                 : FormatString(u"background-color: #%s;", ColorToHex(SearchHighlightBackground()));
  m_pSheet->AddRule(CssSelector(u".bnk-search-highlight", CssSelector::Descendant),
                   FormatString(u"color: #%s; %s", ColorToHex(SearchHighlightTextColor()), background), false, 0);
}

// --- the disabled look ---------------------------------------------------------

CString DisabledGridSkinBuilderNew::SkinName() { return u"disabled-grid"; }

COLORREF DisabledGridSkinBuilderNew::GridBackgroundColor(int style) {
  return DisabledColor(GridSkinBuilderNew::GridBackgroundColor(style));
}

COLORREF DisabledGridSkinBuilderNew::GridTextColor(int style) {
  return DisabledColor(GridSkinBuilderNew::GridTextColor(style));
}

COLORREF DisabledGridSkinBuilderNew::SearchHighlightTextColor() {
  return DisabledColor(GridSkinBuilderNew::SearchHighlightTextColor());
}

COLORREF DisabledGridSkinBuilderNew::SearchHighlightBackground() {
  return DisabledColor(GridSkinBuilderNew::SearchHighlightBackground());
}

}  // namespace styleBuilder
