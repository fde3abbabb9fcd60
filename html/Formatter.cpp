// Indentation of the formatted rendering.
#include "html/Formatter.h"

#include <algorithm>

namespace HTMLParser {

void Formatter::WriteIndent(int extraLevels) {
  // Deeper levels are indented no further: a page of thousands of nested or
  // unclosed blocks must not make the output grow with the square of its length.
  int levels = std::min(m_depth + extraLevels, kMaxIndentLevels);
  int blanks = levels * m_indentWidth;
  static const char16_t kBlanks[] = u"                                                                ";
  constexpr int kChunk = static_cast<int>(sizeof(kBlanks) / sizeof(kBlanks[0])) - 1;
  while (blanks > 0) {
    int n = blanks < kChunk ? blanks : kChunk;
    m_output.Append(kBlanks, n);
    blanks -= n;
  }
}

}  // namespace HTMLParser
