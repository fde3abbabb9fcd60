// The catalogue of every brick the open project can place: the template
// library's "bricks.xml", one catalogue per business template of the project,
// and the brick names that belong to each page type. The builder owns one.
#pragma once

#include <map>
#include <mutex>
#include <set>

#include "foundation/paths/PathValues.h"
#include "platform/CString.h"
#include "project/WorkSpaceItem.h"
#include "project/bricks/BrickCatalogue.h"

namespace bricks {

// A brick found for a key, with its template file; an empty name (and path)
// when there is no such brick.
struct BrickDescriptor : BrickInfo {
  AbsolutePath path;
  // The business template the description came from; empty for the library.
  CString businessTemplate;

  CString GetPlExpr() const { return plexpr; }
};

struct NoCaseLess {
  bool operator()(const CString& a, const CString& b) const { return a.CompareNoCase(b) < 0; }
};

// Build workers look bricks up while the main thread may reload or re-point a
// catalogue: every operation that reads or changes a catalogue holds the
// manager's lock for its whole length.
class BrickManager : public project::CWorkSpaceItem {
 public:
  // Over the installation's template library; reads only the page-type lists
  // now, the catalogues at their first lookup.
  explicit BrickManager(project::IWorkspace* workspace);
  // The same with the installation folder given.
  BrickManager(project::IWorkspace* workspace, const AbsolutePath& installationFolder);
  ~BrickManager() override;
  BrickManager(const BrickManager&) = delete;
  BrickManager& operator=(const BrickManager&) = delete;

  BrickDescriptor GetBrick(const BrickKey& key);
  // A file below a bricks folder: the business template's when it has it,
  // else the library's; empty when neither has.
  AbsolutePath FindBrickFile(const CString& fileName, const CString& businessTemplate) const;
  std::set<CString> GetPageTypeBricks(int pageType);
  // The brick of the target page type that stands for a brick of the source
  // type (the source type's key in upper case replaced by the target's);
  // empty when the target type lists no such brick.
  CString MapBrickToPageType(const CString& brickName, int fromPageType, int toPageType);
  // The same with the keys in lower case, as the layouts name their bricks
  // ("viewfields" becomes "editfields"); a target type without a list gives
  // empty.
  CString ConvertBrickName(const CString& brickName, int fromPageType, int toPageType);
  void AddBusinessTemplate(const CString& name);
  // Points every business catalogue at its file below the current project
  // folder (after save-as or a business template merge).
  void UpdateBusinessTemplatePaths();

  AbsolutePath GetBusinessBricksFolder(const CString& name) const;
  const AbsolutePath& GetLibraryBricksFolder() const { return m_libraryFolder; }

 private:
  BrickDescriptor FindBrickLocked(const BrickKey& key);
  BrickCatalogue& BusinessCatalogueLocked(const CString& name);
  void LoadPageTypeBricks(const AbsolutePath& file);
  CString RenameForPageType(const CString& brickName, int fromPageType, int toPageType, bool upperCaseKeys);

  AbsolutePath m_libraryFolder;
  mutable std::mutex m_lock;
  BrickCatalogue m_library;
  std::map<CString, BrickCatalogue, NoCaseLess> m_business;
  std::map<int, std::set<CString>> m_pageTypeBricks;
};

}  // namespace bricks
