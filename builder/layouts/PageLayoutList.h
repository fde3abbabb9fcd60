// The page layouts a business template brings: its list file "layouts.xml",
// which names layouts and the pages they serve, and the ".ly" files beside it,
// which serve the page their names give. The layout manager keeps one list
// per business template of the project.
#pragma once

#include <array>
#include <functional>
#include <map>
#include <vector>

#include "foundation/files/FileStampMap.h"
#include "foundation/paths/PathValues.h"
#include "platform/CString.h"
#include "project/bricks/PageOrder.h"
#include "project/tables/PageTypes.h"

namespace layoutManager {

struct PageLayoutEntry {
  CString name;
  AbsolutePath file;
  int pageType = 0;
  // Kept for the layout manager; the list leaves them unset.
  std::array<bool, 2> managerFlags{};
  CString managerValue;
  CString businessTemplate;
};

struct PathNoCaseLess {
  bool operator()(const AbsolutePath& a, const AbsolutePath& b) const {
    return a.GetText().CompareNoCase(b.GetText()) < 0;
  }
};

class PageLayoutList {
 public:
  // Whether the project's database has a table of that name (without schema,
  // in any letter case); a layout file named after a table serves its page
  // only then.
  using TableCheck = std::function<bool(const CString& table)>;

  PageLayoutList() = default;
  // Nothing is read before the first query. Without a check no table is
  // known.
  PageLayoutList(const AbsolutePath& listFile, const CString& businessTemplate, TableCheck hasTable = nullptr);

  // Empties the list and points it at another list file, read at the next query.
  void SetFile(const AbsolutePath& listFile);
  // The layouts filed for the page without its schema prefix, tab and page
  // id, in the order of their names.
  std::vector<PageLayoutEntry> GetPageLayouts(const project::PageDescriptor& page);
  // True when any page has a layout of exactly that name.
  bool HasLayout(const CString& name);

  const AbsolutePath& GetFile() const { return m_listFile; }
  const CString& GetBusinessTemplate() const { return m_businessTemplate; }
  size_t GetFileCount() const { return m_byFile.size(); }

 private:
  void ReloadIfChanged();
  void Load();
  void ScanLayoutFiles(const AbsolutePath& folder);
  void File(const project::PageDescriptor& page, PageLayoutEntry entry);

  std::map<project::PageDescriptor, std::map<CString, PageLayoutEntry>, bricks::PageDescriptorLess> m_byPage;
  std::map<AbsolutePath, PageLayoutEntry, PathNoCaseLess> m_byFile;
  FileStampMap m_stamps;
  AbsolutePath m_listFile;
  CString m_businessTemplate;
  TableCheck m_hasTable;
};

}  // namespace layoutManager
