// The button rules of the newer layouts.
#include "styles/builders/ButtonBuilderNew.h"

#include "foundation/text/ColorText.h"
#include "styles/builders/ButtonBuilder.h"
#include "styles/builders/FontSets.h"
#include "styles/builders/StyleBuilderNew.h"
#include "styles/builders/StyleFunctions.h"
#include "styles/builders/StylePath.h"

namespace styleBuilder {

ButtonBuilderNew::ButtonBuilderNew(const nlohmann::json& node, StyleBuilderNew* owner)
    : m_node(node), m_owner(owner) {}

CString ButtonBuilderNew::StateSuffix(int state) {
  switch (state) {
    case kButtonHovered:
      return u":hover";
    case kButtonPressed:
      return u":active";
    case kButtonDisabled:
      return u".disabled";
    default:
      // The class once more, so the normal state outweighs the prefixes'
      // own button rules.
      return u".bnk-button";
  }
}

void ButtonBuilderNew::Selector(CssSelectors& list, int state, const CString& inner) const {
  list.emplace_back(u".bnk-button" + StateSuffix(state) + inner, CssSelector::Attached);
}

void ButtonBuilderNew::AddButtonRule(const CString& properties, int state, const CString& inner) {
  CssSelectors selectors;
  Selector(selectors, state, inner);
  m_rules.emplace_back(std::move(selectors), properties, false, CssRule::BothDirections);
}

COLORREF ButtonBuilderNew::BackgroundColor(int state) const {
  return HexToColor(StylePath("color", ButtonStateKey(state), "color").GetValue(m_node, u"FFFFFF"));
}

COLORREF ButtonBuilderNew::TextColor(int state) const {
  return HexToColor(StylePath("textcolor", ButtonStateKey(state), "color").GetValue(m_node, u"FFFFFF"));
}

COLORREF ButtonBuilderNew::BorderColor(int state) const {
  return HexToColor(StylePath("bordercolor", ButtonStateKey(state), "color").GetValue(m_node, u"000000"));
}

int ButtonBuilderNew::BorderWidth() const { return StylePath("border", "width").GetInt(m_node, 0); }

bool ButtonBuilderNew::IsShapeless() const { return StylePath("shape", "shapeless").GetBool(m_node, false); }

int ButtonBuilderNew::GradientDirection() const {
  const CString direction = StylePath("gradient", "direction").GetValue(m_node, CString());
  return GradientDirectionCode(direction);
}

bool ButtonBuilderNew::IsVerticalGradient() const {
  const CString direction = StylePath("gradient", "direction").GetValue(m_node, CString());
  return IsVerticalGradientDirection(direction);
}

int ButtonBuilderNew::Height() const {
  const int verticalPadding = StylePath("shape", "v_padding").GetInt(m_node, 5);
  const CString alias = StylePath("font", "alias").GetValue(m_node, u"text1");
  int size = 12;
  if (alias == u"custom") {
    size = StylePath("font", "size").GetInt(m_node, 12);
  } else {
    size = StylePath("size").GetInt(m_owner->GetFontSet().GetFont(alias), 12);
  }
  return size + 2 * verticalPadding;
}

void ButtonBuilderNew::BuildLayout() {
  const int height = Height();
  const int border = BorderWidth();
  if (IsShapeless()) AddButtonRule(u"background: none; border: none; ", kButtonNormal, CString());

  const int radius = StylePath("shape", "radius").GetInt(m_node, 0) * height / 100;
  CString text;
  if (border != 0) {
    text.Format(u"border: solid %dpx;", border);
  } else {
    text = u"border: none;";
  }
  AddButtonRule(text, kButtonNormal, CString());
  text.Format(u"border-radius: %dpx;", radius / 2);
  AddButtonRule(text, kButtonNormal, CString());

  // The odd pixel of the vertical padding goes to the bottom.
  const int vertical = StylePath("shape", "v_padding").GetInt(m_node, 5) + 1;
  const int horizontal = StylePath("shape", "h_padding").GetInt(m_node, 10);
  text.Format(u"padding: %dpx %dpx %dpx;", vertical / 2, horizontal, vertical - vertical / 2);
  AddButtonRule(text, kButtonNormal, CString());
  text.Format(u"padding: %dpx", vertical / 2);
  AddButtonRule(text, kButtonNormal, u".img");
}

void ButtonBuilderNew::BuildBackground(int state) {
  const int contrast = StylePath("gradient", "contrast").GetInt(m_node, 0);
  const COLORREF color = BackgroundColor(state);
  if (contrast != 0) {
    AddButtonRule(GradientCss(IsVerticalGradient(), GradientDirection(), color, contrast, 0.0), state, CString());
  } else {
    AddButtonRule(u"background-image: none; background-color: #" + ColorToHex(color), state, CString());
  }
}

void ButtonBuilderNew::BuildBorderColor(int state) {
  AddButtonRule(u"border-color: #" + ColorToHex(BorderColor(state)) + u";", state, CString());
}

void ButtonBuilderNew::BuildTextColor(int state) {
  AddButtonRule(u"color: #" + ColorToHex(TextColor(state)), state, CString());
}

void ButtonBuilderNew::BuildFont() {
  AddButtonRule(m_owner->GetFontCss(StylePath("font").GetNode(m_node)), kButtonNormal, CString());
}

void ButtonBuilderNew::BuildAll() {
  BuildLayout();
  if (!IsShapeless()) {
    for (int state = kButtonNormal; state <= kButtonDisabled; ++state) BuildBackground(state);
    for (int state = kButtonNormal; state <= kButtonDisabled; ++state) BuildBorderColor(state);
  }
  for (int state = kButtonNormal; state <= kButtonDisabled; ++state) BuildTextColor(state);
  BuildFont();
}

const std::vector<CssRule>& ButtonBuilderNew::Rules() {
  if (m_rules.empty()) BuildAll();
  return m_rules;
}

COLORREF DisabledButtonBuilderNew::BackgroundColor(int state) const {
  return DisabledColor(ButtonBuilderNew::BackgroundColor(state));
}

COLORREF DisabledButtonBuilderNew::TextColor(int state) const {
  return DisabledColor(ButtonBuilderNew::TextColor(state));
}

COLORREF DisabledButtonBuilderNew::BorderColor(int state) const {
  return DisabledColor(ButtonBuilderNew::BorderColor(state));
}

}  // namespace styleBuilder
