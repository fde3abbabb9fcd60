// Conversions between UTF-16 text and byte texts in a code page, byte-order
// marks, the test for UTF-8 bytes and the byte stream the rich-edit control reads.
#pragma once

#include "platform/CString.h"
#include "platform/CodePage.h"

// Bytes in a code page to text. A negative length reads up to the terminating
// zero byte. In CP_UTF8 a leading byte-order mark is skipped. Bad bytes become
// U+FFFD; an unsupported code page gives the empty text.
CString MultiByteBufferToCString(const char* buffer, int length, UINT codePage);
CString MultiByteToCString(const CStringA& text, UINT codePage);
CString Utf8ToCString(const CStringA& text);

// Text to bytes in a code page; a character the code page cannot hold becomes
// '?'. A negative length reads up to the terminating zero unit. No byte-order
// mark is written. An unsupported code page gives the empty text.
CStringA WideBufferToMultiByte(const char16_t* buffer, int length, UINT codePage);
CStringA CStringToMultiByte(const CString& text, UINT codePage);
CStringA CStringToUtf8(const CString& text);

void StripUtf8Bom(CStringA& text);
void StripUnicodeBom(CString& text);

// Whether bytes look like UTF-8: a byte-order mark, or lead and continuation
// bytes in the right counts. Overlong forms and encoded surrogates pass.
bool IsUtf8Text(const CStringA& text);

// RTF markup to the 8-bit stream of the rich-edit control: markup characters pass
// as bytes, everything else becomes a \uN? escape, line feeds become paragraphs.
CStringA TextToRtf(const CString& text);
