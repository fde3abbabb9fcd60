// The default controls brick of a page text.
#pragma once

#include "platform/CString.h"

namespace layoutBuilder {

// Inserts "##brick controls 2 ANY##" right after the first of the anchors
// "{$header}", "{BEGIN body}" and "<body>" that the text holds (the order of
// the anchors decides, not their places), or at its start when it holds none.
void InsertDefaultControlsBrick(CString& text);

}  // namespace layoutBuilder
