// The three families of page layouts: classic table layouts, div layouts
// and Bootstrap layouts, each with its class prefix and page template.
#pragma once

#include "platform/CString.h"

namespace layoutBuilder {

enum LayoutVersion : int {
  kClassicLayout = 1,
  kDivLayout = 2,
  kBootstrapLayout = 3,
};

// The prefix of every CSS class a layout of that version writes ("brenik-"
// for classic layouts, "bnk-" for the others).
CString GetLayoutClassPrefix(int version);
// The page template a page of that layout version is built on.
CString GetLayoutPageTemplate(int version);

}  // namespace layoutBuilder
