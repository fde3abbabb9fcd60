// Style pairs and the colour-scheme merge.
#include "styles/manager/StylePairs.h"

#include <map>
#include <mutex>

#include "layouts/manager/LayoutManager.h"
#include "project/tables/PageTypes.h"
#include "styles/manager/StyleManager.h"

namespace styleManager {


RelativePath StringPair::GetPreviewSubfolder() const { return RelativePath(GetPreviewSubfolderName()); }

namespace {
bool IsSafeName(const CString& name) {
  if (name.IsEmpty() || name == u"." || name == u"..") return false;
  return name.FindOneOf(u"\\/:*?\"<>|") < 0 && name.Find(u'\0') < 0;
}
}  // namespace

bool StringPair::HasSafeNames() const { return IsSafeName(m_style) && IsSafeName(m_colors); }

std::vector<StringPair> FindFolderNameCollisions(const std::set<StringPair>& pairs) {
  std::map<CString, std::vector<StringPair>> byFolder;
  for (const StringPair& pair : pairs) {
    CString folder = pair.GetPreviewSubfolderName();
    folder.MakeLower();
    byFolder[folder].push_back(pair);
  }
  std::vector<StringPair> colliding;
  for (auto& [folder, group] : byFolder) {
    if (group.size() > 1) colliding.insert(colliding.end(), group.begin(), group.end());
  }
  return colliding;
}

bool IsColorValue(const nlohmann::json& value) {
  if (!value.is_object() || value.size() != 1) return false;
  auto it = value.find("color");
  return it != value.end() && it->is_string();
}

namespace {
template <class Json>
Json* FindSkinIn(const CString& name, Json& description) {
  if (!description.is_object()) return nullptr;
  auto skins = description.find("skins");
  if (skins == description.end() || !skins->is_array() || skins->empty()) return nullptr;
  const std::string wanted = ToUtf8String(name);
  for (auto& skin : *skins) {
    if (!skin.is_object()) continue;
    auto skinName = skin.find("name");
    if (skinName != skin.end() && skinName->is_string() && skinName->template get_ref<const std::string&>() == wanted) {
      return &skin;
    }
  }
  return &skins->front();
}
}  // namespace

const nlohmann::json* FindSkin(const CString& name, const nlohmann::json& description) {
  return FindSkinIn(name, description);
}

nlohmann::json* FindSkin(const CString& name, nlohmann::json& description) { return FindSkinIn(name, description); }

void MergeJsonValue(nlohmann::json& destination, const nlohmann::json& source) {
  if (IsColorValue(source)) {
    destination = source;
    return;
  }
  if (destination.type() != source.type()) return;
  if (source.is_object()) {
    for (const auto& [name, value] : source.items()) {
      auto it = destination.find(name);
      if (it != destination.end()) {
        MergeJsonValue(*it, value);
      } else {
        destination[name] = value;
      }
    }
  } else if (source.is_array()) {
    const size_t common = std::min(destination.size(), source.size());
    for (size_t i = 0; i < common; ++i) MergeJsonValue(destination[i], source[i]);
  }
}

void MergeColorsIntoStyle(nlohmann::json& style, const nlohmann::json& colors) {
  if (!style.is_object()) return;
  // A "skins" that is missing or no list is taken as no skins: the globals
  // still take the scheme's colours.
  auto skins = style.find("skins");
  if (skins != style.end() && skins->is_array()) {
    for (auto& skin : *skins) {
      CString name;
      if (skin.is_object()) {
        auto skinName = skin.find("name");
        if (skinName != skin.end() && skinName->is_string()) {
          name = CString(skinName->get_ref<const std::string&>().c_str());
        }
      }
      if (const nlohmann::json* source = FindSkin(name, colors)) MergeJsonValue(skin, *source);
    }
  }
  if (!colors.is_object()) return;
  auto sourceGlobals = colors.find("globals");
  auto globals = style.find("globals");
  if (sourceGlobals != colors.end() && globals != style.end()) MergeJsonValue(*globals, *sourceGlobals);
  auto recent = colors.find("recentColors");
  if (recent != colors.end() && recent->is_array()) style["recentColors"] = *recent;
}

void CollectStylePairs(std::set<StringPair>& pairs, const CString& projectStyle, const CString& projectColors,
                       const std::vector<StyleOverrideEntry>& overrides, bool mobile, bool pdf,
                       const BootstrapLayoutTest& isBootstrap) {
  pairs.emplace(projectStyle, projectColors);
  if (mobile) pairs.emplace(u"Mobile", projectColors);
  if (pdf) pairs.emplace(u"Pdf", projectColors);
  for (const StyleOverrideEntry& entry : overrides) {
    const CString style = entry.style.IsEmpty() ? projectStyle : entry.style;
    const CString colors = entry.colors.IsEmpty() ? projectColors : entry.colors;
    if (!isBootstrap || !isBootstrap(entry.page, false)) {
      pairs.emplace(style, colors);
      if (pdf && project::IsListViewOrPrintPageType(entry.page.GetEffectiveType())) pairs.emplace(u"Pdf", colors);
    }
    if (mobile && (!isBootstrap || !isBootstrap(entry.page, true))) pairs.emplace(u"Mobile", colors);
  }
}

namespace {
std::vector<StyleOverrideEntry> ReadStyleOverrides(StyleManager& manager, StyleSettings::StyleOverrides list,
                                                   bool tabList) {
  std::vector<StyleOverrideEntry> entries;
  for (auto item = list.Begin(); item.IsValid(); item.Next()) {
    StyleOverrideEntry entry;
    const CString key = item.Get()->GetPage();
    // A key that names no page of its own still stands for a classic page
    // whose sheets the build must write; it just adds no "Pdf" pair.
    if (std::optional<project::PageDescriptor> page = manager.ReadOverrideKey(key, tabList)) entry.page = *page;
    entry.style = item.Get()->GetStyle();
    entry.colors = item.Get()->GetColors();
    entries.push_back(entry);
  }
  return entries;
}
}  // namespace

std::vector<CString> CollectStylePairs(StyleManager& manager, std::set<StringPair>& pairs, bool mobile, bool pdf) {
  std::vector<StyleOverrideEntry> overrides = ReadStyleOverrides(manager, manager.GetPageOverrides(), false);
  std::vector<StyleOverrideEntry> tabs = ReadStyleOverrides(manager, manager.GetTabOverrides(), true);
  overrides.insert(overrides.end(), tabs.begin(), tabs.end());

  layoutManager::LayoutManager* layouts = layoutManager::LayoutManager::Of(manager.GetIWorkspace());
  BootstrapLayoutTest isBootstrap;
  if (layouts) {
    isBootstrap = [layouts](const project::PageDescriptor& page, bool mobileVersion) {
      return !page.IsEmpty() && layouts->IsVersion3Layout(page, mobileVersion);
    };
  }
  std::set<StringPair> named;
  CollectStylePairs(named, manager.GetEffectiveProjectStyle(), manager.GetEffectiveProjectColors(), overrides, mobile,
                    pdf, isBootstrap);

  // Names from the project file become folder names of the output: only
  // names of catalogue entries go on.
  std::vector<CString> problems;
  std::set<StringPair> resolved;
  for (StringPair pair : named) {
    const StringPair stored = pair;
    const StyleInfo* style = nullptr;
    const StyleInfo* colors = nullptr;
    ResolveStyleAndColors(manager, pair, style, colors);
    if (!style || !colors) {
      problems.push_back(u"No style sheets are built for the style \"" + stored.GetStyle() + u"\" with the colour scheme \"" +
                         stored.GetColors() + u"\": no " + (style ? u"colour scheme" : u"style") + u" is installed.");
      continue;
    }
    if (!(pair == stored)) {
      problems.push_back(u"The style \"" + stored.GetStyle() + u"\" with the colour scheme \"" + stored.GetColors() +
                         u"\" is not installed; the pages get \"" + pair.GetStyle() + u"\" with \"" + pair.GetColors() +
                         u"\".");
    }
    resolved.insert(pair);
  }
  std::set<CString> folders;
  for (const StringPair& pair : pairs) {
    CString folder = pair.GetPreviewSubfolderName();
    folder.MakeLower();
    folders.insert(folder);
  }
  for (const StringPair& pair : resolved) {
    CString folder = pair.GetPreviewSubfolderName();
    folder.MakeLower();
    if (!folders.insert(folder).second && !pairs.contains(pair)) {
      problems.push_back(u"The style sheets of the style \"" + pair.GetStyle() + u"\" with the colour scheme \"" +
                         pair.GetColors() + u"\" would go to the folder \"" + pair.GetPreviewSubfolderName() +
                         u"\" of another pair; they are not built.");
      continue;
    }
    pairs.insert(pair);
  }
  return problems;
}

void ResolveStyleAndColors(StyleManager& manager, StringPair& pair, const StyleInfo*& style,
                           const StyleInfo*& colors) {
  auto resolve = [&manager](CString name, bool colorScheme) -> std::pair<const StyleInfo*, CString> {
    auto find = [&](const CString& wanted) {
      return colorScheme ? manager.FindColorScheme(wanted) : manager.FindStyle(wanted);
    };
    // An empty name would find the first entry while the pair kept no name
    // to name its folder: it falls back like a missing one.
    const StyleInfo* entry = name.IsEmpty() ? nullptr : find(name);
    if (!entry) {
      name = StyleManager::kOffice;
      entry = find(name);
    }
    if (!entry) {
      entry = find(CString());
      if (entry) name = entry->GetName();
    }
    return {entry, name};
  };
  auto [styleEntry, styleName] = resolve(pair.GetStyle(), false);
  auto [colorsEntry, colorsName] = resolve(pair.GetColors(), true);
  style = styleEntry;
  colors = colorsEntry;
  pair.SetStyle(styleName);
  pair.SetColors(colorsName);
}

nlohmann::json GetSkinValue(StyleManager& manager, const CString& skinName, const StringPair& pair,
                            const CString& member) {
  const StyleInfo* style = manager.FindStyle(pair.GetStyle());
  if (!style) return nullptr;
  std::shared_ptr<const nlohmann::json> description = style->GetDescription();
  const nlohmann::json* skin = description ? FindSkin(skinName, *description) : nullptr;
  if (!skin || !skin->is_object()) return nullptr;
  auto value = skin->find(ToUtf8String(member));
  return value == skin->end() ? nlohmann::json() : *value;
}

namespace {
struct BuiltStyleFiles {
  std::mutex lock;
  std::vector<AbsolutePath> files;
};
BuiltStyleFiles& BuiltFiles() {
  static BuiltStyleFiles list;
  return list;
}
}  // namespace

void ClearBuiltStyleFiles() {
  std::lock_guard<std::mutex> hold(BuiltFiles().lock);
  BuiltFiles().files.clear();
}

std::vector<AbsolutePath> GetBuiltStyleFiles() {
  std::lock_guard<std::mutex> hold(BuiltFiles().lock);
  return BuiltFiles().files;
}

void AddBuiltStyleFile(const AbsolutePath& path) {
  std::lock_guard<std::mutex> hold(BuiltFiles().lock);
  BuiltFiles().files.push_back(path);
}

}  // namespace styleManager
