// The template source folders a project draws on: its own "source", the
// "source" of every business template merged into it, and the library's
// "source" in the installation. Decides which copy of a file is used.
#pragma once

#include <map>
#include <vector>

#include "foundation/paths/PathValues.h"
#include "platform/CString.h"
#include "project/WorkSpaceItem.h"

namespace sourceFiles {

// One file or folder of a source tree, or the not-found entry (both paths
// empty). The business template is the one that supplied the file; empty for
// the project's and the library's own folders.
class SourceFileEntry {
 public:
  SourceFileEntry() = default;
  SourceFileEntry(const RelativePath& relative, const AbsolutePath& absolute, bool folder,
                  const CString& businessTemplate = CString())
      : m_relative(relative), m_absolute(absolute), m_bFolder(folder), m_strBusinessTemplate(businessTemplate) {}

  // Only the relative path tells: the root of a tree is stored with an empty
  // one, so it is never reported as found.
  bool IsEmpty() const { return m_relative.IsEmpty(); }
  bool IsFolder() const { return m_bFolder; }
  const RelativePath& GetRelativePath() const { return m_relative; }
  // The absolute path on disk.
  const AbsolutePath& GetName() const { return m_absolute; }
  const CString& GetBusinessTemplate() const { return m_strBusinessTemplate; }
  void SetBusinessTemplate(const CString& name) { m_strBusinessTemplate = name; }

 private:
  RelativePath m_relative;
  AbsolutePath m_absolute;
  bool m_bFolder = false;
  CString m_strBusinessTemplate;
};

// One source tree scanned into memory: every entry below the root by its
// relative path, keys compared by code unit with case, the root itself under
// the empty key.
class SourceFolderIndex {
 public:
  SourceFolderIndex() = default;
  explicit SourceFolderIndex(const AbsolutePath& root) : m_root(root) {}

  const AbsolutePath& GetRoot() const { return m_root; }
  void SetRoot(const AbsolutePath& root) { m_root = root; }
  void Clear() { m_entries.clear(); }
  // Scans the whole tree; a folder that cannot be read adds nothing.
  void Scan();
  const SourceFileEntry* Find(const RelativePath& path) const;
  // Appends everything at any depth below the folder, in key order.
  void CollectBelow(const RelativePath& folder, std::vector<SourceFileEntry>& out) const;

 private:
  AbsolutePath m_root;
  std::map<CString, SourceFileEntry> m_entries;
};

class Manager : public project::CWorkSpaceItem {
 public:
  // The project folder given, or (when empty) the workspace's at each call;
  // the installation folder given, or (when empty) the program's own.
  explicit Manager(project::IWorkspace* workspace, const AbsolutePath& projectFolder = AbsolutePath(),
                   const AbsolutePath& installationFolder = AbsolutePath());
  ~Manager() override;
  Manager(const Manager&) = delete;
  Manager& operator=(const Manager&) = delete;

  // On: every source tree is scanned once and lookups answer from memory
  // (the gathering of a build). Off: the scans are dropped and every lookup
  // asks the disk again. Not while lookups run on other threads.
  void SetCaching(bool on);
  bool IsCaching() const { return m_bCaching; }
  // Scans all trees again (also when caching is off).
  void Rescan();
  // Forgets every scan; the roots stay.
  void Clear();
  // After the project moved or took in a business template: its own source
  // tree is rooted below that folder and everything is scanned anew.
  void UpdateProjectFolder(const AbsolutePath& projectFolder);

  // The copy of a file to use: the project's own, then the business
  // templates', then the library's. Not found: an empty entry.
  SourceFileEntry FindFile(const RelativePath& path) const;
  // The copy on the project's side: in the named business template (any of
  // them, after the project's own folder, for an empty name). Without caching
  // the library's copy answers last.
  SourceFileEntry FindFileInBusinessTemplate(const CString& businessTemplate, const RelativePath& path) const;
  // Everything below the folder as scanned: the library's entries, then the
  // project's, then each business template's. Nothing without caching.
  void ListFolder(const RelativePath& folder, std::vector<SourceFileEntry>& out) const;
  // The project's business templates: the folders of "business" that hold
  // their own "<name>.zavkt10", in name order; appended to out.
  void GetBusinessTemplates(std::vector<CString>& out) const;

  AbsolutePath GetProjectSourceFolder() const;
  AbsolutePath GetInstallationSourceFolder() const { return m_installation.GetRoot(); }

 private:
  AbsolutePath GetProjectFolderNow() const;
  // The scanned project tree, then each business template's in name order.
  SourceFileEntry FindOnProjectSide(const RelativePath& path) const;
  SourceFileEntry FindDirect(const CString& businessTemplate, const RelativePath& path, bool anyBusiness,
                             bool library) const;

  // Business template name -> its source tree, in code-unit name order.
  std::map<CString, SourceFolderIndex> m_business;
  SourceFolderIndex m_installation;
  SourceFolderIndex m_project;
  AbsolutePath m_projectFolder;
  bool m_bCaching = false;
};

// True for the names every scan and listing skips: ".", "..", ".svn" and
// "CVS", compared exactly.
bool IsSkippedName(const CString& name);

}  // namespace sourceFiles
