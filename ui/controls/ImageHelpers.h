// The program's own resources as images and texts for the user interface: a
// PNG resource as a GDI+ bitmap, an icon as a small menu bitmap, an HTML
// resource as text, and an image of the installation as a file: address.
#pragma once

#include "platform/ui/GdiPlus.h"

class CWnd;

// A new bitmap owned by the caller, or null (the last error is then
// ERROR_FUNCTION_FAILED when reading failed).
Gdiplus::Bitmap* LoadPngResource(UINT id);

// Sets the text to the UTF-8 resource decoded; false leaves it unchanged.
bool LoadHtmlResourceText(UINT id, CString& text);
CString GetHtmlResourceText(UINT id);

// "file:///" and the path of baseFolder\images\fileName, percent-encoded with
// "/", ":" and spaces (as %20) kept readable.
CString GetImageFileUrl(const CString& baseFolder, const CString& fileName);

// A new 16 by 16 bitmap of the icon on the menu colour, owned by the caller;
// window may be null.
HBITMAP CreateMenuBitmapFromIcon(UINT iconId, CWnd* window);
