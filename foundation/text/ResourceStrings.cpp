// Texts of the string table by number.
#include "foundation/text/ResourceStrings.h"

#include "foundation/resources/StringTable.h"

CString LoadResourceString(UINT id) {
  const char16_t* text = FindResourceString(id);
  return CString(text ? text : u"");
}

CString LoadTableString(UINT id) { return LoadResourceString(id); }

CString MakeString(const char16_t* text) {
  if (IsIntResource(text)) {
    // Number 0 is the null pointer: no text.
    return text ? LoadResourceString(static_cast<UINT>(reinterpret_cast<std::uintptr_t>(text))) : CString();
  }
  return CString(text);
}
