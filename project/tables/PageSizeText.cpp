// Page-size lists as one line of text.
#include "project/tables/PageSizeText.h"

#include "foundation/text/IntegerText.h"
#include "foundation/text/SplitText.h"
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
  for (const CString& piece : SplitTextAtAny(text, u" :;,.", EmptyParts::Skip)) {
    if (piece == u"all") {
      sizes.emplace_back(u"-1");
    } else {
      int value = ReadLeadingInt(piece);
      sizes.push_back(value == 0 ? CString(u"-1") : FormatString(u"%d", value));
    }
  }
  return sizes;
}
