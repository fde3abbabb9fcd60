// The new-layout style builder: every element builder of the newer layouts
// in a fixed order on the calling thread, printed with equal selectors merged.
#include "styles/builders/StyleBuilderNew.h"

#include "foundation/text/ColorText.h"
#include "foundation/text/StringBuffer.h"
#include "styles/builders/ButtonBuilderNew.h"
#include "styles/builders/MessagesBuilder.h"
#include "styles/builders/PanelBuilder.h"
#include "styles/builders/StyleFunctions.h"
#include "styles/builders/TabBuilder.h"

namespace styleBuilder {

StyleBuilderNew::StyleBuilderNew(const nlohmann::json& root, CStringBuffer* mainBuffer, CStringBuffer* ieBuffer,
                                 CStringBuffer* rtlBuffer, const CString& styleName, project::IWorkspace* workspace,
                                 const FontSets& fontSets)
    : StyleElementBuilder(root, &m_mainSheet, &m_ieSheet),
      project::CWorkSpaceItem(workspace),
      m_pMainBuffer(mainBuffer),
      m_pIeBuffer(ieBuffer),
      m_pRtlBuffer(rtlBuffer),
      m_mainSheet(2, u"." + styleName, u" .bnk-pagewrapper"),
      m_ieSheet(2, u"." + styleName, u" .brenik-wrapper"),
      m_styleName(styleName),
      m_pFontSet(&fontSets.Get(StylePath("globals", "font", "set").GetValue(root, u"Arial"))),
      m_fontCss(root, *m_pFontSet) {}

StyleBuilderNew::~StyleBuilderNew() = default;

std::vector<const nlohmann::json*> StyleBuilderNew::Skins() {
  std::vector<const nlohmann::json*> skins;
  const nlohmann::json* array = m_node.is_object() ? StylePath("skins").Find(m_node) : nullptr;
  if (array == nullptr || !array->is_array()) {
    AddProblem(array == nullptr ? CString(u"The style \"" + m_styleName + u"\" has no \"skins\" list; no skins were built.")
                                : CString(u"The style \"" + m_styleName +
                                          u"\" has a \"skins\" member that is not a list; no skins were built."));
    return skins;
  }
  for (const nlohmann::json& skin : *array) {
    if (skin.is_object()) skins.push_back(&skin);
  }
  return skins;
}

void StyleBuilderNew::Build() {
  BuildSheets(false);
  m_mainSheet.WriteTo(*m_pMainBuffer, CssRule::LeftToRight, true);
  m_mainSheet.WriteTo(*m_pRtlBuffer, CssRule::RightToLeft, true);
  m_ieSheet.WriteTo(*m_pIeBuffer, CssRule::LeftToRight, true);
  AppendCustomCss(false);
}

void StyleBuilderNew::BuildPreview(bool rightToLeft) {
  BuildSheets(true);
  m_mainSheet.WriteTo(*m_pMainBuffer, rightToLeft ? CssRule::RightToLeft : CssRule::LeftToRight, true);
  m_ieSheet.WriteTo(*m_pIeBuffer, CssRule::LeftToRight, true);
  AppendCustomCss(true);
}

void StyleBuilderNew::BuildSheets(bool preview) {
  SkinBuildOptions options;
  std::vector<const nlohmann::json*> skins = Skins();
  (void)skins;
  (void)options;
  AddPageRules();

  const nlohmann::json& globals = StylePath("globals").GetNode(m_node);
  PanelBuilderNew(StylePath("common").GetNode(globals), &m_mainSheet, &m_ieSheet, this, u"bnk-list").Build();
  TabBuilderNew(StylePath("tabs").GetNode(globals), &m_mainSheet, &m_ieSheet, this).Build();
  ProgressBuilder(StylePath("progress").GetNode(globals), &m_mainSheet, &m_ieSheet, this).Build();
  MessagesBuilderNew(StylePath("messages").GetNode(globals), &m_mainSheet, &m_ieSheet, this).Build();

  const nlohmann::json& button1 = StylePath("button1").GetNode(globals);
  const nlohmann::json& button2 = StylePath("button2").GetNode(globals);
  AddButtonRules(ButtonBuilderNew(button1, this).Rules(),
                 {u" ", u".asbuttons > * > *:not(.bnk-wrapper) ", u" .button.button.button"});
  AddButtonRules(ButtonBuilderNew(button2, this).Rules(), {u".aslinks > * > *:not(.bnk-wrapper) ", u" .link.link.link"});
  if (preview) {
    AddButtonRules(DisabledButtonBuilderNew(button1, this).Rules(), {u".asbuttons.disabled > * > *:not(.bnk-wrapper) "});
    AddButtonRules(DisabledButtonBuilderNew(button2, this).Rules(), {u".aslinks.disabled > * > *:not(.bnk-wrapper) "});
  }
  AddButtonRules(ButtonBuilderNew(StylePath("button3").GetNode(globals), this).Rules(), {u" .main.main.main"});
}

void StyleBuilderNew::AppendCustomCss(bool preview) {
  const nlohmann::json* custom = m_node.is_object() ? StylePath("customCss").Find(m_node) : nullptr;
  if (custom == nullptr || !custom->is_string() || custom->get_ref<const std::string&>().empty()) return;
  CString css(custom->get_ref<const std::string&>().c_str());
  if (preview) {
    css = RewriteCssUrls(css, u"../../", u"../../files/", kRewriteLeading);
  } else {
    m_pRtlBuffer->AppendString(css);
  }
  m_pMainBuffer->AppendString(css);
  m_pIeBuffer->AppendString(css);
}

COLORREF StyleBuilderNew::GetBackgroundColor() const {
  return HexToColor(StylePath("globals", "background", "color", "color").GetValue(m_node, u"ffffff"));
}

bool StyleBuilderNew::IsBackgroundTransparent() const {
  // Only a colour given as the empty text is transparent: a missing or
  // mistyped one is no colour at all and takes the default white.
  const nlohmann::json* color = StylePath("globals", "background", "color", "color").Find(m_node);
  return color != nullptr && color->is_string() && color->get_ref<const std::string&>().empty();
}

void StyleBuilderNew::AddPageRules() {
  CString properties = IsBackgroundTransparent()
                           ? CString(u"background: none; background-color: transparent;")
                           : FormatString(CString(u"\nbackground-color:#%s;"), ColorToHex(GetBackgroundColor()));
  m_mainSheet.AddRule(CssSelector(u"body." + m_styleName, CssSelector::Unscoped), properties, false,
                      CssRule::BothDirections);
}

void StyleBuilderNew::AddButtonRules(const std::vector<CssRule>& rules, const std::vector<CString>& prefixes) {
  const std::vector<CString> none{CString()};
  const std::vector<CString>& used = prefixes.empty() ? none : prefixes;
  for (const CssRule& rule : rules) {
    CssSelectors selectors;
    for (const CString& prefix : used) {
      for (CssSelector selector : rule.selectors) {
        selector.Prepend(prefix, false);
        selectors.push_back(selector);
      }
    }
    m_mainSheet.AddRule(selectors, rule.properties, true, CssRule::BothDirections);
  }
}

CString StyleBuilderNew::MakeFontCss(const nlohmann::json& fontNode) const { return m_fontCss.MakeFontCss(fontNode); }
int StyleBuilderNew::GetFontSize(const nlohmann::json& fontNode) const { return m_fontCss.GetFontSize(fontNode); }
CString StyleBuilderNew::GetFontCss(const nlohmann::json& fontNode) { return m_fontCss.GetFontCss(fontNode); }

int StyleBuilderNew::GetInt(const StylePath& path, int defaultValue) const { return path.GetInt(m_node, defaultValue); }
bool StyleBuilderNew::GetBool(const StylePath& path, bool defaultValue) const {
  return path.GetBool(m_node, defaultValue);
}
CString StyleBuilderNew::GetValue(const StylePath& path, const CString& defaultText) const {
  return path.GetValue(m_node, defaultText);
}
const nlohmann::json& StyleBuilderNew::GetNode(const StylePath& path) const { return path.GetNode(m_node); }

}  // namespace styleBuilder
