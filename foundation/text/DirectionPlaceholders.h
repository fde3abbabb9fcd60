// The "%left%" and "%right%" placeholders of style sheets and pages, turned
// into the sides of the left-to-right or the right-to-left edition.
#pragma once

#include "platform/CString.h"

// "%left%" becomes "left" and "%right%" "right"; with rightToLeft the sides
// change places. One pass over the text: a replacement is never read again
// as part of a placeholder, so "%%left%%" gives "%right%" in a right-to-left
// sheet and not a second turn back to "%left%".
CString SwapLeftRight(const CString& text, bool rightToLeft);
