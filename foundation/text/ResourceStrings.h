// Texts of the program's string table by number, plain or used as a printf-style
// format, and the resource-identifier form of a text pointer.
#pragma once

#include <cstdint>

#include "platform/CString.h"
#include "platform/WinTypes.h"

// The text of a string-table entry; empty when there is none.
CString LoadResourceString(UINT id);
CString LoadTableString(UINT id);

// The entry's text used as a format. It is formatted even without arguments,
// so an entry shown this way writes a literal percent sign as "%%".
template <typename... Args>
CString LoadFormatString(UINT id, const Args&... args) {
  return FormatString(LoadResourceString(id), args...);
}

// A text pointer whose value is below 0x10000 carries a string-table number
// instead of an address.
inline bool IsIntResource(const void* p) { return reinterpret_cast<std::uintptr_t>(p) < 0x10000; }
inline const char16_t* MakeIntResource(UINT id) {
  return reinterpret_cast<const char16_t*>(static_cast<std::uintptr_t>(id & 0xFFFF));
}

// A copy of the text, or the string-table text when the pointer carries a
// number; a null pointer gives an empty text.
CString MakeString(const char16_t* text);
