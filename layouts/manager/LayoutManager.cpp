// Choosing the layout of every page, and the cache of parsed layouts that
// previews, editors and build workers share.
#include "layouts/manager/LayoutManager.h"

#include <algorithm>
#include <set>
#include <stdexcept>

#include <nlohmann/json.hpp>

#include "foundation/environment/AppEnvironment.h"
#include "foundation/files/FileSystemHelpers.h"
#include "foundation/files/TextFiles.h"
#include "layouts/model/Layout.h"
#include "layouts/sets/LayoutEntry.h"
#include "layouts/sets/PageLayouts.h"
#include "layouts/sets/ProjectLayouts.h"
#include "project/ProjectDocument.h"
#include "project/Workspace.h"
#include "project/builder/SubVersions.h"
#include "project/items/BuilderStorage.h"
#include "project/items/ScriptBuilder.h"
#include "project/properties/PropertyContainer.h"
#include "project/tables/PageTypes.h"
#include "project/tables/TableInfo.h"

namespace layoutManager {

using project::PageDescriptor;

namespace {

constexpr UINT kUtf8 = 65001;

bool IsDroppedPageLayoutName(const CString& name) {
  if (name == u"Mobile" || name == u"test page") return true;
  const CString suffix = u"_mobile";
  return name.GetLength() >= suffix.GetLength() && name.Right(suffix.GetLength()) == suffix;
}

// A name that can become part of a file name: letters, digits and "-" stay,
// every other character becomes "_".
CString ToSafeName(const CString& text) {
  CString safe = text;
  for (int i = 0; i < safe.GetLength(); ++i) {
    const char16_t c = safe[i];
    const bool keep = (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z') || (c >= u'0' && c <= u'9') || c == u'-';
    if (!keep) safe.SetAt(i, u'_');
  }
  return safe;
}

// Reads straight from the element: build workers ask while the main thread
// may be editing, and making an item object would write its defaults back.
std::optional<CString> FindOverride(const LayoutSettings::Overrides& list, const CString& key) {
  auto found = list.Find(key);
  if (!found.IsValid()) return std::nullopt;
  return FromUtf8String(project::FindChildElement(found.GetNode(), LayoutOverride::Key::layout).child_value());
}

LayoutRef RefOf(const LayoutEntry& entry) { return LayoutRef(entry.m_strName, entry.m_bUserModified, 0); }

void SortRefs(std::vector<LayoutRef>& refs) { std::stable_sort(refs.begin(), refs.end(), LayoutRefLess); }

AbsolutePath Join(const AbsolutePath& folder, const CString& relative) {
  if (folder.IsEmpty()) return AbsolutePath();
  return folder + RelativePath(relative);
}

}  // namespace

LayoutFolders LayoutFolders::Default() {
  return {AbsolutePath(GetInstallationPath()), AbsolutePath(GetMyDocumentsFolder())};
}

LayoutManager::LayoutManager(LayoutSettings& settings, project::IWorkspace* workspace, LayoutFolders folders,
                             std::shared_ptr<IBusinessLayouts> business)
    : CWorkSpaceItem(workspace), m_settings(settings), m_folders(std::move(folders)),
      m_businessLayouts(std::move(business)) {
  const AbsolutePath userFolder = Join(m_folders.documents, u"QuarnelleLayouts");
  const AbsolutePath legacyFolder = Join(m_folders.installation, u"userlayouts");
  m_projectLayouts = std::make_unique<ProjectLayouts>(kDefaultRoot);
  m_builtinLayouts = std::make_unique<BuiltinPageLayouts>(Join(GetBuiltinLayoutsFolder(), u"pages.xml"), workspace);
  m_customLayouts = std::make_unique<CustomLayouts>(userFolder, legacyFolder, workspace);
  m_userModifiedLayouts = std::make_unique<UserModifiedLayouts>(
      GetModifiedLayoutsFolder(), workspace,
      [this](const PageDescriptor& page) { return GetBusinessTemplateOfPage(page); });

  m_projectLayouts->AddLoader(std::make_unique<ProjectLayoutLoader>(Join(GetBuiltinLayoutsFolder(), u"layouts.xml")));
  if (!userFolder.IsEmpty()) CreateFolders(userFolder, CreateFolderMode::Silent);
  if (!legacyFolder.IsEmpty() && FileExists(legacyFolder)) {
    m_projectLayouts->AddLoader(std::make_unique<CustomProjectLayoutLoader>(legacyFolder));
  }
  if (!userFolder.IsEmpty()) m_projectLayouts->AddLoader(std::make_unique<CustomProjectLayoutLoader>(userFolder));

  // The candidate lists follow the two catalogues of the library.
  m_catalogueStamps.AddFile(Join(GetBuiltinLayoutsFolder(), u"pages.xml"));
  m_catalogueStamps.AddFile(Join(GetBuiltinLayoutsFolder(), u"layouts.xml"));
}

LayoutManager::~LayoutManager() = default;

LayoutManager& LayoutManager::Attach(CScriptBuilder& builder, project::IWorkspace* workspace, LayoutFolders folders,
                                     std::shared_ptr<IBusinessLayouts> business) {
  auto manager =
      std::make_unique<LayoutManager>(*builder.GetLayoutSettings(), workspace, std::move(folders), std::move(business));
  LayoutManager& attached = *manager;
  builder.SetLayoutManager(std::move(manager));
  return attached;
}

LayoutManager* LayoutManager::Of(project::IWorkspace* workspace) {
  project::Workspace* project = workspace ? workspace->GetWorkspace() : nullptr;
  CScriptBuilder* builder = project ? project->GetBuilder() : nullptr;
  return builder ? dynamic_cast<LayoutManager*>(builder->GetLayoutManager()) : nullptr;
}

CScriptBuilder* LayoutManager::Builder() const { return GetBuilder(); }

void LayoutManager::SetError(const CString& text) {
  std::lock_guard<std::mutex> lock(m_errorMutex);
  m_strLastError = text;
}

CString LayoutManager::GetLastError() const {
  std::lock_guard<std::mutex> lock(m_errorMutex);
  return m_strLastError;
}

void LayoutManager::InvalidateCandidates() {
  std::lock_guard<std::mutex> lock(m_candidatesMutex);
  m_candidates.clear();
}

// ---- maintenance --------------------------------------------------------

void LayoutManager::AddBusinessTemplate(const CString& name) {
  if (!m_businessLayouts) return;
  {
    std::lock_guard<std::mutex> lock(m_businessMutex);
    std::vector<CString> names = m_businessLayouts->GetTemplateNames();
    if (std::find(names.begin(), names.end(), name) == names.end()) m_businessLayouts->AddBusinessTemplate(name);
  }
  InvalidateCandidates();
}

bool LayoutManager::OnProjectFolderChanged() {
  {
    std::lock_guard<std::mutex> lock(m_cacheMutex);
    m_layoutCache.clear();
  }
  m_userModifiedLayouts->SetPath(GetModifiedLayoutsFolder());
  if (m_businessLayouts) {
    std::lock_guard<std::mutex> lock(m_businessMutex);
    m_businessLayouts->UpdateBusinessTemplatePaths();
  }
  InvalidateCandidates();
  return false;
}

void LayoutManager::CopyOverridesFrom(LayoutSettings& other) {
  m_settings.GetPageOverrides().MergeByKeyFrom(other.GetPageOverrides());
  m_settings.GetPageTypeOverrides().MergeByKeyFrom(other.GetPageTypeOverrides());
  m_settings.GetTabOverrides().MergeByKeyFrom(other.GetTabOverrides());
}

bool LayoutManager::HasMobileProjectLayout() { return m_projectLayouts->Find(kMobile).has_value(); }

// ---- folders ------------------------------------------------------------

AbsolutePath LayoutManager::GetBuiltinLayoutsFolder() const {
  return Join(m_folders.installation, u"templates\\layouts");
}

AbsolutePath LayoutManager::GetModifiedLayoutsFolder() const {
  project::Workspace* project = GetWorkspace();
  if (!project || project->GetProjectFolder().IsEmpty()) return AbsolutePath();
  return project->GetTmpFolder(RelativePath(u"layouts"));
}

AbsolutePath LayoutManager::GetBusinessFolder() const { return Join(GetProjectFolder(), u"business"); }

AbsolutePath LayoutManager::GetStyleCacheFolder() const {
  project::Workspace* project = GetWorkspace();
  if (!project || project->GetProjectFolder().IsEmpty()) return AbsolutePath();
  return project->GetTmpFolder(RelativePath(u"styleCache"));
}

// ---- business templates -------------------------------------------------

std::vector<LayoutEntry> LayoutManager::GetBusinessLayoutsOfPage(const CString& businessTemplate,
                                                                 const PageDescriptor& page) {
  std::vector<LayoutEntry> entries;
  if (!m_businessLayouts) return entries;
  std::lock_guard<std::mutex> lock(m_businessMutex);
  for (const BusinessPageLayout& layout : m_businessLayouts->GetLayoutsOfPage(businessTemplate, page)) {
    LayoutEntry entry(layout.name, layout.file, page.GetType());
    entry.m_strBusinessTemplate = layout.businessTemplate;
    entries.push_back(entry);
  }
  return entries;
}

CString LayoutManager::GetBusinessTemplateOfPage(PageDescriptor page) {
  if (!m_businessLayouts) return CString();
  if (project::IsLoginOrAdminPageType(page.GetType())) {
    CScriptBuilder* builder = Builder();
    const CString security = builder ? builder->GetSecurityBusinessTemplate() : CString();
    if (security.IsEmpty()) return CString();
    return GetBusinessLayoutsOfPage(security, page).empty() ? CString() : security;
  }
  std::vector<CString> names;
  {
    std::lock_guard<std::mutex> lock(m_businessMutex);
    names = m_businessLayouts->GetTemplateNames();
  }
  std::sort(names.begin(), names.end(), [](const CString& a, const CString& b) { return a.Compare(b) < 0; });
  for (const CString& name : names) {
    if (!GetBusinessLayoutsOfPage(name, page).empty()) return name;
  }
  return CString();
}

bool LayoutManager::PageBelongsToBusinessTemplate(const PageDescriptor& page) {
  return !GetBusinessTemplateOfPage(page).IsEmpty();
}

// ---- candidates ---------------------------------------------------------

std::vector<LayoutEntry> LayoutManager::BuildCandidateLayouts(const PageDescriptor& page) {
  ++m_nCandidateBuilds;
  const CString business = GetBusinessTemplateOfPage(page);
  if (!business.IsEmpty()) {
    std::vector<LayoutEntry> entries = GetBusinessLayoutsOfPage(business, page);
    std::vector<LayoutEntry> own = m_userModifiedLayouts->GetLayoutsOfPage(page);
    entries.insert(entries.end(), own.begin(), own.end());
    return entries;
  }
  std::vector<LayoutEntry> entries = m_builtinLayouts->GetLayoutsOfPageType(page.GetType());
  for (PageLayouts* set : {static_cast<PageLayouts*>(m_customLayouts.get()),
                           static_cast<PageLayouts*>(m_userModifiedLayouts.get())}) {
    std::vector<LayoutEntry> more = set->GetLayoutsOfPageType(page.GetType());
    entries.insert(entries.end(), more.begin(), more.end());
  }
  std::stable_sort(entries.begin(), entries.end());
  return entries;
}

LayoutManager::Candidates LayoutManager::GetCandidateLayouts(const PageDescriptor& page) {
  {
    std::lock_guard<std::mutex> lock(m_candidatesMutex);
    // A changed library catalogue changes the sets behind every list.
    if (m_catalogueStamps.Refresh()) m_candidates.clear();
    auto found = m_candidates.find(page);
    if (found != m_candidates.end()) return found->second;
  }
  auto built = std::make_shared<const std::vector<LayoutEntry>>(BuildCandidateLayouts(page));
  std::lock_guard<std::mutex> lock(m_candidatesMutex);
  return m_candidates.emplace(page, built).first->second;
}

std::optional<LayoutEntry> LayoutManager::FindEntryByFile(const AbsolutePath& file, int firstSet) {
  // firstSet 0: built-in, custom, user-modified; 1: built-in, user-modified,
  // custom (the mobile order).
  PageLayouts* order[3] = {m_builtinLayouts.get(), m_customLayouts.get(), m_userModifiedLayouts.get()};
  if (firstSet == 1) std::swap(order[1], order[2]);
  if (file.IsEmpty()) return std::nullopt;
  for (PageLayouts* set : order) {
    if (std::optional<LayoutEntry> entry = set->FindEntryByFile(file)) return entry;
  }
  return std::nullopt;
}

// ---- choosing -----------------------------------------------------------

CString LayoutManager::GetOverrideKey(PageDescriptor page) const {
  const CString table = project::IsAdminPageType(page.GetType()) ? CString() : page.GetTableName();
  if (page.IsTab()) return LayoutSettings::TabKey(table, page.GetPageName(), page.GetTabId());
  return LayoutSettings::PageKey(table, page.GetPageName());
}

CString LayoutManager::GetOverrideOf(const PageDescriptor& page) {
  LayoutSettings::Overrides list = page.IsTab() ? m_settings.GetTabOverrides() : m_settings.GetPageOverrides();
  return FindOverride(list, GetOverrideKey(page)).value_or(CString());
}

bool LayoutManager::UsesStandardLayout(PageDescriptor page) {
  if (project::IsAdminPageType(page.GetEffectiveType())) return false;
  const CString& table = page.GetTableName();
  if (table == u"admin_rights" || table == u"admin_members" || table == u"admin_admembers") return false;
  if (PageBelongsToBusinessTemplate(page)) return false;
  const RelativePath templateFile = page.GetTemplateFile(GetIWorkspace());
  if (auto* versions = GetSubVersionManager(); versions && !templateFile.IsEmpty()) {
    auto record = versions->FindCustomFile(templateFile.GetText(), false);
    if (record.IsValid()) {
      const CString flag =
          FromUtf8String(project::FindChildElement(record.GetNode(), CCustomFile::Key::m_bCustom10).child_value());
      return flag == u"1";
    }
  }
  return true;
}

LayoutRef LayoutManager::GetProjectLayout() {
  const CString name = m_settings.GetStoredProjectLayout();
  if (!name.IsEmpty()) {
    if (std::optional<ProjectLayout> layout = m_projectLayouts->Find(name)) {
      return LayoutRef(layout->GetName(), false, layout->GetOrder());
    }
  }
  return LayoutRef(kBootstrap, false, 0);
}

LayoutRef LayoutManager::GetStandardLayout(PageDescriptor page) {
  CString name = GetProjectLayout().m_strName;
  if (UsesStandardLayout(page) || project::IsAdminPageType(page.GetType())) name = kBootstrap;
  const AbsolutePath file = m_projectLayouts->ResolvePageFile(page.GetType(), name);
  if (std::optional<LayoutEntry> entry = FindEntryByFile(file, 0)) return RefOf(*entry);
  return LayoutRef();
}

LayoutRef LayoutManager::GetPageTypeLayout(PageDescriptor page) {
  if (UsesStandardLayout(page) || project::IsAdminPageType(page.GetType())) return GetStandardLayout(page);
  std::optional<CString> overridden =
      FindOverride(m_settings.GetPageTypeOverrides(), project::PageTypeToKey(page.GetType()));
  if (!overridden) return GetStandardLayout(page);
  const CString name = *overridden;
  if (!name.IsEmpty()) {
    for (PageLayouts* set : {static_cast<PageLayouts*>(m_builtinLayouts.get()),
                             static_cast<PageLayouts*>(m_customLayouts.get()),
                             static_cast<PageLayouts*>(m_userModifiedLayouts.get())}) {
      if (std::optional<LayoutEntry> entry = set->FindLayoutEntry(page.GetType(), name)) return RefOf(*entry);
    }
  }
  return GetProjectLayout();
}

LayoutRef LayoutManager::GetDefaultPageLayout(PageDescriptor page) {
  if (UsesStandardLayout(page) || project::IsAdminPageType(page.GetType())) return GetStandardLayout(page);
  Candidates candidates = GetCandidateLayouts(page);
  if (!candidates->empty() && !candidates->front().m_strBusinessTemplate.IsEmpty()) {
    return LayoutRef(candidates->front().m_strName, false, 0);
  }
  return GetPageTypeLayout(page);
}

LayoutEntry LayoutManager::FindPageLayout(const PageDescriptor& page) {
  Candidates candidates = GetCandidateLayouts(page);
  if (candidates->empty()) return LayoutEntry();
  CString wanted;
  if (UsesStandardLayout(page) || project::IsAdminPageType(page.GetType())) {
    wanted = GetStandardLayout(page).m_strName;
  } else {
    LayoutSettings::Overrides list = page.IsTab() ? m_settings.GetTabOverrides() : m_settings.GetPageOverrides();
    std::optional<CString> overridden = FindOverride(list, GetOverrideKey(page));
    wanted = overridden ? *overridden : GetPageTypeLayout(page).m_strName;
  }
  for (const LayoutEntry& entry : *candidates) {
    if (entry.m_strName == wanted) return entry;
  }
  return candidates->front();
}

LayoutRef LayoutManager::GetPageLayoutRef(PageDescriptor page) {
  LayoutEntry entry = FindPageLayout(page);
  if (entry.m_file.IsEmpty()) return GetPageTypeLayout(page);
  return RefOf(entry);
}

PageLayoutInfo LayoutManager::GetMobilePageLayoutInfo(const PageDescriptor& page) {
  const AbsolutePath file = m_projectLayouts->ResolvePageFile(page.GetType(), kMobile);
  PageLayouts* setOfLookup = m_customLayouts.get();
  std::optional<LayoutEntry> entry;
  for (PageLayouts* set : {static_cast<PageLayouts*>(m_builtinLayouts.get()),
                           static_cast<PageLayouts*>(m_userModifiedLayouts.get()),
                           static_cast<PageLayouts*>(m_customLayouts.get())}) {
    if (file.IsEmpty()) break;
    entry = set->FindEntryByFile(file);
    if (entry) {
      setOfLookup = set;
      break;
    }
  }
  const LayoutRef ref = entry ? RefOf(*entry) : LayoutRef();
  PageLayoutInfo info(this);
  info.m_nPageType = page.GetType();
  info.m_strName = ref.m_strName;
  info.m_bPreview = false;
  info.m_file = setOfLookup->GetLayoutFile(page.GetType(), ref.m_strName, true);
  return info;
}

PageLayoutInfo LayoutManager::GetPageLayoutInfo(PageDescriptor page, bool mobile) {
  if (mobile) return GetMobilePageLayoutInfo(page);
  if (page.IsEmpty()) return PageLayoutInfo(this);
  LayoutEntry entry = FindPageLayout(page);
  if (entry.m_file.IsEmpty()) return PageLayoutInfo(this);
  PageLayoutInfo info(this);
  info.m_strName = entry.m_strName;
  info.m_file = entry.m_file;
  info.m_strBusinessTemplate = entry.m_strBusinessTemplate;
  info.m_nPageType = page.GetType();
  info.m_bPreview = !m_bBuilding;
  if (!m_bBuilding) WriteStyleCache(info);
  return info;
}

void LayoutManager::WriteStyleCache(PageLayoutInfo& info) {
  std::shared_ptr<const layoutBuilder::Layout> layout = info.LoadLayout();
  CString rtl;
  CString common;
  const CString ltr = layout->GenerateCss(info.m_strBusinessTemplate, rtl, common);
  const AbsolutePath folder = GetStyleCacheFolder();
  if (folder.IsEmpty()) return;
  // Two threads writing the sheets of one layout write the same text, but
  // not at once: interleaved writes would leave a mixed file.
  std::lock_guard<std::mutex> lock(m_styleMutex);
  if (!ltr.IsEmpty() || !common.IsEmpty()) {
    WriteTextFileSilent(folder + info.GetStyleFile(false), ltr + common, kUtf8);
  }
  if (!rtl.IsEmpty() || !common.IsEmpty()) {
    WriteTextFileSilent(folder + info.GetStyleFile(true), rtl + common, kUtf8);
  }
}

bool LayoutManager::IsVersion3Layout(PageDescriptor page, bool mobile) {
  PageLayoutInfo info = GetPageLayoutInfo(page, mobile);
  return info.LoadLayout()->GetVersion() == 3;
}

CString LayoutManager::GetPageTemplateName(PageDescriptor page, bool mobile) {
  PageLayoutInfo info = GetPageLayoutInfo(page, mobile);
  const CString name = info.IsEmpty() ? CString() : info.LoadLayout()->GetTemplateName();
  return name.IsEmpty() ? CString(u"page") : name;
}

// ---- the layout cache ---------------------------------------------------

std::shared_ptr<const layoutBuilder::Layout> LayoutManager::LoadLayout(const AbsolutePath& file,
                                                                        const CString& variant) {
  const ULONGLONG stamp = file.IsEmpty() ? 0 : GetFileTimeStamp(file, 2);
  {
    std::lock_guard<std::mutex> lock(m_cacheMutex);
    auto found = m_layoutCache.find(file);
    if (found != m_layoutCache.end() && found->second.stamp >= stamp && found->second.variant == variant) {
      return found->second.layout;
    }
  }
  // Parsed outside the lock: a slow file holds up no other page. Holders of
  // the entry this one replaces keep theirs alive.
  auto layout = std::make_shared<layoutBuilder::Layout>(GetIWorkspace());
  layout->LoadFromFile(variant, file);
  ++m_nParses;
  std::shared_ptr<const layoutBuilder::Layout> shared = std::move(layout);
  std::lock_guard<std::mutex> lock(m_cacheMutex);
  LayoutCacheEntry& entry = m_layoutCache[file];
  entry.layout = shared;
  entry.stamp = stamp;
  entry.variant = variant;
  return shared;
}

// ---- storing a choice ---------------------------------------------------

namespace {

// Stores, changes or removes the override of key: an override naming what the
// page gets anyway is kept only for a user-modified layout.
void StoreOverride(LayoutSettings::Overrides list, const CString& key, const LayoutRef& ref,
                   const CString& defaultName) {
  const bool redundant = ref.m_strName == defaultName && !ref.m_bModified;
  auto found = list.Find(key);
  if (found.IsValid()) {
    if (redundant) {
      list.Erase(found);
    } else {
      found.Get()->SetString(LayoutOverride::Key::layout, ref.m_strName);
    }
    return;
  }
  if (redundant) return;
  auto added = list.Add();
  if (!added.IsValid()) return;
  added.Get()->SetKeyString(LayoutOverride::Key::page, key);
  added.Get()->SetString(LayoutOverride::Key::layout, ref.m_strName);
}

}  // namespace

void LayoutManager::SetPageOverride(PageDescriptor page, const LayoutRef& ref) {
  if (!page.GetTableName().IsEmpty()) {
    if (CBuilderStorage* tables = GetTables()) {
      auto table = tables->FindTable(page.GetTableName());
      if (table.IsValid()) project::SetNodeModifiedState(table.GetNode(), project::ModifiedState::Modified);
    }
  }
  const CString defaultName = GetDefaultPageLayout(page).m_strName;
  StoreOverride(page.IsTab() ? m_settings.GetTabOverrides() : m_settings.GetPageOverrides(), GetOverrideKey(page), ref,
                defaultName);
}

void LayoutManager::SetPageTypeOverride(PageDescriptor page, const LayoutRef& ref) {
  if (project::IsValidPageType(page.GetType())) {
    if (CScriptBuilder* builder = Builder()) builder->NotifyChange(CScriptBuilder::kPageLayoutChange);
  }
  const CString defaultName = GetStandardLayout(page).m_strName;
  StoreOverride(m_settings.GetPageTypeOverrides(), project::PageTypeToKey(page.GetType()), ref, defaultName);
}

void LayoutManager::SetProjectLayout(const CString& name) {
  m_settings.SetString(LayoutSettings::Key::projectLayout, name);
  if (CScriptBuilder* builder = Builder()) builder->NotifyChange(CScriptBuilder::kPageLayoutChange);
}

void LayoutManager::SetPageLayout(PageDescriptor page, const LayoutRef& ref) {
  if (GetOverrideLevel(page) == 2 || IsBusinessTemplatePage(page)) {
    SetPageOverride(page, ref);
  } else {
    SetPageTypeOverride(page, ref);
  }
}

bool LayoutManager::HasPageOverride(PageDescriptor page) {
  LayoutSettings::Overrides list = page.IsTab() ? m_settings.GetTabOverrides() : m_settings.GetPageOverrides();
  return list.Find(GetOverrideKey(page)).IsValid();
}

bool LayoutManager::HasPageTypeOverride(int pageType) {
  return m_settings.GetPageTypeOverrides().Find(project::PageTypeToKey(pageType)).IsValid();
}

bool LayoutManager::IsBusinessTemplatePage(PageDescriptor page) { return PageBelongsToBusinessTemplate(page); }

int LayoutManager::GetOverrideLevel(PageDescriptor page) {
  if (HasPageOverride(page) && !IsBusinessTemplatePage(page)) return 2;
  if (HasPageTypeOverride(page.GetType())) return 1;
  return 0;
}

void LayoutManager::RemoveRedundantOverride(PageDescriptor page) {
  const int level = GetOverrideLevel(page);
  if (level == 0) return;
  LayoutSettings::Overrides list = m_settings.GetPageTypeOverrides();
  CString key = project::PageTypeToKey(page.GetType());
  CString defaultName;
  if (level == 1) {
    defaultName = GetStandardLayout(page).m_strName;
  } else {
    list = page.IsTab() ? m_settings.GetTabOverrides() : m_settings.GetPageOverrides();
    key = GetOverrideKey(page);
    defaultName = GetDefaultPageLayout(page).m_strName;
  }
  auto found = list.Find(key);
  if (found.IsValid() && found.Get()->GetLayout() == defaultName) list.Erase(found);
}

// ---- names --------------------------------------------------------------

bool LayoutManager::IsLayoutNameUsed(const CString& name) {
  if (m_projectLayouts->Find(name)) return true;
  if (m_builtinLayouts->HasLayout(name) || m_customLayouts->HasLayout(name) ||
      m_userModifiedLayouts->HasLayout(name)) {
    return true;
  }
  if (!m_businessLayouts) return false;
  std::lock_guard<std::mutex> lock(m_businessMutex);
  return m_businessLayouts->HasLayout(name);
}

std::optional<CString> LayoutManager::GetUniqueLayoutName(const CString& base) {
  const CString safe = ToSafeName(base);
  for (unsigned i = 0; i < 1000; ++i) {
    CString candidate = safe;
    if (i > 0) candidate += FormatString(u"%u", i);
    if (!IsLayoutNameUsed(candidate)) return candidate;
  }
  SetError(u"no free layout name left for \"" + safe + u"\": rename or delete some of its numbered copies");
  return std::nullopt;
}

nlohmann::json LayoutManager::GetPageLayoutsMap(const CString& table) {
  nlohmann::json map = nlohmann::json::object();
  std::set<int> pageTypes;
  if (CBuilderStorage* tables = GetTables(); tables && !table.IsEmpty()) {
    auto found = tables->FindTable(table);
    if (found.IsValid()) {
      found.Get()->GetDesignerPageTypes(pageTypes);
      // A table the page designer never saw has the pages of its kind.
      if (pageTypes.empty()) {
        for (int type : TableInfo::GetDefaultPageTypes(found.Get()->GetType())) pageTypes.insert(type);
      }
    }
  }
  for (int type : pageTypes) {
    if (type == 0 || type == 1) continue;
    const CString name = GetPageLayoutRef(PageDescriptor::ForTable(table, type, CString())).m_strName;
    const CString key = project::PageTypeToKey(type);
    map[ToUtf8String(key)] = ToUtf8String(GetPageLayoutOfLayout(key, name));
  }
  return map;
}

// ---- the project's own layouts ------------------------------------------

LayoutRef LayoutManager::NewLayout(const CString& text, PageDescriptor page, const CString& name) {
  std::optional<CString> unique = GetUniqueLayoutName(name.IsEmpty() ? CString(u"layout") : name);
  if (!unique) return LayoutRef();
  try {
    LayoutEntry entry = m_userModifiedLayouts->CreateLayout(text, *unique, page);
    InvalidateCandidates();
    return LayoutRef(entry.m_strName, true, 0);
  } catch (const std::exception& e) {
    SetError(FromUtf8String(e.what()));
    return LayoutRef();
  }
}

LayoutRef LayoutManager::GetEditablePageLayout(PageDescriptor page) {
  LayoutEntry entry = FindPageLayout(page);
  if (entry.m_file.IsEmpty()) {
    SetError(u"the page has no layout to edit");
    return LayoutRef();
  }
  if (entry.m_bUserModified) return LayoutRef(entry.m_strName, true, 0);
  std::optional<CString> unique = GetUniqueLayoutName(entry.m_strName);
  if (!unique) return LayoutRef();
  try {
    LayoutEntry copy = m_userModifiedLayouts->CopyLayout(entry, *unique, page);
    InvalidateCandidates();
    return LayoutRef(copy.m_strName, true, 0);
  } catch (const std::exception& e) {
    SetError(FromUtf8String(e.what()));
    return LayoutRef();
  }
}

namespace {

void RenameIn(LayoutSettings::Overrides list, const CString& oldName, const CString& newName) {
  for (auto it = list.Begin(); it.IsValid(); it.Next()) {
    if (it.Get()->GetLayout() == oldName) it.Get()->SetString(LayoutOverride::Key::layout, newName);
  }
}

void RemoveFrom(LayoutSettings::Overrides list, const CString& name) {
  for (auto it = list.Begin(); it.IsValid();) {
    if (it.Get()->GetLayout() == name) {
      it = list.Erase(it);
    } else {
      it.Next();
    }
  }
}

}  // namespace

LayoutRef LayoutManager::RenameLayout(const CString& oldName, const CString& newName) {
  if (!IsValidLayoutName(newName)) {
    SetError(u"invalid name");
    return LayoutRef();
  }
  LayoutEntry entry;
  try {
    // The set refuses before it changes anything; the overrides follow only
    // a rename that took place.
    entry = m_userModifiedLayouts->Rename(oldName, newName);
  } catch (const std::exception& e) {
    SetError(FromUtf8String(e.what()));
    return LayoutRef();
  }
  InvalidateCandidates();
  RenameIn(m_settings.GetPageTypeOverrides(), oldName, entry.m_strName);
  RenameIn(m_settings.GetPageOverrides(), oldName, entry.m_strName);
  RenameIn(m_settings.GetTabOverrides(), oldName, entry.m_strName);
  return LayoutRef(entry.m_strName, true, 0);
}

bool LayoutManager::DeleteLayout(const CString& name) {
  try {
    m_userModifiedLayouts->Delete(name);
  } catch (const std::exception& e) {
    SetError(FromUtf8String(e.what()));
    InvalidateCandidates();
    return false;
  }
  InvalidateCandidates();
  RemoveFrom(m_settings.GetPageTypeOverrides(), name);
  RemoveFrom(m_settings.GetPageOverrides(), name);
  RemoveFrom(m_settings.GetTabOverrides(), name);
  return true;
}

bool LayoutManager::WriteLayoutText(PageDescriptor page, const CString& name, const CString& text) {
  PageLayoutInfo info = GetPageLayoutInfo(page, false);
  if (info.IsEmpty() || info.m_strName != name) {
    SetError(u"the page does not use that layout");
    return false;
  }
  std::optional<LayoutEntry> entry = m_userModifiedLayouts->FindEntryByFile(info.m_file);
  if (!entry) {
    SetError(u"not a user-modified layout: make the page's own copy first");
    return false;
  }
  try {
    m_userModifiedLayouts->WriteLayoutText(*entry, text);
  } catch (const std::exception& e) {
    SetError(FromUtf8String(e.what()));
    return false;
  }
  return true;
}

// ---- choice lists -------------------------------------------------------

std::vector<LayoutRef> LayoutManager::GetPageLayoutChoices(PageDescriptor page) {
  std::vector<LayoutRef> refs;
  for (const LayoutEntry& entry : *GetCandidateLayouts(page)) {
    if (!IsDroppedPageLayoutName(entry.m_strName)) refs.push_back(RefOf(entry));
  }
  SortRefs(refs);
  return refs;
}

std::vector<LayoutRef> LayoutManager::GetPageTypeLayoutChoices(int pageType) {
  std::vector<LayoutEntry> entries = m_builtinLayouts->GetLayoutsOfPageType(pageType);
  for (PageLayouts* set : {static_cast<PageLayouts*>(m_userModifiedLayouts.get()),
                           static_cast<PageLayouts*>(m_customLayouts.get())}) {
    std::vector<LayoutEntry> more = set->GetLayoutsOfPageType(pageType);
    entries.insert(entries.end(), more.begin(), more.end());
  }
  std::vector<LayoutRef> refs;
  for (const LayoutEntry& entry : entries) {
    if (!IsDroppedPageLayoutName(entry.m_strName)) refs.push_back(RefOf(entry));
  }
  SortRefs(refs);
  return refs;
}

std::vector<LayoutRef> LayoutManager::GetProjectLayoutChoices() {
  std::vector<LayoutRef> refs;
  for (const ProjectLayout& layout : m_projectLayouts->GetLayouts()) {
    const CString name = layout.GetName();
    if (name == u"Mobile" || name == u"StyleEditor" || name == u"Default") continue;
    refs.emplace_back(name, false, layout.GetOrder());
  }
  SortRefs(refs);
  return refs;
}

// ---- layout templates ---------------------------------------------------

CString LayoutManager::ReadLayoutTemplate(const CString& name, const CString& businessTemplate) {
  std::vector<AbsolutePath> tries;
  if (project::Workspace* project = GetWorkspace(); project && !project->GetProjectFolder().IsEmpty()) {
    tries.push_back(project->GetPageTemplatesFolder() + RelativePath(name + u".htm"));
    if (!businessTemplate.IsEmpty()) {
      tries.push_back(GetBusinessFolder() + RelativePath(businessTemplate + u"\\layouts\\" + name + u".htm"));
    }
  }
  tries.push_back(GetBuiltinLayoutsFolder() + RelativePath(name + u".htm"));
  if (!businessTemplate.IsEmpty()) {
    tries.push_back(GetBusinessFolder() + RelativePath(businessTemplate + u"\\layouts\\page.htm"));
  }
  tries.push_back(GetBuiltinLayoutsFolder() + RelativePath(u"page.htm"));
  for (const AbsolutePath& path : tries) {
    if (path.IsEmpty() || !PathExists(path)) continue;
    CString text;
    return ReadTextFile(path, text, kUtf8) ? text : CString();
  }
  return CString();
}

}  // namespace layoutManager
