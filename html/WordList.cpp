// Words of blank-separated lists such as class values.
#include "html/Tag.h"

#include "foundation/text/SplitText.h"

namespace HTMLParser {
namespace {

bool StartsWord(std::u16string_view text, size_t pos) { return pos == 0 || IsBlankChar(text[pos - 1]); }
bool EndsWord(std::u16string_view text, size_t end) { return end == text.size() || IsBlankChar(text[end]); }

}  // namespace

int FindWord(std::u16string_view text, std::u16string_view word) {
  if (word.empty()) return -1;
  for (size_t pos = text.find(word); pos != std::u16string_view::npos; pos = text.find(word, pos + 1)) {
    if (StartsWord(text, pos) && EndsWord(text, pos + word.size())) return static_cast<int>(pos);
  }
  return -1;
}

int FindWordStart(std::u16string_view text, std::u16string_view prefix) {
  if (prefix.empty()) return -1;
  for (size_t pos = text.find(prefix); pos != std::u16string_view::npos; pos = text.find(prefix, pos + 1)) {
    if (StartsWord(text, pos)) return static_cast<int>(pos);
  }
  return -1;
}

bool WordListContains(const CString& list, const CString& word) { return FindWord(list.view(), word.view()) >= 0; }

bool WordListContainsAll(const CString& list, const std::vector<CString>& words) {
  for (const CString& w : words) {
    if (!WordListContains(list, w)) return false;
  }
  return true;
}

bool WordListContainsPrefix(const CString& list, const CString& prefix) {
  return FindWordStart(list.view(), prefix.view()) >= 0;
}

CString WordListGetWithPrefix(const CString& list, const CString& prefix) {
  int start = FindWordStart(list.view(), prefix.view());
  if (start < 0) return CString();
  int end = start;
  while (end < list.GetLength() && !IsBlankChar(list[end])) ++end;
  return list.Mid(start, end - start);
}

bool ReplaceWord(CString& text, const CString& word, const CString& replacement) {
  int pos = FindWord(text.view(), word.view());
  if (pos < 0) return false;
  int start = pos;
  int end = pos + word.GetLength();
  if (replacement.IsEmpty()) {
    if (pos == 0) {
      if (end < text.GetLength() && IsBlankChar(text[end])) ++end;
    } else if (IsBlankChar(text[pos - 1])) {
      --start;
    }
  }
  text = text.Left(start) + replacement + text.Mid(end);
  return true;
}

bool WordListReplace(CString& list, const CString& word, const CString& replacement) {
  return ReplaceWord(list, word, replacement);
}

void AppendWord(CString& list, const CString& word) {
  if (list.IsEmpty()) {
    list = word;
  } else {
    list += u" ";
    list += word;
  }
}

std::vector<CString> SplitWords(const CString& text) { return SplitTextAtAny(text, kBlankChars, EmptyParts::Skip); }

}  // namespace HTMLParser
