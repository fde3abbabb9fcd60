// The page layout manager of the open project: which layout every page uses
// (desktop and mobile), the lists of layouts offered for choice, the choices
// stored in the project file, the project's own layouts, and the cache of
// parsed layouts that previews, editors and build workers share.
#pragma once

#include <atomic>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "foundation/files/FileStampMap.h"
#include "foundation/paths/PathValues.h"
#include "layouts/manager/LayoutRef.h"
#include "layouts/manager/PageLayoutInfo.h"
#include "platform/CString.h"
#include "project/WorkSpaceItem.h"
#include "project/builder/BusinessLayouts.h"
#include "project/builder/LayoutSettings.h"
#include "project/tables/PageDescriptor.h"

class CScriptBuilder;

namespace layoutBuilder {
class Layout;
}

namespace layoutManager {

struct LayoutEntry;
class BuiltinPageLayouts;
class CustomLayouts;
class UserModifiedLayouts;
class ProjectLayouts;

// Where the manager finds the library's layouts and the user's own: the
// installation folder and the Documents folder. Tests point them elsewhere.
struct LayoutFolders {
  AbsolutePath installation;
  AbsolutePath documents;
  // The program's own folders.
  static LayoutFolders Default();
};

class LayoutManager : public ILayoutManager, public project::CWorkSpaceItem {
 public:
  // Fixed names of project layouts.
  static constexpr const char16_t* kBootstrap = u"Bootstrap";
  static constexpr const char16_t* kMobile = u"Mobile";
  static constexpr const char16_t* kDefaultRoot = u"Default";

  // Over the project's stored settings; the business templates' layout lists
  // come from the build engine (none when null).
  LayoutManager(LayoutSettings& settings, project::IWorkspace* workspace, LayoutFolders folders,
                std::shared_ptr<IBusinessLayouts> business = nullptr);
  ~LayoutManager() override;
  LayoutManager(const LayoutManager&) = delete;
  LayoutManager& operator=(const LayoutManager&) = delete;

  // Makes a manager over the builder's settings and hands it to the builder.
  static LayoutManager& Attach(CScriptBuilder& builder, project::IWorkspace* workspace, LayoutFolders folders,
                               std::shared_ptr<IBusinessLayouts> business = nullptr);
  // The manager the builder of the workspace holds; null when none attached.
  static LayoutManager* Of(project::IWorkspace* workspace);

  // ILayoutManager.
  void SetBuilding(bool building) override { m_bBuilding = building; }
  void AddBusinessTemplate(const CString& name) override;
  bool OnProjectFolderChanged() override;

  bool IsBuilding() const { return m_bBuilding; }
  LayoutSettings& GetSettings() { return m_settings; }
  // Merges the other project's page, page-type and tab overrides into ours,
  // key by key.
  void CopyOverridesFrom(LayoutSettings& other);
  bool HasMobileProjectLayout();

  // Choosing layouts.
  PageLayoutInfo GetPageLayoutInfo(project::PageDescriptor page, bool mobile);
  bool UsesStandardLayout(project::PageDescriptor page);
  LayoutRef GetStandardLayout(project::PageDescriptor page);
  LayoutRef GetProjectLayout();
  LayoutRef GetPageTypeLayout(project::PageDescriptor page);
  LayoutRef GetDefaultPageLayout(project::PageDescriptor page);
  LayoutRef GetPageLayoutRef(project::PageDescriptor page);
  CString GetBusinessTemplateOfPage(project::PageDescriptor page);
  CString GetOverrideKey(project::PageDescriptor page) const;
  bool IsVersion3Layout(project::PageDescriptor page, bool mobile);
  CString GetPageTemplateName(project::PageDescriptor page, bool mobile);

  // Storing a choice.
  void SetPageOverride(project::PageDescriptor page, const LayoutRef& ref);

  // Names of new layouts: the base made safe for a file name, then base1,
  // base2, ...; nothing (and the reason in GetLastError) when all are used.
  std::optional<CString> GetUniqueLayoutName(const CString& base);
  bool IsLayoutNameUsed(const CString& name);
  // For the upgrader: page-type key -> the page layout variant of the layout
  // the table's page uses.
  nlohmann::json GetPageLayoutsMap(const CString& table);

  // Lists offered for choice, in ref order.
  std::vector<LayoutRef> GetPageLayoutChoices(project::PageDescriptor page);
  std::vector<LayoutRef> GetPageTypeLayoutChoices(int pageType);
  std::vector<LayoutRef> GetProjectLayoutChoices();

  // Storing and querying choices.
  void SetPageLayout(project::PageDescriptor page, const LayoutRef& ref);
  void SetPageTypeOverride(project::PageDescriptor page, const LayoutRef& ref);
  void SetProjectLayout(const CString& name);
  bool HasPageOverride(project::PageDescriptor page);
  bool HasPageTypeOverride(int pageType);
  bool IsPageTypeOverridden(int pageType) { return HasPageTypeOverride(pageType); }
  int GetOverrideLevel(project::PageDescriptor page);
  bool IsBusinessTemplatePage(project::PageDescriptor page);
  void RemoveRedundantOverride(project::PageDescriptor page);

  // The project's own layouts. Each answers an empty ref (or false) on
  // failure, with the reason in GetLastError; a failed rename or delete
  // leaves the overrides and the set as they were.
  LayoutRef NewLayout(const CString& text, project::PageDescriptor page, const CString& name);
  LayoutRef GetEditablePageLayout(project::PageDescriptor page);
  LayoutRef RenameLayout(const CString& oldName, const CString& newName);
  bool DeleteLayout(const CString& name);
  // Writes the text into the page's layout when that is the named layout;
  // a layout of the library, the user's folder or a business template is
  // never written: the page gets its own copy first.
  bool WriteLayoutText(project::PageDescriptor page, const CString& name, const CString& text);
  CString GetLastError() const;

  // The text of a layout template: the project's page-templates copy, else
  // the business template's or the library's, else the library's page.htm.
  CString ReadLayoutTemplate(const CString& name, const CString& businessTemplate);

  // Folders.
  AbsolutePath GetBuiltinLayoutsFolder() const;
  AbsolutePath GetModifiedLayoutsFolder() const;
  AbsolutePath GetBusinessFolder() const;
  AbsolutePath GetStyleCacheFolder() const;

  // The layout of a file as that variant ("preview" or the layout id),
  // parsed once per file, variant and last-write time. The layout handed
  // out is never changed or freed under its holder.
  std::shared_ptr<const layoutBuilder::Layout> LoadLayout(const AbsolutePath& file, const CString& variant);

  // How often a layout file was parsed and a page's candidate list built:
  // repeated lookups of unchanged pages add nothing.
  size_t GetParseCount() const { return m_nParses.load(); }
  size_t GetCandidateBuildCount() const { return m_nCandidateBuilds.load(); }

 private:
  struct LayoutCacheEntry {
    std::shared_ptr<const layoutBuilder::Layout> layout;
    ULONGLONG stamp = 0;
    CString variant;
  };
  struct PathLess {
    bool operator()(const AbsolutePath& a, const AbsolutePath& b) const {
      return a.GetText().CompareNoCase(b.GetText()) < 0;
    }
  };
  using Candidates = std::shared_ptr<const std::vector<LayoutEntry>>;

  PageLayoutInfo GetMobilePageLayoutInfo(const project::PageDescriptor& page);
  LayoutEntry FindPageLayout(const project::PageDescriptor& page);
  Candidates GetCandidateLayouts(const project::PageDescriptor& page);
  std::vector<LayoutEntry> BuildCandidateLayouts(const project::PageDescriptor& page);
  std::vector<LayoutEntry> GetBusinessLayoutsOfPage(const CString& businessTemplate,
                                                    const project::PageDescriptor& page);
  CString GetOverrideOf(const project::PageDescriptor& page);
  bool PageBelongsToBusinessTemplate(const project::PageDescriptor& page);
  std::optional<LayoutEntry> FindEntryByFile(const AbsolutePath& file, int firstSet);
  void WriteStyleCache(PageLayoutInfo& info);
  // Forgets the candidate lists after the sets changed.
  void InvalidateCandidates();
  void SetError(const CString& text);
  CScriptBuilder* Builder() const;

  LayoutSettings& m_settings;
  LayoutFolders m_folders;
  std::unique_ptr<ProjectLayouts> m_projectLayouts;
  std::unique_ptr<BuiltinPageLayouts> m_builtinLayouts;
  std::unique_ptr<CustomLayouts> m_customLayouts;
  std::unique_ptr<UserModifiedLayouts> m_userModifiedLayouts;
  std::shared_ptr<IBusinessLayouts> m_businessLayouts;
  std::atomic<bool> m_bBuilding{false};

  // The sets and project layouts guard themselves. These two locks are
  // leaves, never held while a set is asked (a set's load asks back for the
  // business template of a page): one for the candidate lists and the
  // catalogues' stamps, one for the business templates' lists.
  std::mutex m_candidatesMutex;
  std::map<project::PageDescriptor, Candidates> m_candidates;
  FileStampMap m_catalogueStamps;
  std::mutex m_businessMutex;

  // Guards the layout cache; held only to look up and insert.
  mutable std::mutex m_cacheMutex;
  std::map<AbsolutePath, LayoutCacheEntry, PathLess> m_layoutCache;

  // Serialises the preview style sheets' writes: workers previewing pages of
  // one layout write the same files.
  std::mutex m_styleMutex;

  mutable std::mutex m_errorMutex;
  CString m_strLastError;
  std::atomic<size_t> m_nParses{0};
  std::atomic<size_t> m_nCandidateBuilds{0};
};

// The page layout variant ("topbar", "leftbar", "first", "second") of a
// built-in layout on a page, for the upgrader; empty when none.
CString GetPageLayoutOfLayout(const CString& pageKey, const CString& layoutName);

}  // namespace layoutManager
