// The common boxes of both layout families and the step navigation.
#include "styles/builders/PanelBuilder.h"

#include <string>

#include "foundation/text/ColorText.h"

#include "styles/builders/StyleBuilder.h"
#include "styles/builders/StyleBuilderNew.h"
#include "styles/builders/StyleFunctions.h"
#include "styles/builders/StylePath.h"

namespace styleBuilder {

namespace {

CssSelector Panel(const CString& text) { return CssSelector(text, CssSelector::Descendant); }

}  // namespace

COLORREF PanelReaders::BackgroundColor() const {
  return HexToColor(StylePath("bgcolor", "color").GetValue(m_panelNode, u"FFFFFF"));
}

COLORREF PanelReaders::TextColor() const {
  return HexToColor(StylePath("text", "color", "color").GetValue(m_panelNode, u"000000"));
}

int PanelReaders::BorderWidth() const { return StylePath("border", "width", "width").GetInt(m_panelNode, 0); }

COLORREF PanelReaders::BorderColor() const {
  return HexToColor(StylePath("border", "color", "color").GetValue(m_panelNode, u"000000"));
}

int PanelReaders::InnerBorderWidth() const {
  return StylePath("border", "innerwidth", "width").GetInt(m_panelNode, 0);
}

int PanelReaders::Radius() const { return StylePath("radius", "width").GetInt(m_panelNode, 0); }

bool PanelReaders::HasShadow() const { return StylePath("shadow", "value").GetBool(m_panelNode, false); }

// ---------------------------------------------------------------------------

PanelBuilder::PanelBuilder(const nlohmann::json& node, CssSheet* sheet, CssSheet* ieSheet, StyleBuilder* owner,
                           const CString& className)
    : StyleElementBuilder(node, sheet, ieSheet),
      PanelReaders(node),
      m_pOwner(owner),
      m_selector(CString(u".") + className) {}

void PanelBuilder::Build() {
  AddPanelRule(FormatString(u"background-color: #%s;", ColorToHex(BackgroundColor())));
  // A negative width would print as a huge unsigned one: the panel then has
  // no border, as with width 0.
  const int width = BorderWidth();
  if (width > 0) {
    AddPanelRule(FormatString(u"border: solid #%s %dpx;", ColorToHex(BorderColor()), width));
  } else {
    AddPanelRule(u"border:none;");
  }
  AddPanelRule(FormatString(u"color: #%s;", ColorToHex(TextColor())));
  BuildFont();
}

const nlohmann::json& PanelBuilder::FontNode() { return StylePath("text", "font").GetNode(m_node); }

void PanelBuilder::BuildFont() { AddPanelRule(m_pOwner->GetFontCss(FontNode())); }

void PanelBuilder::AddPanelRule(const CString& declarations) {
  m_pSheet->AddRule(Panel(m_selector), declarations, false, CssRule::BothDirections);
}

// ---------------------------------------------------------------------------

PanelBuilderNew::PanelBuilderNew(const nlohmann::json& node, CssSheet* sheet, CssSheet* ieSheet,
                                 StyleBuilderNew* owner, const CString& className)
    : StyleElementBuilder(node, sheet, ieSheet),
      PanelReaders(node),
      m_pOwner(owner),
      m_selector(CString(u".") + className) {}

void PanelBuilderNew::Build() {
  AddPanelRule(FormatString(u"color: #%s;", ColorToHex(TextColor())));
  AddPanelRule(FormatString(u"background-color: #%s;", ColorToHex(BackgroundColor())));
  BuildFont();
  BuildBorder();
}

const nlohmann::json& PanelBuilderNew::FontNode() { return StylePath("text", "font").GetNode(m_node); }

void PanelBuilderNew::BuildBorder() {
  const int width = BorderWidth();
  const CString color = ColorToHex(BorderColor());
  if (width != 0) AddPanelRule(FormatString(u"border: solid #%s %dpx;", color, width));
  const int radius = Radius();
  if (radius != 0) {
    AddPanelRule(FormatString(u"border-radius:%dpx;", radius));
    // The first and last child follow the box's corners inside its border.
    const int inner = radius - width;
    AddPanelRule(FormatString(u"border-top-left-radius:%dpx;border-top-right-radius:%dpx;", inner, inner),
                 u" > :first-child");
    AddPanelRule(FormatString(u"border-bottom-left-radius:%dpx;border-bottom-right-radius:%dpx;", inner, inner),
                 u" > :last-child");
  }
  const int separator = InnerBorderWidth();
  if (separator != 0) {
    AddPanelRule(FormatString(u"border-top: solid #%s %dpx;", color, separator), u" > :not(:first-child)");
  }
  if (HasShadow()) AddPanelRule(u"box-shadow:5px 5px 3px rgba(0,0,0,0.2);");
}

void PanelBuilderNew::BuildFont() { AddPanelRule(m_pOwner->GetFontCss(FontNode())); }

void PanelBuilderNew::AddPanelRule(const CString& declarations, const CString& suffix) {
  m_pSheet->AddRule(Panel(m_selector + suffix), declarations, false, CssRule::BothDirections);
}

// ---------------------------------------------------------------------------

ProgressBuilder::ProgressBuilder(const nlohmann::json& node, CssSheet* sheet, CssSheet* ieSheet,
                                 StyleBuilderNew* owner)
    : StyleElementBuilder(node, sheet, ieSheet), m_pOwner(owner) {}

void ProgressBuilder::Build() {
  for (int state : {kActive, kInactive, kNumber}) BuildStepBackground(state);
  for (int state : {kActive, kInactive, kNumber}) BuildStepTextColor(state);
  BuildStepFont();
}

CString ProgressBuilder::StateName(int state) {
  if (state == kActive) return u"active";
  if (state == kInactive) return u"inactive";
  return u"number";
}

COLORREF ProgressBuilder::TextColor(int state) {
  const std::string name = platform::Utf16ToUtf8(StateName(state).view());
  return HexToColor(StylePath("text", name.c_str(), "color").GetValue(m_node, u"FFFFFF"));
}

COLORREF ProgressBuilder::BackgroundColor(int state) {
  // The number's colour sits one level higher than the steps' colours.
  if (state != kActive && state != kInactive) {
    return HexToColor(StylePath("background", "number", "color").GetValue(m_node, u"FFFFFF"));
  }
  const std::string name = platform::Utf16ToUtf8(StateName(state).view());
  return HexToColor(StylePath("background", name.c_str(), "color", "color").GetValue(m_node, u"FFFFFF"));
}

bool ProgressBuilder::IsNumberBackgroundEmpty() {
  return StylePath("background", "number", "color").GetValue(m_node, CString()).IsEmpty();
}

int ProgressBuilder::StepGradientContrast(int state) {
  const std::string name = platform::Utf16ToUtf8(StateName(state).view());
  return StylePath("background", name.c_str(), "gradient", "contrast").GetInt(m_node, 0);
}

bool ProgressBuilder::StepIsVerticalGradient(int state) {
  const std::string name = platform::Utf16ToUtf8(StateName(state).view());
  const CString text = StylePath("background", name.c_str(), "gradient", "direction").GetValue(m_node, CString());
  return IsVerticalGradientDirection(text);
}

int ProgressBuilder::StepGradientDirection(int state) {
  const std::string name = platform::Utf16ToUtf8(StateName(state).view());
  const CString text = StylePath("background", name.c_str(), "gradient", "direction").GetValue(m_node, CString());
  return GradientDirectionCode(text);
}

void ProgressBuilder::BuildStepBackground(int state) {
  if (state != kActive && state != kInactive) {
    const CString fill = IsNumberBackgroundEmpty() ? CString(u"none") : u"#" + ColorToHex(BackgroundColor(kNumber));
    AddStepRule({CssSelector(u".bnk-stepnav > a:before")}, u"background-image: none; background: " + fill);
    return;
  }
  const int contrast = StepGradientContrast(state);
  const COLORREF color = BackgroundColor(state);
  const bool vertical = StepIsVerticalGradient(state);
  const int direction = StepGradientDirection(state);
  const CString declarations = contrast != 0
                                   ? GradientCss(vertical, direction, color, contrast, 0.0)
                                   : u"background-image: none; background-color: #" + ColorToHex(color);
  CssSelectors links;
  CssSelectors tips;
  if (state == kActive) {
    links = {CssSelector(u".bnk-stepnav > a.active"), CssSelector(u".bnk-stepnav > a:hover:not(.active)")};
    tips = {CssSelector(u".bnk-stepnav > a.active:after"),
            CssSelector(u".bnk-stepnav > a:hover:not(.active):after")};
  } else {
    links = {CssSelector(u".bnk-stepnav > a:not(.active)")};
    tips = {CssSelector(u".bnk-stepnav > a:not(.active):after")};
  }
  if (contrast == 0) {
    // A flat colour serves the links and their arrow tips alike.
    links.insert(links.end(), tips.begin(), tips.end());
    AddStepRule(links, declarations);
    return;
  }
  AddStepRule(links, declarations);
  // The arrow tips get the same gradient at their own angle.
  AddStepRule(tips, GradientCss(vertical, direction, color, contrast, 0.875));
}

void ProgressBuilder::BuildStepTextColor(int state) {
  CssSelectors selectors;
  if (state == kActive) {
    selectors = {CssSelector(u".bnk-stepnav > a.active"), CssSelector(u".bnk-stepnav > a:hover:not(.active)")};
  } else if (state == kInactive) {
    selectors = {CssSelector(u".bnk-stepnav > a:not(.active)")};
  } else {
    selectors = {CssSelector(u".bnk-stepnav > a:before ")};
  }
  AddStepRule(selectors, u"color: #" + ColorToHex(TextColor(state)));
}

void ProgressBuilder::BuildStepFont() {
  AddStepRule({CssSelector(u".bnk-stepnav > a")}, m_pOwner->GetFontCss(StylePath("text", "font").GetNode(m_node)),
              true);
}

void ProgressBuilder::AddStepRule(const CssSelectors& selectors, const CString& declarations, bool scoped) {
  m_pSheet->AddRule(selectors, declarations, scoped, CssRule::BothDirections);
}

}  // namespace styleBuilder
