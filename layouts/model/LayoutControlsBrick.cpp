// The default controls brick of a page text.
#include "layouts/model/LayoutControlsBrick.h"

#include "foundation/text/TextEdit.h"

namespace layoutBuilder {

void InsertDefaultControlsBrick(CString& text) {
  const CString directive(u"##brick controls 2 ANY##");
  if (!InsertAfterFirstMarker(text, directive, 3, u"{$header}", u"{BEGIN body}", u"<body>")) text.Insert(0, directive);
}

}  // namespace layoutBuilder
