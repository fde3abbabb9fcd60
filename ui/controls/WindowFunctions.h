// Free functions over windows: emphasised labels (bold, underlined, larger
// fonts), menus without check-mark space, sorted insertion into combo boxes,
// the font families of the system, layout arithmetic, dialog focus and the
// search of a tree control by item text.
#pragma once

#include <set>

#include "platform/ui/Controls.h"
#include "platform/ui/Menu.h"

// Sets the menu's style to MNS_NOCHECK (the style is replaced, not combined).
void SetMenuNoCheck(HMENU menu, bool applyToSubmenus);

// Each gives the window a changed copy of its current font; nothing happens
// for a missing window or one without a font. The window keeps the new font.
void SetWindowFontBold(CWnd* window, bool bold);
void SetWindowFontUnderline(CWnd* window, bool underline);
// The height grows by the units away from zero (-11 by 2 gives -13, 0 gives 2).
void EnlargeWindowFont(CWnd* window, int units);

// Inserts before the first item that compares greater (equal texts go after
// the existing ones); returns the index.
int ComboInsertSorted(CComboBox* combo, const CString& text, bool ignoreCase);

// The font names of the system, ordered, filled once.
const std::set<CString>& GetFontFamilies();

// The second window's bottom edge minus the first's; 0 when either is missing.
int BottomDistance(CWnd* parent, CWnd* first, CWnd* second);

// Moves the dialog's focus to the control as the dialog manager does.
void FocusDialogControl(CWnd* dialog, CWnd* control);

// Depth first from the start item (the start item itself first), or over the
// roots without one; the first item whose text equals the text, or null.
HTREEITEM FindTreeItemByText(CTreeCtrl* tree, HTREEITEM start, const CString& text);
