// Shows framework strings as UTF-8 text in test failure messages instead of
// their bytes. Internal linkage, so that every test file may include it.
#pragma once

#include <ostream>

#include "platform/CString.h"

[[maybe_unused]] static void PrintTo(const CString& text, std::ostream* os) { *os << '"' << ToUtf8String(text) << '"'; }
