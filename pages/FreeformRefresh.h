// Bringing a built or customized page up to date with the free-form layout
// its table keeps for it, as the build does before a page is written.
#pragma once

#include "pages/FreeformProject.h"
#include "platform/CString.h"

// True when the page is laid out free-form in its table: a page type that can
// be, and the table's setting for the page says it is. The setting serves
// both editions; the mobile flag names the edition that asks.
bool NeedsFreeFormRefresh(IFreeformTable* table, const FreeformPage& page, bool mobile);

// Puts the edition's stored free-form text in place of the page's free-form
// block, or of its field grid when the page has no block yet. True when the
// page's markup changed; the text is left alone otherwise (also when the
// edition has no stored text).
bool RefreshFreeFormPage(IFreeformProject& project, IFreeformTable* table, const FreeformPage& page, bool mobile,
                         CString& text);
