// Font sets and the font declarations of style descriptions.
#include "styles/builders/FontSets.h"

#include "foundation/files/FileSystemHelpers.h"
#include "foundation/files/TextFiles.h"
#include "styles/builders/StylePath.h"

namespace styleBuilder {

FontSet::FontSet() { GetStandardAliases(); }

const std::vector<CString>& FontSet::GetStandardAliases() {
  static const std::vector<CString> aliases{u"text1",   u"text2",   u"caption1", u"caption2",
                                            u"label1",  u"label2",  u"header1",  u"header2",
                                            u"header3", u"header4", u"button1",  u"button2"};
  return aliases;
}

bool FontSet::Load(const CString& text) {
  nlohmann::json parsed = nlohmann::json::parse(ToUtf8String(text), nullptr, false);
  if (parsed.is_discarded() || !parsed.is_object()) return false;
  // A member that is not a font object makes the file unusable as a whole.
  for (const auto& [name, value] : parsed.items()) {
    if (!value.is_object()) return false;
  }
  for (const auto& [name, value] : parsed.items()) {
    if (name == "default") {
      m_default = value;
    } else {
      m_named[CString(name.c_str())] = value;
    }
  }
  return true;
}

nlohmann::json FontSet::GetFont(const CString& alias) const {
  nlohmann::json font = m_default;
  auto it = m_named.find(alias);
  if (it != m_named.end() && it->second.is_object() && font.is_object()) {
    for (const auto& [name, value] : it->second.items()) font[name] = value;
  }
  return font;
}

FontSets::FontSets(const CString& fontsFolder) {
  for (const CString& file : GetFolderEntries(fontsFolder, FindMode::Files, u"*.fs")) {
    CString text;
    if (!ReadTextFile(fontsFolder + u"\\" + file, text, 65001)) continue;
    FontSet set;
    if (!set.Load(text)) continue;
    int dot = file.ReverseFind(u'.');
    m_sets[dot < 0 ? file : file.Left(dot)] = std::move(set);
  }
}

const FontSet& FontSets::Get(const CString& name) const {
  auto it = m_sets.find(name);
  if (it == m_sets.end()) it = m_sets.find(u"Arial");
  return it == m_sets.end() ? m_empty : it->second;
}

CString FontCss::MakeFontCss(const nlohmann::json& node) const {
  const double factor = StylePath("globals", "font", "scale").GetInt(m_root, 100) / 100.0;
  const CString weight = StylePath("bold").GetBool(node, false) ? u"font-weight: bold;" : u"font-weight: normal;";
  const CString style = StylePath("italic").GetBool(node, false) ? u"font-style: italic;" : u"font-style: normal;";
  const CString decoration =
      StylePath("underline").GetBool(node, false) ? u"text-decoration: underline;" : u"text-decoration: none;";
  const int size = static_cast<int>(StylePath("size").GetInt(node, 12) * factor);
  const CString face = StylePath("face").GetValue(node, CString());
  CString css;
  css.Format(u"font-family: %s; font-size: %dpx; %s %s %s", face, size, weight, style, decoration);
  return css;
}

int FontCss::GetFontSize(const nlohmann::json& node) const {
  if (m_fontSet.IsEmpty()) return 0;
  const CString alias = StylePath("alias").GetValue(node, u"text1");
  if (alias == u"custom") return StylePath("size").GetInt(node, 0);
  return StylePath("size").GetInt(m_fontSet.GetFont(alias), 0);
}

CString FontCss::GetFontCss(const nlohmann::json& node) {
  if (m_fontSet.IsEmpty()) return CString();
  const CString alias = StylePath("alias").GetValue(node, u"text1");
  if (alias == u"custom") return MakeFontCss(node);
  auto it = m_cache.find(alias);
  if (it != m_cache.end()) return it->second;
  CString css = MakeFontCss(m_fontSet.GetFont(alias));
  m_cache.emplace(alias, css);
  return css;
}

}  // namespace styleBuilder
