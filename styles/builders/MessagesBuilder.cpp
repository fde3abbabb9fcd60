// The message box rules of both layouts.
#include "styles/builders/MessagesBuilder.h"

#include "foundation/text/ColorText.h"
#include "styles/builders/StyleBuilder.h"
#include "styles/builders/StyleBuilderNew.h"
#include "styles/builders/StylePath.h"

namespace styleBuilder {

MessageColors MessageColors::Read(const nlohmann::json& node) {
  MessageColors colors{};
  colors.background = HexToColor(StylePath("bgcolor", "color").GetValue(node, u"FFFFFF"));
  colors.borderWidth = StylePath("border", "width", "width").GetInt(node, 0);
  colors.border = HexToColor(StylePath("border", "color", "color").GetValue(node, u"000000"));
  colors.text = HexToColor(StylePath("text", "color", "color").GetValue(node, u"000000"));
  colors.error = HexToColor(StylePath("error", "color", "color").GetValue(node, u"000000"));
  return colors;
}

CString MessageColors::BorderCss() const {
  if (borderWidth == 0) return u"border:none;";
  // The width is printed unsigned, as the description's pixels always are.
  return FormatString(CString(u"border: solid #%s %upx;"), ColorToHex(border), static_cast<unsigned>(borderWidth));
}

MessagesBuilder::MessagesBuilder(const nlohmann::json& node, CssSheet* sheet, CssSheet* ieSheet, StyleBuilder* owner,
                                 const CString& className)
    : StyleElementBuilder(node, sheet, ieSheet), m_owner(owner), m_boxSelector(u"." + className) {}

const nlohmann::json& MessagesBuilder::TextFontNode() const { return StylePath("text", "font").GetNode(m_node); }
const nlohmann::json& MessagesBuilder::ErrorFontNode() const { return StylePath("error", "font").GetNode(m_node); }

void MessagesBuilder::AddMessageRule(const CString& selector, const CString& properties) {
  m_pSheet->AddRule(CssSelector(selector), properties, false, CssRule::BothDirections);
}

void MessagesBuilder::Build() {
  const MessageColors colors = MessageColors::Read(m_node);
  AddMessageRule(m_boxSelector, FormatString(CString(u"background-color: #%s;"), ColorToHex(colors.background)));
  AddMessageRule(m_boxSelector, colors.BorderCss());
  AddMessageRule(m_boxSelector + u"> .message.mes_ok", FormatString(CString(u"color: #%s;"), ColorToHex(colors.text)));
  AddMessageRule(m_boxSelector + u"> .message", FormatString(CString(u"color: #%s;"), ColorToHex(colors.error)));
  BuildFonts();
}

void MessagesBuilder::BuildFonts() {
  AddMessageRule(m_boxSelector + u"> .message.mes_ok", m_owner->GetFontCss(TextFontNode()));
  AddMessageRule(m_boxSelector + u"> .message", m_owner->GetFontCss(ErrorFontNode()));
}

MessagesBuilderNew::MessagesBuilderNew(const nlohmann::json& node, CssSheet* sheet, CssSheet* ieSheet,
                                       StyleBuilderNew* owner)
    : StyleElementBuilder(node, sheet, ieSheet), m_owner(owner) {}

const nlohmann::json& MessagesBuilderNew::TextFontNode() const { return StylePath("text", "font").GetNode(m_node); }
const nlohmann::json& MessagesBuilderNew::ErrorFontNode() const { return StylePath("error", "font").GetNode(m_node); }

void MessagesBuilderNew::AddMessageRule(const CString& selector, const CString& properties) {
  m_pSheet->AddRule(CssSelector(selector), properties, false, CssRule::BothDirections);
}

void MessagesBuilderNew::Build() {
  const CString box = u" .bnk-message";
  // The doubled class outweighs the box's own colour wherever both apply.
  const CString error = u" .bnk-error.bnk-error";
  const MessageColors colors = MessageColors::Read(m_node);
  AddMessageRule(box, FormatString(CString(u"background-color: #%s;"), ColorToHex(colors.background)));
  AddMessageRule(box, colors.BorderCss());
  AddMessageRule(box, FormatString(CString(u"color: #%s;"), ColorToHex(colors.text)));
  AddMessageRule(box, m_owner->GetFontCss(TextFontNode()));
  AddMessageRule(error, FormatString(CString(u"color: #%s;"), ColorToHex(colors.error)));
  AddMessageRule(error, m_owner->GetFontCss(ErrorFontNode()));
}

}  // namespace styleBuilder
