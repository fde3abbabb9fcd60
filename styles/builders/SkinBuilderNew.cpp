// The CSS of a skinned block of the newer layouts: border, corner radii,
// backgrounds, text colours, fonts and paddings of the three row styles.
#include "styles/builders/SkinBuilderNew.h"

#include <algorithm>
#include <cmath>

#include "foundation/text/ColorText.h"
#include "styles/builders/MenuBuilderNew.h"
#include "styles/builders/StyleBuilderNew.h"
#include "styles/builders/StyleFunctions.h"
#include "styles/builders/StylePath.h"

namespace styleBuilder {

namespace {

int RoundUp(float value) { return static_cast<int>(std::ceil(value)); }

}  // namespace

SkinBuilderNew::SkinBuilderNew(const nlohmann::json& node, CssSheet* sheet, CssSheet* ieSheet, StyleBuilderNew* owner,
                               SkinBuildOptions options)
    : StyleElementBuilder(node, sheet, ieSheet), m_owner(owner), m_options(std::move(options)) {}

void SkinBuilderNew::Build() {
  BuildBorderAndRadii();
  BuildBackgrounds();
  BuildMenuPadding();
  BuildBricksMargin();
  for (int style : Styles()) {
    BuildTextColor(style);
    BuildFont(style);
    BuildPadding(style);
  }
}

std::string SkinBuilderNew::StyleKey(int style) { return std::string(CStringA(StyleName(style)).GetString()); }

// --- readers -----------------------------------------------------------------

int SkinBuilderNew::HPadding(int style) {
  return StylePath("format", StyleKey(style).c_str(), "h_padding").GetInt(m_node, 10);
}

int SkinBuilderNew::VPadding(int style) {
  return StylePath("format", StyleKey(style).c_str(), "v_padding").GetInt(m_node, 5);
}

CString SkinBuilderNew::StyleName(int style) {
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

const nlohmann::json& SkinBuilderNew::FontNode(int style) {
  return StylePath("text", StyleKey(style).c_str(), "font").GetNode(m_node);
}

int SkinBuilderNew::BorderWidth() { return StylePath("border", "width", "width").GetInt(m_node, 0); }

CString SkinBuilderNew::GradientDirectionText(int style) {
  return StylePath("background", StyleKey(style).c_str(), "gradient", "direction").GetValue(m_node, CString());
}

int SkinBuilderNew::GradientContrast(int style) {
  return StylePath("background", StyleKey(style).c_str(), "gradient", "contrast").GetInt(m_node, 0);
}

bool SkinBuilderNew::IsVerticalGradient(int style) {
  const CString direction = GradientDirectionText(style);
  return IsVerticalGradientDirection(direction);
}

int SkinBuilderNew::GradientDirection(int style) {
  const CString direction = GradientDirectionText(style);
  return GradientDirectionCode(direction);
}

COLORREF SkinBuilderNew::BackgroundColor(int style) {
  return HexToColor(StylePath("background", StyleKey(style).c_str(), "color", "color").GetValue(m_node, u"FFFFFF"));
}

bool SkinBuilderNew::IsTransparent(int style) {
  return StylePath("background", StyleKey(style).c_str(), "color", "color").GetValue(m_node, CString()).IsEmpty();
}

COLORREF SkinBuilderNew::BorderColor() {
  return HexToColor(StylePath("border", "color", "color").GetValue(m_node, u"000000"));
}

COLORREF SkinBuilderNew::TextColor(int style) {
  return HexToColor(StylePath("text", StyleKey(style).c_str(), "color", "color").GetValue(m_node, u"000000"));
}

CString SkinBuilderNew::SkinName() { return StylePath("name").GetValue(m_node, CString()); }

CString SkinBuilderNew::SkinSelector() { return u".bnk-s-" + SkinName(); }

bool SkinBuilderNew::IsEmptySkin() { return StylePath("shape", "empty").GetBool(m_node, true); }

CString SkinBuilderNew::ButtonStyleName() { return StylePath("button", "show").GetValue(m_node, u"button1"); }

std::vector<int> SkinBuilderNew::Styles() { return {kPlain, kHighlight, kAlternative}; }

const char* SkinBuilderNew::CornerName(int corner) {
  switch (corner) {
    case kTopLeft:
      return "topleft";
    case kTopRight:
      return "topright";
    case kBottomLeft:
      return "bottomleft";
    default:
      return "bottomright";
  }
}

int SkinBuilderNew::CornerRadius(int corner) {
  const char* name = CornerName(corner);
  const CString shape = StylePath("shape", name, "shape").GetValue(m_node, CString());
  if (shape.IsEmpty() || shape == u"rectangle") return 0;
  // A rounded corner without a usable radius is drawn square rather than
  // stopping the whole style sheet; the build log says which one.
  const StylePath radiusPath("shape", name, "radiusx");
  const nlohmann::json* radius = radiusPath.Find(m_node);
  if (radius == nullptr || !radius->is_number_integer()) {
    ReportProblem(FormatString(u"The corner \"%s\" of the skin \"%s\" has no whole-number \"radiusx\"; it is drawn square.",
                               CString(name), SkinName()));
    return 0;
  }
  return radiusPath.GetInt(m_node, 0);
}

void SkinBuilderNew::ReportProblem(const CString& text) {
  if (m_owner == nullptr) return;
  // The corners are read many times per build; one line per fault is enough.
  const std::vector<CString>& problems = m_owner->GetProblems();
  if (std::find(problems.begin(), problems.end(), text) == problems.end()) m_owner->AddProblem(text);
}

CString SkinBuilderNew::CornerRadiusProperty(int corner) {
  switch (corner) {
    case kTopLeft:
      return u"border-top-@left@-radius";
    case kTopRight:
      return u"border-top-@right@-radius";
    case kBottomLeft:
      return u"border-bottom-@left@-radius";
    default:
      return u"border-bottom-@right@-radius";
  }
}

// --- selectors and rules -----------------------------------------------------

CssSelector SkinBuilderNew::CellSelector(int style, const CString& suffix, bool wrapped) {
  const char16_t* styleClass = u".style1";
  if (style == kHighlight) styleClass = u".style2";
  if (style == kAlternative) styleClass = u".style3";
  const CString text = wrapped ? FormatString(u"%s > * > :not(.bnk-b-wrapper) %s%s", SkinSelector(), styleClass, suffix)
                               : FormatString(u"%s > :not(.brenik-c) > *%s%s", SkinSelector(), styleClass, suffix);
  return CssSelector(text, CssSelector::Attached);
}

CssSelector SkinBuilderNew::ContainerSelector(const CString& suffix) {
  return CssSelector(FormatString(u"%s > .bnk-c%s", SkinSelector(), suffix), CssSelector::Attached);
}

CssSelector SkinBuilderNew::VContainerSelector(const CString& suffix) {
  return CssSelector(FormatString(u"%s > .bnk-cv%s", SkinSelector(), suffix), CssSelector::Attached);
}

CssSelector SkinBuilderNew::HContainerSelector(const CString& suffix) {
  return CssSelector(FormatString(u"%s > .bnk-ch%s", SkinSelector(), suffix), CssSelector::Attached);
}

void SkinBuilderNew::AddContainerRule(const CString& declarations, const CString& suffix, int direction) {
  m_pSheet->AddRule(ContainerSelector(suffix), declarations, false, direction);
}

void SkinBuilderNew::AddStyleRule(int style, const CString& declarations, const CString& suffix, int direction) {
  m_pSheet->AddRule(CssSelectors{CellSelector(style, suffix, false), CellSelector(style, suffix, true)}, declarations,
                   false, direction);
}

// --- building ----------------------------------------------------------------

void SkinBuilderNew::BuildEmptySkin() { AddContainerRule(u"background:none", CString(), 0); }

void SkinBuilderNew::BuildBorderAndRadii() {
  if (IsEmptySkin()) return;
  const int width = BorderWidth();
  if (width > 0) {
    AddContainerRule(FormatString(u"border: solid #%s %dpx;", ColorToHex(BorderColor()), width), CString(), 0);
  }
  for (int corner : {kTopLeft, kTopRight, kBottomLeft, kBottomRight}) BuildCornerRadius(corner);
}

void SkinBuilderNew::BuildCornerRadius(int corner) {
  const int radius = CornerRadius(corner);
  if (radius <= 0) return;
  const CString property = CornerRadiusProperty(corner);
  m_pSheet->AddRule(ContainerSelector(CString()), FormatString(u"%s: %dpx;", property, radius), false, 0);

  // The horizontal menu at that side sits inside the border, so its corner
  // is the inner radius and its entries move away from the curve.
  const int inner = radius - BorderWidth();
  if (inner <= 0) return;
  if (corner == kTopLeft || corner == kBottomLeft) {
    m_pSheet->AddRule(HContainerSelector(u" > .bnk-b-hmenu:first-child"),
                     FormatString(u"%s: %dpx; padding-@left@: %dpx", property, inner, radius / 2), false, 0);
  } else {
    m_pSheet->AddRule(HContainerSelector(u"> .bnk-b-hmenu:last-child"),
                     FormatString(u"%s: %dpx; padding-@right@: %dpx", property, inner, radius / 2), false, 0);
  }
}

void SkinBuilderNew::BuildBackgrounds() {
  if (IsEmptySkin()) {
    BuildEmptySkin();
    return;
  }
  for (int style : Styles()) {
    const int contrast = GradientContrast(style);
    const COLORREF color = BackgroundColor(style);
    const bool transparent = IsTransparent(style);
    CString declarations;
    if (contrast != 0 && !transparent) {
      declarations = GradientCss(IsVerticalGradient(style), GradientDirection(style), color, contrast, 0);
    } else {
      declarations = FormatString(u"background-image: none; %s",
                                  transparent ? CString(u"background-color: transparent;")
                                              : FormatString(u"background-color: #%s;", ColorToHex(color)));
    }
    AddStyleRule(style, declarations, CString(), 0);
    if (style == kPlain) AddContainerRule(declarations, u".bnk-ch", 0);
  }
}

void SkinBuilderNew::BuildTextColor(int style) {
  AddStyleRule(style, u"color: #" + ColorToHex(TextColor(style)), CString(), 0);
}

void SkinBuilderNew::BuildFont(int style) { AddStyleRule(style, m_owner->GetFontCss(FontNode(style)), CString(), 0); }

void SkinBuilderNew::BuildPadding(int style) {
  float horizontal = static_cast<float>(HPadding(style));
  float vertical = static_cast<float>(VPadding(style));
  // Text of the top row must clear the rounded top corner; the paddings are
  // only enlarged, and only when the corner would cut into the text.
  FitPaddingToCorner(static_cast<float>(CornerRadius(kTopRight)), 1.0f, vertical, horizontal);
  const CString declarations = FormatString(u"padding: %dpx %dpx;", RoundUp(vertical), RoundUp(horizontal));
  m_pSheet->AddRule(CssSelectors{CellSelector(style, u":not(.bnk-hfiller)", false), CellSelector(style, CString(), true),
                                CellSelector(style, u" > .fieldGrid > * > * > td", false)},
                   declarations, false, 0);
  if (style != kPlain) return;

  const int left = std::max(CornerRadius(kTopLeft), CornerRadius(kBottomLeft));
  const int right = std::max(CornerRadius(kTopRight), CornerRadius(kBottomRight));
  const char16_t* filler = u"content: \"\";display:table-cell;padding:0 0 0 %dpx; background:transparent;";
  m_pSheet->AddRule(HContainerSelector(u":before"), FormatString(filler, left), false, 0);
  m_pSheet->AddRule(HContainerSelector(u":after"), FormatString(filler, right), false, 0);
}

void SkinBuilderNew::BuildMenuPadding() {
  struct Menu {
    const char16_t* name;
    const char16_t* keySuffix;
  };
  for (const Menu& menu : {Menu{u"main", u""}, Menu{u"second", u"2"}}) {
    MenuBuilderNew menuBuilder(m_node, m_pSheet, m_pIeSheet, m_owner, menu.name, menu.keySuffix);
    float horizontal = static_cast<float>(menuBuilder.HPadding(true));
    float vertical = static_cast<float>(menuBuilder.VPadding(true));
    if (!FitPaddingToCorner(static_cast<float>(CornerRadius(kTopRight)), 1.0f, vertical, horizontal)) continue;

    const CString declarations = FormatString(u"padding: %dpx %dpx;", RoundUp(vertical), RoundUp(horizontal));
    const CString container = ContainerSelector(CString()).text + u" > ";
    m_pSheet->AddRule(
        CssSelectors{CssSelector(container + menuBuilder.MenuSelector(true, u"* > * > div "), CssSelector::Descendant),
                     CssSelector(container + menuBuilder.MenuSelector(false, u"* > * > div "), CssSelector::Descendant)},
        declarations, false, 0);
  }
}

void SkinBuilderNew::BuildBricksMargin() {
  AddContainerRule(FormatString(u"margin-@left@: %dpx;", std::max(CornerRadius(kTopLeft), CornerRadius(kBottomLeft))),
                   u" .bnk-leftbricks", 0);
  AddContainerRule(
      FormatString(u"margin-@right@: %dpx;", std::max(CornerRadius(kTopRight), CornerRadius(kBottomRight))),
      u" .bnk-rightbricks", 0);
}

// --- the disabled look ---------------------------------------------------------

COLORREF DisabledSkinBuilderNew::BackgroundColor(int style) {
  return DisabledColor(SkinBuilderNew::BackgroundColor(style));
}

COLORREF DisabledSkinBuilderNew::BorderColor() { return DisabledColor(SkinBuilderNew::BorderColor()); }

COLORREF DisabledSkinBuilderNew::TextColor(int style) { return DisabledColor(SkinBuilderNew::TextColor(style)); }

CString DisabledSkinBuilderNew::SkinName() { return u"disabled-" + SkinBuilderNew::SkinName(); }

}  // namespace styleBuilder
