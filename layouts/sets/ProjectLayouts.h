// The whole-project layouts: named designs of the generated application that
// give each page type its layout file and may leave page types to a parent
// layout, gathered from the template library's catalogue "layouts.xml" and
// from the sub-folders of the user's layout folders.
//
// Build workers resolve page files while the main thread may refresh, so the
// set guards its map and loaders with one lock and hands out copies.
#pragma once

#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <vector>

#include "foundation/files/FileStampMap.h"
#include "foundation/paths/PathValues.h"
#include "platform/CString.h"
#include "project/tables/PageTypes.h"

namespace layoutManager {

class ProjectLayout {
 public:
  ProjectLayout() = default;
  ProjectLayout(const CString& name, const CString& parent) : m_strName(name), m_strParent(parent) {}

  CString GetName() const { return m_strName; }
  CString GetParent() const { return m_strParent; }
  int GetOrder() const { return m_nOrder; }
  void SetOrder(int order) { m_nOrder = order; }
  const std::map<int, AbsolutePath>& GetPages() const { return m_pages; }
  std::map<int, AbsolutePath>& GetPages() { return m_pages; }

  // The first file given for a page type stays.
  void AddPage(project::PageType pageType, const AbsolutePath& file);
  // This layout's own file for the page type (its parent is not asked);
  // empty when it has none.
  AbsolutePath GetPageFile(project::PageType pageType) const;

  friend bool operator==(const ProjectLayout&, const ProjectLayout&) = default;

 private:
  CString m_strName;
  int m_nOrder = 0;
  CString m_strParent;
  std::map<int, AbsolutePath> m_pages;
};

using ProjectLayoutMap = std::map<CString, ProjectLayout>;

class IProjectLayoutLoader {
 public:
  virtual ~IProjectLayoutLoader() = default;
  // Adds the loader's layouts whose names the map does not hold yet.
  virtual void Load(ProjectLayoutMap& layouts, const CString& defaultName) = 0;
  // True when the source changed since the previous ask.
  virtual bool HasChanged() = 0;
};

// The catalogue of the template library; changed when its time stamp moves.
class ProjectLayoutLoader : public IProjectLayoutLoader {
 public:
  explicit ProjectLayoutLoader(const AbsolutePath& catalogue);
  void Load(ProjectLayoutMap& layouts, const CString& defaultName) override;
  bool HasChanged() override;

 private:
  FileStampMap m_stamps;
  AbsolutePath m_file;
};

// A user's layouts folder: every sub-folder is a layout whose parent is the
// default layout. It never reports a change of its own.
class CustomProjectLayoutLoader : public IProjectLayoutLoader {
 public:
  explicit CustomProjectLayoutLoader(const AbsolutePath& folder) : m_folder(folder) {}
  void Load(ProjectLayoutMap& layouts, const CString& defaultName) override;
  bool HasChanged() override { return false; }

 private:
  AbsolutePath m_folder;
};

class ProjectLayouts {
 public:
  // The layout manager names the root layout "Default".
  explicit ProjectLayouts(const CString& defaultName);
  virtual ~ProjectLayouts();
  ProjectLayouts(const ProjectLayouts&) = delete;
  ProjectLayouts& operator=(const ProjectLayouts&) = delete;

  // The set owns the loader; the map is emptied and read again at the next
  // query when a loader reports a change.
  void AddLoader(std::unique_ptr<IProjectLayoutLoader> loader);
  // Asks the loaders in order whether they changed and, at the first that
  // did, reads every loader again.
  void Refresh();
  void ReloadAll();

  // The layout of that name; none for the default layout's name and for an
  // unknown one.
  std::optional<ProjectLayout> Find(const CString& name);
  // Every layout in name order, the default layout included.
  std::vector<ProjectLayout> GetLayouts();
  // The file of the page type in the named layout, following its parents
  // and ending at the default layout's own file; empty for an unknown name.
  // A chain of parents that comes back to a layout already visited ends
  // there, as a chain without parent does.
  AbsolutePath ResolvePageFile(project::PageType pageType, const CString& layoutName);

  const CString& GetDefaultName() const { return m_strDefault; }

 private:
  void RefreshLocked();
  void ReloadAllLocked();

  std::mutex m_mutex;
  ProjectLayoutMap m_layouts;
  CString m_strDefault;
  std::vector<std::unique_ptr<IProjectLayoutLoader>> m_loaders;
};

}  // namespace layoutManager
