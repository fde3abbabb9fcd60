// Shows framework strings as text in test failure messages.
#pragma once

#include <ostream>

#include "platform/CString.h"

inline void PrintTo(const CString& s, std::ostream* os) { *os << '"' << ToUtf8String(s) << '"'; }
