// What the page model asks of the visual page editor: the template file name
// that the editor's item of a page type gives a page. The editor installs its
// item list at start-up; until then no type has an item.
#pragma once

#include <memory>
#include <vector>

#include "platform/CString.h"
#include "project/tables/PageTypes.h"

namespace project {

class IWorkspace;

class IVisualEditorItem {
 public:
  virtual ~IVisualEditorItem() = default;
  virtual PageType GetPageType() const = 0;
  // The template file name of the page below the project's templates folder;
  // empty when the item has no file of its own. Null project: the open one.
  virtual CString GetFileName(const CString& table, PageType parentType, const CString& tabId,
                              const CString& pageId, IWorkspace* project) const = 0;
  // How the item names its file: 0 and 2 by the page name, 1 by the table's
  // short name and the page name, 3 by its type's key (a script), 4 a tab
  // of a table's page. Items that do not say are of kind 0.
  virtual int GetKind() const { return 0; }
  // The name the layouts know the item by; the key of its page type unless
  // the item has a name of its own.
  virtual CString GetName() const { return PageTypeToKey(GetPageType()); }
};

namespace VisualEditorItems {

// Replaces the application's item list (an empty list removes it).
void Install(std::vector<std::shared_ptr<const IVisualEditorItem>> items);
// The first item of the list whose page type is the type; null when none.
std::shared_ptr<const IVisualEditorItem> FindByPageType(PageType type);
// The installed items in list order.
std::vector<std::shared_ptr<const IVisualEditorItem>> GetAll();

}  // namespace VisualEditorItems

}  // namespace project
