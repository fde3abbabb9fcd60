// Style pairs and the colour-scheme merge.
#include "styles/manager/StylePairs.h"

#include <map>
#include <mutex>

#include "project/tables/PageTypes.h"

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
