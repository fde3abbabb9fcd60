// Base64 (standard alphabet, '=' padding, no line breaks) between bytes and text.
#pragma once

#include <cstddef>
#include <memory>

#include "platform/CString.h"
#include "platform/WinTypes.h"

CString Base64Encode(const BYTE* bytes, size_t count);

// Decodes whole groups of four characters, up to the first zero unit; trailing
// characters of an incomplete group are ignored and characters outside the
// alphabet are not rejected. The result holds count bytes followed by one zero
// byte; it is empty (and count 0) when the text holds no whole group.
std::unique_ptr<BYTE[]> Base64Decode(const CString& text, size_t& count);
