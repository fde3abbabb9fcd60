// The tables the generated application keeps for its own administration, and
// the turning of user texts (table, field and caption names) into identifiers
// that generated PHP and JavaScript code can use.
#pragma once

#include <string>
#include <vector>

#include "platform/CString.h"

// "admin_rights", "admin_members" and "admin_admembers", compared exactly.
bool IsAdminTable(const CString& table);
// Those three and "admin_usergroups" and "admin_users".
bool IsUsersAdminTable(const CString& table);

// The names of the five admin tables in ascending order.
const std::vector<CString>& GetAdminTableNames();

// Tests of one UTF-16 unit: ASCII only.
inline bool IsAsciiLetter(char16_t c) { return (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z'); }
inline bool IsAsciiDigit(char16_t c) { return c >= u'0' && c <= u'9'; }
inline bool IsAsciiAlnum(char16_t c) { return IsAsciiLetter(c) || IsAsciiDigit(c); }

// True when every character is an ASCII letter, digit or '_' (also for "").
bool IsIdentifier(const CString& text);
// A copy of the same length with every other character replaced by '_'.
CString ToIdentifier(const CString& text);
std::u16string ToIdentifier(const std::u16string& text);
// Replaces the text by its identifier form and returns a copy of it.
CString MakeIdentifierInPlace(CString& text);
// Blanks, '#', apostrophes and '$' replaced by '_'.
CString ReplaceNameSeparators(const CString& text);
