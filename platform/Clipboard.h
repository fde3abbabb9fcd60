// The clipboard: opened by one window at a time, holding data by format.
// Without a display it is the process's own; text is what the program puts there.
#pragma once

#include <optional>

#include "platform/CString.h"
#include "platform/WinTypes.h"

constexpr UINT CF_TEXT = 1;
constexpr UINT CF_UNICODETEXT = 13;

// Fails while another window holds the clipboard open.
BOOL OpenClipboard(HWND owner);
BOOL CloseClipboard();
BOOL EmptyClipboard();  // only while open
BOOL IsClipboardFormatAvailable(UINT format);

namespace platform {

// The data calls take text directly in place of global memory blocks.
BOOL SetClipboardTextData(UINT format, const CString& text);  // only while open
std::optional<CString> GetClipboardTextData(UINT format);    // only while open

}  // namespace platform
