// Cutting a text into the pieces between separators.
#include "foundation/text/SplitText.h"

namespace {

// findSeparator(from) gives where the next separator starts (npos for none);
// every separator is separatorLength units long.
template <typename FindSeparator>
std::vector<CString> Split(std::u16string_view text, size_t separatorLength, EmptyParts emptyParts,
                           FindSeparator findSeparator) {
  std::vector<CString> pieces;
  size_t from = 0;
  while (true) {
    const size_t at = findSeparator(from);
    const size_t end = at == std::u16string_view::npos ? text.size() : at;
    if (end > from || emptyParts == EmptyParts::Keep) pieces.emplace_back(text.substr(from, end - from));
    if (at == std::u16string_view::npos) return pieces;
    from = at + separatorLength;
  }
}

}  // namespace

std::vector<CString> SplitText(std::u16string_view text, char16_t separator, EmptyParts emptyParts) {
  return Split(text, 1, emptyParts, [&](size_t from) { return text.find(separator, from); });
}

std::vector<CString> SplitText(std::u16string_view text, std::u16string_view separator, EmptyParts emptyParts) {
  return Split(text, separator.size(), emptyParts, [&](size_t from) {
    return separator.empty() ? std::u16string_view::npos : text.find(separator, from);
  });
}

std::vector<CString> SplitTextAtAny(std::u16string_view text, std::u16string_view separators, EmptyParts emptyParts) {
  return Split(text, 1, emptyParts, [&](size_t from) { return text.find_first_of(separators, from); });
}
