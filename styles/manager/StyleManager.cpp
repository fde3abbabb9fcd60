// The style manager: catalogues, project values and page lookups.
#include "styles/manager/StyleManager.h"

#include <pugixml.hpp>

#include "foundation/environment/AppEnvironment.h"
#include "foundation/files/FileSystemHelpers.h"
#include "foundation/files/TextFiles.h"
#include "project/Workspace.h"
#include "project/business/ProjectBusinessTemplates.h"
#include "project/items/BuilderStorage.h"
#include "project/items/ScriptBuilder.h"

namespace styleManager {

namespace {

constexpr UINT kUtf8 = 65001;

// The description of a file; nothing when it cannot be read, is empty or is
// not JSON.
std::optional<nlohmann::json> ParseDescriptionFile(const AbsolutePath& path) {
  CString text;
  if (!ReadTextFile(path.GetText(), text, kUtf8) || text.IsEmpty()) return std::nullopt;
  nlohmann::json parsed = nlohmann::json::parse(ToUtf8String(text), nullptr, false);
  if (parsed.is_discarded()) return std::nullopt;
  return parsed;
}

// The leading integer of an attribute: blanks skipped, an optional sign, the
// digits that follow; 0 when there are none.
int LeadingInteger(const char* text) {
  if (!text) return 0;
  while (*text == ' ' || *text == '\t' || *text == '\n' || *text == '\r' || *text == '\v' || *text == '\f') ++text;
  bool negative = false;
  if (*text == '+' || *text == '-') negative = *text++ == '-';
  long long value = 0;
  for (; *text >= '0' && *text <= '9'; ++text) {
    value = value * 10 + (*text - '0');
    if (value > 0x7fffffffLL) value = 0x80000000LL;  // clamp, no overflow
  }
  if (negative) value = -value;
  if (value > 0x7fffffffLL) value = 0x7fffffffLL;
  return static_cast<int>(value);
}

// Name to order from a folder's "styles.xml" or "colors.xml"; empty when the
// file is missing or not well-formed.
std::map<CString, int> ReadCatalogueOrder(const AbsolutePath& folder, bool isColorScheme) {
  std::map<CString, int> orders;
  const char16_t* file = isColorScheme ? u"colors.xml" : u"styles.xml";
  CString text;
  if (!ReadTextFile((folder + RelativePath(file)).GetText(), text, kUtf8)) return orders;
  pugi::xml_document document;
  const std::string utf8 = ToUtf8String(text);
  if (!document.load_buffer(utf8.data(), utf8.size())) return orders;
  pugi::xml_node root = document.child(isColorScheme ? "colors" : "styles");
  for (pugi::xml_node entry = root.first_child(); entry; entry = entry.next_sibling()) {
    if (entry.type() != pugi::node_element) continue;
    orders[FromUtf8String(entry.attribute("name").value())] = LeadingInteger(entry.attribute("order").value());
  }
  return orders;
}

const StyleInfo* FirstEntry(const StyleCatalogue& catalogue) {
  return catalogue.empty() ? nullptr : catalogue.begin()->second.get();
}

// Escapes one part of an override key.
CString EscapeKeyPart(const CString& part) {
  CString escaped;
  for (int i = 0; i < part.GetLength(); ++i) {
    const char16_t c = part[i];
    if (c == u'%') escaped += u"%25";
    else if (c == u'_') escaped += u"%5F";
    else escaped += c;
  }
  return escaped;
}

// Undoes EscapeKeyPart; nothing for a "%" that starts no known escape.
std::optional<CString> UnescapeKeyPart(const CString& part) {
  CString plain;
  for (int i = 0; i < part.GetLength(); ++i) {
    const char16_t c = part[i];
    if (c != u'%') {
      plain += c;
      continue;
    }
    const CString code = part.Mid(i + 1, 2);
    if (code == u"25") plain += u'%';
    else if (code == u"5F" || code == u"5f") plain += u'_';
    else return std::nullopt;
    i += 2;
  }
  return plain;
}

std::vector<CString> SplitAt(const CString& text, char16_t separator) {
  std::vector<CString> parts;
  int start = 0;
  for (int i = 0; i <= text.GetLength(); ++i) {
    if (i == text.GetLength() || text[i] == separator) {
      parts.push_back(text.Mid(start, i - start));
      start = i + 1;
    }
  }
  return parts;
}

CString JoinParts(const std::vector<CString>& parts, size_t from, size_t to) {
  CString joined;
  for (size_t i = from; i < to; ++i) {
    if (i > from) joined += u'_';
    joined += parts[i];
  }
  return joined;
}

// The page a key's parts name: a page-type key gives the type, anything else
// is taken as a page id.
PageDescriptor PageOfParts(const CString& table, const CString& page, const CString& tab, bool tabList) {
  PageDescriptor result;
  result.table = table;
  const project::PageType type = project::PageKeyToPageType(page);
  if (tabList) {
    result.type = type == 12 ? 26 : 25;
    result.parentType = type;
    result.tabId = tab;
    if (type == 0) result.pageId = page;
  } else if (type != 0) {
    result.type = type;
  } else {
    result.pageId = page;
  }
  return result;
}

// The raw key of the first program versions, which could not tell a "_" of a
// name from the one between parts.
CString LegacyKey(const PageDescriptor& page) {
  const CString table = project::IsAdminPageType(page.GetType()) ? CString() : page.GetTableName();
  if (page.IsTab()) return table + u"_" + page.GetPageName() + u"_" + page.GetTabId();
  return table + u"_" + page.GetPageName();
}

bool SameKeyParts(const PageDescriptor& a, const PageDescriptor& b) {
  const CString tableA = project::IsAdminPageType(a.GetType()) ? CString() : a.GetTableName();
  const CString tableB = project::IsAdminPageType(b.GetType()) ? CString() : b.GetTableName();
  return tableA == tableB && a.GetPageName() == b.GetPageName() && (!a.IsTab() || a.GetTabId() == b.GetTabId());
}

}  // namespace

// ---- StyleInfo

StyleInfo::StyleInfo(const StyleInfo& other) { *this = other; }

StyleInfo& StyleInfo::operator=(const StyleInfo& other) {
  if (this == &other) return *this;
  std::scoped_lock lock(m_mutex, other.m_mutex);
  m_description = other.m_description;
  m_path = other.m_path;
  m_name = other.m_name;
  m_bColorScheme = other.m_bColorScheme;
  m_nOrder = other.m_nOrder;
  m_stamps.Clear();
  if (!m_path.IsEmpty()) {
    m_stamps.AddFile(m_path);
    m_stamps.Refresh();
  }
  return *this;
}

std::shared_ptr<const nlohmann::json> StyleInfo::GetDescription() const {
  std::lock_guard<std::mutex> lock(m_mutex);
  if (m_stamps.GetCount() > 0 && m_stamps.Refresh()) {
    // A file caught half-written, or broken by hand, leaves the last good
    // description in use.
    if (std::optional<nlohmann::json> parsed = ParseDescriptionFile(m_path)) {
      m_description = std::make_shared<const nlohmann::json>(std::move(*parsed));
      ++m_nReloads;
    }
  }
  return m_description;
}

void StyleInfo::SetDescription(nlohmann::json description) {
  std::lock_guard<std::mutex> lock(m_mutex);
  m_description = std::make_shared<const nlohmann::json>(std::move(description));
}

CString StyleInfo::GetName() const {
  std::lock_guard<std::mutex> lock(m_mutex);
  return m_name;
}

AbsolutePath StyleInfo::GetPath() const {
  std::lock_guard<std::mutex> lock(m_mutex);
  return m_path;
}

bool StyleInfo::IsColorScheme() const {
  std::lock_guard<std::mutex> lock(m_mutex);
  return m_bColorScheme;
}

int StyleInfo::GetOrder() const {
  std::lock_guard<std::mutex> lock(m_mutex);
  return m_nOrder;
}

void StyleInfo::SetName(const CString& name) {
  std::lock_guard<std::mutex> lock(m_mutex);
  m_name = name;
}

void StyleInfo::SetPath(const AbsolutePath& path) {
  std::lock_guard<std::mutex> lock(m_mutex);
  m_path = path;
  m_stamps.Clear();
  m_stamps.AddFile(path);
  m_stamps.Refresh();
}

void StyleInfo::SetColorScheme(bool colorScheme) {
  std::lock_guard<std::mutex> lock(m_mutex);
  m_bColorScheme = colorScheme;
}

void StyleInfo::SetOrder(int order) {
  std::lock_guard<std::mutex> lock(m_mutex);
  m_nOrder = order;
}

size_t StyleInfo::GetReloadCount() const {
  std::lock_guard<std::mutex> lock(m_mutex);
  return m_nReloads;
}

// ---- Folders and names

StyleFolders StyleFolders::Default() { return {AbsolutePath(GetInstallationPath())}; }

AbsolutePath StyleFolders::GetStylesFolder() const {
  return installation.IsEmpty() ? AbsolutePath() : installation + RelativePath(u"styles");
}
AbsolutePath StyleFolders::GetColorsFolder() const {
  return installation.IsEmpty() ? AbsolutePath() : installation + RelativePath(u"styles\\colors");
}
AbsolutePath StyleFolders::GetFontsFolder() const {
  return installation.IsEmpty() ? AbsolutePath() : installation + RelativePath(u"styles\\fonts");
}
AbsolutePath StyleFolders::GetBootswatchFolder() const {
  return installation.IsEmpty() ? AbsolutePath() : installation + RelativePath(u"styles\\less\\bootswatch");
}

bool IsSafeStyleName(const CString& name) {
  if (name.IsEmpty() || name == u"." || name == u"..") return false;
  for (int i = 0; i < name.GetLength(); ++i) {
    const char16_t c = name[i];
    if (c < 0x20) return false;
    switch (c) {
      case u'\\': case u'/': case u':': case u'*': case u'?': case u'"': case u'<': case u'>': case u'|':
        return false;
      default:
        break;
    }
  }
  return true;
}

// ---- StyleManager

StyleManager::StyleManager(StyleSettings& settings, project::IWorkspace* workspace, StyleFolders folders)
    : CWorkSpaceItem(workspace), m_settings(settings), m_folders(std::move(folders)),
      m_fontSets(LoadFontSets(m_folders.installation)) {
  LoadCatalogues();
  const AbsolutePath cache = GetStyleCacheFolder();
  if (!cache.IsEmpty()) CreateFolders(cache.GetText(), CreateFolderMode::Silent);
}

StyleManager::~StyleManager() = default;

StyleManager& StyleManager::Attach(CScriptBuilder& builder, project::IWorkspace* workspace, StyleFolders folders) {
  auto manager = std::make_unique<StyleManager>(*builder.GetStyleSettings(), workspace, std::move(folders));
  StyleManager& attached = *manager;
  builder.SetStyleManager(std::move(manager));
  return attached;
}

StyleManager* StyleManager::Of(project::IWorkspace* workspace) {
  project::Workspace* project = workspace ? workspace->GetWorkspace() : nullptr;
  CScriptBuilder* builder = project ? project->GetBuilder() : nullptr;
  return builder ? dynamic_cast<StyleManager*>(builder->GetStyleManager()) : nullptr;
}

std::shared_ptr<const styleBuilder::FontSets> StyleManager::LoadFontSets(const AbsolutePath& installation) {
  static std::mutex mutex;
  static std::map<AbsolutePath, std::weak_ptr<const styleBuilder::FontSets>> loaded;
  std::lock_guard<std::mutex> lock(mutex);
  std::weak_ptr<const styleBuilder::FontSets>& slot = loaded[installation];
  if (std::shared_ptr<const styleBuilder::FontSets> sets = slot.lock()) return sets;
  StyleFolders folders{installation};
  auto sets = installation.IsEmpty() ? std::make_shared<const styleBuilder::FontSets>()
                                     : std::make_shared<const styleBuilder::FontSets>(folders.GetFontsFolder().GetText());
  slot = sets;
  return sets;
}

void StyleManager::SetBuilding(bool building) {
  if (building) {
    EnsureCatalogues();
    // Bring every description up to date now, so the build's threads find
    // the stamps current and parse nothing.
    std::vector<std::shared_ptr<StyleInfo>> entries;
    {
      std::lock_guard<std::mutex> lock(m_catalogueMutex);
      for (const StyleCatalogue* catalogue : {&m_installedStyles, &m_projectStyles, &m_installedColors,
                                              &m_projectColors}) {
        for (const auto& entry : *catalogue) entries.push_back(entry.second);
      }
      for (const auto* business : {&m_businessStyles, &m_businessColors}) {
        for (const auto& catalogue : *business) {
          for (const auto& entry : catalogue.second) entries.push_back(entry.second);
        }
      }
    }
    for (const auto& entry : entries) entry->GetDescription();
    StoreEffectiveProjectBootstrapTheme();
  }
  m_bBuilding = building;
}

void StyleManager::InvalidateCatalogues() {
  std::lock_guard<std::mutex> lock(m_catalogueMutex);
  m_bReloadCatalogues = true;
}

void StyleManager::LoadStyleFolder(const AbsolutePath& folder, StyleCatalogue& catalogue, const CString& extension,
                                   bool isColorScheme) {
  if (folder.IsEmpty()) return;
  const std::map<CString, int> orders = ReadCatalogueOrder(folder, isColorScheme);
  NameSet files;
  FindFiles(folder.GetText(), files, FindMode::Files, u"*." + extension);
  for (const CString& file : files) {
    if (file.GetLength() <= extension.GetLength() + 1) continue;
    const CString name = file.Left(file.GetLength() - extension.GetLength() - 1);
    {
      std::lock_guard<std::mutex> lock(m_catalogueMutex);
      if (catalogue.count(name)) continue;
    }
    if (name == u"Default") continue;
    const AbsolutePath path = folder + RelativePath(file);
    std::optional<nlohmann::json> description = ParseDescriptionFile(path);
    if (!description) continue;
    auto info = std::make_shared<StyleInfo>();
    info->SetDescription(std::move(*description));
    info->SetName(name);
    info->SetPath(path);
    info->SetColorScheme(isColorScheme);
    auto order = orders.find(name);
    if (order != orders.end()) info->SetOrder(order->second);
    std::lock_guard<std::mutex> lock(m_catalogueMutex);
    catalogue.emplace(name, std::move(info));
  }
}

void StyleManager::LoadCatalogues() {
  std::lock_guard<std::mutex> load(m_loadMutex);
  LoadCataloguesLocked();
}

void StyleManager::LoadCataloguesLocked() {
  ++m_nCatalogueLoads;
  LoadStyleFolder(m_folders.GetStylesFolder(), m_installedStyles, m_strStyleExt, false);
  LoadStyleFolder(GetStylesFolder(), m_projectStyles, m_strStyleExt, false);
  LoadStyleFolder(m_folders.GetColorsFolder(), m_installedColors, m_strColorExt, true);
  LoadStyleFolder(GetColorsFolder(), m_projectColors, m_strColorExt, true);
  for (const CString& name : project::ListProjectBusinessTemplates(GetProjectFolder())) {
    const AbsolutePath styles = GetProjectFolder() + RelativePath(u"business\\" + name + u"\\styles");
    StyleCatalogue* businessStyles;
    StyleCatalogue* businessColors;
    {
      std::lock_guard<std::mutex> lock(m_catalogueMutex);
      businessStyles = &m_businessStyles[name];
      businessColors = &m_businessColors[name];
    }
    LoadStyleFolder(styles, *businessStyles, m_strStyleExt, false);
    LoadStyleFolder(styles + RelativePath(u"colors"), *businessColors, m_strColorExt, true);
  }
  LoadBootswatchThemes();
  std::lock_guard<std::mutex> lock(m_catalogueMutex);
  m_bReloadCatalogues = false;
}

void StyleManager::EnsureCatalogues() {
  {
    std::lock_guard<std::mutex> lock(m_catalogueMutex);
    if (!m_bReloadCatalogues) return;
  }
  // Threads that found the flag set together load once: the later ones find
  // it cleared.
  std::lock_guard<std::mutex> load(m_loadMutex);
  {
    std::lock_guard<std::mutex> lock(m_catalogueMutex);
    if (!m_bReloadCatalogues) return;
  }
  LoadCataloguesLocked();
}

void StyleManager::LoadBootswatchThemes() {
  NameSet folders;
  const AbsolutePath bootswatch = m_folders.GetBootswatchFolder();
  if (!bootswatch.IsEmpty()) FindFiles(bootswatch.GetText(), folders, FindMode::Folders);
  std::set<CString> themes(folders.begin(), folders.end());
  std::lock_guard<std::mutex> lock(m_catalogueMutex);
  m_bootswatchThemes = std::move(themes);
}

std::set<CString> StyleManager::GetBootswatchThemes() {
  EnsureCatalogues();
  std::lock_guard<std::mutex> lock(m_catalogueMutex);
  return m_bootswatchThemes;
}

bool StyleManager::IsBootswatchTheme(const CString& name) {
  EnsureCatalogues();
  std::lock_guard<std::mutex> lock(m_catalogueMutex);
  return m_bootswatchThemes.count(name) > 0;
}

AbsolutePath StyleManager::GetStyleCacheFolder() const {
  const AbsolutePath tmp = GetTmpFolder();
  return tmp.IsEmpty() ? AbsolutePath() : tmp + RelativePath(u"styleCache");
}

const StyleInfo* StyleManager::FindIn(bool colors, const CString& name) {
  EnsureCatalogues();
  std::lock_guard<std::mutex> lock(m_catalogueMutex);
  const StyleCatalogue& installed = colors ? m_installedColors : m_installedStyles;
  const StyleCatalogue& own = colors ? m_projectColors : m_projectStyles;
  const std::map<CString, StyleCatalogue>& business = colors ? m_businessColors : m_businessStyles;
  if (name.IsEmpty()) {
    if (const StyleInfo* first = FirstEntry(installed)) return first;
    if (const StyleInfo* first = FirstEntry(own)) return first;
    for (const auto& catalogue : business) {
      if (const StyleInfo* first = FirstEntry(catalogue.second)) return first;
    }
    return nullptr;
  }
  if (!IsSafeStyleName(name)) return nullptr;
  for (const StyleCatalogue* catalogue : {&installed, &own}) {
    auto found = catalogue->find(name);
    if (found != catalogue->end()) return found->second.get();
  }
  for (const auto& catalogue : business) {
    auto found = catalogue.second.find(name);
    if (found != catalogue.second.end()) return found->second.get();
  }
  return nullptr;
}

bool StyleManager::ExistsIn(bool colors, const CString& name) { return !name.IsEmpty() && FindIn(colors, name); }

const StyleInfo* StyleManager::FindStyle(const CString& name) { return FindIn(false, name); }
const StyleInfo* StyleManager::FindColorScheme(const CString& name) { return FindIn(true, name); }
bool StyleManager::StyleExists(const CString& name) { return ExistsIn(false, name); }
bool StyleManager::ColorSchemeExists(const CString& name) { return ExistsIn(true, name); }

std::vector<CString> StyleManager::GetStyleNames() {
  EnsureCatalogues();
  std::lock_guard<std::mutex> lock(m_catalogueMutex);
  std::set<CString> names;
  for (const auto& entry : m_installedStyles) names.insert(entry.first);
  for (const auto& entry : m_projectStyles) names.insert(entry.first);
  for (const auto& catalogue : m_businessStyles) {
    for (const auto& entry : catalogue.second) names.insert(entry.first);
  }
  return {names.begin(), names.end()};
}

std::vector<CString> StyleManager::GetColorSchemeNames() {
  EnsureCatalogues();
  std::lock_guard<std::mutex> lock(m_catalogueMutex);
  std::set<CString> names;
  for (const auto& entry : m_installedColors) names.insert(entry.first);
  for (const auto& entry : m_projectColors) names.insert(entry.first);
  for (const auto& catalogue : m_businessColors) {
    for (const auto& entry : catalogue.second) names.insert(entry.first);
  }
  return {names.begin(), names.end()};
}

// ---- Project values

void StyleManager::SetProjectStyle(const CString& style) {
  m_settings.SetProjectStyleValue(style);
  if (CScriptBuilder* builder = GetBuilder()) builder->NotifyChange(CScriptBuilder::kStyleChange);
}

void StyleManager::SetProjectColors(const CString& colors) {
  m_settings.SetProjectColorsValue(colors);
  if (CScriptBuilder* builder = GetBuilder()) builder->NotifyChange(CScriptBuilder::kStyleChange);
}

void StyleManager::SetProjectBootstrapTheme(const CString& theme) { m_settings.SetProjectBootstrapThemeValue(theme); }

void StyleManager::SetProjectBootstrapSize(const CString& size) { m_settings.SetProjectBootstrapSizeValue(size); }

CString StyleManager::EffectiveName(bool colors, const CString& stored) {
  if (!stored.IsEmpty() && ExistsIn(colors, stored)) return stored;
  if (ExistsIn(colors, kOffice)) return kOffice;
  if (const StyleInfo* first = FindIn(colors, CString())) return first->GetName();
  return stored;
}

CString StyleManager::GetEffectiveProjectStyle() { return EffectiveName(false, m_settings.GetProjectStyle()); }

CString StyleManager::GetEffectiveProjectColors() { return EffectiveName(true, m_settings.GetProjectColors()); }

CString StyleManager::GetEffectiveProjectBootstrapTheme() {
  const CString stored = m_settings.GetProjectBootstrapTheme();
  if (!stored.IsEmpty()) return stored;
  const std::set<CString> themes = GetBootswatchThemes();
  return themes.empty() ? stored : *themes.begin();
}

void StyleManager::StoreEffectiveProjectBootstrapTheme() {
  if (!m_settings.GetNodeAddress() || !m_settings.GetProjectBootstrapTheme().IsEmpty()) return;
  const CString theme = GetEffectiveProjectBootstrapTheme();
  if (!theme.IsEmpty()) SetProjectBootstrapTheme(theme);
}

// ---- Pages

CString StyleManager::GetOverrideKey(const PageDescriptor& page) const {
  const CString table = project::IsAdminPageType(page.GetType()) ? CString() : page.GetTableName();
  // A page-type key is left as it is: the reader knows them all, and the
  // keys of admin pages ("admin_rights_list") stay as they always were.
  const CString name = page.GetPageName();
  const bool typeKey = project::PageKeyToPageType(name) != 0;
  CString key = EscapeKeyPart(table) + u"_" + (typeKey ? name : EscapeKeyPart(name));
  if (page.IsTab()) key += u"_" + EscapeKeyPart(page.GetTabId());
  return key;
}

bool StyleManager::IsKnownTable(const CString& table) {
  CBuilderStorage* tables = GetTables();
  return tables && !table.IsEmpty() && tables->FindTable(table).IsValid();
}

std::optional<PageDescriptor> StyleManager::ReadOverrideKey(const CString& key, bool tabList) {
  // The key as written now: the table part and the tab id hold no "_" of
  // their own, so the first "_" ends the table and, in a tab key, the last
  // one starts the tab id; the page part between may hold "_" only when it
  // is a page-type key.
  std::optional<PageDescriptor> current;
  bool knownTable = false;
  const int first = key.Find(u'_');
  int last = -1;
  for (int i = key.GetLength() - 1; i >= 0 && last < 0; --i) {
    if (key[i] == u'_') last = i;
  }
  if (first >= 0 && (!tabList || last > first)) {
    const CString rawPage = tabList ? key.Mid(first + 1, last - first - 1) : key.Mid(first + 1);
    const bool typeKey = project::PageKeyToPageType(rawPage) != 0;
    std::optional<CString> table = UnescapeKeyPart(key.Left(first));
    std::optional<CString> page = typeKey ? std::optional<CString>(rawPage) : UnescapeKeyPart(rawPage);
    std::optional<CString> tab = tabList ? UnescapeKeyPart(key.Mid(last + 1)) : std::optional<CString>(CString());
    if (table && page && tab && !page->IsEmpty() && (typeKey || rawPage.Find(u'_') < 0)) {
      current = PageOfParts(*table, *page, *tab, tabList);
      if (table->IsEmpty()) current->type = project::PageKeyToPageType(*page);
      knownTable = table->IsEmpty() || IsKnownTable(*table) || !GetTables();
    }
  }
  if (current && knownTable) return current;
  // Keys written by earlier versions joined the parts with no escape: every
  // way of putting the parts back together whose table is one of the
  // project's (or none, for an admin page) is a candidate. A reading whose
  // page part is a page-type key comes before one that takes it as a page
  // id; a single candidate of the first kind found is taken, two are
  // ambiguous.
  const std::vector<CString> parts = SplitAt(key, u'_');
  const size_t n = parts.size();
  std::optional<PageDescriptor> byType;
  std::optional<PageDescriptor> byId;
  int typeCandidates = 0;
  int idCandidates = 0;
  auto add = [&](const PageDescriptor& page, bool isTypeKey) {
    if (isTypeKey) {
      byType = page;
      ++typeCandidates;
    } else {
      byId = page;
      ++idCandidates;
    }
  };
  for (size_t tableEnd = 0; tableEnd < n; ++tableEnd) {
    if (tableEnd == 0 && !parts[0].IsEmpty()) continue;
    const CString table = tableEnd == 0 ? CString() : JoinParts(parts, 0, tableEnd);
    if (tableEnd > 0 && !IsKnownTable(table)) continue;
    const size_t pageStart = tableEnd == 0 ? 1 : tableEnd;
    if (pageStart >= n) continue;
    if (!tabList) {
      const CString page = JoinParts(parts, pageStart, n);
      const project::PageType type = project::PageKeyToPageType(page);
      if (tableEnd == 0 && !project::IsAdminPageType(type)) continue;
      PageDescriptor read = PageOfParts(table, page, CString(), false);
      if (tableEnd == 0) read.type = type;
      add(read, type != 0);
      continue;
    }
    // The page part of a tab key is a page-type key, or a page id without
    // "_"; the tab id takes the rest.
    for (size_t pageEnd = pageStart + 1; pageEnd < n; ++pageEnd) {
      const CString page = JoinParts(parts, pageStart, pageEnd);
      const bool isTypeKey = project::PageKeyToPageType(page) != 0;
      if (!isTypeKey && pageEnd - pageStart > 1) continue;
      add(PageOfParts(table, page, JoinParts(parts, pageEnd, n), true), isTypeKey);
    }
  }
  if (typeCandidates == 1) return byType;
  if (typeCandidates == 0 && idCandidates == 1) return byId;
  // A key of a table the project no longer has still names its page.
  if (typeCandidates == 0 && idCandidates == 0) return current;
  return std::nullopt;
}

template <class List>
typename List::Iterator StyleManager::FindOverrideItem(List& list, const PageDescriptor& page) {
  auto found = list.Find(GetOverrideKey(page));
  if (found.IsValid()) return found;
  // Keys stored before parts were escaped: taken when they read back as this
  // page and as no other.
  const CString legacy = LegacyKey(page);
  if (legacy == GetOverrideKey(page)) return found;
  auto old = list.Find(legacy);
  if (!old.IsValid()) return old;
  std::optional<PageDescriptor> read = ReadOverrideKey(legacy, page.IsTab());
  if (read && SameKeyParts(*read, page)) return old;
  return typename List::Iterator();
}

CString StyleManager::GetPageStyle(const PageDescriptor& page) {
  StyleSettings::StyleOverrides list = page.IsTab() ? GetTabOverrides() : GetPageOverrides();
  auto item = FindOverrideItem(list, page);
  if (item.IsValid()) {
    const CString style = item.Get()->GetStyle();
    if (!style.IsEmpty() && StyleExists(style)) return style;
  }
  return GetEffectiveProjectStyle();
}

CString StyleManager::GetPageColors(const PageDescriptor& page) {
  StyleSettings::StyleOverrides list = page.IsTab() ? GetTabOverrides() : GetPageOverrides();
  auto item = FindOverrideItem(list, page);
  if (item.IsValid()) {
    const CString colors = item.Get()->GetColors();
    if (!colors.IsEmpty() && ColorSchemeExists(colors)) return colors;
  }
  // The stored name as it is, known or not; but a name that cannot be a
  // folder name never reaches the file writers.
  const CString stored = m_settings.GetProjectColors();
  return stored.IsEmpty() || IsSafeStyleName(stored) ? stored : GetEffectiveProjectColors();
}

CString StyleManager::GetPageTheme(const PageDescriptor& page) {
  StyleSettings::BootstrapOverrides list = GetBootstrapOverrides();
  auto item = FindOverrideItem(list, page);
  if (item.IsValid()) {
    const CString theme = item.Get()->GetTheme();
    if (!theme.IsEmpty()) return theme;
  }
  return GetEffectiveProjectBootstrapTheme();
}

CString StyleManager::GetPageBootstrapSize(const PageDescriptor& page) {
  StyleSettings::BootstrapOverrides list = GetBootstrapOverrides();
  auto item = FindOverrideItem(list, page);
  if (item.IsValid()) {
    const CString size = item.Get()->GetSize();
    if (!size.IsEmpty()) return size;
  }
  const CString stored = m_settings.GetBootstrapSize();
  return stored.IsEmpty() ? CString(kNormalSize) : stored;
}

CString StyleManager::GetPageCustomCss(const PageDescriptor& page) {
  StyleSettings::BootstrapOverrides list = GetBootstrapOverrides();
  auto item = FindOverrideItem(list, page);
  if (item.IsValid()) {
    const CString css = item.Get()->GetCSS();
    if (!css.IsEmpty()) return css;
  }
  return m_settings.GetProjectBootstrapCSS();
}

CString StyleManager::GetDefaultPageStyle(const PageDescriptor& /*page*/) { return GetEffectiveProjectStyle(); }

CString StyleManager::GetDefaultPageColors(const PageDescriptor& /*page*/) { return GetEffectiveProjectColors(); }

bool StyleManager::HasPageOverride(const PageDescriptor& page) {
  StyleSettings::StyleOverrides list = page.IsTab() ? GetTabOverrides() : GetPageOverrides();
  return FindOverrideItem(list, page).IsValid();
}

bool StyleManager::HasPageStyleOverride(const PageDescriptor& page) {
  StyleSettings::StyleOverrides list = page.IsTab() ? GetTabOverrides() : GetPageOverrides();
  auto item = FindOverrideItem(list, page);
  return item.IsValid() && !item.Get()->GetStyle().IsEmpty();
}

bool StyleManager::HasPageColorsOverride(const PageDescriptor& page) {
  StyleSettings::StyleOverrides list = page.IsTab() ? GetTabOverrides() : GetPageOverrides();
  auto item = FindOverrideItem(list, page);
  return item.IsValid() && !item.Get()->GetColors().IsEmpty();
}

bool StyleManager::HasPageBootstrapOverride(const PageDescriptor& page) {
  StyleSettings::BootstrapOverrides list = GetBootstrapOverrides();
  auto item = FindOverrideItem(list, page);
  if (!item.IsValid()) return false;
  BootstrapThemeOverride* override = item.Get();
  return !override->GetTheme().IsEmpty() || !override->GetCSS().IsEmpty() || !override->GetSize().IsEmpty();
}

void StyleManager::MarkTableModified(const CString& table) {
  if (table.IsEmpty()) return;
  CBuilderStorage* tables = GetTables();
  if (!tables) return;
  auto found = tables->FindTable(table);
  if (found.IsValid()) project::SetNodeModifiedState(found.GetNode(), project::ModifiedState::Modified);
}

void StyleManager::SetPageStyleOrColors(const PageDescriptor& page, const CString& value, bool force, bool colors) {
  MarkTableModified(page.GetTableName());
  const CString defaultValue = colors ? GetDefaultPageColors(page) : GetDefaultPageStyle(page);
  StyleSettings::StyleOverrides list = page.IsTab() ? GetTabOverrides() : GetPageOverrides();
  auto item = FindOverrideItem(list, page);
  if (item.IsValid()) {
    StyleAndColorsOverride* override = item.Get();
    // An item found under its old unescaped key moves to the key that reads
    // back unambiguously.
    const CString key = GetOverrideKey(page);
    if (override->GetPage() != key) override->SetPage(key);
    if (value == defaultValue && !force) {
      const CString other = colors ? override->GetStyle() : override->GetColors();
      if (other.IsEmpty()) {
        list.Erase(item);
      } else if (colors) {
        override->SetColors(CString());
      } else {
        override->SetStyle(CString());
      }
      return;
    }
    if (colors) override->SetColors(value);
    else override->SetStyle(value);
    return;
  }
  if (value == defaultValue && !force) return;
  auto added = list.Add();
  if (!added.IsValid()) return;
  added.Get()->SetPage(GetOverrideKey(page));
  if (colors) added.Get()->SetColors(value);
  else added.Get()->SetStyle(value);
}

void StyleManager::SetPageStyle(const PageDescriptor& page, const CString& style, bool force) {
  SetPageStyleOrColors(page, style, force, false);
}

void StyleManager::SetPageColors(const PageDescriptor& page, const CString& colors, bool force) {
  SetPageStyleOrColors(page, colors, force, true);
}

namespace {

enum class BootstrapValue { Theme, Size, Css };

// Sets one value of the page's Bootstrap item, appending the item when it
// has none.
void SetBootstrapValue(StyleSettings::BootstrapOverrides& list, StyleSettings::BootstrapOverrides::Iterator item,
                       const CString& key, BootstrapValue which, const CString& value) {
  if (!item.IsValid()) {
    item = list.Add();
    if (!item.IsValid()) return;
  }
  BootstrapThemeOverride* override = item.Get();
  if (override->GetPage() != key) override->SetPage(key);
  switch (which) {
    case BootstrapValue::Theme: override->SetTheme(value); break;
    case BootstrapValue::Size: override->SetSize(value); break;
    case BootstrapValue::Css: override->SetCSS(value); break;
  }
}

}  // namespace

void StyleManager::SetPageTheme(const PageDescriptor& page, const CString& theme) {
  StyleSettings::BootstrapOverrides list = GetBootstrapOverrides();
  SetBootstrapValue(list, FindOverrideItem(list, page), GetOverrideKey(page), BootstrapValue::Theme, theme);
}

void StyleManager::SetPageBootstrapSize(const PageDescriptor& page, const CString& size) {
  StyleSettings::BootstrapOverrides list = GetBootstrapOverrides();
  SetBootstrapValue(list, FindOverrideItem(list, page), GetOverrideKey(page), BootstrapValue::Size, size);
}

void StyleManager::SetPageCustomCss(const PageDescriptor& page, const CString& css) {
  StyleSettings::BootstrapOverrides list = GetBootstrapOverrides();
  SetBootstrapValue(list, FindOverrideItem(list, page), GetOverrideKey(page), BootstrapValue::Css, css);
}

void StyleManager::RemoveRedundantOverrides(const PageDescriptor& page) {
  StyleSettings::StyleOverrides list = page.IsTab() ? GetTabOverrides() : GetPageOverrides();
  auto item = FindOverrideItem(list, page);
  if (item.IsValid()) {
    StyleAndColorsOverride* override = item.Get();
    if (override->GetStyle() == GetDefaultPageStyle(page)) override->SetStyle(CString());
    if (override->GetColors() == GetDefaultPageColors(page)) override->SetColors(CString());
    if (override->GetStyle().IsEmpty() && override->GetColors().IsEmpty()) list.Erase(item);
  }
  StyleSettings::BootstrapOverrides bootstrap = GetBootstrapOverrides();
  auto bootstrapItem = FindOverrideItem(bootstrap, page);
  if (bootstrapItem.IsValid()) {
    BootstrapThemeOverride* override = bootstrapItem.Get();
    if (override->GetSize() == m_settings.GetBootstrapSize()) override->SetSize(CString());
    if (override->GetTheme() == GetEffectiveProjectBootstrapTheme()) override->SetTheme(CString());
    if (override->GetCSS() == m_settings.GetProjectBootstrapCSS()) override->SetCSS(CString());
    if (override->GetTheme().IsEmpty() && override->GetCSS().IsEmpty() && override->GetSize().IsEmpty()) {
      bootstrap.Erase(bootstrapItem);
    }
  }
}

void StyleManager::RenamePageOverrides(const PageDescriptor& oldPage, const PageDescriptor& newPage) {
  const CString newKey = GetOverrideKey(newPage);
  // Both style lists are searched whatever the page kind: the item stays in
  // the list that holds it.
  for (bool tabs : {false, true}) {
    StyleSettings::StyleOverrides list = tabs ? GetTabOverrides() : GetPageOverrides();
    auto item = list.Find(GetOverrideKey(oldPage));
    if (!item.IsValid()) item = FindOverrideItem(list, oldPage);
    if (item.IsValid()) item.Get()->SetPage(newKey);
  }
  StyleSettings::BootstrapOverrides bootstrap = GetBootstrapOverrides();
  auto item = FindOverrideItem(bootstrap, oldPage);
  if (item.IsValid()) item.Get()->SetPage(newKey);
}

namespace {

template <class List>
void MergeList(List target, List source) {
  for (auto item = source.Begin(); item.IsValid(); item.Next()) {
    const CString key = item.Get()->GetPage();
    for (auto same = target.Find(key); same.IsValid(); same = target.Find(key)) target.Erase(same);
    target.AddCopy(item, key);
  }
}

}  // namespace

void StyleManager::MergeOverridesFrom(StyleSettings& other) {
  MergeList(GetPageOverrides(), other.GetPageOverrides());
  MergeList(GetTabOverrides(), other.GetTabOverrides());
  MergeList(GetBootstrapOverrides(), other.GetBootstrapOverrides());
}

}  // namespace styleManager
