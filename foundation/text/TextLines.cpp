// Line arithmetic over texts.
#include "foundation/text/TextLines.h"

#include <climits>
#include <cstdint>

namespace {

bool IsBreak(char16_t c) { return c == u'\r' || c == u'\n'; }

// The position, moved back to the terminator when it lies beyond it.
int ClampToText(const char16_t* text, int position) {
  if (position <= 0) return 0;
  int i = 0;
  while (i < position && text[i] != 0) ++i;
  return i;
}

}  // namespace

int LineIndexOfPosition(const char16_t* text, int position) {
  if (!text) return 0;
  int count = 0;
  for (int i = 0; i < position && text[i] != 0; ++i) {
    char16_t c = text[i];
    if (!IsBreak(c)) continue;
    ++count;
    char16_t partner = c == u'\r' ? u'\n' : u'\r';
    if (text[i + 1] == partner) ++i;
  }
  return count;
}

int LineStartOfPosition(const char16_t* text, int position) {
  if (!text) return 0;
  for (int i = ClampToText(text, position); i >= 0; --i) {
    if (IsBreak(text[i])) return i + 1;
  }
  return 0;
}

int LineEndOfPosition(const char16_t* text, int position) {
  if (!text) return 0;
  int i = ClampToText(text, position);
  while (text[i] != 0 && !IsBreak(text[i])) ++i;
  if (text[i] != 0 && IsBreak(text[i + 1])) ++i;
  return i;
}

int LineOffsetOfItem(const std::vector<CString>& lines, int index) {
  if (index < 0 || static_cast<size_t>(index) >= lines.size()) return -1;
  int64_t offset = 0;
  for (int i = 0; i < index; ++i) offset += lines[static_cast<size_t>(i)].GetLength() + 1;
  return offset > INT_MAX ? INT_MAX : static_cast<int>(offset);
}
