// New random identifiers in the GUID form (version 4), from the system's
// cryptographic random source.
#pragma once

#include <cstddef>

#include "platform/WinTypes.h"

namespace platform {

GUID CreateGuid();

// Fills the buffer from the system's cryptographic random source.
void FillRandomBytes(void* buffer, std::size_t count);

}  // namespace platform
