// The page types of the generated application: every page has one (the list
// page of a table, the login page, a tab of a view page, ...). A type turns
// into its key, display name and captions and back, and falls into the
// groupings on which the rest of the program decides.
#pragma once

#include "platform/CString.h"

namespace project {

// A page-type id, 1 to 38; 0 is no page type, and any id outside 0..38 reads
// like 0. It converts to and from its integer freely, so that the many places
// that hold a type as a number keep doing so.
class PageType {
 public:
  constexpr PageType(int id = 0) : m_id(id) {}
  constexpr operator int() const { return m_id; }
  constexpr int GetId() const { return m_id; }

 private:
  int m_id;
};

// The key ("list" for 11); empty for 0 and ids outside 1..38.
CString PageTypeToKey(PageType type);
// The display name ("List page" for 11); empty for 0 and ids outside 1..38.
CString PageTypeToDisplayName(PageType type);
// The type whose key equals the text exactly ("List" is not "list"); 0 else.
PageType PageKeyToPageType(const CString& key);
// The type whose display name equals the text exactly; 0 else.
PageType DisplayNameToPageType(const CString& displayName);
// The captions of the type in the interface language, from the string table;
// empty for types without one (1, 13; 31 has no short caption).
CString PageTypeToCaption(PageType type);
CString PageTypeToShortCaption(PageType type);
// The table an admin page stands for: "admin_members" (29), "admin_rights"
// (30), "admin_admembers" (31); empty for every other type.
CString AdminPageTypeToTableName(PageType type);
// A form page to the page shown once it succeeded (3 to 6, 4 to 7, 5 to 8) and
// back; every other type stays as it is.
PageType FormPageToSuccessPage(PageType type);
PageType SuccessPageToFormPage(PageType type);
// 0 pages that edit field values (add, edit, search), 1 pages that show them,
// 2 the register page, 4 the filter, 5 every other type.
int GetPageTypeCategory(PageType type);

// A page of a table: 9-20, 22-26 and 35-38.
bool IsValidPageType(PageType type);
// The three admin pages, 29-31.
bool IsAdminPageType(PageType type);
// The login, registration and password pages (2-8) and the admin pages.
bool IsLoginOrAdminPageType(PageType type);
// A tab of a page: 25 and 26.
bool IsTabPageType(PageType type);
// List, view and the two print pages: 11, 12, 17 and 19.
bool IsListViewOrPrintPageType(PageType type);
// The form pages followed by a success page: 3, 4 and 5.
bool HasSuccessPage(PageType type);
// Pages whose fields show with their edit formats: categories 0 and 2.
bool IsEditPageCategory(PageType type);

}  // namespace project
