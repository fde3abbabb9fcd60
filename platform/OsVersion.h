// What the system says of itself: its distribution and its kernel.
#pragma once

#include "platform/CString.h"

namespace platform {

// The distribution's name (PRETTY_NAME of os-release, else its NAME and
// VERSION, else the kernel's name), then the kernel's release in the form
// "(Build <release>)"; empty when the system says nothing.
CString GetOsVersionText();

}  // namespace platform
