// The CSS of dashboard elements and popup windows of the newer layouts.
#include "styles/builders/PopupBuilder.h"

#include "foundation/text/ColorText.h"
#include "styles/builders/StyleBuilderNew.h"
#include "styles/builders/StyleFunctions.h"
#include "styles/builders/StylePath.h"

namespace styleBuilder {

// --- the two kinds of box ---------------------------------------------------------

const char* DashTraits::AreaName(int area) {
  switch (area) {
    case 0:
      return "header";
    case 1:
      return "footer";
    default:
      return "gridsel";
  }
}

const char16_t* DashTraits::AreaSelector(int area) {
  switch (area) {
    case 0:
      return u" .bnk-dbelemheader";
    case 1:
      return u" .bnk-dbelemfooter";
    default:
      // Repeated so the selected row outweighs the grid's own row rules.
      return u" .bnk-dbselectedrow.bnk-dbselectedrow.bnk-dbselectedrow.bnk-dbselectedrow.bnk-dbselectedrow"
             u".bnk-dbselectedrow.bnk-dbselectedrow";
  }
}

const char* PopupTraits::AreaName(int area) { return area == 0 ? "header" : "footer"; }

const char16_t* PopupTraits::AreaSelector(int area) {
  return area == 0 ? u" .yui3-panel .yui3-widget-hd.yui3-widget-hd.yui3-widget-hd" : u" .yui3-widget-ft";
}

// --- shared readers and rules -------------------------------------------------------

template <typename Traits>
void FramedBoxBuilder<Traits>::AddRule(const CString& selector, const CString& declarations) {
  m_pSheet->AddRule(CssSelector(selector, CssSelector::Descendant), declarations, false, 0);
}

template <typename Traits>
void FramedBoxBuilder<Traits>::AddFrameRule(const CString& declarations) {
  AddRule(Traits::FrameSelector(), declarations);
}

template <typename Traits>
int FramedBoxBuilder<Traits>::BorderWidth() const {
  return StylePath("border", "width", "width").GetInt(m_node, 0);
}

template <typename Traits>
COLORREF FramedBoxBuilder<Traits>::BorderColor() const {
  return HexToColor(StylePath("border", "color", "color").GetValue(m_node, u"000000"));
}

template <typename Traits>
int FramedBoxBuilder<Traits>::BorderRadius() const {
  return StylePath("border", "radius", "width").GetInt(m_node, 0);
}

template <typename Traits>
COLORREF FramedBoxBuilder<Traits>::AreaBackgroundColor(int area) const {
  return HexToColor(StylePath(AreaName(area), "bgcolor", "color", "color").GetValue(m_node, u"FFFFFF"));
}

template <typename Traits>
CString FramedBoxBuilder<Traits>::AreaGradientText(int area) const {
  return StylePath(AreaName(area), "bgcolor", "gradient", "direction").GetValue(m_node, CString());
}

template <typename Traits>
int FramedBoxBuilder<Traits>::AreaIsVerticalGradient(int area) const {
  const CString direction = AreaGradientText(area);
  return (IsVerticalGradientDirection(direction)) ? 1 : 0;
}

template <typename Traits>
int FramedBoxBuilder<Traits>::AreaGradientDirection(int area) const {
  const CString direction = AreaGradientText(area);
  return GradientDirectionCode(direction);
}

template <typename Traits>
int FramedBoxBuilder<Traits>::AreaGradientContrast(int area) const {
  return StylePath(AreaName(area), "bgcolor", "gradient", "contrast").GetInt(m_node, 0);
}

template <typename Traits>
COLORREF FramedBoxBuilder<Traits>::AreaTextColor(int area) const {
  return HexToColor(StylePath(AreaName(area), "text", "color", "color").GetValue(m_node, u"000000"));
}

template <typename Traits>
const nlohmann::json& FramedBoxBuilder<Traits>::AreaFontNode(int area) const {
  return StylePath(AreaName(area), "text", "font").GetNode(m_node);
}

// --- building ---------------------------------------------------------------------

template <typename Traits>
void FramedBoxBuilder<Traits>::BuildFrame() {
  if (const int width = BorderWidth(); width != 0) {
    AddFrameRule(FormatString(u"border: solid #%s %dpx;", ColorToHex(BorderColor()), width));
  }
  if (const int radius = BorderRadius(); radius != 0) AddFrameRule(FormatString(u"border-radius: %dpx;", radius));
}

template <typename Traits>
void FramedBoxBuilder<Traits>::BuildAreaBackground(int area) {
  const COLORREF color = AreaBackgroundColor(area);
  const int contrast = AreaGradientContrast(area);
  const CString declarations =
      contrast != 0
          ? GradientCss(AreaIsVerticalGradient(area) != 0, AreaGradientDirection(area), color, contrast, 0)
          : FormatString(u"background-color: #%s; background-image: none;", ColorToHex(color));
  AddRule(AreaSelector(area), declarations);
}

template <typename Traits>
void FramedBoxBuilder<Traits>::BuildAreaFont(int area) {
  AddRule(AreaSelector(area), m_owner->GetFontCss(AreaFontNode(area)));
}

template <typename Traits>
void FramedBoxBuilder<Traits>::BuildAreaTextColor(int area) {
  AddRule(AreaSelector(area), FormatString(u"color: #%s;", ColorToHex(AreaTextColor(area))));
}

template class FramedBoxBuilder<DashTraits>;
template class FramedBoxBuilder<PopupTraits>;

// --- the dashboard and the popup ------------------------------------------------------

void DashBuilder::Build() {
  BuildFrame();
  for (int area : {kHeader, kFooter, kGridSelection}) BuildAreaBackground(area);
  BuildBackground();
  // The selected row keeps the grid's font.
  for (int area : {kHeader, kFooter}) BuildAreaFont(area);
  for (int area : {kHeader, kFooter, kGridSelection}) BuildAreaTextColor(area);
}

COLORREF DashBuilder::BackgroundColor() const {
  return HexToColor(StylePath("background", "color", "color").GetValue(m_node, u"FFFFFF"));
}

void DashBuilder::BuildBackground() {
  AddRule(u".bnk-dashboard", FormatString(u"background-color: #%s;", ColorToHex(BackgroundColor())));
}

void PopupBuilderNew::Build() {
  BuildFrame();
  for (int area : {kHeader, kFooter}) BuildAreaBackground(area);
  for (int area : {kHeader, kFooter}) BuildAreaFont(area);
  for (int area : {kHeader, kFooter}) BuildAreaTextColor(area);
}

}  // namespace styleBuilder
