// Cutting a text into the pieces between separators: the one split that
// paths, lists, queries, version texts and file lists all use.
#pragma once

#include <string_view>
#include <vector>

#include "platform/CString.h"

// Whether the empty pieces (between two separators in a row, or before a
// leading or after a trailing one) are part of the result. With Keep, n
// separators always give n + 1 pieces, so an empty text gives one empty piece.
enum class EmptyParts { Keep, Skip };

// The pieces between occurrences of the separator character.
std::vector<CString> SplitText(std::u16string_view text, char16_t separator, EmptyParts emptyParts);
// The pieces between occurrences of the separator text (such as CR LF); an
// empty separator cuts nothing.
std::vector<CString> SplitText(std::u16string_view text, std::u16string_view separator, EmptyParts emptyParts);
// The pieces between units that are any of the separators; with Skip, a run of
// separators divides like one.
std::vector<CString> SplitTextAtAny(std::u16string_view text, std::u16string_view separators, EmptyParts emptyParts);
