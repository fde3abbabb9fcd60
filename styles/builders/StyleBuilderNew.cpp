// The new-layout style builder: every element builder of the newer layouts
// in a fixed order on the calling thread, printed with equal selectors merged.
#include "styles/builders/StyleBuilderNew.h"

#include <exception>

#include "foundation/text/ColorText.h"
#include "foundation/text/StringBuffer.h"
#include "styles/builders/ButtonBuilderNew.h"
#include "styles/builders/GridSkinBuilderNew.h"
#include "styles/builders/HMenuBuilderNew.h"
#include "styles/builders/MenuBuilderNew.h"
#include "styles/builders/MessagesBuilder.h"
#include "styles/builders/PanelBuilder.h"
#include "styles/builders/PopupBuilder.h"
#include "styles/builders/SkinBuilderNew.h"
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
  CString problem;
  std::vector<const nlohmann::json*> skins = FindSkinObjects(m_node, m_styleName, problem);
  if (!problem.IsEmpty()) AddProblem(problem);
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
  const SkinBuildOptions options;
  CssSheet* sheet = &m_mainSheet;
  CssSheet* ieSheet = &m_ieSheet;
  for (const nlohmann::json* skin : Skins()) {
    const CString name = StylePath("name").GetValue(*skin, CString());
    if (name == u"grid") continue;  // built from "globals"/"grid"
    RunElement(u"skin \"" + name + u"\"", [&] {
      SkinBuilderNew(*skin, sheet, ieSheet, this, options).Build();
      if (preview) DisabledSkinBuilderNew(*skin, sheet, ieSheet, this, options).Build();
    });
  }
  const nlohmann::json& globals = StylePath("globals").GetNode(m_node);
  const nlohmann::json& grid = StylePath("grid").GetNode(globals);
  RunElement(u"grid", [&] { GridSkinBuilderNew(grid, sheet, ieSheet, this, options).Build(); });

  // The two menus of a page, "main" and "second" (whose keys end in "2").
  const std::pair<CString, CString> menus[] = {{u"main", CString()}, {u"second", u"2"}};
  RunElement(u"menus", [&] {
    for (const auto& menu : menus) MenuBuilderNew(m_node, sheet, ieSheet, this, menu.first, menu.second).Build();
  });
  RunElement(u"horizontal menus", [&] {
    for (const auto& menu : menus) HMenuBuilderNew(m_node, sheet, ieSheet, this, menu.first, menu.second).Build();
  });

  AddPageRules();

  RunElement(u"panels", [&] {
    PanelBuilderNew(StylePath("common").GetNode(globals), sheet, ieSheet, this, u"bnk-list").Build();
  });
  RunElement(u"tabs", [&] { TabBuilderNew(StylePath("tabs").GetNode(globals), sheet, ieSheet, this).Build(); });
  RunElement(u"progress bar",
             [&] { ProgressBuilder(StylePath("progress").GetNode(globals), sheet, ieSheet, this).Build(); });
  RunElement(u"messages",
             [&] { MessagesBuilderNew(StylePath("messages").GetNode(globals), sheet, ieSheet, this).Build(); });
  RunElement(u"popups", [&] { PopupBuilderNew(StylePath("popup").GetNode(globals), sheet, ieSheet, this).Build(); });
  RunElement(u"dashboards",
             [&] { DashBuilder(StylePath("dashboard").GetNode(globals), sheet, ieSheet, this).Build(); });

  const nlohmann::json& button1 = StylePath("button1").GetNode(globals);
  const nlohmann::json& button2 = StylePath("button2").GetNode(globals);
  RunElement(u"buttons", [&] {
    AddButtonRules(ButtonBuilderNew(button1, this).Rules(),
                   {u" ", u".asbuttons > * > *:not(.bnk-wrapper) ", u" .button.button.button"});
    AddButtonRules(ButtonBuilderNew(button2, this).Rules(),
                   {u".aslinks > * > *:not(.bnk-wrapper) ", u" .link.link.link"});
  });
  if (preview) {
    RunElement(u"disabled buttons", [&] {
      AddButtonRules(DisabledButtonBuilderNew(button1, this).Rules(),
                     {u".asbuttons.disabled > * > *:not(.bnk-wrapper) "});
      AddButtonRules(DisabledButtonBuilderNew(button2, this).Rules(),
                     {u".aslinks.disabled > * > *:not(.bnk-wrapper) "});
    });
    RunElement(u"menu previews", [&] {
      for (const auto& menu : menus) {
        PreviewMenuBuilderNew(m_node, sheet, ieSheet, this, menu.first, menu.second).Build();
      }
      for (const auto& menu : menus) {
        PreviewHMenuBuilderNew(m_node, sheet, ieSheet, this, menu.first, menu.second).Build();
      }
      for (const auto& menu : menus) {
        DisabledMenuBuilderNew(m_node, sheet, ieSheet, this, menu.first, menu.second).Build();
      }
      for (const auto& menu : menus) {
        DisabledHMenuBuilderNew(m_node, sheet, ieSheet, this, menu.first, menu.second).Build();
      }
    });
    RunElement(u"disabled grid", [&] { DisabledGridSkinBuilderNew(grid, sheet, ieSheet, this, options).Build(); });
  }
  RunElement(u"main buttons", [&] {
    AddButtonRules(ButtonBuilderNew(StylePath("button3").GetNode(globals), this).Rules(), {u" .main.main.main"});
  });
}

void StyleBuilderNew::RunElement(const CString& element, const std::function<void()>& build) {
  // A builder that stops on a value of an unexpected JSON type costs that
  // element its rules, not the whole sheet; the caller logs why.
  try {
    build();
  } catch (const std::exception& error) {
    AddProblem(u"The " + element + u" of the style \"" + m_styleName + u"\" could not be built: " +
               CString(error.what()));
  }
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
