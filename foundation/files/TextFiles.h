// Whole files read into memory and written from memory, converting between
// the program's UTF-16 text and the bytes of a file in a Windows code page.
// Writers replace a file atomically: a failed write leaves the old file whole.
#pragma once

#include "foundation/paths/PathValues.h"
#include "platform/CString.h"
#include "platform/WinTypes.h"

// Readers return false, leaving the output as it was, when the file cannot be
// read.
bool ReadTextFile(const CString& path, CString& text, UINT codePage);
bool ReadFileBytes(const CString& path, CStringA& bytes);
// The bytes as UTF-16LE units, a leading U+FEFF kept; an odd last byte is dropped.
bool ReadUtf16File(const CString& path, CString& text);

// Writers add no byte-order mark. Unless silent, a failure is shown in a
// message box.
bool WriteTextFile(const CString& path, const CString& text, UINT codePage, bool silent = false);
bool WriteTextFileSilent(const CString& path, const CString& text, UINT codePage);
bool WriteUtf16File(const CString& path, const CString& text);
bool WriteFileBytes(const CString& path, const CStringA& bytes, bool silent = false);
// Writes to the path or, when that fails, to "<title><n>.<extension>" beside it
// (n from 1 to 98); the path names the file written, or after 99 failures the
// next untried name. Shows nothing.
bool WriteTextFileToFreeName(AbsolutePath& path, const CString& text, UINT codePage);
// Appends in place, creating the file when missing. Shows nothing.
bool AppendTextFile(const CString& path, const CString& text, UINT codePage);

// True when the file or folder's status can be read.
bool PathExists(const CString& path);
// The low 32 bits of the size (0 for a folder), or -1 when the status cannot
// be read.
LONGLONG GetFileLength(const CString& path);
