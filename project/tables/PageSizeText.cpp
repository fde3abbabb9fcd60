// Page-size lists as one line of text.
#include "project/tables/PageSizeText.h"

#include "project/properties/PropertyContainer.h"

CString FormatPageSizes(const std::vector<CString>& sizes) {
  CString text;
  for (const CString& size : sizes) {
    if (size == u"-1") {
      text += u"all ";
    } else {
      text += size;
      text += u",";
    }
  }
  if (text.GetLength() > 1) text = text.Left(text.GetLength() - 1);
  return text;
}

std::vector<CString> ParsePageSizes(const CString& text) {
  std::vector<CString> sizes;
  CString piece;
  auto flush = [&sizes, &piece] {
    if (piece.IsEmpty()) return;
    if (piece == u"all") {
      sizes.emplace_back(u"-1");
    } else {
      int value = project::PropertyTextToInt(piece);
      sizes.push_back(value == 0 ? CString(u"-1") : FormatString(u"%d", value));
    }
    piece.Empty();
  };
  for (char16_t c : text.view()) {
    if (c == u' ' || c == u':' || c == u';' || c == u',' || c == u'.') {
      flush();
    } else {
      piece += c;
    }
  }
  flush();
  return sizes;
}
