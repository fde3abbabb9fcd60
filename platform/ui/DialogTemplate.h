// Dialog templates and accelerator tables as data. The text form, one line per
// item, is the one the repository keeps them in:
//
//   # comment
//   DIALOG 708 "Goto line"
//   STYLE DS_MODALFRAME | WS_POPUP | WS_CAPTION | WS_SYSMENU
//   FONT 8 "MS Shell Dlg"
//   SIZE 180 60                                 (dialog units; optional)
//   LTEXT 2627 "Line Number:"
//   EDITTEXT 1293 "" ES_AUTOHSCROLL @ 60 8 100 14   (position in dialog units; optional)
//   DEFPUSHBUTTON 1 "OK"
//   CONTROL "SysListView32" 1962 "" LVS_REPORT | WS_BORDER
//   END
//
//   ACCELERATORS 366
//   Ctrl+Y 1342
//   Esc 34038
//   END
//
// Control kinds are those of resource scripts (PUSHBUTTON, DEFPUSHBUTTON,
// AUTOCHECKBOX, CHECKBOX, AUTORADIOBUTTON, RADIOBUTTON, AUTO3STATE, STATE3,
// GROUPBOX, LTEXT, CTEXT, RTEXT, ICON, EDITTEXT, COMBOBOX, LISTBOX) plus
// LISTVIEW, TREEVIEW and BROWSER; each starts from the kind's usual style and
// the flags after the text add to it ("NOT WS_TABSTOP" takes one away).
// Texts take the escapes \n \r \t \" \\. A control without a position is laid
// out in a simple flow (labels beside their fields, check boxes and lists in
// rows, group boxes around what follows them, push buttons at the end in a
// row at the bottom right), so that a dialog needs no coordinates to be shown.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/CString.h"
#include "platform/ui/WinUser.h"

namespace platform {

struct DialogControl {
  int id = -1;
  CString className;  // "Button", "Edit", ...
  CString text;
  DWORD style = 0;  // WS_CHILD is added when the control is created
  DWORD exStyle = 0;
  bool hasRect = false;
  int x = 0;  // dialog units
  int y = 0;
  int cx = 0;
  int cy = 0;
};

struct DialogTemplate {
  UINT id = 0;
  CString caption;
  DWORD style = WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME;
  DWORD exStyle = 0;
  CString fontFace = u"MS Shell Dlg";
  int fontPoints = 8;
  bool hasSize = false;
  int cx = 0;  // dialog units
  int cy = 0;
  std::vector<DialogControl> controls;
};

struct AcceleratorTable {
  UINT id = 0;
  std::vector<ACCEL> entries;
};

// Parses the text form; false (with the line and reason in error) on a
// malformed line, in which case nothing is registered by AddDialogResources.
bool ParseDialogResources(std::string_view text, std::vector<DialogTemplate>* dialogs,
                          std::vector<AcceleratorTable>* accelerators, std::string* error);

// Registers the templates and tables of the text (later ones replace earlier
// ones of the same number). False when the text does not parse.
bool AddDialogResources(std::string_view text, std::string* error = nullptr);
const DialogTemplate* FindDialogTemplate(UINT id);
const AcceleratorTable* FindAcceleratorTable(UINT id);

// A template's layout in pixels: the dialog's client size and each control's
// rectangle in the dialog's client coordinates, in template order.
struct DialogLayout {
  SIZE client{};
  std::vector<RECT> controls;
};
DialogLayout LayoutDialog(const DialogTemplate& dialog);

// Dialog units to pixels for the template font the program uses.
int DialogUnitsToPixelsX(int units);
int DialogUnitsToPixelsY(int units);

}  // namespace platform

// Translates a key message into WM_COMMAND for the window when the table has the key.
BOOL TranslateAcceleratorW(HWND hwnd, const platform::AcceleratorTable* table, const MSG* msg);
