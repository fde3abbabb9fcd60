// The sets of page layouts from which a page's layout is chosen: the layouts
// shipped with the program, the user's own layouts kept outside any project,
// and the open project's own (user-modified) layouts. Each set reads itself
// from disk on first use and answers lookups by page type, name and file.
//
// The sets are reached from the build's template workers as well as from the
// main thread, so every public operation takes the set's lock for its
// duration and hands out copies, never references into the maps.
#pragma once

#include <functional>
#include <map>
#include <mutex>
#include <optional>
#include <vector>

#include "foundation/files/FileStampMap.h"
#include "layouts/sets/LayoutEntry.h"
#include "project/WorkSpaceItem.h"
#include "project/tables/PageDescriptor.h"

namespace layoutManager {

class PageLayouts : public project::CWorkSpaceItem {
 public:
  // The path is the catalogue file of the built-in set and the folder of the
  // other two.
  PageLayouts(const AbsolutePath& path, project::IWorkspace* workspace);
  ~PageLayouts() override;
  PageLayouts(const PageLayouts&) = delete;
  PageLayouts& operator=(const PageLayouts&) = delete;

  // True when some page type (or, in the user-modified set, some page) has a
  // layout of that name.
  bool HasLayout(const CString& name);
  void Clear();
  void EnsureLoaded();
  // Empties the set and points it at another folder or catalogue, read at
  // the next lookup.
  void SetPath(const AbsolutePath& path);
  AbsolutePath GetPath() const;
  bool IsLoaded() const;

  // The layouts of the page type in name order.
  std::vector<LayoutEntry> GetLayoutsOfPageType(int pageType);
  // The file of the named layout; with firstIfMissing and an unknown name,
  // the file of the type's first layout in name order; else empty.
  AbsolutePath GetLayoutFile(int pageType, const CString& name, bool firstIfMissing);
  std::optional<LayoutEntry> FindEntryByFile(const AbsolutePath& file);
  std::optional<LayoutEntry> FindLayoutEntry(int pageType, const CString& name);
  // The layout of that name under the lowest page type that has one; pages
  // of business templates are not searched.
  std::optional<LayoutEntry> FindLayoutByName(const CString& name);

 protected:
  using NameMap = std::map<CString, LayoutEntry>;

  // The members below run with m_mutex held.
  virtual void Load() = 0;
  virtual void ClearLocked();
  virtual void EnsureLoadedLocked();
  virtual bool HasLayoutLocked(const CString& name) const;
  virtual void OnPathChanged() {}
  // Files the entry under its page type and its file unless the type has
  // that name already or the file is filed; false when it was not filed.
  bool AddEntry(const LayoutEntry& entry);

  mutable std::mutex m_mutex;
  AbsolutePath m_path;
  std::map<int, NameMap> m_byPageType;
  std::map<AbsolutePath, LayoutEntry, LayoutFileLess> m_byFile;
  bool m_bLoaded = false;
};

// The layouts shipped in the template library: those its catalogue
// "pages.xml" names, and every "*.ly" beside it that the catalogue leaves
// out, named after its file. Read again whenever the catalogue's time moves.
class BuiltinPageLayouts : public PageLayouts {
 public:
  BuiltinPageLayouts(const AbsolutePath& catalogue, project::IWorkspace* workspace);

 protected:
  void Load() override;
  void EnsureLoadedLocked() override;
  void OnPathChanged() override;

 private:
  void LoadCatalogue();
  void ScanFolder();

  FileStampMap m_stamps;
};

// The user's own layouts: one sub-folder per layout, named as the layout,
// holding one "<page key>.ly" per page type. The older installation folder
// is read first and wins over the Documents folder.
class CustomLayouts : public PageLayouts {
 public:
  // Creates the folder when it is missing; the older folder is used only
  // when it exists.
  CustomLayouts(const AbsolutePath& folder, const AbsolutePath& legacyFolder, project::IWorkspace* workspace);

  AbsolutePath GetLegacyFolder() const { return m_legacyFolder; }

 protected:
  void Load() override;

 private:
  void LoadFolder(const AbsolutePath& folder);

  AbsolutePath m_legacyFolder;
};

// The open project's own layouts, in the working copy's "layouts" folder as
// "<prefix>~<name>.ly": the prefix is a page-type key, or the key text of one
// page of a business template. The only set that can be changed: every
// change refuses before touching anything when it cannot be done whole, and
// writes only files of this folder, so no shipped or shared layout file is
// ever changed. Failures raise std::runtime_error with a short English text.
class UserModifiedLayouts : public PageLayouts {
 public:
  // The business template a page of a business template belongs to (the
  // layout manager answers it). Called while the set's lock is held: it must
  // not come back into this set.
  using BusinessTemplateOfPage = std::function<CString(const project::PageDescriptor& page)>;

  UserModifiedLayouts(const AbsolutePath& folder, project::IWorkspace* workspace,
                      BusinessTemplateOfPage businessTemplateOfPage = nullptr);

  void SetBusinessTemplateOfPage(BusinessTemplateOfPage businessTemplateOfPage);

  // The layouts of that one page (of a business template), in name order.
  std::vector<LayoutEntry> GetLayoutsOfPage(const project::PageDescriptor& page);

  // A new layout of the page's type holding the text, in
  // "<page key>~<name>.ly". Raises "invalid name", "new name exists" (the
  // type has the name, or its file is there already) or "file write failed".
  LayoutEntry CreateLayout(const CString& text, const CString& name, const project::PageDescriptor& page);
  // A copy of any layout (built-in, custom, a business template's or one of
  // this set) under a new name; the copy of a business template's layout
  // belongs to the page. Raises "invalid name", "new name exists" or
  // "file copy failed".
  LayoutEntry CopyLayout(const LayoutEntry& source, const CString& newName, const project::PageDescriptor& page);
  // Renames every layout of that name (under each page type, or else each
  // page) with its file. Raises "invalid name", "not found", "new name
  // exists", "found in 1st map, not found in 2nd" or "file rename failed";
  // nothing changes on a failure. Returns the renamed layout (the one of the
  // lowest page type or first page).
  LayoutEntry Rename(const CString& oldName, const CString& newName);
  // Deletes every layout of that name with its file. Raises "not found",
  // "found in 1st map, not found in 2nd" or "can't delete file on disk"; a
  // layout whose file could not be deleted stays in the set.
  void Delete(const CString& name);
  // Replaces the text of a layout of this set in its own file (through a
  // temporary file). Any other layout, a shipped or custom one among them,
  // is refused with "not a user-modified layout": copy it first.
  void WriteLayoutText(const LayoutEntry& layout, const CString& text);

 protected:
  void Load() override;
  void ClearLocked() override;
  bool HasLayoutLocked(const CString& name) const override;

 private:

  std::map<project::PageDescriptor, NameMap> m_byPage;
  BusinessTemplateOfPage m_businessTemplateOfPage;
};

}  // namespace layoutManager
