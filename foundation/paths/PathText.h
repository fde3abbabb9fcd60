// Path texts that may be local Windows paths (C:\out, \\srv\share) or
// URL-style paths (/public_html/dir): each text carries its own separator
// style, and joining, splitting and taking apart follow it.
#pragma once

#include <vector>

#include "platform/CString.h"

// The backslash for a text of at least two characters whose second is a colon
// or whose first two are backslashes; otherwise the forward slash.
char16_t GetPathSeparator(const CString& path);
bool IsLocalPath(const CString& path);

// Brings the separators to one style: the forward-slash style (with a leading
// slash) for a text that is not local unless forceLocal is set, else the
// backslash style. Then adds or removes one trailing separator.
CString NormalizeSeparators(const CString& path, bool addTrailing, bool forceLocal);

CString AddTrailingSeparator(const CString& path);
CString RemoveTrailingSeparator(const CString& path);

// Joins two texts in the style of the first.
CString CombinePath(const CString& first, const CString& second, bool addTrailing = false);
CString CombinePath3(const CString& first, const CString& second, const CString& third);

CString GetFileNamePart(const CString& path);
// Up to and including the last separator, after normalisation; empty when
// there is none.
CString GetFolderPart(const CString& path);
// After the last dot anywhere in the text (a dot in a folder name counts).
CString GetFileExtension(const CString& path);
CString GetFileTitle(const CString& path);

// The components of a path; a network path's first element names the share.
std::vector<CString> SplitPath(const CString& path);

// A key under which two spellings of a path that differ in case or separator
// style compare equal.
CString GetPathKey(const CString& path);
CString StripLeadingSlash(const CString& path);
// Each of < > : " / \ | ? * becomes an underscore.
CString MakeSafeFileName(const CString& name);
