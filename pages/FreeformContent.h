// The stored free-form text of a page: one UTF-8 file per page and edition in
// the project's free-form folder, with the page's settings in its table and a
// sub-version for every change.
#pragma once

#include "pages/FreeformProject.h"
#include "platform/CString.h"

// Page types that can be laid out free-form, and a valid table.
bool IsFreeFormPage(const FreeformPage& page, const IFreeformTable* table);

// The page's name in its table's free-form list; a tab adds "_" and its tab id.
CString GetFreeFormKey(const FreeformPage& page);

// The sub-version action letter of an action code (1 "s" ... 5 "t").
CString GetFreeFormActionLetter(int action);

// The stored text of the page's edition, "" when there is none.
CString ReadFreeFormContent(IFreeformProject& project, const FreeformPage& page, IFreeformTable* table, bool mobile);

// Stores the text unless the edition already holds it. The file is written
// first (replaced whole); only then are the settings updated and a sub-version
// recorded. False when nothing could be stored.
bool SaveFreeFormContent(IFreeformProject& project, const CString& text, const FreeformPage& page, IFreeformTable* table,
                         bool mobile, int action);

// Removes the edition's file; the page's settings go when no edition is left.
void DeleteFreeFormContent(IFreeformProject& project, const FreeformPage& page, bool mobile);

// Empties the edition's folder (the desktop folder keeps its "mobile" folder);
// the settings go when the other edition holds no texts either.
void DeleteAllFreeFormContent(IFreeformProject& project, bool mobile);
