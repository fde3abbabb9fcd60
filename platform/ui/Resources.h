// The program's own resources (images, HTML pages, icons) by type and number,
// as the executable's resource section holds them on Windows. Images are kept
// as PNG bytes. Tables built from the repository's resource folders register
// their entries at start-up; tests register their own.
#pragma once

#include <string>
#include <string_view>

#include "platform/CString.h"
#include "platform/ui/Gdi.h"

namespace platform {

// Resource types by name: numeric Win32 types are written "#<number>"
// ("#23" for RT_HTML); custom types by their name ("PNG").
CString ResourceTypeName(UINT numericType);

void RegisterResource(const CString& type, UINT id, std::string bytes);
void UnregisterResource(const CString& type, UINT id);
// The bytes of a resource; false when there is none.
bool FindResourceBytes(const CString& type, UINT id, std::string_view* bytes);

// Images: a bitmap resource (RT_BITMAP, PNG bytes) as a bitmap; an icon
// resource (RT_GROUP_ICON, PNG bytes) as an icon; null when there is none or
// the bytes do not decode.
HBITMAP LoadBitmapResource(UINT id);
HICON LoadIconResource(UINT id);

}  // namespace platform
